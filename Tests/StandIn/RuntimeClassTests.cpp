// Classes made at run time, as a Blueprint's generated class is: a native parent, a default object
// of their own that new objects start from, found by name like any class, and gone with their
// package. And what every new object starts from: its archetype.

#include "Components/SceneComponent.h"
#include "GameFramework/Actor.h"
#include "GameplayTagContainer.h"
#include "UObject/HostRuntimeClass.h"
#include "UObject/Package.h"
#include "UObject/UnrealType.h"
#include "ZRAction.h"
#include "ZRNamedCase.h"
#include "ZRReflectionProbe.h"
#include "ZRSandboxAbilities.h"
#include "ZRSandboxAttributeSet.h"
#include "ZRTestActivateAbilityAction.h"
#include "ZRTestRecordingActor.h"
#include "ZRTestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
	/** "Firebolt", a timed ability whose default object lasts 0.3 seconds and costs 15 mana. */
	class ZRStandIn_RuntimeClass : public testing::Test
	{
	protected:
		void SetUp() override
		{
			// The class belongs to this test world and goes with it, so each test declares it
			// afresh and may change its defaults without affecting the next.
			Firebolt = TestWorld.DeclareClass("Firebolt", UZRTimedAbility::StaticClass());
			UZRSandboxAbility* Defaults = Firebolt->GetDefaultObject<UZRSandboxAbility>();
			const FProperty* Duration = Firebolt->FindPropertyByName(FName("Duration"));
			// Duration is set through its property, the way a setting is read from text, while the
			// cost is written directly. Both change the default object in place, and both have to
			// happen before a test makes an object from the class, because new objects take their
			// values from it.
			ASSERT_NE(Duration->ImportText_InContainer("0.3", Defaults, Defaults, PPF_None), nullptr);
			Defaults->CostAttribute = UZRSandboxAttributeSet::GetManaAttribute();
			Defaults->CostAmount = 15.0f;
		}

		// Reads the parent's live default object on each call and not a copy kept from SetUp, so a
		// write that leaked from Firebolt into its parent would be seen.
		const UZRSandboxAbility* ParentDefaults() const { return UZRTimedAbility::StaticClass()->GetDefaultObject<UZRSandboxAbility>(); }

		FZRTestWorld TestWorld;
		UClass* Firebolt = nullptr;
	};
}

// Checks the default object from both sides: the values set in SetUp are its own, the one left
// alone comes from the parent, and the parent has not taken over any of them.
TEST_F(ZRStandIn_RuntimeClass, ItsDefaultObjectStartsFromItsParentsAndHoldsItsOwnValues)
{
	const UZRSandboxAbility* Defaults = Firebolt->GetDefaultObject<UZRSandboxAbility>();
	ASSERT_NE(Defaults, nullptr) << "made with the class";
	EXPECT_EQ(Defaults->GetClass(), Firebolt);
	EXPECT_TRUE(Defaults->HasAnyFlags(RF_ClassDefaultObject));
	EXPECT_EQ(Defaults->GetOuter(), Firebolt->GetOuter()) << "in the class's package, as a native default object is in /Script/<Module>";
	EXPECT_EQ(Defaults->Duration, 0.3f);
	EXPECT_EQ(Defaults->CostAmount, 15.0f);
	// SetUp never touches this value, so it can only have come from the parent's default object.
	EXPECT_EQ(Defaults->CooldownDuration, 1.0f) << "what the class leaves alone it has from its parent";

	EXPECT_EQ(ParentDefaults()->Duration, 0.5f) << "the parent's defaults are left alone";
	EXPECT_EQ(ParentDefaults()->CostAmount, 0.0f);
}

