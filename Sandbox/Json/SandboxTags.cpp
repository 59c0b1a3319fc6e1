#include "SandboxTags.h"

#include "SandboxJson.h"
#include "UObject/UnrealType.h"

#include <algorithm>
#include <string>
#include <unordered_set>
#include <vector>

namespace SandboxTags
{
	namespace
	{
		/** Deeper than any query a designer writes; it keeps a hostile file from exhausting the stack. */
		constexpr int32 MaxQueryDepth = 16;

		struct FQueryOperator
		{
			const char* Name;
			FGameplayTagQueryExpression& (FGameplayTagQueryExpression::*OverTags)();
			FGameplayTagQueryExpression& (FGameplayTagQueryExpression::*OverExpressions)();
		};

		// Each row pairs an operator's form over tags with its form over sub-expressions, because
		// an engine expression holds one or the other.
		constexpr FQueryOperator Operators[] = {
		    {"any", &FGameplayTagQueryExpression::AnyTagsMatch, &FGameplayTagQueryExpression::AnyExprMatch},
		    {"all", &FGameplayTagQueryExpression::AllTagsMatch, &FGameplayTagQueryExpression::AllExprMatch},
		    {"none", &FGameplayTagQueryExpression::NoTagsMatch, &FGameplayTagQueryExpression::NoExprMatch},
		};

		const FQueryOperator& RequireOperator(const FSandboxJson& Query)
		{
			Query.RequireObject().AllowOnly({"any", "all", "none"});
			// AllowOnly has already refused foreign keys, so this leaves out {} and objects with
			// two operators; both reach the Fail below.
			if (Query.GetValue().size() == 1)
			{
				for (const FQueryOperator& Operator : Operators)
				{
					if (Query.Find(Operator.Name))
					{
						// The reference stays valid after the return, as the table has static
						// storage.
						return Operator;
					}
				}
			}
			Query.Fail("a tag query holds exactly one of \"any\", \"all\" or \"none\", with a list of tags and queries");
		}

		// An empty list counts as all tags, so {"any": []} becomes a tag expression without tags.
		bool AreAllTags(const std::vector<FSandboxJson>& Items)
		{
			for (const FSandboxJson& Item : Items)
			{
				if (!Item.GetValue().is_string())
				{
					return false;
				}
			}
			return true;
		}

		/**
		 * The engine's query stream holds each list's length and each tag's index in its dictionary
		 * in a byte: a longer list or a larger dictionary cannot be built.
		 */
		constexpr size_t MaxQueryListItems = 0xFF;
		constexpr size_t MaxQueryTags = 0x100;

		/** Reads one query, counting the distinct tags it names against the dictionary's limit. */
		class FQueryReader
		{
		public:
			FGameplayTagQueryExpression ReadExpression(const FSandboxJson& Query, int32 Depth)
			{
				if (Depth > MaxQueryDepth)
				{
					Query.Fail("tag queries nest at most " + std::to_string(MaxQueryDepth) + " deep");
				}
				const FQueryOperator& Operator = RequireOperator(Query);
				const FSandboxJson List = Query.Require(Operator.Name);
				const std::vector<FSandboxJson> Items = List.RequireArray().Items();
				if (Items.size() > MaxQueryListItems)
				{
					List.Fail("a tag query's list holds at most " + std::to_string(MaxQueryListItems) + " items, as the engine's query stream counts them in a byte; this one holds " + std::to_string(Items.size()));
				}
				FGameplayTagQueryExpression Expression;
				if (AreAllTags(Items))
				{
					(Expression.*Operator.OverTags)();
					for (const FSandboxJson& Item : Items)
					{
						Expression.AddTag(ReadTag(Item));
					}
					return Expression;
				}
				(Expression.*Operator.OverExpressions)();
				for (const FSandboxJson& Item : Items)
				{
					FGameplayTagQueryExpression SubExpression = ReadItem(Item, Depth);
					Expression.AddExpr(SubExpression);
				}
				return Expression;
			}

		private:
			/** A tag among queries stands for the query that it is owned. */
			FGameplayTagQueryExpression ReadItem(const FSandboxJson& Item, int32 Depth)
			{
				if (Item.GetValue().is_string())
				{
					FGameplayTagQueryExpression Owned;
					Owned.AnyTagsMatch().AddTag(ReadTag(Item));
					return Owned;
				}
				if (!Item.GetValue().is_object())
				{
					Item.Fail("expected a tag or a tag query, found " + Item.KindOf());
				}
				return ReadExpression(Item, Depth + 1);
			}

