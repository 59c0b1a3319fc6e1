// Gameplay tag queries: the builders, what each expression matches (with parent tags, empty sets
// and nesting), and streams that do not read back as a query.

#include "GameplayTagContainer.h"
#include "UObject/UnrealType.h"
#include "ZRNamedCase.h"
#include "ZRReflectionProbe.h"
#include "ZRTestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

namespace
{
	// An empty list gives an empty container, which the cases about "nothing" use both for the
	// query's tags and for the owned ones.
	FGameplayTagContainer Tags(std::initializer_list<const char*> Names)
	{
		FGameplayTagContainer Container;
		for (const char* Name : Names)
		{
			Container.AddTag(FGameplayTag::RequestGameplayTag(FName(Name)));
		}
		return Container;
	}

	// Makes a leaf of a query: an expression type that compares tags, with the tags it compares.
	FGameplayTagQueryExpression TagExpr(EGameplayTagQueryExprType Type, std::initializer_list<const char*> Names)
	{
		FGameplayTagQueryExpression Expr;
		Expr.ExprType = Type;
		Expr.AddTags(Tags(Names));
		return Expr;
	}

	// Makes an inner node from finished expressions. The list is taken by value so that each
	// element can be passed to AddExpr as a modifiable variable. An empty list is allowed and
	// gives a set with no members.
	FGameplayTagQueryExpression ExprExpr(EGameplayTagQueryExprType Type, std::vector<FGameplayTagQueryExpression> SubExprs)
	{
		FGameplayTagQueryExpression Expr;
		Expr.ExprType = Type;
		for (FGameplayTagQueryExpression& SubExpr : SubExprs)
		{
			Expr.AddExpr(SubExpr);
		}
		return Expr;
	}

	using EExpr = EGameplayTagQueryExprType;

	struct FQueryCase : TZRNamedCase<FQueryCase>
	{
		// Called in the test body, so the query is built there and not while the table of cases is
		// put together.
		std::function<FGameplayTagQuery()> Build;
		// The tags matched against the query. Owning a tag also counts as owning its parents, so
		// "A.B" here satisfies a query for "A".
		FGameplayTagContainer Owned;
		bool bMatches;
	};

	class ZRStandIn_GameplayTagQuery : public testing::TestWithParam<FQueryCase>
	{
	};

	// Takes its argument by value, so a table row can pass a temporary expression while BuildQuery
	// receives a named variable.
	FGameplayTagQuery Build(FGameplayTagQueryExpression Expr)
	{
		return FGameplayTagQuery::BuildQuery(Expr);
	}
}

TEST_P(ZRStandIn_GameplayTagQuery, MatchesAsTheEngineDoes)
{
	const FQueryCase& Case = GetParam();
	const FGameplayTagQuery Query = Case.Build();
	EXPECT_FALSE(Query.IsEmpty()) << "a built query is never empty, even over no tags";
	EXPECT_EQ(Query.Matches(Case.Owned), Case.bMatches);
}

