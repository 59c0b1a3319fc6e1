// The ability system as the module relies on it: attributes and their found flag, granting and
// activating abilities (cost, cooldown, tag requirements, ends inside the activation), and the
// ability-ended broadcast on every end and cancel, destroying the component included.

#include "Abilities/GameplayAbility.h"
#include "AbilitySystemComponent.h"
#include "AttributeSet.h"
#include "GameFramework/Actor.h"
#include "GameplayAbilitySpec.h"
#include "GameplayTagContainer.h"
#include "UObject/UnrealType.h"
#include "ZRNamedCase.h"
#include "ZRSandboxAbilities.h"
#include "ZRSandboxAttributeSet.h"
#include "ZRTestAbilities.h"
#include "ZRTestOtherAttributeSet.h"
#include "ZRTestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace
{
	// A quarter is exact in binary floating point, so sums such as 0.25 + 0.25 = 0.5 carry no
	// rounding error and the tests can compare times with EXPECT_EQ.
	constexpr float QuarterSecond = 0.25f;

	/** An actor whose component holds UZRSandboxAttributeSet, in a world that has begun play. */
	class ZRStandIn_AbilitySystem : public testing::Test
	{
	protected:
		// Runs before each test body. Attributes and the recording listener are in place before
		// play begins, so an end caused by a test is already being recorded.
		void SetUp() override
		{
			// The spawn call hands back the component through the pointer argument; the lines
			// below depend on it.
			Actor = TestWorld.SpawnActorWithAbilitySystem(&Component);
			Component->GetOrCreateAttributeSubobject(UZRSandboxAttributeSet::StaticClass());
			// The lambda keeps a raw pointer to the fixture, so Ended has to stay alive for as
			// long as the component may still broadcast.
			Component->AbilityEndedCallbacks.AddLambda([this](UGameplayAbility* Ability)
			                                           { Ended.push_back(Ability); });
			TestWorld.BeginPlay();
		}

		// Builds the spec from a class, which makes the class default object the spec's ability.
		// Tests that need other settings pass an object to GiveAbility themselves. The returned
		// handle identifies the grant even when several specs share a class.
		FGameplayAbilitySpecHandle Give(UClass* AbilityClass) { return Component->GiveAbility(FGameplayAbilitySpec(AbilityClass)); }

		// Gives the object that actually runs, as opposed to the default object or template held
		// in Spec->Ability. Returns null when no spec of that class has been granted. With several
		// specs of one class it sees the first one.
		UGameplayAbility* InstanceOf(UClass* AbilityClass) const
		{
			const FGameplayAbilitySpec* Spec = Component->FindAbilitySpecFromClass(AbilityClass);
			return Spec ? Spec->GetPrimaryInstance() : nullptr;
		}

		/** The activation test as the module calls it: on the ability spec's ability object, with no tags. */
		bool CanActivate(UClass* AbilityClass) const
		{
			// A class that was not granted gives false here, so a false result alone does not tell
			// a refusal from a missing grant.
			const FGameplayAbilitySpec* Spec = Component->FindAbilitySpecFromClass(AbilityClass);
			return Spec && Spec->Ability->CanActivateAbility(Spec->Handle, Component->AbilityActorInfo.Get(), nullptr, nullptr, nullptr);
		}

		/** The cooldown as seconds left and full length, asked of the ability spec's ability object as the sandbox does. */
		std::pair<float, float> CooldownOf(UClass* AbilityClass) const
		{
			// The class must have been granted before this is called, because the spec is used
			// straight away.
			const FGameplayAbilitySpec* Spec = Component->FindAbilitySpecFromClass(AbilityClass);
			// Starts at -1 so that a call that writes nothing cannot pass for the 0 and 0 that
			// mean no cooldown is running.
			std::pair<float, float> Cooldown(-1.0f, -1.0f);
			Spec->Ability->GetCooldownTimeRemainingAndDuration(Spec->Handle, Component->AbilityActorInfo.Get(), Cooldown.first, Cooldown.second);
			return Cooldown;
		}

		// Turns seconds into whole quarter-second ticks: 0.75 gives 3 ticks. The cast drops a
		// remainder, so 0.3 would advance one tick, 0.25 seconds; pass multiples of a quarter.
		void TickSeconds(float Seconds) { TestWorld.Tick(static_cast<int32>(Seconds / QuarterSecond), QuarterSecond); }

		/** The abilities AbilityEndedCallbacks was broadcast with, in order; outlives the world, whose end cancels what still runs. */
		std::vector<UGameplayAbility*> Ended;
		// Members are destroyed in reverse order of declaration. Keep this below Ended: the other
		// way round, abilities cancelled while the world shuts down would be pushed into a vector
		// that is already destroyed.
		FZRTestWorld TestWorld;
		AActor* Actor = nullptr;
		// Filled in by SetUp and not owned by the fixture. Tests that destroy or collect the
		// component must not use the pointer as a live object afterwards.
		UAbilitySystemComponent* Component = nullptr;
	};

	// Stands for an attribute in the table, whose rows are built when the tests are registered,
	// before a fixture has created its world. Choose turns it into a real attribute while the test
	// runs.
	enum class EAttributeChoice
	{
		Health,
		OfMissingSet,
		Unset,
	};

	// Maps a table choice to the attribute itself; Unset leaves the switch and gets a
	// default-constructed attribute, which refers to nothing.
	FGameplayAttribute Choose(EAttributeChoice Choice)
	{
		switch (Choice)
		{
			case EAttributeChoice::Health:
				return UZRSandboxAttributeSet::GetHealthAttribute();
			case EAttributeChoice::OfMissingSet:
				return UZRTestOtherAttributeSet::GetStaminaAttribute();
			case EAttributeChoice::Unset:
				break;
		}
		return FGameplayAttribute();
	}

	// One row of the read table: which attribute to ask for, and what both the value and the found
	// flag must be.
	struct FAttributeReadCase : TZRNamedCase<FAttributeReadCase>
	{
		EAttributeChoice Attribute;
		// Zero in both rows that find nothing, so the value alone cannot tell a missing attribute
		// from one that holds zero.
		float ExpectedValue;
		bool bExpectedFound;
	};

	// Joins the shared fixture with a table parameter; SetUp still runs afresh for each row.
	class ZRStandIn_AbilitySystemAttributeReads : public ZRStandIn_AbilitySystem, public testing::WithParamInterface<FAttributeReadCase>
	{
	};
}

