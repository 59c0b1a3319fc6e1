// The pawns-and-navigation feature: root "navigation" (floor bounds and blocked areas), "pawn" on
// actors of a Pawn class, which an AI controller possesses, a line per pawn saying where it stands
// and what its path following does, and in the picture the floor, the blocked areas and each
// move's path.

#include "SandboxTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
	// Plays one scenario through the sandbox, patched or as it stands, and checks the error text,
	// the trace of the first frame and the SVG picture. The bad-input cases each spoil a copy and
	// expect a refusal that names the path. The remaining tests need the unpatched scenario to
	// succeed and compare its positions and boxes literally. Changing a coordinate or the order of
	// the actors therefore means changing the expectations below too.
	constexpr const char* Scenario = R"({
		"frames": 2,
		"navigation": {"bounds": [{"min": [-500, -500, 0], "max": [500, 500, 100]}], "blocked": [{"min": [100, -50, 0], "max": [200, 50, 100]}]},
		"actors": [
			{"name": "Walker", "class": "Pawn", "location": [0, 0, 60], "pawn": {"speed": 300, "halfHeight": 60, "radius": 30}, "abilitySystem": {"tags": ["State.Alert"]},
			 "brain": {"options": [{"name": "Watch", "action": {"class": "ZRTestAction"}, "considerations": [
				{"class": "ZRGameplayTagConsideration", "settings": {"Tags": ["State.Alert"]}}]}]}},
			{"name": "Sentry", "class": "Pawn", "location": [-200, 0, 88]},
			{"name": "Post"}
		]
	})";

	// Each case holds a test name, a JSON Patch, the path to be named and text of the error. The
	// grid is measured by the box around all bounds, not by the floor they cover: the added square
	// is only 4 * 4 cells, but from -500 to 30100 there are 30600 / 25 = 1224 cells a side, and
	// 1224 * 1224 = 1,498,176 is the 1.498 million in the message. Speed may be 0 where halfHeight
	// may not, as the two ranges say.
	const FSandboxBadInputCase BadInputCases[] = {
	    {"PawnOnAnActor", R"([{"op": "add", "path": "/actors/2/pawn", "value": {}}])", "/actors/2/pawn", "actor 'Post' is a Actor; a \"pawn\" needs \"class\": \"Pawn\" or a subclass of it"},
	    {"PawnKeyMisspelt", R"([{"op": "move", "from": "/actors/0/pawn/halfHeight", "path": "/actors/0/pawn/halfheight"}])", "/actors/0/pawn/halfheight", "did you mean 'halfHeight'?"},
	    {"NegativeSpeed", R"([{"op": "replace", "path": "/actors/0/pawn/speed", "value": -1}])", "/actors/0/pawn/speed", "expected a number from 0 to 1000000, found -1"},
	    {"FlatPawn", R"([{"op": "replace", "path": "/actors/0/pawn/halfHeight", "value": 0}])", "/actors/0/pawn/halfHeight", "expected a number above 0 to 1000000, found 0"},
	    {"RadiusBeyondAnyFloat", R"([{"op": "replace", "path": "/actors/0/pawn/radius", "value": 1e39}])", "/actors/0/pawn/radius", "expected a number from 0 to 1000000"},
	    {"RadiusGivenAWord", R"([{"op": "replace", "path": "/actors/0/pawn/radius", "value": "wide"}])", "/actors/0/pawn/radius", "expected a number, found a string"},
	    {"NavigationKeyMisspelt", R"([{"op": "move", "from": "/navigation/blocked", "path": "/navigation/block"}])", "/navigation/block", "did you mean 'blocked'?"},
	    {"BoundsAsAnObject", R"([{"op": "replace", "path": "/navigation/bounds", "value": {}}])", "/navigation/bounds", "expected an array, found an object"},
	    {"BoundsInTwoDimensions", R"([{"op": "replace", "path": "/navigation/bounds/0/min", "value": [0, 0]}])", "/navigation/bounds/0/min", "expected [x, y, z], found 2 numbers"},
	    {"BoundsTurnedInsideOut", R"([{"op": "replace", "path": "/navigation/bounds/0/max", "value": [-600, 500, 100]}])", "/navigation/bounds/0/max", "the box's max must lie beyond its min in x and in y, and not below it"},
	    {"BlockedUpsideDown", R"([{"op": "replace", "path": "/navigation/blocked/0/max", "value": [200, 50, -1]}])", "/navigation/blocked/0/max", "the box's max must lie beyond its min in x and in y, and not below it"},
	    {"BoundsTooWideForTheGrid", R"([{"op": "add", "path": "/navigation/bounds/-", "value": {"min": [30000, 30000, 0], "max": [30100, 30100, 0]}}])", "/navigation/bounds", "the navigation bounds span 1.498 million cells of 25 cm; at most 1 million"},
	    {"BlockedAreaMisspelt", R"([{"op": "move", "from": "/navigation/blocked/0/min", "path": "/navigation/blocked/0/mn"}])", "/navigation/blocked/0/mn", "did you mean 'min'?"},
	};

	// Has no members, as each test gets everything from its parameter; the name ties the cases
	// below to the TEST_P.
	class ZRSandbox_PawnsFeatureBadInput : public testing::TestWithParam<FSandboxBadInputCase>
	{
	};

	// Asks for Post's line as well, although Post is no pawn, so that comparing the whole vector
	// catches a line that should not be there.
	std::vector<std::string> PawnLines(const std::string& Trace, int Frame)
	{
		return FrameLinesStartingWith(Trace, Frame, {"  Walker pawn: ", "  Sentry pawn: ", "  Post pawn: "});
	}
}