TEST_F(ZRStandIn_RuntimeClass, ObjectsMadeFromItStartFromItsDefaultObject)
{
	// The template argument gives only the C++ type of the pointer. The class passed in decides
	// what is made and whose defaults it starts from.
	const UZRSandboxAbility* Made = NewObject<UZRSandboxAbility>(TestWorld.GetWorld(), Firebolt);
	ASSERT_NE(Made, nullptr);
	EXPECT_EQ(Made->GetClass(), Firebolt);
	EXPECT_FALSE(Made->HasAnyFlags(RF_ClassDefaultObject));
	EXPECT_EQ(Made->Duration, 0.3f) << "after the native constructor, which sets 0.5";
	EXPECT_EQ(Made->CostAttribute, UZRSandboxAttributeSet::GetManaAttribute());
	EXPECT_EQ(Made->CostAmount, 15.0f);

	// A control made from the parent in the same world: declaring a child must not change what the
	// parent's own objects start with.
	const UZRSandboxAbility* OfTheParent = NewObject<UZRSandboxAbility>(TestWorld.GetWorld(), UZRTimedAbility::StaticClass());
	EXPECT_EQ(OfTheParent->Duration, 0.5f);
	EXPECT_EQ(OfTheParent->CostAmount, 0.0f);
}

TEST_F(ZRStandIn_RuntimeClass, IsFoundByNameAsAnyClassIs)
{
	EXPECT_EQ(Firebolt->GetPathName().ToStdString(), "/Game/Firebolt.Firebolt");
	// The short name and the full path have to lead to the same class. Class settings rely on
	// this, since they may be written in either form.
	EXPECT_EQ(StaticFindObject(UClass::StaticClass(), nullptr, "Firebolt"), Firebolt);
	EXPECT_EQ(StaticFindObject(UClass::StaticClass(), nullptr, "/Game/Firebolt.Firebolt"), Firebolt);
	EXPECT_EQ(Firebolt->GetOuter(), FindPackage(nullptr, "/Game/Firebolt")) << "a package of its own";
	EXPECT_EQ(Firebolt->GetSuperClass(), UZRTimedAbility::StaticClass());
	EXPECT_TRUE(Firebolt->IsChildOf(UGameplayAbility::StaticClass()));
	EXPECT_TRUE(Firebolt->HasAnyClassFlags(CLASS_CompiledFromBlueprint));
	EXPECT_FALSE(Firebolt->HasAnyClassFlags(CLASS_Native));

	UZRTestActivateAbilityAction* Action = NewObject<UZRTestActivateAbilityAction>(TestWorld.GetWorld());
	const FProperty* AbilityClass = Action->GetClass()->FindPropertyByName(FName("AbilityClass"));
	// The short name is enough to set the property, yet it exports as the full path below, so
	// saved text does not depend on the short name staying unique.
	ASSERT_NE(AbilityClass->ImportText_InContainer("Firebolt", Action, Action, PPF_None), nullptr) << "a class setting names it";
	EXPECT_EQ(Action->AbilityClass.Get(), Firebolt);
	FString Exported;
	AbilityClass->ExportText_InContainer(Exported, Action, nullptr, PPF_None);
	EXPECT_EQ(Exported.ToStdString(), "/Game/Firebolt.Firebolt");

	UZRReflectionProbe* Probe = NewObject<UZRReflectionProbe>(TestWorld.GetWorld());
	// The lookup by name succeeds just as it does above; it is the property's own base class that
	// refuses the value. Firebolt derives from an ability, and this property takes only actors.
	EXPECT_EQ(Probe->GetClass()->FindPropertyByName(FName("ActorClass"))->ImportText_InContainer("Firebolt", Probe, Probe, PPF_None), nullptr) << "it is no actor class";
}

TEST_F(ZRStandIn_RuntimeClass, TwoClassesOfOneParentAreApart)
{
	// This helper hands back the default object and not the class, so the class is reached through
	// GetClass below.
	UZRSandboxAbility* Frostbolt = TestWorld.DeclareClassDefaults<UZRSandboxAbility>("Frostbolt", UZRTimedAbility::StaticClass());
	Frostbolt->Duration = 2.0f;
	EXPECT_NE(Frostbolt->GetClass(), Firebolt);
	// Sharing a parent does not make one class a child of the other. The values checked next show
	// the same for their defaults: writing 2.0 to one leaves the other's 0.3 alone.
	EXPECT_FALSE(Frostbolt->GetClass()->IsChildOf(Firebolt));
	EXPECT_EQ(Firebolt->GetDefaultObject<UZRSandboxAbility>()->Duration, 0.3f);
	EXPECT_EQ(NewObject<UZRSandboxAbility>(TestWorld.GetWorld(), Frostbolt->GetClass())->Duration, 2.0f);
}

