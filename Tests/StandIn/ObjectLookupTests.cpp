// Finding objects by name, by outer and name, and by path, as the hashed lookup must keep doing.

#include "GameFramework/Actor.h"
#include "UObject/Package.h"
#include "ZRReflectionProbe.h"
#include "ZRTestWorld.h"

#include <gtest/gtest.h>

namespace
{
	/** Two outers in one world, each holding a probe of the same name. */
	class ZRStandIn_ObjectLookup : public testing::Test
	{
	protected:
		// gtest builds a new fixture for each test, so no test sees probes left by another. The
		// initialisers below run before this body, which then fills in the pointers.
		ZRStandIn_ObjectLookup()
		{
			First = TestWorld.SpawnActor();
			Second = TestWorld.SpawnActor();
			// Both probes carry the same name on purpose: it is unique only within one outer, so a
			// lookup has to use the outer to tell them apart.
			InFirst = NewObject<UZRReflectionProbe>(First, UZRReflectionProbe::StaticClass(), FName("LookupProbe"));
			InSecond = NewObject<UZRReflectionProbe>(Second, UZRReflectionProbe::StaticClass(), FName("LookupProbe"));
		}

		// Declared first, so the world exists by the time the constructor body spawns actors in
		// it.
		FZRTestWorld TestWorld;
		AActor* First = nullptr;
		AActor* Second = nullptr;
		UZRReflectionProbe* InFirst = nullptr;
		UZRReflectionProbe* InSecond = nullptr;
	};
}

TEST_F(ZRStandIn_ObjectLookup, AnOuterNarrowsTheNameToTheObjectInsideIt)
{
	EXPECT_EQ(StaticFindObject(nullptr, First, "LookupProbe"), InFirst);
	EXPECT_EQ(StaticFindObject(nullptr, Second, "lookupprobe"), InSecond) << "names match without regard to case";
	// The probe's outer is an actor, not the world itself, so a lookup in the world must come back
	// empty instead of searching further down.
	EXPECT_EQ(StaticFindObject(nullptr, TestWorld.GetWorld(), "LookupProbe"), nullptr) << "only direct inners are found";
}

TEST_F(ZRStandIn_ObjectLookup, WithoutAnOuterTheEarliestObjectOfTheNameIsFound)
{
	// Taken from the object ids and not from creation order, because a new object may be given a
	// slot that an older one has freed.
	const UObject* Earliest = InFirst->GetUniqueID() < InSecond->GetUniqueID() ? InFirst : InSecond;
	EXPECT_EQ(StaticFindObject(nullptr, nullptr, "LookupProbe"), Earliest);
}

TEST_F(ZRStandIn_ObjectLookup, AClassNarrowsTheMatches)
{
	EXPECT_EQ(StaticFindObject(UZRReflectionProbe::StaticClass(), First, "LookupProbe"), InFirst);
	// The name and outer match here and only the class does not, so null can come from nothing but
	// the class filter.
	EXPECT_EQ(StaticFindObject(AActor::StaticClass(), First, "LookupProbe"), nullptr);
	EXPECT_EQ(FindObject<UZRReflectionProbe>(Second, "LookupProbe"), InSecond);
}

TEST_F(ZRStandIn_ObjectLookup, ACollectedObjectIsNoLongerFound)
{
	// The order is the point: the marked object is still found, and it takes the collection to
	// drop it from the lookup. After CollectGarbage, InFirst dangles and must not be read, so the
	// later checks compare with null and InSecond only.
	InFirst->MarkAsGarbage();
	EXPECT_EQ(StaticFindObject(nullptr, First, "LookupProbe"), InFirst) << "marking alone does not hide an object";
	CollectGarbage();
	EXPECT_EQ(StaticFindObject(nullptr, First, "LookupProbe"), nullptr);
	// With the first probe gone, the search without an outer moves on to the other object of that
	// name.
	EXPECT_EQ(StaticFindObject(nullptr, nullptr, "LookupProbe"), InSecond);
}

TEST_F(ZRStandIn_ObjectLookup, APathNamesThePackageAndTheTypeInIt)
{
	// The package serves as the outer below, so the same class is found once by its full path and
	// once by its short name inside the package.
	UPackage* Package = FindPackage(nullptr, "/Script/ZRTestTypes");
	ASSERT_NE(Package, nullptr);
	EXPECT_EQ(StaticFindObject(UClass::StaticClass(), nullptr, "/Script/ZRTestTypes.ZRReflectionProbe"), UZRReflectionProbe::StaticClass());
	EXPECT_EQ(StaticFindObject(UClass::StaticClass(), Package, "ZRReflectionProbe"), UZRReflectionProbe::StaticClass());
	EXPECT_EQ(StaticFindObject(UClass::StaticClass(), nullptr, "/Script/NoSuchPackage.ZRReflectionProbe"), nullptr);
}

TEST_F(ZRStandIn_ObjectLookup, APathNamesEveryOuterDownToTheObject)
{
	// A path that the object itself reports has to lead back to that object.
	const FString Path = InSecond->GetPathName();
	EXPECT_EQ(StaticFindObject(nullptr, nullptr, *Path), InSecond) << Path.ToStdString();
	EXPECT_EQ(StaticFindObject(UZRReflectionProbe::StaticClass(), nullptr, *(First->GetPathName() + ":LookupProbe")), InFirst);
	EXPECT_EQ(StaticFindObject(nullptr, nullptr, *(TestWorld.GetWorld()->GetPathName() + ":LookupProbe")), nullptr) << "each name is looked up inside the one before it";
	// An unknown name in the middle of a path fails the whole lookup. Falling back to the last
	// name alone would find one of the probes.
	EXPECT_EQ(StaticFindObject(nullptr, nullptr, *(GetTransientPackage()->GetPathName() + ".NoSuchWorld:LookupProbe")), nullptr);
}