// Parents count in one direction only: owning "A.B" satisfies "A", but owning "A" does not satisfy
// "A.B", and for the same reason "none of A" fails on "A.B". Over an empty set "any" is false,
// while "all" and "none" are true, as nothing contradicts them; sets of expressions follow the
// same rule. "All of A and C" with only "A.B" owned fails for C, and holds once "C" is added.
INSTANTIATE_TEST_SUITE_P(Table, ZRStandIn_GameplayTagQuery,
                         testing::ValuesIn(std::vector<FQueryCase>{
                             {{"AnyMatchesAParentOfAnOwnedTag"}, []
                              { return FGameplayTagQuery::MakeQuery_MatchAnyTags(Tags({"A", "C"})); },
                              Tags({"A.B"}),
                              true},
                             {{"AnyDoesNotMatchAChild"}, []
                              { return FGameplayTagQuery::MakeQuery_MatchAnyTags(Tags({"A.B"})); },
                              Tags({"A"}),
                              false},
                             {{"AnyOfNothingIsFalse"}, []
                              { return FGameplayTagQuery::MakeQuery_MatchAnyTags(Tags({})); },
                              Tags({"A"}),
                              false},
                             {{"AllNeedsEveryTag"}, []
                              { return FGameplayTagQuery::MakeQuery_MatchAllTags(Tags({"A", "C"})); },
                              Tags({"A.B"}),
                              false},
                             {{"AllWithEveryTag"}, []
                              { return FGameplayTagQuery::MakeQuery_MatchAllTags(Tags({"A", "C"})); },
                              Tags({"A.B", "C"}),
                              true},
                             {{"AllOfNothingIsTrue"}, []
                              { return FGameplayTagQuery::MakeQuery_MatchAllTags(Tags({})); },
                              Tags({}),
                              true},
                             {{"NoneFailsOnAParent"}, []
                              { return FGameplayTagQuery::MakeQuery_MatchNoTags(Tags({"A"})); },
                              Tags({"A.B"}),
                              false},
                             {{"NoneOfOtherTags"}, []
                              { return FGameplayTagQuery::MakeQuery_MatchNoTags(Tags({"C"})); },
                              Tags({"A.B"}),
                              true},
                             {{"NoneOfNothingIsTrue"}, []
                              { return FGameplayTagQuery::MakeQuery_MatchNoTags(Tags({})); },
                              Tags({}),
                              true},
                             {{"AllOfAnyAndNone"}, []
                              { return Build(ExprExpr(EExpr::AllExprMatch, {TagExpr(EExpr::AnyTagsMatch, {"A"}), TagExpr(EExpr::NoTagsMatch, {"Status.Stunned"})})); },
                              Tags({"A.X"}),
                              true},
                             {{"AllOfAnyAndNoneFailingTheNone"}, []
                              { return Build(ExprExpr(EExpr::AllExprMatch, {TagExpr(EExpr::AnyTagsMatch, {"A"}), TagExpr(EExpr::NoTagsMatch, {"Status.Stunned"})})); },
                              Tags({"A.X", "Status.Stunned"}),
                              false},
                             {{"AnyExprOfNothingIsFalse"}, []
                              { return Build(ExprExpr(EExpr::AnyExprMatch, {})); },
                              Tags({"A"}),
                              false},
                             {{"AllExprOfNothingIsTrue"}, []
                              { return Build(ExprExpr(EExpr::AllExprMatch, {})); },
                              Tags({}),
                              true},
                             {{"NoExprFailsWhenOneHolds"}, []
                              { return Build(ExprExpr(EExpr::NoExprMatch, {TagExpr(EExpr::AllTagsMatch, {"Q"}), TagExpr(EExpr::AnyTagsMatch, {"A"})})); },
                              Tags({"A"}),
                              false},
                             {{"NoExprWhenNoneHolds"}, []
                              { return Build(ExprExpr(EExpr::NoExprMatch, {TagExpr(EExpr::AnyTagsMatch, {"A"})})); },
                              Tags({"B"}),
                              true},
                             // The decided "any" must still step over its second expression for the "none" after it to be read.
                             {{"ExpressionsAfterADecidedSetStillCount"}, []
                              { return Build(ExprExpr(EExpr::AllExprMatch, {ExprExpr(EExpr::AnyExprMatch, {TagExpr(EExpr::AnyTagsMatch, {"A"}), TagExpr(EExpr::AllTagsMatch, {"Z", "Y"})}), TagExpr(EExpr::NoTagsMatch, {"Q"})})); },
                              Tags({"A", "Q"}),
                              false},
                             {{"TagsShareOneDictionaryEntry"}, []
                              { return Build(ExprExpr(EExpr::AllExprMatch, {TagExpr(EExpr::AnyTagsMatch, {"A"}), TagExpr(EExpr::AllTagsMatch, {"A", "B"})})); },
                              Tags({"A", "B"}),
                              true},
                         }),
                         FZRCaseName());

TEST(ZRStandIn_GameplayTagQueries, TheEmptyQueryMatchesNothing)
{
	EXPECT_TRUE(FGameplayTagQuery::EmptyQuery.IsEmpty());
	EXPECT_TRUE(FGameplayTagQuery().IsEmpty());
	// An empty query differs from a built query over no tags. "All of nothing" is true for an
	// empty container, while the empty query is false for it, so an unset query never lets
	// anything through.
	EXPECT_FALSE(FGameplayTagQuery::EmptyQuery.Matches(Tags({"A"})));
	EXPECT_FALSE(FGameplayTagQuery::EmptyQuery.Matches(Tags({})));

	FGameplayTagQuery Query = FGameplayTagQuery::MakeQuery_MatchAnyTags(Tags({"A"}));
	// After Clear the query must equal EmptyQuery, so nothing that the comparison looks at may be
	// left over from the earlier query.
	Query.Clear();
	EXPECT_TRUE(Query.IsEmpty());
	EXPECT_EQ(Query, FGameplayTagQuery::EmptyQuery);
}

