// The pawns-and-navigation feature: root "navigation" (floor bounds and blocked areas), "pawn" on
// actors of a Pawn class, which an AI controller possesses, a line per pawn saying where it stands
// and what its path following does, and in the picture the floor, the blocked areas and each
// move's path.

#include "SandboxTestSupport.h"
#include "ZRNamedCase.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
	// Drives the sandbox with JSON scenarios and reads the results back from its error text, trace
	// and SVG picture. This first scenario, where nobody walks, serves the bad-input cases, the
	// floor budgets and the checks of where pawns stand. A second one further down has pawns that
	// walk, fall short of a goal and get called away, and a third, local to its test, varies how a
	// gameplay behavior ends. Patches address actors and boxes by index, so reordering them here
	// changes what a case spoils.
	constexpr const char* Scenario = R"({
		"frames": 2,
		"navigation": {"bounds": [{"min": [-500, -500, 0], "max": [500, 500, 100]}], "blocked": [{"min": [100, -50, 0], "max": [200, 50, 100]}]},
		"actors": [
			{"name": "Walker", "class": "Pawn", "location": [0, 0, 60], "pawn": {"speed": 300, "halfHeight": 60, "radius": 30}, "abilitySystem": {"tags": ["State.Alert"]},
			 "brain": {"options": [{"name": "Watch", "action": {"class": "ZRPlaceholderAction"}, "considerations": [
				{"class": "ZRGameplayTagConsideration", "settings": {"Tags": ["State.Alert"]}}]}]}},
			{"name": "Sentry", "class": "Pawn", "location": [-200, 0, 88]},
			{"name": "Post"}
		]
	})";

	// Each case pairs a patch with the path and text the refusal must give. The budget adds up the
	// areas one by one: the first holds 40 * 40 = 1600 cells, the added one 3200 * 1600 =
	// 5,120,000, together 5,121,600 or 5.122 million, with the corner where they overlap counted
	// twice. The case about reach covers only 16,000 more cells, so it is the distance that stops
	// it: 6.00001e10 cm is 600,001 km. A box may be flat, as the over-budget one is, but its top
	// may not lie below its bottom.
	const FSandboxBadInputCase BadInputCases[] = {
	    {{"PawnOnAnActor"}, R"([{"op": "add", "path": "/actors/2/pawn", "value": {}}])", "/actors/2/pawn", "actor 'Post' is a Actor; a \"pawn\" needs \"class\": \"Pawn\" or a subclass of it"},
	    {{"PawnKeyMisspelt"}, R"([{"op": "move", "from": "/actors/0/pawn/halfHeight", "path": "/actors/0/pawn/halfheight"}])", "/actors/0/pawn/halfheight", "did you mean 'halfHeight'?"},
	    {{"NegativeSpeed"}, R"([{"op": "replace", "path": "/actors/0/pawn/speed", "value": -1}])", "/actors/0/pawn/speed", "expected a number above 0 to 1000000, found -1"},
	    {{"StandingPawn"}, R"([{"op": "replace", "path": "/actors/0/pawn/speed", "value": 0}])", "/actors/0/pawn/speed", "a pawn of speed 0 never moves"},
	    {{"FlatPawn"}, R"([{"op": "replace", "path": "/actors/0/pawn/halfHeight", "value": 0}])", "/actors/0/pawn/halfHeight", "expected a number above 0 to 1000000, found 0"},
	    {{"RadiusBeyondAnyFloat"}, R"([{"op": "replace", "path": "/actors/0/pawn/radius", "value": 1e39}])", "/actors/0/pawn/radius", "expected a number from 0 to 1000000"},
	    {{"RadiusGivenAWord"}, R"([{"op": "replace", "path": "/actors/0/pawn/radius", "value": "wide"}])", "/actors/0/pawn/radius", "expected a number, found a string"},
	    {{"NavigationKeyMisspelt"}, R"([{"op": "move", "from": "/navigation/blocked", "path": "/navigation/block"}])", "/navigation/block", "did you mean 'blocked'?"},
	    {{"BoundsAsAnObject"}, R"([{"op": "replace", "path": "/navigation/bounds", "value": {}}])", "/navigation/bounds", "expected an array, found an object"},
	    {{"BoundsInTwoDimensions"}, R"([{"op": "replace", "path": "/navigation/bounds/0/min", "value": [0, 0]}])", "/navigation/bounds/0/min", "expected [x, y, z], found 2 numbers"},
	    {{"BoundsTurnedInsideOut"}, R"([{"op": "replace", "path": "/navigation/bounds/0/max", "value": [-600, 500, 100]}])", "/navigation/bounds/0/max", "the box's max must lie beyond its min in x and in y, and not below it"},
	    {{"BlockedUpsideDown"}, R"([{"op": "replace", "path": "/navigation/blocked/0/max", "value": [200, 50, -1]}])", "/navigation/blocked/0/max", "the box's max must lie beyond its min in x and in y, and not below it"},
	    {{"BoundsOverTheGridsBudget"}, R"([{"op": "add", "path": "/navigation/bounds/-", "value": {"min": [0, 0, 0], "max": [80000, 40000, 0]}}])", "/navigation/bounds", "the navigation bounds cover 5.122 million cells of 25 cm; at most 4 million (25 ha of floor)"},
	    {{"BoundsBeyondTheGridsReach"}, R"([{"op": "add", "path": "/navigation/bounds/-", "value": {"min": [6e10, 0, 0], "max": [6.00001e10, 100, 0]}}])", "/navigation/bounds", "the navigation bounds lie 600,001 km apart; the grid reaches at most 536,870 km across"},
	    {{"BlockedAreaMisspelt"}, R"([{"op": "move", "from": "/navigation/blocked/0/min", "path": "/navigation/blocked/0/mn"}])", "/navigation/blocked/0/mn", "did you mean 'min'?"},
	};

	class ZRSandbox_PawnsFeatureBadInput : public testing::TestWithParam<FSandboxBadInputCase>
	{
	};

	// Picks the pawn lines of a frame. "Post" is asked for although it is a plain actor, so that a
	// comparison of the whole vector fails if it ever gets a pawn line.
	std::vector<std::string> PawnLines(const std::string& Trace, int Frame)
	{
		return FrameLinesStartingWith(Trace, Frame, {"  Walker pawn: ", "  Sentry pawn: ", "  Post pawn: "});
	}
}