TEST_P(ZRSandbox_PawnsFeatureBadInput, StopsBeforeAnyFrameNamingThePath)
{
	ExpectRefused(Scenario, GetParam());
}

// The case names become part of the test names, so they must be unique and free of blanks and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, ZRSandbox_PawnsFeatureBadInput, testing::ValuesIn(BadInputCases), FSandboxBadInputCaseName());

TEST(ZRSandbox_PawnsFeatureTrace, EveryPawnIsPossessedAndItsBrainControlsThePawn)
{
	const FSandboxResult Result = PlayScenario("pawns.json", Scenario);
	ASSERT_EQ(Result.Exit, ESandboxExit::Success) << Result.Err;
	// Neither pawn has a reason to move, so both stand where the scenario put them. The sentry
	// gives no "pawn" settings and must still be listed.
	EXPECT_EQ(PawnLines(Result.Out, 0), (std::vector<std::string>{
	                                        "  Walker pawn: at (0.000, 0.000, 60.000), idle",
	                                        "  Sentry pawn: at (-200.000, 0.000, 88.000), idle",
	                                    }))
	    << "a pawn without \"pawn\" keeps a character's defaults; an actor that is no pawn has no line\n"
	    << Result.Out;
	// Watch depends on State.Alert, which only the pawn's ability system holds, so the brain must
	// be looking at the pawn and not at the controller it sits on.
	EXPECT_EQ(FrameLinesStartingWith(Result.Out, 0, {"  Walker chose "}), std::vector<std::string>{"  Walker chose Watch"}) << "the brain on the controller scores the pawn: its tags\n"
	                                                                                                                        << Result.Out;
}

TEST(ZRSandbox_PawnsFeatureTrace, PictureDrawsTheFloorAndTheBlockedAreas)
{
	const std::string SvgPath = TempPath("pawns.svg");
	const FSandboxResult Result = PlayScenario("pawns-picture.json", Scenario, {"--svg=" + SvgPath});
	ASSERT_EQ(Result.Exit, ESandboxExit::Success) << Result.Err;
	const std::string Svg = ReadTextFile(SvgPath);
	// Position and size come from the box: it starts at its min, and 500 - -500 gives 1000 each
	// way. The fill tells the floor apart from the blocked areas, which are darker.
	EXPECT_NE(Svg.find("<rect x=\"-500\" y=\"-500\" width=\"1000\" height=\"1000\" fill=\"#dddddd\""), std::string::npos) << Svg;
	// The blocked box from (100, -50) to (200, 50) gives a square of 100; its z values do not
	// show.
	EXPECT_NE(Svg.find("<rect x=\"100\" y=\"-50\" width=\"100\" height=\"100\" fill=\"#555555\""), std::string::npos) << Svg;
}
