#include "SandboxTags.h"

#include "SandboxJson.h"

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

		constexpr FQueryOperator Operators[] = {
		    {"any", &FGameplayTagQueryExpression::AnyTagsMatch, &FGameplayTagQueryExpression::AnyExprMatch},
		    {"all", &FGameplayTagQueryExpression::AllTagsMatch, &FGameplayTagQueryExpression::AllExprMatch},
		    {"none", &FGameplayTagQueryExpression::NoTagsMatch, &FGameplayTagQueryExpression::NoExprMatch},
		};

		const FQueryOperator& RequireOperator(const FSandboxJson& Query)
		{
			Query.RequireObject().AllowOnly({"any", "all", "none"});
			if (Query.GetValue().size() == 1)
			{
				for (const FQueryOperator& Operator : Operators)
				{
					if (Query.Find(Operator.Name))
					{
						return Operator;
					}
				}
			}
			Query.Fail("a tag query holds exactly one of \"any\", \"all\" or \"none\", with a list of tags and queries");
		}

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

		FGameplayTagQueryExpression ReadExpression(const FSandboxJson& Query, int32 Depth);

		/** A tag among queries stands for the query that it is owned. */
		FGameplayTagQueryExpression ReadItem(const FSandboxJson& Item, int32 Depth)
		{
			if (Item.GetValue().is_string())
			{
				FGameplayTagQueryExpression Owned;
				Owned.AnyTagsMatch().AddTag(RequireTag(Item));
				return Owned;
			}
			if (!Item.GetValue().is_object())
			{
				Item.Fail("expected a tag or a tag query, found " + Item.KindOf());
			}
			return ReadExpression(Item, Depth + 1);
		}

		FGameplayTagQueryExpression ReadExpression(const FSandboxJson& Query, int32 Depth)
		{
			if (Depth > MaxQueryDepth)
			{
				Query.Fail("tag queries nest at most " + std::to_string(MaxQueryDepth) + " deep");
			}
			const FQueryOperator& Operator = RequireOperator(Query);
			const std::vector<FSandboxJson> Items = Query.Require(Operator.Name).RequireArray().Items();
			FGameplayTagQueryExpression Expression;
			if (AreAllTags(Items))
			{
				(Expression.*Operator.OverTags)();
				for (const FSandboxJson& Item : Items)
				{
					Expression.AddTag(RequireTag(Item));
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
	}

	FGameplayTag RequireTag(const FSandboxJson& Value)
	{
		const std::string Name = Value.RequireString();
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
		std::unordered_set<uint64> Seen;
		for (const FSandboxJson& Item : Value->Items())
		{
			const FGameplayTag Tag = RequireTag(Item);
			if (Seen.insert(Tag.GetTagName().ToUnstableInt()).second)
			{
				Tags.AddTagFast(Tag);
			}
		}
		return Tags;
	}

	FGameplayTagQuery RequireTagQuery(const FSandboxJson& Value)
	{
		FGameplayTagQueryExpression Root = ReadExpression(Value, 1);
		return FGameplayTagQuery::BuildQuery(Root);
	}
}