TEST_P(ZRSandbox_PawnsFeatureBadInput, StopsBeforeAnyFrameNamingThePath)
{
	ExpectRefused(Scenario, GetParam());
}

// FZRCaseName turns a case's name into the test's name, so the names must be unique within the
// table and hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, ZRSandbox_PawnsFeatureBadInput, testing::ValuesIn(BadInputCases), FZRCaseName());

// Checks the accepting side of the floor budget. The village comes to 2400 * 1600 + 1600 =
// 3,841,600 cells, close under the 4 million allowed, so a tighter limit or a costlier way of
// counting shows up here.
TEST(ZRSandbox_PawnsFeatureBudget, AdmitsAVillagesFloorAndBoundsFarApart)
{
	// 2400 by 1600 cells, a village of 100,000 at crowd.json's density, with the scenario's 40 by 40.
	const std::string Village = PatchScenario(Scenario, R"([{"op": "add", "path": "/navigation/bounds/-", "value": {"min": [0, 0, 0], "max": [60000, 40000, 0]}}])");
	const FSandboxResult VillageResult = PlayScenario("village-floor.json", Village);
	EXPECT_EQ(VillageResult.Exit, ESandboxExit::Success) << VillageResult.Err;
	// The box around these would be 1.5 million cells; they cover 1604.
	const std::string FarApart = PatchScenario(Scenario, R"([{"op": "add", "path": "/navigation/bounds/-", "value": {"min": [30000, 30000, 0], "max": [30050, 30050, 0]}}])");
	// The added square is 50 cm wide, which makes 2 * 2 = 4 cells beside the first area's 1600.
	// The run passes as long as the empty ground between the two costs no more than the grid can
	// bear.
	const FSandboxResult FarApartResult = PlayScenario("far-apart.json", FarApart);
	EXPECT_EQ(FarApartResult.Exit, ESandboxExit::Success) << FarApartResult.Err;
}