TEST(ZRStandIn_RuntimeClassLifetime, GoesWithTheWorldThatDeclaredItAndLeavesNoTrace)
{
	// Weak pointers, because they see the objects go without keeping them alive. They are declared
	// outside the inner scope so that they can be asked after the world is gone.
	TWeakObjectPtr<UClass> Class;
	TWeakObjectPtr<UObject> Defaults;
	TWeakObjectPtr<UObject> InTheWorld;
	TWeakObjectPtr<UObject> Elsewhere;
	{
		FZRTestWorld TestWorld;
		UZRSandboxAbility* Declared = TestWorld.DeclareClassDefaults<UZRSandboxAbility>("Firebolt", UZRTimedAbility::StaticClass());
		Declared->Duration = 0.3f;
		Class = Declared->GetClass();
		Defaults = Declared;
		// Two instances with different owners. This one sits under an actor and would go with the
		// world in any case; the next is in the transient package, outside the world, so it can
		// only go because its class does.
		InTheWorld = NewObject<UZRSandboxAbility>(TestWorld.SpawnActor(), Declared->GetClass());
		Elsewhere = NewObject<UZRSandboxAbility>(GetTransientPackage(), Declared->GetClass());
	}
	EXPECT_FALSE(Class.IsValid());
	EXPECT_FALSE(Defaults.IsValid());
	EXPECT_FALSE(InTheWorld.IsValid());
	EXPECT_FALSE(Elsewhere.IsValid()) << "an object of the class goes with it, wherever it is";
	// Searching with no class given covers objects of any type. The class is looked for by short
	// name and by path, its default object by its own name, and the package last, since a leftover
	// of one of them could get in the way of a later declaration.
	EXPECT_EQ(StaticFindObject(nullptr, nullptr, "Firebolt"), nullptr);
	EXPECT_EQ(StaticFindObject(nullptr, nullptr, "/Game/Firebolt.Firebolt"), nullptr);
	EXPECT_EQ(StaticFindObject(nullptr, nullptr, "Default__Firebolt"), nullptr);
	EXPECT_EQ(FindPackage(nullptr, "/Game/Firebolt"), nullptr);

	FZRTestWorld Next;
	// The same name is used on purpose. A leftover default object would still hold the 0.3 written
	// above, while a fresh one has the parent's 0.5.
	const UZRSandboxAbility* Again = Next.DeclareClassDefaults<UZRSandboxAbility>("Firebolt", UZRTimedAbility::StaticClass());
	EXPECT_EQ(Again->Duration, 0.5f) << "a new class of the name starts from its parent again";
}

TEST(ZRStandIn_RuntimeClassParents, AnAbstractParentMakesAConcreteClass)
{
	FZRTestWorld TestWorld;
	// Guards the premise: if the parent were no longer abstract, the check below would pass
	// without proving anything.
	ASSERT_TRUE(UZRAction::StaticClass()->HasAnyClassFlags(CLASS_Abstract));
	UClass* Action = TestWorld.DeclareClass("Wander", UZRAction::StaticClass());
	EXPECT_FALSE(Action->HasAnyClassFlags(CLASS_Abstract)) << "as a Blueprint made from an abstract class is not abstract";
	// Making an object is the real proof, as a flag that merely reads as not abstract would say
	// little if nothing could be made from the class.
	const UObject* Made = NewObject<UObject>(TestWorld.GetWorld(), Action);
	ASSERT_NE(Made, nullptr);
	EXPECT_EQ(Made->GetClass(), Action);
}

