// What the module relies on in the object system: validity, weak references and collection.

#include "AbilitySystemComponent.h"
#include "Components/SceneComponent.h"
#include "GameFramework/Actor.h"
#include "UObject/Package.h"
#include "ZRReflectionProbe.h"
#include "ZRTestWorld.h"

#include <gtest/gtest.h>

// Three separate ways of being invalid are checked: a null pointer, an object marked as garbage
// and an object flagged as unreachable. Each object is alive when its mark is set and no
// collection is requested, so IsValid has to judge by the flags and not by whether the memory is
// gone.
TEST(ZRStandIn_Object, IsValidIsFalseForNullGarbageAndUnreachable)
{
	FZRTestWorld TestWorld;
	EXPECT_FALSE(IsValid(nullptr));

	UZRReflectionProbe* Garbage = NewObject<UZRReflectionProbe>(TestWorld.GetWorld());
	EXPECT_TRUE(IsValid(Garbage));
	Garbage->MarkAsGarbage();
	EXPECT_FALSE(IsValid(Garbage));

	UZRReflectionProbe* Unreachable = NewObject<UZRReflectionProbe>(TestWorld.GetWorld());
	// Set by hand to get the state without running a collection. It is cleared again below, so the
	// object does not carry the flag into the teardown of the world.
	Unreachable->SetInternalFlags(EInternalObjectFlags::Unreachable);
	EXPECT_FALSE(IsValid(Unreachable));
	Unreachable->ClearInternalFlags(EInternalObjectFlags::Unreachable);
}

TEST(ZRStandIn_Object, WeakReferencesStopResolvingGarbageAndCollectedObjects)
{
	FZRTestWorld TestWorld;
	UZRReflectionProbe* Probe = NewObject<UZRReflectionProbe>(TestWorld.GetWorld());
	TWeakObjectPtr<UZRReflectionProbe> Weak(Probe);
	EXPECT_EQ(Weak.Get(), Probe);

	// The weak pointer goes null at the mark, while the object still exists; the collection then
	// makes the reference stale. From there on Probe dangles, and only Weak may be asked.
	Probe->MarkAsGarbage();
	EXPECT_EQ(Weak.Get(), nullptr) << "a weak reference does not resolve an object marked as garbage";
	CollectGarbage();
	EXPECT_EQ(Weak.Get(), nullptr);
	EXPECT_TRUE(Weak.IsStale());

	// The new probe may land in the slot that was just freed. A weak reference therefore has to
	// compare a serial number as well as the slot, or it would resolve to this unrelated object.
	UZRReflectionProbe* Reused = NewObject<UZRReflectionProbe>(TestWorld.GetWorld());
	EXPECT_EQ(Weak.Get(), nullptr) << "a new object in the freed slot must not be resolved by the old reference (" << Reused->GetName().ToStdString() << ")";
}

TEST(ZRStandIn_Object, CollectionClearsReflectedReferencesToCollectedObjects)
{
	FZRTestWorld TestWorld;
	UZRReflectionProbe* Holder = NewObject<UZRReflectionProbe>(TestWorld.GetWorld());
	UZRReflectionProbe* Held = NewObject<UZRReflectionProbe>(TestWorld.GetWorld());
	// The same object is held through both kinds of field, so one collection shows how each is
	// treated.
	Holder->Target = Held;
	Holder->RawTarget = Held;

	Held->MarkAsGarbage();
	EXPECT_EQ(Holder->Target, Held) << "marking alone changes no reference";
	CollectGarbage();
	EXPECT_EQ(Holder->Target, nullptr);
	EXPECT_EQ(Holder->RawTarget, nullptr) << "plain pointers that are reflected are cleared too";
	// The holder was never marked. Losing what it pointed to must not take it along.
	EXPECT_TRUE(IsValid(Holder));
}

TEST(ZRStandIn_Object, DestroyedActorsAndComponentsFailIsValidButStaySafeToTest)
{
	FZRTestWorld TestWorld;
	// A location with three different values, so that a swapped or dropped coordinate would show.
	AActor* Actor = TestWorld.SpawnActor(FVector(1, 2, 3));
	UAbilitySystemComponent* Component = NewObject<UAbilitySystemComponent>(Actor);
	EXPECT_EQ(Actor->FindComponentByClass<UAbilitySystemComponent>(), Component);
	EXPECT_EQ(Actor->GetActorLocation(), FVector(1, 2, 3));

	// The component goes first, on its own, while its actor is still alive. The actor must stop
	// listing it at once, with no collection in between.
	Component->DestroyComponent();
	EXPECT_FALSE(IsValid(Component));
	EXPECT_EQ(Actor->FindComponentByClass<UAbilitySystemComponent>(), nullptr) << "a destroyed component is no longer found";

	Actor->Destroy();
	EXPECT_FALSE(IsValid(Actor));
	// Destroying the actor takes its root component with it. The pointers can still be read here
	// because destruction only marks the objects and no collection has been requested.
	EXPECT_FALSE(IsValid(Actor->GetRootComponent()));
	EXPECT_FALSE(TestWorld.GetWorld()->GetActors().Contains(Actor));
}

TEST(ZRStandIn_Object, ActorWithoutRootComponentIsAtTheOrigin)
{
	FZRTestWorld TestWorld;
	// Spawned away from the origin, so the zero vector below can only come from the missing root
	// and not from the spawn location.
	AActor* Actor = TestWorld.SpawnActor(FVector(5, 0, 0));
	Actor->GetRootComponent()->DestroyComponent();
	EXPECT_EQ(Actor->GetActorLocation(), FVector::ZeroVector);
}

TEST(ZRStandIn_Object, ComponentsAddedAfterBeginPlayBeginPlayAtOnce)
{
	FZRTestWorld TestWorld;
	AActor* Actor = TestWorld.SpawnActor();
	// Play has to begin before the component is made. Creating it with the actor as its outer is
	// then enough: the test neither registers it nor starts its play itself.
	TestWorld.BeginPlay();
	UAbilitySystemComponent* Component = NewObject<UAbilitySystemComponent>(Actor);
	EXPECT_TRUE(Component->HasBegunPlay());
	EXPECT_EQ(Component->GetWorld(), TestWorld.GetWorld());
}

TEST(ZRStandIn_Object, ClassesKnowTheirPackageSuperAndDefaults)
{
	UClass* Class = UZRReflectionProbe::StaticClass();
	EXPECT_EQ(Class->GetPathName().ToStdString(), "/Script/ZRTestTypes.ZRReflectionProbe");
	// The probe derives directly from UObject, and IsChildOf must hold in that direction only.
	EXPECT_EQ(Class->GetSuperClass(), UObject::StaticClass());
	EXPECT_TRUE(Class->IsChildOf(UObject::StaticClass()));
	EXPECT_FALSE(UObject::StaticClass()->IsChildOf(Class));
	const UObject* Defaults = Class->GetDefaultObject();
	ASSERT_NE(Defaults, nullptr);
	EXPECT_TRUE(Defaults->HasAnyFlags(RF_ClassDefaultObject));
	// The default object belongs to the class and not to a level, so it has no world to report.
	EXPECT_EQ(Defaults->GetWorld(), nullptr);
}