// The list is 10,001 nulls, made by the constructor that takes a count and a value; with braces it
// would be an array of just those two. None of the nulls is a valid area, so getting the message
// about the count proves that the count is checked first.
TEST(ZRSandbox_PawnsFeatureBudget, RefusesMoreAreasThanTheGridBuildsInBudget)
{
	// Counted before any area is read, so that what each holds does not matter.
	const nlohmann::json Areas(10001, nullptr);
	for (const char* List : {"bounds", "blocked"})
	{
		// Parsed anew for each list, so that only one of them is too long at a time and the path
		// in the error tells which.
		nlohmann::json Patched = nlohmann::json::parse(Scenario);
		Patched["navigation"][List] = Areas;
		const FSandboxResult Result = PlayScenario("areas.json", Patched.dump());
		EXPECT_EQ(Result.Exit, ESandboxExit::BadInput);
		// Compares the full text, so a second error in the same run, for example about a null
		// area, would fail the test as well.
		EXPECT_EQ(Result.Err, std::string("areas.json: /navigation/") + List + ": holds 10,001 areas; at most 10,000: join neighbouring areas into larger ones\n");
	}
}

TEST(ZRSandbox_PawnsFeatureTrace, EveryPawnIsPossessedAndItsBrainControlsThePawn)
{
	const FSandboxResult Result = PlayScenario("pawns.json", Scenario);
	ASSERT_EQ(Result.Exit, ESandboxExit::Success) << Result.Err;
	// Both pawns are where the scenario puts them, since neither is asked to move. Comparing the
	// whole vector also proves that Post has no line.
	EXPECT_EQ(PawnLines(Result.Out, 0), (std::vector<std::string>{
	                                        "  Walker pawn: at (0.000, 0.000, 60.000), idle",
	                                        "  Sentry pawn: at (-200.000, 0.000, 88.000), idle",
	                                    }))
	    << "a pawn without \"pawn\" keeps a character's defaults; an actor that is no pawn has no line\n"
	    << Result.Out;
	// The tag the consideration asks for is given to the pawn's ability system, while the brain
	// runs on the controller. The choice therefore shows that scoring reaches through to the pawn.
	EXPECT_EQ(FrameLinesStartingWith(Result.Out, 0, {"  Walker chose "}), std::vector<std::string>{"  Walker chose Watch"}) << "the brain on the controller scores the pawn: its tags\n"
	                                                                                                                        << Result.Out;
}

TEST(ZRSandbox_PawnsFeatureTrace, PictureDrawsTheFloorAndTheBlockedAreas)
{
	const std::string SvgPath = TempPath("pawns.svg");
	const FSandboxResult Result = PlayScenario("pawns-picture.json", Scenario, {"--svg=" + SvgPath});
	ASSERT_EQ(Result.Exit, ESandboxExit::Success) << Result.Err;
	const std::string Svg = ReadTextFile(SvgPath);
	// The rectangle starts at the box's min and is as wide as max minus min, 500 - -500 = 1000.
	// The text stops after the attribute's name, so the length of the dashes is left open.
	EXPECT_NE(Svg.find("<rect x=\"-500\" y=\"-500\" width=\"1000\" height=\"1000\" fill=\"none\" stroke-dasharray"), std::string::npos) << Svg;
	// The blocked box runs from (100, -50) to (200, 50), hence 100 by 100; height above the floor
	// plays no part in the picture.
	EXPECT_NE(Svg.find("<rect x=\"100\" y=\"-50\" width=\"100\" height=\"100\" fill=\"#555555\""), std::string::npos) << Svg;
}