// Components are objects of their own, so copying a default object's values as they stand would
// leave each actor pointing at the default object's root. The test checks that a spawned actor has
// its own root, owned by itself.
TEST(ZRStandIn_RuntimeClassParents, AnActorClassGivesEachActorItsOwnComponents)
{
	FZRTestWorld TestWorld;
	UClass* Crate = TestWorld.DeclareClass("Crate", AZRTestRecordingActor::StaticClass());
	const AActor* Defaults = Crate->GetDefaultObject<AActor>();
	ASSERT_NE(Defaults->GetRootComponent(), nullptr);

	AActor* Spawned = TestWorld.GetWorld()->SpawnActor<AActor>(Crate, FVector(1, 2, 3), FRotator::ZeroRotator);
	ASSERT_NE(Spawned, nullptr);
	ASSERT_NE(Spawned->GetRootComponent(), nullptr);
	EXPECT_NE(Spawned->GetRootComponent(), Defaults->GetRootComponent()) << "the default object's root is its own, not shared";
	EXPECT_EQ(Spawned->GetRootComponent()->GetOuter(), Spawned);
	TArray<UActorComponent*> Components;
	Spawned->GetComponents(Components);
	// Exactly one component: the root from the native constructor must not be joined by a second
	// one taken from the default object.
	EXPECT_EQ(Components.Num(), 1);
	EXPECT_EQ(Spawned->GetActorLocation(), FVector(1, 2, 3));
}

namespace
{
	// Each row carries its own call, because the refusals differ in which argument is wrong. The
	// exact text of the error is compared, so rewording a message means changing its row.
	struct FRefusalCase : TZRNamedCase<FRefusalCase>
	{
		/** Makes the class under test, given the world's package for it. */
		std::function<UClass*(FZRTestWorld&, UPackage*, FString&)> Create;
		std::string ExpectedError;
	};

	class ZRStandIn_RuntimeClassRefusals : public testing::TestWithParam<FRefusalCase>
	{
	protected:
		FZRTestWorld TestWorld;
	};
}

// A refusal has three parts: no class is returned, the reason is given, and no class called
// "Refused", the name most rows ask for, is left to be found.
TEST_P(ZRStandIn_RuntimeClassRefusals, MakeNothingAndSayWhy)
{
	UPackage* Package = CreatePackage("/Game/Refused");
	FString Error;
	EXPECT_EQ(GetParam().Create(TestWorld, Package, Error), nullptr);
	EXPECT_EQ(Error.ToStdString(), GetParam().ExpectedError);
	EXPECT_EQ(StaticFindObject(UClass::StaticClass(), nullptr, "Refused"), nullptr);
	// Each row creates a package of this same name, so it is marked as garbage here and not left
	// for the next row to meet.
	Package->MarkAsGarbage();
}

INSTANTIATE_TEST_SUITE_P(Table, ZRStandIn_RuntimeClassRefusals,
                         testing::ValuesIn(std::vector<FRefusalCase>{
                             {{"NameTakenInThePackage"}, [](FZRTestWorld&, UPackage* Package, FString& Error)
                              {
	                              // This first result is dropped and only the second is returned.
	                              // The second call uses another parent, which shows that the name
	                              // alone causes the refusal, and the message spells it
	                              // 'Firebolt', as the existing class does, not as it was asked
	                              // for.
	                              CreateHostRuntimeClass(Package, FName("Firebolt"), UZRTimedAbility::StaticClass(), Error);
	                              // Names compare without regard to case.
	                              return CreateHostRuntimeClass(Package, FName("firebolt"), UZRHealAbility::StaticClass(), Error);
                              },
                              "the name 'Firebolt' is taken in /Game/Refused by /Game/Refused.Firebolt"},
                             {{"NoName"}, [](FZRTestWorld&, UPackage* Package, FString& Error)
                              { return CreateHostRuntimeClass(Package, NAME_None, UZRTimedAbility::StaticClass(), Error); },
                              "a class needs a name"},
                             {{"NoPackage"}, [](FZRTestWorld&, UPackage*, FString& Error)
                              { return CreateHostRuntimeClass(nullptr, FName("Refused"), UZRTimedAbility::StaticClass(), Error); },
                              "no package to hold the class"},
                             {{"NoParent"}, [](FZRTestWorld&, UPackage* Package, FString& Error)
                              { return CreateHostRuntimeClass(Package, FName("Refused"), nullptr, Error); },
                              "no parent class"},
                             {{"ParentMadeAtRunTime"}, [](FZRTestWorld& TestWorld, UPackage* Package, FString& Error)
                              { return CreateHostRuntimeClass(Package, FName("Refused"), TestWorld.DeclareClass("Firebolt", UZRTimedAbility::StaticClass()), Error); },
                              "Firebolt is not a native class; a class made at run time derives from one"},
                             {{"ParentNotBlueprintable"}, [](FZRTestWorld&, UPackage* Package, FString& Error)
                              { return CreateHostRuntimeClass(Package, FName("Refused"), UZRReflectionProbe::StaticClass(), Error); },
                              "ZRReflectionProbe is not Blueprintable"},
                         }),
                         FZRCaseName());

