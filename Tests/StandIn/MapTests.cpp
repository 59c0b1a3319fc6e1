// TMap: keys found through their hash at any size (a lookup compares a few keys, not all of them),
// and the iteration order code relies on: the order of addition while nothing is removed, and a
// removed pair's place taken by the next addition.

#include "Containers/Map.h"
#include "UObject/NameTypes.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
	std::vector<std::pair<int32, int32>> Pairs(const TMap<FName, int32>& Map)
	{
		std::vector<std::pair<int32, int32>> Result;
		for (const auto& [Key, Value] : Map)
		{
			Result.emplace_back(std::stoi(Key.ToString().ToStdString().substr(1)), Value);
		}
		return Result;
	}

	FName KeyOf(int32 Index)
	{
		return FName(("K" + std::to_string(Index)).c_str());
	}

	/** A key that counts how often keys are compared. */
	struct FCountedKey
	{
		int32 Value = 0;
		static inline int64 Comparisons = 0;

		bool operator==(const FCountedKey& Other) const
		{
			++Comparisons;
			return Value == Other.Value;
		}
		friend uint32 GetTypeHash(const FCountedKey& Key) { return static_cast<uint32>(Key.Value) * 2654435761u; }
	};
}

TEST(ZRStandIn_Map, FindsEveryKeyOfAGrowingMapAndNoOther)
{
	TMap<FName, int32> Map;
	for (int32 Index = 0; Index < 1000; ++Index)
	{
		Map.Add(KeyOf(Index), Index * 2);
	}
	EXPECT_EQ(Map.Num(), 1000);
	for (int32 Index = 0; Index < 1000; ++Index)
	{
		const int32* Value = Map.Find(KeyOf(Index));
		ASSERT_NE(Value, nullptr) << Index;
		EXPECT_EQ(*Value, Index * 2);
	}
	EXPECT_EQ(Map.Find(KeyOf(1000)), nullptr);
	EXPECT_EQ(Map.FindRef(KeyOf(-1)), 0);
}

TEST(ZRStandIn_Map, ALookupComparesAFewKeysAtAnySize)
{
	constexpr int32 NumKeys = 10000;
	TMap<FCountedKey, int32> Map;
	for (int32 Index = 0; Index < NumKeys; ++Index)
	{
		Map.Add(FCountedKey{Index}, Index);
	}
	FCountedKey::Comparisons = 0;
	for (int32 Index = 0; Index < NumKeys; ++Index)
	{
		ASSERT_NE(Map.Find(FCountedKey{Index}), nullptr);
	}
	// A list searched from the start would compare half the keys per lookup.
	EXPECT_LT(FCountedKey::Comparisons, 4 * NumKeys);
}

TEST(ZRStandIn_Map, AddReplacesTheValueOfAKnownKey)
{
	TMap<FName, int32> Map;
	Map.Add(KeyOf(1), 10);
	Map.Add(KeyOf(2), 20);
	EXPECT_EQ(Map.Add(KeyOf(1), 11), 11);
	++Map.FindOrAdd(KeyOf(2));
	++Map.FindOrAdd(KeyOf(3));
	EXPECT_EQ(Pairs(Map), (std::vector<std::pair<int32, int32>>{{1, 11}, {2, 21}, {3, 1}}));
}

TEST(ZRStandIn_Map, IteratesInTheOrderOfAdditionWithoutRemovals)
{
	TMap<FName, int32> Map;
	std::vector<std::pair<int32, int32>> Expected;
	// Past several rehashes, which must not reorder the pairs.
	for (int32 Index = 99; Index >= 0; --Index)
	{
		Map.Add(KeyOf(Index), Index);
		Expected.emplace_back(Index, Index);
	}
	EXPECT_EQ(Pairs(Map), Expected);
}

TEST(ZRStandIn_Map, RemovalLeavesAHoleTheNextAdditionFills)
{
	TMap<FName, int32> Map;
	for (int32 Index = 1; Index <= 4; ++Index)
	{
		Map.Add(KeyOf(Index), Index);
	}
	EXPECT_EQ(Map.Remove(KeyOf(2)), 1);
	EXPECT_EQ(Map.Remove(KeyOf(2)), 0);
	EXPECT_EQ(Map.Remove(KeyOf(3)), 1);
	EXPECT_FALSE(Map.Contains(KeyOf(2)));
	EXPECT_EQ(Pairs(Map), (std::vector<std::pair<int32, int32>>{{1, 1}, {4, 4}}));
	// The latest hole first, as the engine's sparse array reuses them.
	Map.Add(KeyOf(5), 5);
	Map.Add(KeyOf(6), 6);
	Map.Add(KeyOf(7), 7);
	EXPECT_EQ(Pairs(Map), (std::vector<std::pair<int32, int32>>{{1, 1}, {6, 6}, {5, 5}, {4, 4}, {7, 7}}));
	EXPECT_EQ(Map.Num(), 5);
	Map.Empty();
	EXPECT_TRUE(Map.IsEmpty());
	EXPECT_EQ(Map.Find(KeyOf(1)), nullptr);
}