namespace
{
	/**
	 * A walker whose use action walks it round a crate to a stool, and a wanderer whose stool stands
	 * on a floor of its own, which no path reaches; a sitter runs a stool's gameplay behavior until an
	 * event calls it away.
	 */
	constexpr const char* WalkScenario = R"({
		"frames": 9,
		"navigation": {
			"bounds": [{"min": [0, 0, 0], "max": [600, 400, 100]}, {"min": [800, 0, 0], "max": [1000, 400, 100]}],
			"blocked": [{"min": [250, 100, 0], "max": [300, 300, 100]}]},
		"actors": [
			{"name": "Stool", "location": [450, 200, 0], "smartObject": {"slots": [{"behaviors": [{"class": "ZRSandboxBehaviorDefinition"}]}]}},
			{"name": "Island", "location": [900, 200, 0], "smartObject": {"slots": [{"behaviors": [{"class": "ZRTestOtherBehaviorDefinition"}]}]}},
			{"name": "Bench", "location": [100, 350, 0], "smartObject": {"slots": [{"behaviors": [{"class": "GameplayBehaviorSmartObjectBehaviorDefinition", "settings": {
				"GameplayBehaviorConfig": {"class": "ZRTimedBehaviorConfig", "settings": {"Duration": 5}}}}]}]}},
			{"name": "Walker", "class": "Pawn", "location": [100, 200, 88], "brain": {"options": [{"name": "Sit", "action": {"class": "ZRUseSmartObjectAction", "settings": {
				"BehaviorDefinitionClass": "ZRSandboxBehaviorDefinition", "AcceptanceRadius": 200, "UseDuration": 0}}}]}},
			{"name": "Wanderer", "class": "Pawn", "location": [500, 50, 88], "brain": {"options": [{"name": "Sit", "action": {"class": "ZRUseSmartObjectAction", "settings": {
				"BehaviorDefinitionClass": "ZRTestOtherBehaviorDefinition", "SearchRadius": 2000, "UseDuration": 0}}}]}},
			{"name": "Sitter", "class": "Pawn", "location": [100, 330, 88], "abilitySystem": {"tags": []}, "brain": {"options": [
				{"name": "Rest", "action": {"class": "ZRUseGameplayBehaviorSmartObjectAction"}, "considerations": [
					{"class": "ZRGameplayTagConsideration", "settings": {"Tags": ["State.Called"], "bInvert": true}}]},
				{"name": "Answer", "action": {"class": "ZRPlaceholderAction"}, "considerations": [
					{"class": "ZRGameplayTagConsideration", "settings": {"Tags": ["State.Called"]}}]}]}}
		],
		"events": [{"frame": 4, "actor": "Sitter", "addTags": ["State.Called"]}]
	})";

	/** "moving, 123.456 cm from its path's end" -> 123.456; -1 for any other line. */
	double ToGo(const std::string& Line)
	{
		// Looking for "moving" first skips the commas inside the position. The next ", " then
		// stands right before the number, also in "moving on a partial path, 12.5 cm", and stod
		// stops reading at the blank before "cm". A line saying "move ended" does not contain
		// "moving" and gives -1.
		const size_t Moving = Line.find("moving");
		const size_t Comma = Line.find(", ", Moving);
		return Moving == std::string::npos || Comma == std::string::npos ? -1.0 : std::stod(Line.substr(Comma + 2));
	}
}

TEST(ZRSandbox_PawnsFeatureTrace, PawnWalksItsPathAndTheTraceSaysHowTheMoveEnded)
{
	const FSandboxResult Result = PlayScenario("walk.json", WalkScenario);
	ASSERT_EQ(Result.Exit, ESandboxExit::Success) << Result.Err;
	std::vector<std::string> Lines;
	// The bound repeats the scenario's "frames": 9; a longer scenario needs it raised, or the last
	// line checked below is no longer the last of the run.
	for (int Frame = 0; Frame < 9; ++Frame)
	{
		const std::vector<std::string> Walker = FrameLinesStartingWith(Result.Out, Frame, {"  Walker pawn: "});
		// Exactly one line per frame is what lets an index into Lines stand for a frame number,
		// and what makes front() valid.
		ASSERT_EQ(Walker.size(), 1u) << Result.Out;
		Lines.push_back(Walker.front());
	}
	// The distance is measured straight to the path's end, not along the path: the stool is 450 -
	// 100 = 350 cm away in x and level in y, while any way round the crate is longer than that.
	EXPECT_EQ(Lines[0], "  Walker pawn: at (100.000, 200.000, 88.000), moving, 349.999 cm from its path's end") << "asked to move, it has not stepped yet; the path bends round the crate\n"
	                                                                                                            << Result.Out;
	// Finds the first frame that reports the arrival. The match takes in the ", idle" behind it,
	// so the pawn must be at rest in that same frame.
	const auto Ended = std::find_if(Lines.begin(), Lines.end(), [](const std::string& Line)
	                                { return Line.find(", move ended: reached its goal, idle") != std::string::npos; });
	// Must hold before the loop, which uses Ended as its bound.
	ASSERT_NE(Ended, Lines.end()) << Result.Out;
	// Starts at the second line because each is compared with the one before it, and stops short
	// of the arrival, which has no distance. A pawn that stalls fails, since the distance must
	// shrink every frame. So does one that pauses and walks on: the pause counts as -1, and no
	// later distance is less than that.
	for (auto It = Lines.begin() + 1; It != Ended; ++It)
	{
		EXPECT_LT(ToGo(*It), ToGo(*(It - 1))) << *It << "\n"
		                                      << Result.Out;
	}
	// Cuts the last line from the bracket that closes the position, so the rest must be exactly
	// "), idle". For that the walker has to arrive before the last frame, as a line that still
	// told of the arrival would not match.
	EXPECT_EQ(Lines.back().substr(Lines.back().find("), ")), "), idle") << "an ended move is told once";
}