TEST_P(ZRStandIn_AbilitySystemAttributeReads, ReportWhetherTheComponentHoldsTheAttribute)
{
	const FAttributeReadCase& Case = GetParam();
	// A value other than zero, so that reading the held attribute cannot be mistaken for the zero
	// given for a missing one.
	Component->SetNumericAttributeBase(UZRSandboxAttributeSet::GetHealthAttribute(), 42.0f);
	const FGameplayAttribute Attribute = Choose(Case.Attribute);

	// Has to start false, since the call leaves the flag untouched when the attribute is not
	// found.
	bool bFound = false;
	EXPECT_EQ(Component->GetGameplayAttributeValue(Attribute, bFound), Case.ExpectedValue);
	EXPECT_EQ(bFound, Case.bExpectedFound);
	// The read without a flag must agree with the one above, zero for a missing attribute
	// included.
	EXPECT_EQ(Component->GetNumericAttribute(Attribute), Case.ExpectedValue);
	EXPECT_EQ(Component->HasAttributeSetForAttribute(Attribute), Case.bExpectedFound);

	// Repeats the read with the flag already true. The rows whose attribute is missing are the
	// telling ones: a call that cleared the flag would fail there.
	bool bPreset = true;
	Component->GetGameplayAttributeValue(Attribute, bPreset);
	EXPECT_TRUE(bPreset) << "the flag is only ever set, never cleared: the caller initialises it";
}

// The three rows separate a held attribute, a valid attribute whose set the component lacks, and
// an attribute that refers to nothing. The last two must look alike to the caller: 0 and not
// found.
INSTANTIATE_TEST_SUITE_P(Table, ZRStandIn_AbilitySystemAttributeReads,
                         testing::ValuesIn(std::vector<FAttributeReadCase>{
                             {{"HeldAttribute"}, EAttributeChoice::Health, 42.0f, true},
                             {{"AttributeOfASetTheComponentLacks"}, EAttributeChoice::OfMissingSet, 0.0f, false},
                             {{"UnsetAttribute"}, EAttributeChoice::Unset, 0.0f, false},
                         }),
                         FZRCaseName());

// Follows one write through the three ways of reading it: the base, the current value and the data
// inside the set object.
TEST_F(ZRStandIn_AbilitySystem, SettingTheBaseMovesTheCurrentValueAndNeedsTheSet)
{
	const FGameplayAttribute Health = UZRSandboxAttributeSet::GetHealthAttribute();
	Component->SetNumericAttributeBase(Health, 30.0f);
	EXPECT_EQ(Component->GetNumericAttributeBase(Health), 30.0f);
	EXPECT_EQ(Component->GetNumericAttribute(Health), 30.0f) << "without modifiers the current value is the base";
	EXPECT_EQ(Component->GetSet<UZRSandboxAttributeSet>()->Health.GetCurrentValue(), 30.0f);

	// Stamina belongs to a set this component was not given. The write has nowhere to go and must
	// be dropped without adding that set.
	Component->SetNumericAttributeBase(UZRTestOtherAttributeSet::GetStaminaAttribute(), 5.0f);
	EXPECT_EQ(Component->GetSet<UZRTestOtherAttributeSet>(), nullptr) << "setting a value does not create the set";
}

// SetUp has already made the set, so both calls here must return that same object.
TEST_F(ZRStandIn_AbilitySystem, GetOrCreateKeepsOneSetPerClass)
{
	const UAttributeSet* First = Component->GetOrCreateAttributeSubobject(UZRSandboxAttributeSet::StaticClass());
	EXPECT_EQ(Component->GetOrCreateAttributeSubobject(UZRSandboxAttributeSet::StaticClass()), First);
	EXPECT_EQ(First->GetOwningActor(), Actor);
	EXPECT_EQ(First->GetOwningAbilitySystemComponent(), Component);
	// One in total: the set from SetUp, with nothing added by the two further calls.
	EXPECT_EQ(Component->GetSpawnedAttributes().Num(), 1);
}

// Builds attributes from looked-up properties to show which ones are accepted: the property must
// hold attribute data and also belong to an attribute set. Failing either condition gives an
// invalid attribute, not an error.
TEST(ZRStandIn_GameplayAttribute, RefersOnlyToAttributeDataMembersOfAttributeSets)
{
	FZRTestWorld TestWorld;
	UClass* SetClass = UZRSandboxAttributeSet::StaticClass();
	// Looked up by name, then compared below with the attribute from the set's own getter: both
	// routes must give equal values.
	const FGameplayAttribute Health(SetClass->FindPropertyByName(FName("Health")));
	EXPECT_TRUE(Health.IsValid());
	EXPECT_EQ(Health.GetAttributeSetClass(), SetClass);
	EXPECT_EQ(Health.GetName().ToStdString(), "Health");
	EXPECT_EQ(Health, UZRSandboxAttributeSet::GetHealthAttribute());
	EXPECT_NE(Health, UZRSandboxAttributeSet::GetMaxHealthAttribute());

	// No property at all, whether left out or passed as null, is simply invalid.
	EXPECT_FALSE(FGameplayAttribute().IsValid());
	EXPECT_FALSE(FGameplayAttribute(nullptr).IsValid());
	EXPECT_FALSE(FGameplayAttribute(UZRTestOtherAttributeSet::StaticClass()->FindPropertyByName(FName("PlainNumber"))).IsValid()) << "a float member is not an attribute";
	EXPECT_FALSE(FGameplayAttribute(UZRSandboxAbility::StaticClass()->FindPropertyByName(FName("CostAttribute"))).IsValid()) << "only attribute sets hold attributes";
}