			FGameplayTag ReadTag(const FSandboxJson& Item)
			{
				const FGameplayTag Tag = RequireTag(Item);
				if (Named.insert(Tag.GetTagName().GetComparisonIndex()).second && Named.size() > MaxQueryTags)
				{
					Item.Fail("a tag query names at most " + std::to_string(MaxQueryTags) + " distinct tags, as the engine's query stream indexes them in a byte; this is one more");
				}
				return Tag;
			}

			std::unordered_set<uint32> Named;
		};

		bool IsOverExpressions(EGameplayTagQueryExprType Type)
		{
			return Type == EGameplayTagQueryExprType::AnyExprMatch || Type == EGameplayTagQueryExprType::AllExprMatch || Type == EGameplayTagQueryExprType::NoExprMatch;
		}

		/**
		 * How many levels below the root a query's stream nests, read without evaluating and without
		 * recursion (a stream written by hand may nest as deep as it is long). A stream that ends
		 * early counts as far as it goes.
		 */
		int32 NestingDepth(const TArray<uint8>& Stream)
		{
			// The version, then 1 when a root expression follows.
			if (!Stream.IsValidIndex(1) || Stream[1] != 1)
			{
				return 0;
			}
			int32 Cursor = 2;
			int32 Deepest = 0;
			// The expressions left to read at each open level; the root's level first.
			std::vector<int32> Remaining{1};
			while (!Remaining.empty() && Stream.IsValidIndex(Cursor + 1))
			{
				if (Remaining.back() == 0)
				{
					Remaining.pop_back();
					continue;
				}
				--Remaining.back();
				const auto Type = static_cast<EGameplayTagQueryExprType>(Stream[Cursor]);
				const int32 Num = Stream[Cursor + 1];
				Cursor += 2;
				Deepest = std::max(Deepest, static_cast<int32>(Remaining.size()) - 1);
				if (IsOverExpressions(Type))
				{
					Remaining.push_back(Num);
				}
				else
				{
					Cursor += Num;
				}
			}
			return Deepest;
		}
	}

	FGameplayTag RequireTag(const FSandboxJson& Value)
	{
		const std::string Name = Value.RequireString();
		// The false asks for an invalid tag instead of an engine error when the name is not
		// registered, so the failure can be reported at its place in the scenario.
		const FGameplayTag Tag = FGameplayTag::RequestGameplayTag(FName(Name.c_str()), false);
		if (!Tag.IsValid())
		{
			Value.Fail("'" + Name + "' is not a gameplay tag; tags are dot-separated words such as \"Status.Stunned\"");
		}
		return Tag;
	}

	FGameplayTagContainer RequireTags(const std::optional<FSandboxJson>& Value)
	{
		FGameplayTagContainer Tags;
		if (!Value)
		{
			return Tags;
		}
		// Each tag once, however often it is written; a set finds repeats, so a long list costs its length.
		std::unordered_set<uint32> Seen;
		for (const FSandboxJson& Item : Value->Items())
		{
			const FGameplayTag Tag = RequireTag(Item);
			if (Seen.insert(Tag.GetTagName().GetComparisonIndex()).second)
			{
				// AddTagFast does not look for duplicates itself, so it relies on the set check
				// above.
				Tags.AddTagFast(Tag);
			}
		}
		return Tags;
	}

	FGameplayTagQuery RequireTagQuery(const FSandboxJson& Value)
	{
		FGameplayTagQueryExpression Root = FQueryReader().ReadExpression(Value, 1);
		return FGameplayTagQuery::BuildQuery(Root);
	}

	void CheckQueryDepth(const FGameplayTagQuery& Query, const FSandboxJson& Place)
	{
		const FProperty* StreamProperty = FGameplayTagQuery::StaticStruct()->FindPropertyByName(FName("QueryTokenStream"));
		check(StreamProperty);
		const int32 Depth = NestingDepth(*StreamProperty->ContainerPtrToValuePtr<TArray<uint8>>(&Query));
		if (Depth > FGameplayTagQuery::MaxEvaluatedDepth)
		{
			Place.Fail("the query nests " + std::to_string(Depth) + " levels below its root expression; the engine evaluates at most " + std::to_string(FGameplayTagQuery::MaxEvaluatedDepth) + ", and a deeper query matches nothing");
		}
	}
}