// The wanderer's floor ends at x = 600 and the island's begins at x = 800, so its path can lead
// only to the edge. The stool is about 427 cm away, well inside the SearchRadius of 2000, so it is
// found even though it can't be walked to.
TEST(ZRSandbox_PawnsFeatureTrace, UnreachableGoalGetsAPartialPathThatEndsAsNearAsItGets)
{
	const FSandboxResult Result = PlayScenario("island.json", WalkScenario);
	ASSERT_EQ(Result.Exit, ESandboxExit::Success) << Result.Err;
	EXPECT_NE(FrameLinesStartingWith(Result.Out, 1, {"  Wanderer pawn: "}).at(0).find(", moving on a partial path, "), std::string::npos) << Result.Out;
	bool bEnded = false;
	// Looks for the end in whichever frame it falls, since the test is about how the move ends and
	// not when. The search stops at the first hit.
	for (int Frame = 1; Frame < 9 && !bEnded; ++Frame)
	{
		bEnded = FrameLinesStartingWith(Result.Out, Frame, {"  Wanderer pawn: "}).at(0).find("move ended: as near as it gets (partial path)") != std::string::npos;
	}
	EXPECT_TRUE(bEnded) << Result.Out;
}

TEST(ZRSandbox_PawnsFeatureTrace, TaskStateShowsEachFrameAndItsEndOnce)
{
	const FSandboxResult Result = PlayScenario("task.json", WalkScenario);
	ASSERT_EQ(Result.Exit, ESandboxExit::Success) << Result.Err;
	// Serves both as the prefix to search for and as the start of the expected line, so the two
	// can't drift apart.
	const char* Task = "  Sitter task AITask_UseGameplayBehaviorSmartObject: ";
	// Frames 0 to 3 come before the event of frame 4, which gives the sitter State.Called. That
	// tag turns off Rest, whose consideration is inverted, and turns on Answer.
	for (int Frame = 0; Frame < 4; ++Frame)
	{
		EXPECT_EQ(FrameLinesStartingWith(Result.Out, Frame, {Task}), std::vector<std::string>{std::string(Task) + "Active"}) << "frame " << Frame << "\n"
		                                                                                                                     << Result.Out;
	}
	EXPECT_EQ(FrameLinesStartingWith(Result.Out, 4, {Task}), std::vector<std::string>{std::string(Task) + "Finished (it ended before its behavior ZRTimedGameplayBehavior did: cancelled, or its slot lost)"}) << "called away, the brain switches and the action cancels the task\n"
	                                                                                                                                                                                                           << Result.Out;
	// An empty vector means the finished task has left the trace, where an unfinished one would
	// still be listed.
	EXPECT_EQ(FrameLinesStartingWith(Result.Out, 5, {Task}), std::vector<std::string>{}) << Result.Out;
	// Looks at frame 4 again, not 5: the slot must be free in the very frame the task is
	// cancelled, or another actor would find it taken for a frame longer.
	EXPECT_EQ(FrameLinesStartingWith(Result.Out, 4, {"  Bench slot 0: "}), std::vector<std::string>{"  Bench slot 0: Free"}) << "the cancelled task frees its claim\n"
	                                                                                                                         << Result.Out;
}