namespace
{
	// One text to import, with the text the value must export as afterwards. The two can differ,
	// because a long form is written back in the short one.
	struct FAttributeTextCase : TZRNamedCase<FAttributeTextCase>
	{
		std::string Input;
		/** What the value exports as after the import; empty when the import must fail. */
		std::string Exported;
	};

	// Needs no ability system component: it works on the CostAttribute property of a plain ability
	// object, through reflection.
	class ZRStandIn_GameplayAttributeText : public testing::TestWithParam<FAttributeTextCase>
	{
	protected:
		/** An attribute member to read and write through the property system. */
		const FProperty* CostAttributeProperty() const { return UZRSandboxAbility::StaticClass()->FindPropertyByName(FName("CostAttribute")); }

		// Reads the value back as text, so that the checks compare what would be written out and
		// not the attribute's internals.
		std::string Export(const UObject* Object) const
		{
			FString Text;
			CostAttributeProperty()->ExportText_InContainer(Text, Object, nullptr, PPF_None);
			return Text.ToStdString();
		}

		FZRTestWorld TestWorld;
	};
}

TEST_P(ZRStandIn_GameplayAttributeText, RoundTrips)
{
	const FAttributeTextCase& Case = GetParam();
	UZRSandboxAbility* Holder = NewObject<UZRSandboxAbility>(TestWorld.GetWorld());
	const FProperty* Property = CostAttributeProperty();
	// A fresh holder has no cost attribute, and that exports as None.
	ASSERT_EQ(Export(Holder), "None");
	// Seeds the value with Mana, which no row imports. A failed import can then be seen to leave
	// Mana in place, and importing None can be seen to replace it.
	ASSERT_NE(Property->ImportText_InContainer("ZRSandboxAttributeSet.Mana", Holder, Holder, PPF_None), nullptr);

	// Returns the position just after the text it consumed, or null when the text is refused.
	const TCHAR* Rest = Property->ImportText_InContainer(Case.Input.c_str(), Holder, Holder, PPF_None);
	if (Case.Exported.empty())
	{
		EXPECT_EQ(Rest, nullptr) << "\"" << Case.Input << "\" is not an attribute";
		EXPECT_EQ(Export(Holder), "ZRSandboxAttributeSet.Mana") << "a failed import leaves the value alone";
		return;
	}
	ASSERT_NE(Rest, nullptr) << "\"" << Case.Input << "\" should import";
	// Nothing may be left over: an import that stopped early, say after the set name, would return
	// a non-empty rest.
	EXPECT_STREQ(Rest, "");
	EXPECT_EQ(Export(Holder), Case.Exported);
}

// The accepted rows cover the short form, a full class path that is shortened on export, a second
// set, and None. The refused rows each break one part of the form: the kind of property, its name,
// the set's name, the kind of class, or a missing part.
INSTANTIATE_TEST_SUITE_P(Texts, ZRStandIn_GameplayAttributeText,
                         testing::ValuesIn(std::vector<FAttributeTextCase>{
                             {{"SetAndAttribute"}, "ZRSandboxAttributeSet.Health", "ZRSandboxAttributeSet.Health"},
                             {{"ClassPathAndAttribute"}, "/Script/ZRSandboxTypes.ZRSandboxAttributeSet.MaxHealth", "ZRSandboxAttributeSet.MaxHealth"},
                             {{"OtherSet"}, "ZRTestOtherAttributeSet.Stamina", "ZRTestOtherAttributeSet.Stamina"},
                             {{"None"}, "None", "None"},
                             {{"NotAnAttributeProperty"}, "ZRTestOtherAttributeSet.PlainNumber", ""},
                             {{"NoSuchAttribute"}, "ZRSandboxAttributeSet.Nothing", ""},
                             {{"NoSuchSet"}, "NoSuchSet.Health", ""},
                             {{"NotAnAttributeSet"}, "ZRSandboxAbility.CostAttribute", ""},
                             {{"AttributeWithoutSet"}, "Health", ""},
                             {{"Empty"}, "", ""},
                         }),
                         FZRCaseName());

// Shows the two objects behind a grant: the spec's ability holds the settings, and a separate
// instance made at the grant does the running. The instance must exist before the first activation
// and carry the component's own actor info.
TEST_F(ZRStandIn_AbilitySystem, GivingInstancesTheAbilityOncePerActor)
{
	const FGameplayAbilitySpecHandle Handle = Give(UZRTimedAbility::StaticClass());
	ASSERT_TRUE(Handle.IsValid());
	const FGameplayAbilitySpec* Spec = Component->FindAbilitySpecFromHandle(Handle);
	ASSERT_NE(Spec, nullptr);
	EXPECT_EQ(Spec->Ability, UZRTimedAbility::StaticClass()->GetDefaultObject()) << "the ability spec's ability is the class default object";
	UGameplayAbility* Instance = Spec->GetPrimaryInstance();
	ASSERT_NE(Instance, nullptr);
	// They must differ, or running the ability would change state on the class default object.
	EXPECT_NE(Instance, Spec->Ability.Get());
	EXPECT_EQ(Instance->GetClass(), UZRTimedAbility::StaticClass());
	EXPECT_EQ(Instance->GetCurrentActorInfo(), Component->AbilityActorInfo.Get());
	EXPECT_EQ(Component->AbilityActorInfo->AvatarActor.Get(), Actor);
	EXPECT_EQ(Component->AbilityActorInfo->AbilitySystemComponent.Get(), Component);

	// A default-constructed spec gives back an invalid handle, which is how a caller learns that
	// nothing was granted.
	EXPECT_FALSE(Component->GiveAbility(FGameplayAbilitySpec()).IsValid()) << "a spec without an ability grants nothing";
}