TEST(ZRStandIn_GameplayTagQueries, BuildKeepsTheDescription)
{
	FGameplayTagQueryExpression Expr;
	// AnyTagsMatch sets the type and AddTag returns the expression, which allows the chain. The
	// three calls pass a string, an FName and a ready tag, so each way of adding a tag is used
	// once.
	Expr.AnyTagsMatch().AddTag("A").AddTag(FName("B")).AddTag(FGameplayTag::RequestGameplayTag(FName("C")));
	const FGameplayTagQuery Query = FGameplayTagQuery::BuildQuery(Expr, "alert or hungry");
	EXPECT_EQ(Query.GetDescription(), FString("alert or hungry"));
	// "C.D" matches through its parent "C", the tag added last, so the whole chain has reached the
	// built query.
	EXPECT_TRUE(Query.Matches(Tags({"C.D"})));
	// The query on the right has the same tags and type but no description. Two queries that match
	// alike can therefore still compare unequal.
	EXPECT_NE(Query, FGameplayTagQuery::MakeQuery_MatchAnyTags(Tags({"A", "B", "C"}))) << "the description is part of the query";
}

namespace
{
	struct FStreamCase : TZRNamedCase<FStreamCase>
	{
		// The numbers of the token stream, separated by commas and without brackets, ready to be
		// placed into the text that the test imports.
		std::string Tokens;
	};

	class ZRStandIn_GameplayTagQueryStreams : public testing::TestWithParam<FStreamCase>
	{
	protected:
		FZRTestWorld TestWorld;
	};

	// Adds one pair of numbers per level, so 120 levels make 240 numbers, and with the 2 before
	// and the 3 after them the stream has 245. It is built by a loop because only the depth
	// matters.
	std::string DeeplyNested()
	{
		std::string Stream = "0,1";
		for (int32 Level = 0; Level < 120; ++Level)
		{
			Stream += ",4,1";
		}
		return Stream + ",1,1,0";
	}
}

// Text written by hand reads in as the engine reads it, member by member; evaluating it must neither crash nor match.
TEST_P(ZRStandIn_GameplayTagQueryStreams, MatchNothingWhenTheStreamIsMalformed)
{
	UZRReflectionProbe* Probe = NewObject<UZRReflectionProbe>(TestWorld.GetWorld());
	// Looks the member up by name, so the text goes through the property import and can hold a
	// stream that the query builders do not produce.
	const FProperty* Property = UZRReflectionProbe::StaticClass()->FindPropertyByName(FName("Query"));
	ASSERT_NE(Property, nullptr);
	// The dictionary holds the single tag "A", so 0 is its only usable index. It is also the tag
	// tested below, so a reader that ignored the damage in the stream could find a match and fail
	// the test.
	const std::string Text = "(TagDictionary=((TagName=\"A\")),QueryTokenStream=(" + GetParam().Tokens + "))";
	// A null result would mean that the text itself could not be read. The assertion makes sure
	// that the import succeeds and only the meaning of the stream is wrong.
	ASSERT_NE(Property->ImportText_InContainer(Text.c_str(), Probe, Probe, PPF_None), nullptr) << Text;
	// The empty query matches nothing anyway. Ruling it out here shows that the false below comes
	// from evaluating the stream.
	ASSERT_FALSE(Probe->Query.IsEmpty());
	EXPECT_FALSE(Probe->Query.Matches(Tags({"A"})));
}

// Each row breaks the stream in one way. With index 7 and a dictionary of one tag, the lookup
// would read past its end if the index were not checked. The last row is about depth: the nesting
// alone must make the query fail to match.
INSTANTIATE_TEST_SUITE_P(Table, ZRStandIn_GameplayTagQueryStreams,
                         testing::ValuesIn(std::vector<FStreamCase>{
                             {{"Truncated"}, "0,1,1,3,0"},
                             {{"NoRootExpression"}, "0,0,1,1,0"},
                             {{"TagIndexOutsideTheDictionary"}, "0,1,1,1,7"},
                             {{"UnknownExpressionType"}, "0,1,9,1,0"},
                             {{"TrailingTokens"}, "0,1,1,1,0,1"},
                             {{"NestedDeeperThanAnyBuiltQuery"}, DeeplyNested()},
                         }),
                         FZRCaseName());