TEST(ZRSandbox_PawnsFeatureTrace, AGameplayBehaviorTaskSaysHowItEnded)
{
	// A sitter beside a stool that uses it where it stands, through a gameplay behavior of the slot's config.
	constexpr const char* SitScenario = R"({
		"frames": 1,
		"actors": [
			{"name": "Stool", "location": [50, 0, 0], "smartObject": {"slots": [{"behaviors": [{"class": "GameplayBehaviorSmartObjectBehaviorDefinition", "settings": {
				"GameplayBehaviorConfig": {"class": "ZRTimedBehaviorConfig", "settings": {"Duration": 0.05}}}}]}]}},
			{"name": "Sitter", "class": "Pawn", "brain": {"options": [{"name": "Sit", "action": {"class": "ZRUseGameplayBehaviorSmartObjectAction", "settings": {"bMoveToSlot": false}},
				"considerations": [{"class": "ZRFixedConsideration", "name": "Always"}]}]}}
		]
	})";
	// The name lives in the base, which is why each case below wraps it in braces of its own
	// before giving the two fields.
	struct FCase : TZRNamedCase<FCase>
	{
		// A JSON Patch for SitScenario; "[]" changes nothing and plays it as written.
		const char* Patch;
		// What follows the task's name in the trace, compared whole and not as a fragment.
		const char* Ending;
	};
	// The scenario has a single frame, so each ending has to appear in frame 0, the behavior of
	// Duration 0.05 included. A Duration of 0 ends the behavior while it is being triggered, which
	// is told apart from one that ran. The last two cases never start a behavior: one removes the
	// settings that hold the config, the other swaps in the base config class without naming a
	// BehaviorClass.
	const FCase Cases[] = {
	    {{"Ran"}, "[]", "Finished (its behavior ran and ended)"},
	    {{"EndedAtOnce"}, R"([{"op": "replace", "path": "/actors/0/smartObject/slots/0/behaviors/0/settings/GameplayBehaviorConfig/settings/Duration", "value": 0}])", "Finished (its behavior ZRTimedGameplayBehavior ended as it was triggered, and the task with it)"},
	    {{"WithoutAConfig"}, R"([{"op": "remove", "path": "/actors/0/smartObject/slots/0/behaviors/0/settings"}])", "Finished (no behavior ran: its slot's GameplayBehaviorSmartObjectBehaviorDefinition has no GameplayBehaviorConfig)"},
	    {{"ConfigWithoutABehaviorClass"}, R"([{"op": "replace", "path": "/actors/0/smartObject/slots/0/behaviors/0/settings/GameplayBehaviorConfig", "value": {"class": "GameplayBehaviorConfig"}}])", "Finished (no behavior ran: its slot's GameplayBehaviorConfig names no BehaviorClass)"},
	};
	for (const FCase& Case : Cases)
	{
		const FSandboxResult Result = PlayScenario(Case.Name + ".json", PatchScenario(SitScenario, Case.Patch));
		// A failed run leaves the test and skips the remaining cases, whereas a wrong ending is
		// only recorded and the loop goes on.
		ASSERT_EQ(Result.Exit, ESandboxExit::Success) << Result.Err;
		EXPECT_EQ(FrameLinesStartingWith(Result.Out, 0, {"  Sitter task "}), std::vector<std::string>{std::string("  Sitter task AITask_UseGameplayBehaviorSmartObject: ") + Case.Ending}) << Case.Name << "\n"
		                                                                                                                                                                                   << Result.Out;
	}
}

TEST(ZRSandbox_PawnsFeatureTrace, PictureDrawsEachMovesPath)
{
	const std::string SvgPath = TempPath("walk.svg");
	const FSandboxResult Result = PlayScenario("walk-picture.json", WalkScenario, {"--svg=" + SvgPath});
	ASSERT_EQ(Result.Exit, ESandboxExit::Success) << Result.Err;
	const std::string Svg = ReadTextFile(SvgPath);
	// The first move drawn is the walker's, from the floor point under it; the last, the wanderer's partial path.
	const std::string MovePath = "<polyline fill=\"none\" stroke=\"#555555\" stroke-dasharray=\"20\" stroke-width=\"1\" vector-effect=\"non-scaling-stroke\" points=\"";
	// find() returns the first match, so this relies on the walker's move being drawn before any
	// other.
	const size_t Walker = Svg.find(MovePath);
	ASSERT_NE(Walker, std::string::npos) << Svg;
	// MovePath ends with the quote that opens the points attribute, so the list runs from there to
	// the next quote.
	const std::string Points = Svg.substr(Walker + MovePath.size(), Svg.find('"', Walker + MovePath.size()) - Walker - MovePath.size());
	// Blanks separate the points, so a straight path of two points has one blank and a path with a
	// corner has at least two.
	EXPECT_GE(std::count(Points.begin(), Points.end(), ' '), 2) << "round the crate, the path has a corner: " << Points;
}