// Grants a configured object instead of a class. Duration and owned tags must reach the new
// instance without leaking into the class defaults, where they would affect later grants of the
// class.
TEST_F(ZRStandIn_AbilitySystem, TheInstanceTakesTheSettingsOfTheGrantedObject)
{
	UZRSandboxAbility* Template = NewObject<UZRSandboxAbility>(Actor);
	Template->Duration = 0.5f;
	const FProperty* OwnedTags = UZRSandboxAbility::StaticClass()->FindPropertyByName(FName("ActivationOwnedTags"));
	// Sets the tags from their text form through the property system. The assertion stops the test
	// here if the text is refused, as the tag checks below would mean nothing.
	ASSERT_NE(OwnedTags->ImportText_InContainer("(State.Casting)", Template, Template, PPF_None), nullptr);
	const FGameplayAbilitySpecHandle Handle = Component->GiveAbility(FGameplayAbilitySpec(Template));

	// The cast holds because the instance has the class of the granted template, which is the
	// class it was looked up by.
	UZRSandboxAbility* Instance = static_cast<UZRSandboxAbility*>(InstanceOf(UZRSandboxAbility::StaticClass()));
	ASSERT_NE(Instance, Template);
	EXPECT_EQ(Instance->Duration, 0.5f);
	EXPECT_EQ(UZRSandboxAbility::StaticClass()->GetDefaultObject<UZRSandboxAbility>()->Duration, -1.0f) << "the class defaults are left alone";

	const FGameplayTag Casting = FGameplayTag::RequestGameplayTag(FName("State.Casting"));
	ASSERT_TRUE(Component->TryActivateAbility(Handle, true)) << "by handle: by class only the default object's spec is activated";
	EXPECT_TRUE(Component->HasMatchingGameplayTag(Casting)) << "the activation owned tags are the component's while it runs";
	// Added after the activation has started, so it runs for the end alone. By then the tag must
	// already be off the component.
	Component->AbilityEndedCallbacks.AddLambda([this, Casting](UGameplayAbility*)
	                                           { EXPECT_FALSE(Component->HasMatchingGameplayTag(Casting)) << "and are gone before the end is told"; });
	// Two ticks of 0.25 reach the template's duration of 0.5 exactly.
	TickSeconds(0.5f);
	EXPECT_FALSE(Instance->IsActive());
	EXPECT_EQ(Ended.size(), 1u);
}

// Finding and activating by class follow different rules. The search compares the class of the
// spec's ability, while activation by class wants the class default object itself, so a template's
// spec passes the first and fails the second.
TEST_F(ZRStandIn_AbilitySystem, ASpecGrantedFromAnotherObjectIsFoundByClassButNotActivatedByClass)
{
	UZRSandboxAbility* Template = NewObject<UZRSandboxAbility>(Actor);
	// With a duration of zero the ability ends within its activation, so the end can be counted
	// below without ticking the world.
	Template->Duration = 0.0f;
	const FGameplayAbilitySpecHandle Handle = Component->GiveAbility(FGameplayAbilitySpec(Template));
	const FGameplayAbilitySpec* Spec = Component->FindAbilitySpecFromClass(UZRSandboxAbility::StaticClass());
	ASSERT_NE(Spec, nullptr) << "found by the class of its ability";
	EXPECT_EQ(Spec->Handle, Handle);
	EXPECT_TRUE(CanActivate(UZRSandboxAbility::StaticClass()));

	EXPECT_FALSE(Component->TryActivateAbilityByClass(UZRSandboxAbility::StaticClass(), true)) << "its ability is not the class default object";
	EXPECT_TRUE(Ended.empty());
	// The handle names the spec directly, so it does not matter which object the grant came from.
	EXPECT_TRUE(Component->TryActivateAbility(Handle, true));
	EXPECT_EQ(Ended.size(), 1u);
}

// Two specs share one class here, and the lookup and the activation pick different ones.
TEST_F(ZRStandIn_AbilitySystem, ByClassTheDefaultObjectsSpecIsActivatedBesideOthers)
{
	UZRSandboxAbility* Template = NewObject<UZRSandboxAbility>(Actor);
	// Granted first on purpose: activation has to pass over this spec to reach the default
	// object's, which comes second.
	Component->GiveAbility(FGameplayAbilitySpec(Template));
	const FGameplayAbilitySpecHandle FromDefaults = Give(UZRSandboxAbility::StaticClass());

	ASSERT_TRUE(Component->TryActivateAbilityByClass(UZRSandboxAbility::StaticClass(), true));
	EXPECT_TRUE(Component->FindAbilitySpecFromHandle(FromDefaults)->IsActive()) << "the grant of the default object, made second";
	// The lookup stops at the first match. InstanceOf and CanActivate use it too, so with two
	// specs of a class they speak for the first.
	EXPECT_FALSE(Component->FindAbilitySpecFromClass(UZRSandboxAbility::StaticClass())->IsActive()) << "the first spec of the class, the template's";
}