namespace
{
	/** A probe whose every member differs from the class defaults. */
	UZRReflectionProbe* MakeChangedProbe(UObject* Outer)
	{
		// A property added to the probe needs a line here too. Otherwise the template test below
		// stops at that property, because its value would equal the default.
		UZRReflectionProbe* Probe = NewObject<UZRReflectionProbe>(Outer);
		Probe->bFlag = true;
		Probe->Count = 7;
		Probe->Ratio = 0.5f;
		Probe->Precise = 0.25;
		Probe->KeyName = FName("Seat");
		Probe->Label = "north gate";
		Probe->Mode = EZRProbeMode::Second;
		// The outer stands in for any object that is not null. It already exists and outlives the
		// probe's use in the test, so no other object has to be made.
		Probe->Target = Outer;
		Probe->RawTarget = Outer;
		Probe->ActorClass = AZRTestRecordingActor::StaticClass();
		Probe->Numbers = {1, 2};
		Probe->Names = {FName("A")};
		// This has to come before Query is set, because the query is built from these tags and
		// would otherwise be made from an empty container.
		Probe->Tags.AddTag(FGameplayTag::RequestGameplayTag(FName("State.Alert")));
		Probe->ActorClasses = {AActor::StaticClass()};
		Probe->Query = FGameplayTagQuery::MakeQuery_MatchAnyTags(Probe->Tags);
		return Probe;
	}
}

TEST(ZRStandIn_ObjectArchetype, ATemplateGivesTheNewObjectEveryValueItHolds)
{
	FZRTestWorld TestWorld;
	UZRReflectionProbe* Template = MakeChangedProbe(TestWorld.GetWorld());
	// Made without a template, this probe shows the class defaults and serves as the baseline for
	// the check inside the loop.
	const UZRReflectionProbe* Plain = NewObject<UZRReflectionProbe>(TestWorld.GetWorld());
	const UZRReflectionProbe* Made = NewObject<UZRReflectionProbe>(TestWorld.GetWorld(), UZRReflectionProbe::StaticClass(), NAME_None, RF_NoFlags, Template);
	ASSERT_NE(Made, nullptr);
	// Walks the properties by reflection and does not name them, so one added later is covered
	// without touching this loop.
	for (TFieldIterator<FProperty> It(UZRReflectionProbe::StaticClass()); It; ++It)
	{
		SCOPED_TRACE(It->GetName().ToStdString());
		// Without this check a member that is the same in the template and the defaults would pass
		// the next line whether it had been copied or not.
		ASSERT_FALSE(It->Identical(It->ContainerPtrToValuePtr(Plain), It->ContainerPtrToValuePtr(Template))) << "the template changes every member";
		EXPECT_TRUE(It->Identical(It->ContainerPtrToValuePtr(Made), It->ContainerPtrToValuePtr(Template)));
	}
}

TEST(ZRStandIn_ObjectArchetype, ATemplateOfAnotherClassMakesNothing)
{
	FZRTestWorld TestWorld;
	// The first of two wrong templates: its class has no relation to the one asked for.
	UObject* Unrelated = NewObject<UZRSandboxAbility>(TestWorld.GetWorld());
	EXPECT_EQ(NewObject<UZRReflectionProbe>(TestWorld.GetWorld(), UZRReflectionProbe::StaticClass(), NAME_None, RF_NoFlags, Unrelated), nullptr);
	// The second is closer, an object of the parent class. It is still refused, because it does
	// not hold the values that the derived class may add.
	UObject* OfTheSuperClass = NewObject<UZRSandboxAbility>(TestWorld.GetWorld());
	EXPECT_EQ(NewObject<UZRTimedAbility>(TestWorld.GetWorld(), UZRTimedAbility::StaticClass(), NAME_None, RF_NoFlags, OfTheSuperClass), nullptr) << "a template is of the class or below it";
}