// Declares a new class below the timed ability and grants that. Its own defaults must decide cost
// and duration, and the parent class must stay ungranted.
TEST_F(ZRStandIn_AbilitySystem, ADeclaredClassIsActivatedByClassWithItsOwnCostAndDuration)
{
	const FGameplayAttribute Mana = UZRSandboxAttributeSet::GetManaAttribute();
	// Returns the default object of the declared class, so the lines below edit the class defaults
	// themselves. They must come before the grant, which takes its settings from this object.
	UZRSandboxAbility* Firebolt = TestWorld.DeclareClassDefaults<UZRSandboxAbility>("Firebolt", UZRTimedAbility::StaticClass());
	Firebolt->Duration = 0.75f;
	Firebolt->CostAttribute = Mana;
	Firebolt->CostAmount = 15.0f;
	UClass* FireboltClass = Firebolt->GetClass();
	// 40 leaves enough for the cost of 15, so 40 - 15 = 25 must remain after the activation.
	Component->SetNumericAttributeBase(Mana, 40.0f);
	Give(FireboltClass);
	const FGameplayAbilitySpec* Spec = Component->FindAbilitySpecFromClass(FireboltClass);
	ASSERT_NE(Spec, nullptr);
	EXPECT_EQ(Spec->Ability, Firebolt) << "the ability spec's ability is the declared class's default object";
	UGameplayAbility* Instance = Spec->GetPrimaryInstance();
	EXPECT_EQ(Instance->GetClass(), FireboltClass);
	EXPECT_EQ(Component->FindAbilitySpecFromClass(UZRTimedAbility::StaticClass()), nullptr) << "its parent was not granted";

	ASSERT_TRUE(Component->TryActivateAbilityByClass(FireboltClass, true));
	EXPECT_EQ(Component->GetNumericAttribute(Mana), 25.0f) << "the declared cost is paid";
	// At 0.5 seconds the parent's duration is over but the declared 0.75 is not; the next quarter
	// reaches it.
	TickSeconds(0.5f);
	EXPECT_TRUE(Instance->IsActive()) << "the parent's half second is not the declared duration";
	TickSeconds(0.25f);
	EXPECT_FALSE(Instance->IsActive());
	EXPECT_EQ(Ended, std::vector<UGameplayAbility*>{Instance});
	// Having a child class granted does not make the parent available.
	EXPECT_FALSE(Component->TryActivateAbilityByClass(UZRTimedAbility::StaticClass(), true));
}

// Neither direction of inheritance counts in the lookup: here a parent is granted and its subclass
// is not found, and an ungranted class can be neither found nor activated. A null class finds
// nothing.
TEST_F(ZRStandIn_AbilitySystem, SpecsAreFoundByTheirExactClassOnly)
{
	Give(UZRSandboxAbility::StaticClass());
	EXPECT_NE(Component->FindAbilitySpecFromClass(UZRSandboxAbility::StaticClass()), nullptr);
	EXPECT_EQ(Component->FindAbilitySpecFromClass(UZRTestInstantAbility::StaticClass()), nullptr) << "a subclass was not granted";
	EXPECT_EQ(Component->FindAbilitySpecFromClass(nullptr), nullptr);
	EXPECT_FALSE(Component->TryActivateAbilityByClass(UZRTestInstantAbility::StaticClass(), true));
	EXPECT_TRUE(Ended.empty());
}

// Covers an ability that is over before TryActivateAbilityByClass returns. A caller that starts
// waiting for the end only after the call would miss it, so it has to listen beforehand or check
// whether the ability is still active.
TEST_F(ZRStandIn_AbilitySystem, AnAbilityEndingInsideItsActivationIsBroadcastBeforeTheCallReturns)
{
	Give(UZRTestInstantAbility::StaticClass());
	UGameplayAbility* Instance = InstanceOf(UZRTestInstantAbility::StaticClass());
	// The checks sit in a listener because they concern the state at the moment of the broadcast,
	// which can no longer be seen once the call has returned.
	Component->AbilityEndedCallbacks.AddLambda([Instance, this](UGameplayAbility*)
	                                           {
		EXPECT_FALSE(Instance->IsActive()) << "listeners hear the end of an ability that is no longer active";
		EXPECT_TRUE(CanActivate(UZRTestInstantAbility::StaticClass())) << "and may activate it again"; });

	EXPECT_TRUE(Component->TryActivateAbilityByClass(UZRTestInstantAbility::StaticClass(), true)) << "an activation that ended at once still succeeded";
	EXPECT_EQ(Ended, std::vector<UGameplayAbility*>{Instance}) << "one broadcast, with the instance";
	EXPECT_FALSE(Component->FindAbilitySpecFromClass(UZRTestInstantAbility::StaticClass())->IsActive());
}

// Separates two questions: CanActivate tests cost, cooldown and tags, while the component itself
// refuses an instance that is already running. A caller that relies on CanActivate alone would be
// told yes for a running ability.
TEST_F(ZRStandIn_AbilitySystem, TheComponentRefusesARunningAbilityUntilItEnds)
{
	Give(UZRSandboxAbility::StaticClass());
	UZRSandboxAbility* Instance = static_cast<UZRSandboxAbility*>(InstanceOf(UZRSandboxAbility::StaticClass()));
	ASSERT_TRUE(Component->TryActivateAbilityByClass(UZRSandboxAbility::StaticClass(), true));
	EXPECT_TRUE(Instance->IsActive());
	EXPECT_TRUE(Component->FindAbilitySpecFromClass(UZRSandboxAbility::StaticClass())->IsActive());
	EXPECT_TRUE(CanActivate(UZRSandboxAbility::StaticClass())) << "the activation test does not look at what runs";
	EXPECT_FALSE(Component->TryActivateAbilityByClass(UZRSandboxAbility::StaticClass(), true)) << "the component refuses a second activation";
	// The refused attempt must not raise the count; it still stands for the first activation.
	EXPECT_EQ(Component->FindAbilitySpecFromClass(UZRSandboxAbility::StaticClass())->ActiveCount, 1);
	TestWorld.Tick(10);
	EXPECT_TRUE(Instance->IsActive()) << "without a duration the ability runs until it is ended";
	EXPECT_TRUE(Ended.empty());

	// Ends the ability from its own side. The second call further down finds it inactive and must
	// not broadcast again.
	Instance->EndNow();
	EXPECT_EQ(Ended, std::vector<UGameplayAbility*>{Instance});
	EXPECT_TRUE(CanActivate(UZRSandboxAbility::StaticClass()));
	Instance->EndNow();
	EXPECT_EQ(Ended.size(), 1u) << "ending an ability that is not active is not an end";
}

// The exception to the refusal of a running ability: with the retrigger flag set, a second
// activation first ends the running one, broadcast included, and then starts again on the same
// instance.
TEST_F(ZRStandIn_AbilitySystem, ARetriggeringAbilityEndsItsRunningActivationAndStartsAgain)
{
	UZRSandboxAbility* Template = NewObject<UZRSandboxAbility>(Actor);
	const FProperty* Retrigger = UZRSandboxAbility::StaticClass()->FindPropertyByName(FName("bRetriggerInstancedAbility"));
	ASSERT_NE(Retrigger->ImportText_InContainer("True", Template, Template, PPF_None), nullptr);
	const FGameplayAbilitySpecHandle Handle = Component->GiveAbility(FGameplayAbilitySpec(Template));
	UGameplayAbility* Instance = InstanceOf(UZRSandboxAbility::StaticClass());
	// Activated by handle, since the spec comes from a template and activation by class would not
	// accept it.
	ASSERT_TRUE(Component->TryActivateAbility(Handle, true));
	// Pins the order inside the second activation: the count falls from 1 to 0 before the end is
	// told, and rises to 1 again only afterwards. The spec is looked up by handle when the
	// listener runs, so no pointer into the component's list is kept.
	Component->AbilityEndedCallbacks.AddLambda([this, Handle](UGameplayAbility*)
	                                           { EXPECT_EQ(Component->FindAbilitySpecFromHandle(Handle)->ActiveCount, 0) << "the running activation has ended when its end is told"; });

	EXPECT_TRUE(Component->TryActivateAbility(Handle, true));
	EXPECT_EQ(Ended, std::vector<UGameplayAbility*>{Instance}) << "the running activation ended, and was told";
	EXPECT_TRUE(Instance->IsActive()) << "and a new one runs";
	EXPECT_EQ(Component->FindAbilitySpecFromHandle(Handle)->ActiveCount, 1);
}

// The broadcast needs the spec as well as the instance. Without the spec the instance still
// becomes inactive, but silently.
TEST_F(ZRStandIn_AbilitySystem, AnAbilityWhoseSpecWasRemovedEndsWithoutABroadcast)
{
	const FGameplayAbilitySpecHandle Handle = Give(UZRSandboxAbility::StaticClass());
	UZRSandboxAbility* Instance = static_cast<UZRSandboxAbility*>(InstanceOf(UZRSandboxAbility::StaticClass()));
	ASSERT_TRUE(Component->TryActivateAbility(Handle, true));
	// Takes the spec straight out of the list while the ability runs. This ends nothing by itself,
	// so the instance is still active until EndNow.
	Component->GetActivatableAbilities().RemoveAll([Handle](const FGameplayAbilitySpec& Spec)
	                                               { return Spec.Handle == Handle; });

	Instance->EndNow();
	EXPECT_FALSE(Instance->IsActive());
	EXPECT_TRUE(Ended.empty()) << "the ability spec is gone, so there is no end to tell";
}

namespace
{
	// Holds one way of cancelling as a function, so that the same checks run on each. Rows that do
	// not need the handle leave its parameter unnamed.
	struct FCancelCase : TZRNamedCase<FCancelCase>
	{
		std::function<void(UAbilitySystemComponent&, FGameplayAbilitySpecHandle)> Cancel;
	};

	class ZRStandIn_AbilitySystemCancels : public ZRStandIn_AbilitySystem, public testing::WithParamInterface<FCancelCase>
	{
	};
}

// Whichever way it is cancelled, a running ability must become inactive, be broadcast once with
// its instance, and be ready to activate again.
TEST_P(ZRStandIn_AbilitySystemCancels, EndTheActivationAndBroadcastIt)
{
	const FGameplayAbilitySpecHandle Handle = Give(UZRSandboxAbility::StaticClass());
	UGameplayAbility* Instance = InstanceOf(UZRSandboxAbility::StaticClass());
	// The ability has no duration and would run on, so the end recorded below can come from the
	// cancel alone.
	ASSERT_TRUE(Component->TryActivateAbilityByClass(UZRSandboxAbility::StaticClass(), true));

	GetParam().Cancel(*Component, Handle);
	EXPECT_FALSE(Instance->IsActive());
	EXPECT_EQ(Ended, std::vector<UGameplayAbility*>{Instance}) << "a cancel is an end too";
	EXPECT_TRUE(CanActivate(UZRSandboxAbility::StaticClass()));
}

// ByAbility passes the class default object and not the running instance, because that is the
// ability the spec holds; the component has to find the instance from there.
INSTANTIATE_TEST_SUITE_P(Table, ZRStandIn_AbilitySystemCancels,
                         testing::ValuesIn(std::vector<FCancelCase>{
                             {{"ByHandle"}, [](UAbilitySystemComponent& Component, FGameplayAbilitySpecHandle Handle)
                              { Component.CancelAbilityHandle(Handle); }},
                             {{"ByAbility"}, [](UAbilitySystemComponent& Component, FGameplayAbilitySpecHandle)
                              { Component.CancelAbility(UZRSandboxAbility::StaticClass()->GetDefaultObject<UGameplayAbility>()); }},
                             {{"All"}, [](UAbilitySystemComponent& Component, FGameplayAbilitySpecHandle)
                              { Component.CancelAllAbilities(); }},
                         }),
                         FZRCaseName());

// Grants two abilities and runs one. Passing the running one as the exception leaves nothing to
// cancel, so no end may be broadcast for the idle one either.
TEST_F(ZRStandIn_AbilitySystem, CancellingAllSkipsTheIgnoredAndTheIdle)
{
	Give(UZRSandboxAbility::StaticClass());
	Give(UZRTimedAbility::StaticClass());
	UGameplayAbility* Ignored = InstanceOf(UZRSandboxAbility::StaticClass());
	ASSERT_TRUE(Component->TryActivateAbilityByClass(UZRSandboxAbility::StaticClass(), true));
	Component->CancelAllAbilities(Ignored);
	EXPECT_TRUE(Ignored->IsActive());
	EXPECT_TRUE(Ended.empty()) << "the timed ability was not running, so there was nothing to end";
}

// Walks one activation along the clock: it starts at 0, ends at 0.5 and is ready again at 1.0. The
// cooldown counts from the activation and not from the end, so it has 0.5 left when the ability
// stops.
TEST_F(ZRStandIn_AbilitySystem, ATimedAbilityEndsAndCoolsDownOnTheWorldClock)
{
	using FCooldown = std::pair<float, float>;
	Give(UZRTimedAbility::StaticClass());
	UGameplayAbility* Instance = InstanceOf(UZRTimedAbility::StaticClass());
	EXPECT_EQ(CooldownOf(UZRTimedAbility::StaticClass()), FCooldown(0.0f, 0.0f)) << "no cooldown runs before the first commit";
	ASSERT_TRUE(Component->TryActivateAbilityByClass(UZRTimedAbility::StaticClass(), true));
	EXPECT_EQ(CooldownOf(UZRTimedAbility::StaticClass()), FCooldown(1.0f, 1.0f)) << "the cooldown starts with the activation";

	// Checked halfway, at 0.25 of 0.5 seconds, so that an ability ending too early is caught.
	TickSeconds(0.25f);
	EXPECT_TRUE(Instance->IsActive());
	EXPECT_TRUE(Ended.empty());
	TickSeconds(0.25f);
	EXPECT_FALSE(Instance->IsActive()) << "the activation lasts half a second";
	EXPECT_EQ(Ended, std::vector<UGameplayAbility*>{Instance});

	EXPECT_FALSE(CanActivate(UZRTimedAbility::StaticClass())) << "ended but still cooling down";
	// One second in full less the half second already ticked leaves 0.5; the length stays 1.
	EXPECT_EQ(CooldownOf(UZRTimedAbility::StaticClass()), FCooldown(0.5f, 1.0f));
	EXPECT_FALSE(Component->TryActivateAbilityByClass(UZRTimedAbility::StaticClass(), true));
	TickSeconds(0.5f);
	// The length drops to 0 along with the time left, so a finished cooldown reads the same as one
	// that was not started.
	EXPECT_EQ(CooldownOf(UZRTimedAbility::StaticClass()), FCooldown(0.0f, 0.0f)) << "a cooldown that ran out is not running";
	EXPECT_TRUE(CanActivate(UZRTimedAbility::StaticClass())) << "ready once the cooldown has run out";
}

// The ability costs 10 mana. The steps go from 25 to 15, then from exactly 10 to 0, and then to a
// refusal at 0, which covers both sides of the limit.
TEST_F(ZRStandIn_AbilitySystem, TheCostMustBeAffordableAndIsPaidOnActivation)
{
	const FGameplayAttribute Mana = UZRSandboxAttributeSet::GetManaAttribute();
	Give(UZRTestCostAbility::StaticClass());
	Component->SetNumericAttributeBase(Mana, 25.0f);

	EXPECT_TRUE(Component->TryActivateAbilityByClass(UZRTestCostAbility::StaticClass(), true));
	EXPECT_EQ(Component->GetNumericAttribute(Mana), 15.0f);
	// The base has moved as well as the current value, so the cost is a lasting change and is not
	// given back when the ability ends.
	EXPECT_EQ(Component->GetNumericAttributeBase(Mana), 15.0f);
	// Sets the mana to the cost itself: the test for affording it must allow a remainder of zero.
	Component->SetNumericAttributeBase(Mana, 10.0f);
	EXPECT_TRUE(CanActivate(UZRTestCostAbility::StaticClass())) << "exactly the cost is enough";
	EXPECT_TRUE(Component->TryActivateAbilityByClass(UZRTestCostAbility::StaticClass(), true));
	EXPECT_EQ(Component->GetNumericAttribute(Mana), 0.0f);

	EXPECT_FALSE(CanActivate(UZRTestCostAbility::StaticClass()));
	EXPECT_FALSE(Component->TryActivateAbilityByClass(UZRTestCostAbility::StaticClass(), true));
	EXPECT_EQ(Component->GetNumericAttribute(Mana), 0.0f) << "a refused activation pays nothing";
	// Two successful activations, both already ended without a tick, and none from the refused
	// third.
	EXPECT_EQ(Ended.size(), 2u);
}

// Uses its own world because the shared fixture adds the attribute set that must be absent here.
// The missing attribute has to refuse the activation, not make it free.
TEST(ZRStandIn_AbilitySystemCost, ACostInAnAttributeTheComponentLacksCannotBePaid)
{
	FZRTestWorld TestWorld;
	UAbilitySystemComponent* Component = nullptr;
	TestWorld.SpawnActorWithAbilitySystem(&Component);
	Component->GiveAbility(FGameplayAbilitySpec(UZRTestCostAbility::StaticClass()));
	EXPECT_FALSE(Component->TryActivateAbilityByClass(UZRTestCostAbility::StaticClass(), true));
}

namespace
{
	// One row: the tags the component owns beforehand, and whether the ability may then start.
	struct FTagRequirementCase : TZRNamedCase<FTagRequirementCase>
	{
		std::vector<const char*> Owned;
		bool bExpectedCanActivate;
	};

	class ZRStandIn_AbilitySystemTagRequirements : public ZRStandIn_AbilitySystem, public testing::WithParamInterface<FTagRequirementCase>
	{
	};
}

TEST_P(ZRStandIn_AbilitySystemTagRequirements, GateTheActivation)
{
	const FTagRequirementCase& Case = GetParam();
	// The tags go on before the activation is tried; a row without tags skips the loop and leaves
	// the component bare.
	for (const char* Name : Case.Owned)
	{
		Component->AddLooseGameplayTag(FGameplayTag::RequestGameplayTag(FName(Name)));
	}
	Give(UZRTestTaggedAbility::StaticClass());
	// The test and the real attempt must give the same answer. The test comes first because it
	// starts nothing, so it cannot affect the attempt.
	EXPECT_EQ(CanActivate(UZRTestTaggedAbility::StaticClass()), Case.bExpectedCanActivate);
	EXPECT_EQ(Component->TryActivateAbilityByClass(UZRTestTaggedAbility::StaticClass(), true), Case.bExpectedCanActivate);
}

// The ability requires State.Armed and is blocked by Status.Stunned. An owned tag counts as its
// parents too, so State.Armed.Left satisfies the requirement and Status.Stunned.Hard blocks. It
// does not work downwards: owning just Status does not count as Status.Stunned, and the ability
// starts.
INSTANTIATE_TEST_SUITE_P(Table, ZRStandIn_AbilitySystemTagRequirements,
                         testing::ValuesIn(std::vector<FTagRequirementCase>{
                             {{"RequiredTagMissing"}, {}, false},
                             {{"RequiredTagOwned"}, {"State.Armed"}, true},
                             {{"ChildOfRequiredTagOwned"}, {"State.Armed.Left"}, true},
                             {{"BlockedTagOwned"}, {"State.Armed", "Status.Stunned"}, false},
                             {{"ChildOfBlockedTagOwned"}, {"State.Armed", "Status.Stunned.Hard"}, false},
                             {{"ParentOfBlockedTagOwned"}, {"State.Armed", "Status"}, true},
                         }),
                         FZRCaseName());

// Sets up one ability without a duration, one that is timed and one that has already ended, then
// destroys the component. Listeners must hear of the two running ones while the component can
// still be used.
TEST_F(ZRStandIn_AbilitySystem, DestroyingTheComponentCancelsWhatRunsWhileItIsStillValid)
{
	Give(UZRSandboxAbility::StaticClass());
	Give(UZRTimedAbility::StaticClass());
	Give(UZRTestInstantAbility::StaticClass());
	UGameplayAbility* Running = InstanceOf(UZRSandboxAbility::StaticClass());
	UGameplayAbility* Timed = InstanceOf(UZRTimedAbility::StaticClass());
	ASSERT_TRUE(Component->TryActivateAbilityByClass(UZRSandboxAbility::StaticClass(), true));
	ASSERT_TRUE(Component->TryActivateAbilityByClass(UZRTimedAbility::StaticClass(), true));
	ASSERT_TRUE(Component->TryActivateAbilityByClass(UZRTestInstantAbility::StaticClass(), true));
	// Drops the end of the instant ability, which was recorded during its activation, so that what
	// follows comes from the destruction alone.
	Ended.clear();
	std::vector<bool> ValidWhenTold;
	// Records the component's validity for each end as it is told; after DestroyComponent returns
	// it is too late to see it.
	Component->AbilityEndedCallbacks.AddLambda([this, &ValidWhenTold](UGameplayAbility*)
	                                           { ValidWhenTold.push_back(IsValid(Component)); });

	Component->DestroyComponent();
	EXPECT_FALSE(Running->IsActive());
	EXPECT_FALSE(Timed->IsActive());
	// The order expected is the one in which the two were granted and activated.
	EXPECT_EQ(Ended, (std::vector<UGameplayAbility*>{Running, Timed})) << "each running ability is cancelled and told; the ended one is not";
	EXPECT_EQ(ValidWhenTold, (std::vector<bool>{true, true})) << "before the component is marked as garbage";
	EXPECT_FALSE(IsValid(Component));
}

namespace
{
	// One row: whether the component is only marked as garbage or also collected.
	struct FGoneCase : TZRNamedCase<FGoneCase>
	{
		bool bCollect;
	};

	class ZRStandIn_AbilitySystemGoneWithoutDestroy : public ZRStandIn_AbilitySystem, public testing::WithParamInterface<FGoneCase>
	{
	};
}

// The counterpart to destroying the component: marking it as garbage skips the cancelling. The
// ability runs on, ends by its own timer, and its end reaches no listener.
TEST_P(ZRStandIn_AbilitySystemGoneWithoutDestroy, LeavesTheAbilityToEndUntold)
{
	Give(UZRTimedAbility::StaticClass());
	UGameplayAbility* Instance = InstanceOf(UZRTimedAbility::StaticClass());
	ASSERT_TRUE(Component->TryActivateAbilityByClass(UZRTimedAbility::StaticClass(), true));
	Component->MarkAsGarbage();
	if (GetParam().bCollect)
	{
		// After this the component object may no longer exist, so the rest of the test looks at
		// the instance and the recorded ends and leaves Component alone.
		CollectGarbage();
	}
	EXPECT_TRUE(Instance->IsActive()) << "nothing cancels what runs";
	EXPECT_TRUE(Ended.empty());

	// The full duration of the timed ability, in two ticks: its end comes from the world clock and
	// does not need the component.
	TickSeconds(0.5f);
	EXPECT_FALSE(Instance->IsActive());
	EXPECT_TRUE(Ended.empty()) << "a component that is gone broadcasts nothing";
}

// Both rows must behave alike: the broadcast stops as soon as the component is marked, not just
// when its memory is reclaimed.
INSTANTIATE_TEST_SUITE_P(Table, ZRStandIn_AbilitySystemGoneWithoutDestroy,
                         testing::ValuesIn(std::vector<FGoneCase>{
                             {{"MarkedAsGarbage"}, false},
                             {{"Collected"}, true},
                         }),
                         FZRCaseName());
