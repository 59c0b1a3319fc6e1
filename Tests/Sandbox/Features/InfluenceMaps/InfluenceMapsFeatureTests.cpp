// The influence-maps feature: root "influenceMaps", "influence" on actors that stamp them, a line
// per stamping actor saying where it stamped, under each influence-map consideration what its search
// came to, and the maps with the found cells in the picture.

#include "SandboxTestSupport.h"
#include "ZRNamedCase.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace
{
	// The map is 20 by 20 cells. The wolf at (-950, 50) lies in cell (0, 10), since 50 / 100 gives
	// 0 and 1050 / 100 gives 10; at 1000 units a second and 0.1 seconds a frame it crosses one
	// cell a frame. The rock stays in the corner cell (19, 19) and stamps that cell alone. The
	// sheep starts on the wolf's cell with one search that finds something (Away) and one whose
	// condition fails (Peak). Many patches below address actors and considerations by index, so
	// their order here matters.
	constexpr const char* Scenario = R"({
		"frames": 3,
		"deltaSeconds": 0.1,
		"influenceMaps": [{"name": "Threat", "area": {"min": [-1000, -1000], "max": [1000, 1000]}, "cellSize": 100, "seed": 3}],
		"actors": [
			{"name": "Wolf", "location": [-950, 50, 0], "influence": {"map": "Threat", "radius": 2, "magnitude": 1.0, "velocity": [1000, 0, 0]}},
			{"name": "Rock", "location": [950, 950, 0], "influence": {"map": "Threat", "radius": 0}},
			{"name": "Sheep", "location": [-950, 50, 0], "blackboard": {"Away": "Vector"},
			 "brain": {"options": [{"name": "Flee", "action": {"class": "ZRPlaceholderAction"}, "considerations": [
				{"class": "ZRInfluenceMapConsideration", "name": "Away", "settings": {
					"MapName": "Threat", "SearchMode": "LowestValue", "SearchCondition": "LessThanOrEqualTo", "SearchRadius": 1, "KeyNameForResult": "Away"}},
				{"class": "ZRInfluenceMapConsideration", "name": "Peak", "settings": {
					"MapName": "Threat", "SearchMode": "HighestValue", "SearchCondition": "GreaterThan", "SearchValue": 5.0, "SearchRadius": 1}}]}]}}
		]
	})";

	// Rows patch Scenario one mistake at a time. The expected path can differ from the patched
	// one: a map added at "-" lands at index 1 and is named there. Several values sit right at a
	// limit: seed 2147483648 is one more than a 32-bit int holds, radius 1001 is one more than
	// allowed, and an area whose max x equals its min x is refused like an inverted one. Cell size
	// 1 would make 2000 cells a side, over the 1000 allowed. A template of radius 1 needs (2 * 1 +
	// 1) squared, so 9 values.
	const FSandboxBadInputCase BadInputCases[] = {
	    {{"MapWithAMisspeltKey"}, R"([{"op": "move", "from": "/influenceMaps/0/cellSize", "path": "/influenceMaps/0/cellsize"}])", "/influenceMaps/0/cellsize", "did you mean 'cellSize'?"},
	    {{"MapsAsAnObject"}, R"([{"op": "replace", "path": "/influenceMaps", "value": {}}])", "/influenceMaps", "expected an array, found an object"},
	    {{"MapNamedNone"}, R"([{"op": "replace", "path": "/influenceMaps/0/name", "value": "None"}])", "/influenceMaps/0/name", "a map needs a name other than None"},
	    {{"TwoMapsOfOneName"}, R"([{"op": "add", "path": "/influenceMaps/-", "value": {"name": "Threat", "area": {"min": [0, 0], "max": [1, 1]}, "cellSize": 1}}])", "/influenceMaps/1/name", "two influence maps are named 'Threat' (the first at /influenceMaps/0/name)"},
	    {{"MapsThatDifferOnlyInCase"}, R"([{"op": "add", "path": "/influenceMaps/-", "value": {"name": "THREAT", "area": {"min": [0, 0], "max": [1, 1]}, "cellSize": 1}}])", "/influenceMaps/1/name", "'THREAT' differs only in case from the influence map 'Threat' (at /influenceMaps/0/name): the engine's names ignore case, so the two would be one"},
	    {{"MapNamedNoneInLowerCase"}, R"([{"op": "replace", "path": "/influenceMaps/0/name", "value": "none"}])", "/influenceMaps/0/name", "a map needs a name other than None"},
	    {{"AreaInThreeDimensions"}, R"([{"op": "replace", "path": "/influenceMaps/0/area/min", "value": [0, 0, 0]}])", "/influenceMaps/0/area/min", "expected [x, y], found 3 numbers"},
	    {{"AreaTurnedInsideOut"}, R"([{"op": "replace", "path": "/influenceMaps/0/area/max", "value": [-1000, 1000]}])", "/influenceMaps/0/area/max", "the area's max must lie beyond its min in x and in y"},
	    {{"TooManyCells"}, R"([{"op": "replace", "path": "/influenceMaps/0/cellSize", "value": 1}])", "/influenceMaps/0/cellSize", "at most 1000 cells along each side"},
	    {{"NoCellSize"}, R"([{"op": "replace", "path": "/influenceMaps/0/cellSize", "value": 0}])", "/influenceMaps/0/cellSize", "expected a cell size above 0"},
	    {{"SeedBeyondItsType"}, R"([{"op": "replace", "path": "/influenceMaps/0/seed", "value": 2147483648}])", "/influenceMaps/0/seed", "expected a whole number of at most 2147483647, found 2147483648"},
	    {{"InfluenceWithAMisspeltKey"}, R"([{"op": "move", "from": "/actors/0/influence/radius", "path": "/actors/0/influence/radus"}])", "/actors/0/influence/radus", "unknown key 'radus'; expected one of: map, radius, magnitude, velocity; did you mean 'radius'?"},
	    {{"InfluenceOnAnUndeclaredMap"}, R"([{"op": "replace", "path": "/actors/0/influence/map", "value": "Smell"}])", "/actors/0/influence/map", "no influence map is named 'Smell'; declare it under \"influenceMaps\""},
	    {{"NegativeRadius"}, R"([{"op": "replace", "path": "/actors/0/influence/radius", "value": -1}])", "/actors/0/influence/radius", "expected a whole number of at least 0, found -1"},
	    {{"RadiusWiderThanAnyMap"}, R"([{"op": "replace", "path": "/actors/0/influence/radius", "value": 1001}])", "/actors/0/influence/radius", "expected a radius of at most 1000 cells"},
	    {{"VelocityInTwoDimensions"}, R"([{"op": "replace", "path": "/actors/0/influence/velocity", "value": [1, 0]}])", "/actors/0/influence/velocity", "expected [x, y, z], found 2 numbers"},
	    {{"TemplateNamedAsAClass"}, R"([{"op": "add", "path": "/influenceTemplates", "value": [{"name": "Actor", "radius": 1}]}])", "/influenceTemplates/0/name", "the name 'Actor' is taken by Class /Script/Engine.Actor"},
	    {{"TemplatesThatDifferOnlyInCase"}, R"([{"op": "add", "path": "/influenceTemplates", "value": [{"name": "Crowd", "radius": 1}, {"name": "crowd", "radius": 2}]}])", "/influenceTemplates/1/name", "'crowd' differs only in case from the influence template 'Crowd' (at /influenceTemplates/0/name): the engine's names ignore case, so the two would be one"},
	    {{"TemplateNamedNoneInLowerCase"}, R"([{"op": "add", "path": "/influenceTemplates", "value": [{"name": "none", "radius": 1}]}])", "/influenceTemplates/0/name", "a template needs a name other than None"},
	    {{"TemplateNamedAsAPath"}, R"([{"op": "add", "path": "/influenceTemplates", "value": [{"name": "a/b", "radius": 1}]}])", "/influenceTemplates/0/name", "a template needs a name other than None, without spaces, slashes"},
	    {{"TemplateWithTooFewValues"}, R"([{"op": "add", "path": "/influenceTemplates", "value": [{"name": "Spot", "radius": 1, "values": [1, 2, 3]}]}])", "/influenceTemplates/0/values", "a template of radius 1 holds 9 values, row by row; found 3"},
	    {{"TemplateWithAMisspeltKey"}, R"([{"op": "add", "path": "/influenceTemplates", "value": [{"name": "Spot", "radius": 1, "value": [1]}]}])", "/influenceTemplates/0/value", "did you mean 'values'?"},
	    {{"InterestTemplateNobodyDeclared"}, R"([{"op": "add", "path": "/actors/2/brain/options/0/considerations/1/settings/InterestTemplate", "value": "Spot"}])", "/actors/2/brain/options/0/considerations/1/settings/InterestTemplate", "'Spot' is not a value of InterestTemplate"},
	    {{"MagnitudeGivenAWord"}, R"([{"op": "replace", "path": "/actors/0/influence/magnitude", "value": "strong"}])", "/actors/0/influence/magnitude", "expected a number, found a string"},
	    {{"MagnitudeBeyondAFloat"}, R"([{"op": "replace", "path": "/actors/0/influence/magnitude", "value": 5e38}])", "/actors/0/influence/magnitude", "expected a number a float holds"},
	    {{"VelocityBeyondTheLargestWorld"}, R"([{"op": "replace", "path": "/actors/0/influence/velocity/1", "value": -1e20}])", "/actors/0/influence/velocity/1", "expected a coordinate within the engine's largest world"},
	};

	// Kept apart from the finding and lint fixtures because a fixture is bound to one parameter
	// type, and those take other case structs.
	class ZRSandbox_InfluenceMapsFeatureBadInput : public testing::TestWithParam<FSandboxBadInputCase>
	{
	};

	/** Where each actor stamped in a frame. */
	std::vector<std::string> StampLines(const std::string& Trace, int Frame)
	{
		// Two leading spaces and "map" mark a stamp line; the sheep has no "influence", so it adds
		// none.
		return FrameLinesStartingWith(Trace, Frame, {"  map "});
	}

	/** What the considerations found in a frame, each under its option. */
	std::vector<std::string> FindingLines(const std::string& Trace, int Frame)
	{
		// Matches by indentation alone, so any line of the frame that starts with eight spaces
		// counts as a finding. A new trace line at that depth would break the tests that compare
		// the whole list.
		return FrameLinesStartingWith(Trace, Frame, {"        "});
	}

	/** A consideration of the sheep's, and what its line says it found in the first frame. */
	struct FFindingCase : TZRNamedCase<FFindingCase>
	{
		// One complete JSON object, pasted unquoted into the text of a patch, so it must be valid
		// JSON by itself.
		const char* Consideration;
		// The whole line with its eight leading spaces, since it is compared for equality and not
		// searched for.
		const char* Expected;
	};

	// The wolf stamps 1 on its cell (0, 10) and 2/3 on the cells beside it; the sheep stands on it.
	const FFindingCase FindingCases[] = {
	    {{"LowestWrittenToItsKey"}, R"({"class": "ZRInfluenceMapConsideration", "name": "Away", "settings": {"MapName": "Threat", "SearchMode": "LowestValue", "SearchCondition": "LessThanOrEqualTo", "SearchRadius": 1, "KeyNameForResult": "Away"}})", "        Away: found cell (0, 9) at (-950.000, -50.000), value 0.667, into Away"},
	    {{"FoundWithoutAKey"}, R"({"class": "ZRInfluenceMapConsideration", "name": "Near", "settings": {"MapName": "Threat", "SearchMode": "LowestValue", "SearchCondition": "LessThanOrEqualTo", "SearchRadius": 1}})", "        Near: found cell (0, 9) at (-950.000, -50.000), value 0.667, kept nowhere (KeyNameForResult is None)"},
	    {{"KeyTheBlackboardLacks"}, R"({"class": "ZRInfluenceMapConsideration", "name": "Lost", "settings": {"MapName": "Threat", "SearchMode": "HighestValue", "SearchCondition": "GreaterThan", "SearchValue": 0.5, "SearchRadius": 1, "KeyNameForResult": "Gone"}})", "        Lost: found cell (0, 10) at (-950.000, 50.000), value 1.000, kept nowhere (the actor's blackboard has no key 'Gone')"},
	    {{"ExtremeThatFailsTheCondition"}, R"({"class": "ZRInfluenceMapConsideration", "name": "Peak", "settings": {"MapName": "Threat", "SearchMode": "HighestValue", "SearchCondition": "GreaterThan", "SearchValue": 5.0, "SearchRadius": 1}})", "        Peak: the highest within 1 cell, cell (0, 10) value 1.000, is not GreaterThan 5.000"},
	    {{"FirstMatchOfNothing"}, R"({"class": "ZRInfluenceMapConsideration", "name": "Any", "settings": {"MapName": "Threat", "SearchMode": "FirstMatch", "SearchCondition": "GreaterThan", "SearchValue": 5.0, "SearchRadius": 2}})", "        Any: no cell within 2 cells is GreaterThan 5.000"},
	    {{"AreaWithoutCells"}, R"({"class": "ZRInfluenceMapConsideration", "name": "None", "settings": {"MapName": "Threat", "SearchMode": "LowestValue", "SearchRadius": -1}})", "        None: no cell within -1 cells"},
	    {{"MapNobodyDeclared"}, R"({"class": "ZRInfluenceMapConsideration", "name": "Smell", "settings": {"MapName": "Smell"}})", "        Smell: searched nothing: no influence map is named 'Smell'"},
	    {{"CentreKeyTheBlackboardLacks"}, R"({"class": "ZRInfluenceMapConsideration", "name": "Centre", "settings": {"MapName": "Threat", "SearchCenterMode": "BlackboardKey", "SearchCenterKey": "Gone"}})", "        Centre: searched around no location: the actor's blackboard has no key 'Gone'"},
	};

	// Runs one consideration at a time on the sheep, so that each outcome of a search has its
	// wording checked alone.
	class ZRSandbox_InfluenceMapsFeatureFinding : public testing::TestWithParam<FFindingCase>
	{
	};

	/** How the first sheep is made: a pawn's brain runs on its controller, which ticks after every actor the scenario lists, so the lamb searches first. */
	struct FTwoSheepCase : TZRNamedCase<FTwoSheepCase>
	{
		// Pasted behind the last operation of the patch and before its closing bracket, so it is
		// either empty or starts with a comma.
		const char* SheepPatch;
	};

	// Both rows share one expectation. They differ in which brain searches first, and that must
	// not change which finding is printed for which actor.
	const FTwoSheepCase TwoSheepCases[] = {
	    {{"SheepAnActor"}, ""},
	    {{"SheepAPawn"}, R"(, {"op": "add", "path": "/actors/2/class", "value": "Pawn"})"},
	};

	class ZRSandbox_InfluenceMapsTwoSheep : public testing::TestWithParam<FTwoSheepCase>
	{
	};
}

TEST_P(ZRSandbox_InfluenceMapsFeatureBadInput, StopsBeforeAnyFrameNamingThePath)
{
	// Scenario itself plays successfully in the trace tests, so a refusal here comes from the
	// row's patch.
	ExpectRefused(Scenario, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Cases, ZRSandbox_InfluenceMapsFeatureBadInput, testing::ValuesIn(BadInputCases), FZRCaseName());

// Follows the wolf through all three frames and checks that the sheep's search reads the stamps of
// the same frame, not those of the one before.
TEST(ZRSandbox_InfluenceMapsFeatureTrace, StampsMoveWithTheirActorAndSearchesSayWhatTheyFound)
{
	const FSandboxResult Result = PlayScenario("influence.json", Scenario);
	ASSERT_EQ(Result.Exit, ESandboxExit::Success) << Result.Err;
	// The wolf moves one cell (100 units) a frame; the sheep searches what it stamped at the frame's
	// start. A search of radius 1 holds the wolf's cell and its four side neighbours, each of those at
	// 2/3 of its influence; the first of the tied cells wins.
	EXPECT_EQ(StampLines(Result.Out, 0), (std::vector<std::string>{"  map Threat: Wolf stamped at cell (0, 10)", "  map Threat: Rock stamped at cell (19, 19)"}));
	// The outer parentheses keep the macro from splitting the braced list at its commas. Influence
	// falls off as 1 - distance / (radius + 1), so radius 2 gives 1 - 1/3 = 0.667 one cell away.
	// Cell (0, 9) ties with (1, 10) and (0, 11) and wins by coming first; the fourth neighbour
	// would lie off the map. Peak finds the highest value, 1, but 1 is not above 5, so its line
	// tells what it saw and why that failed.
	EXPECT_EQ(FindingLines(Result.Out, 0), (std::vector<std::string>{
	                                           "        Away: found cell (0, 9) at (-950.000, -50.000), value 0.667, into Away",
	                                           "        Peak: the highest within 1 cell, cell (0, 10) value 1.000, is not GreaterThan 5.000",
	                                       }));
	// The wolf is the first actor listed, so its stamp line is at index 0. It has gone from x -950
	// to -850, and 150 / 100 gives column 1. With at(), a missing line throws and fails the test
	// instead of reading past the end.
	EXPECT_EQ(StampLines(Result.Out, 1).at(0), "  map Threat: Wolf stamped at cell (1, 10)");
	EXPECT_EQ(StampLines(Result.Out, 2).at(0), "  map Threat: Wolf stamped at cell (2, 10)");
	// One cell on, the wolf is a cell away from the sheep, and the cells beside the sheep lie √2 from it.
	EXPECT_EQ(FindingLines(Result.Out, 1).at(0), "        Away: found cell (0, 9) at (-950.000, -50.000), value 0.529, into Away");
}

// Turns Peak, which fails in the plain scenario, into a search that succeeds by changing nothing
// but its interest settings and the template they name.
TEST(ZRSandbox_InfluenceMapsFeatureTrace, InterestSearchesLayADeclaredTemplateOverTheArea)
{
	// The spot adds 5 at the searcher's own cell, the wolf's too in frame 0: 1 + 5 passes 5.
	const std::string WithTemplate = PatchScenario(Scenario, R"([
		{"op": "add", "path": "/influenceTemplates", "value": [{"name": "Spot", "radius": 1, "values": [0, 0, 0, 0, 5, 0, 0, 0, 0]}]},
		{"op": "add", "path": "/actors/2/brain/options/0/considerations/1/settings/bUseInterestSearch", "value": true},
		{"op": "add", "path": "/actors/2/brain/options/0/considerations/1/settings/InterestTemplate", "value": "Spot"}])");
	// Frame 0 is the one frame looked at, and the wolf and the sheep share a cell just in that
	// frame.
	const FSandboxResult Result = PlayScenario("interest.json", WithTemplate, {"--frames=1"});
	ASSERT_EQ(Result.Exit, ESandboxExit::Success) << Result.Err;
	// A successful exit could still come with messages, so this also demands that a declared
	// template raises none.
	EXPECT_EQ(Result.Err, "");
	// Index 1 is Peak, as Away's line comes first. The nine template values are read row by row,
	// so the fifth, 5, is the centre of the 3 by 3 square and falls on the sheep's cell (0, 10).
	EXPECT_EQ(FindingLines(Result.Out, 0).at(1), "        Peak: found cell (0, 10) at (-950.000, 50.000), value 6.000, kept nowhere (KeyNameForResult is None)") << Result.Out;
}

TEST_P(ZRSandbox_InfluenceMapsFeatureFinding, SaysWhatTheSearchCameTo)
{
	// Replaces the whole list of considerations with the one under test. The closing text ends the
	// list, the operation and the patch, in that order.
	const std::string Patched = PatchScenario(Scenario, std::string(R"([{"op": "replace", "path": "/actors/2/brain/options/0/considerations", "value": [)") + GetParam().Consideration + "]}]");
	const FSandboxResult Result = PlayScenario("finding.json", Patched, {"--frames=1"});
	ASSERT_EQ(Result.Exit, ESandboxExit::Success) << Result.Err;
	// The list must hold exactly one line: a finding left over from Away or Peak would fail the
	// case as much as wrong wording.
	EXPECT_EQ(FindingLines(Result.Out, 0), std::vector<std::string>{GetParam().Expected}) << Result.Out;
}

INSTANTIATE_TEST_SUITE_P(Cases, ZRSandbox_InfluenceMapsFeatureFinding, testing::ValuesIn(FindingCases), FZRCaseName());

// The considerations have the same name and settings, so the cell is all that tells the two lines
// apart. The sheep's best cell is its own (0, 10), where the wolf stamped 1. The lamb at (950,
// 850) stands in (19, 18), where nothing is stamped, and finds the rock's 1 in the neighbouring
// cell (19, 19).
TEST_P(ZRSandbox_InfluenceMapsTwoSheep, EachGetsItsOwnKeylessFinding)
{
	// Two brains with the same keyless search from different cells: each line names its own cell.
	const std::string TwoSheep = PatchScenario(Scenario, std::string(R"([
		{"op": "replace", "path": "/actors/2/brain/options/0/considerations", "value": [{"class": "ZRInfluenceMapConsideration", "name": "Near", "settings": {
			"MapName": "Threat", "SearchMode": "HighestValue", "SearchCondition": "GreaterThanOrEqualTo", "SearchValue": 0, "SearchRadius": 1}}]},
		{"op": "add", "path": "/actors/-", "value": {"name": "Lamb", "location": [950, 850, 0], "brain": {"options": [{"name": "Flee", "action": {"class": "ZRPlaceholderAction"}, "considerations": [{"class": "ZRInfluenceMapConsideration", "name": "Near", "settings": {
			"MapName": "Threat", "SearchMode": "HighestValue", "SearchCondition": "GreaterThanOrEqualTo", "SearchValue": 0, "SearchRadius": 1}}]}]}}})") +
	                                                         GetParam().SheepPatch + "]");
	const FSandboxResult Result = PlayScenario("two-sheep.json", TwoSheep, {"--frames=1"});
	ASSERT_EQ(Result.Exit, ESandboxExit::Success) << Result.Err;
	// Lines come in the order the actors are listed, the sheep before the lamb, also in the pawn
	// case where the lamb searches first. A finding filed by order of search would swap the two
	// cells.
	EXPECT_EQ(FindingLines(Result.Out, 0), (std::vector<std::string>{
	                                           "        Near: found cell (0, 10) at (-950.000, 50.000), value 1.000, kept nowhere (KeyNameForResult is None)",
	                                           "        Near: found cell (19, 19) at (950.000, 950.000), value 1.000, kept nowhere (KeyNameForResult is None)",
	                                       }))
	    << Result.Out;
}

INSTANTIATE_TEST_SUITE_P(Cases, ZRSandbox_InfluenceMapsTwoSheep, testing::ValuesIn(TwoSheepCases), FZRCaseName());

// The patch inserts There at index 0, ahead of Away, and that order is the point: There always
// reads the key as the previous frame left it. Radius 0 limits the search to the cell under its
// centre.
TEST(ZRSandbox_InfluenceMapsFeatureFinding, ASearchWhoseCentreMovedSinceIsToldByTheNearestCentre)
{
	// There searches around Away before Away's own search writes it, so in frame 0 the key has moved
	// off the centre There searched around (the key's first value, off the map).
	const FSandboxResult Result = PlayScenario("moved-centre.json", PatchScenario(Scenario, R"([{"op": "add", "path": "/actors/2/brain/options/0/considerations/0", "value": {"class": "ZRInfluenceMapConsideration", "name": "There", "settings": {
		"MapName": "Threat", "SearchMode": "HighestValue", "SearchCondition": "GreaterThanOrEqualTo", "SearchValue": 0, "SearchRadius": 0, "SearchCenterMode": "BlackboardKey", "SearchCenterKey": "Away"}}}])"),
	                                           {"--frames=2"});
	ASSERT_EQ(Result.Exit, ESandboxExit::Success) << Result.Err;
	// The key has no location on the map yet when There runs, so radius 0 covers no cell, even
	// though Away writes a good location later in the same frame.
	EXPECT_EQ(FindingLines(Result.Out, 0).at(0), "        There: no cell within 0 cells") << Result.Out;
	// Away wrote (-950, -50) in frame 0, so There now looks at cell (0, 9) alone. The wolf has
	// moved to (1, 10), √2 cells away: 1 - 1.414 / 3 = 0.529.
	EXPECT_EQ(FindingLines(Result.Out, 1).at(0), "        There: found cell (0, 9) at (-950.000, -50.000), value 0.529, kept nowhere (KeyNameForResult is None)") << Result.Out;
}

// Plays the same scenario with the text trace and with --quiet, and asks the same of the picture
// both times.
TEST(ZRSandbox_InfluenceMapsFeatureTrace, PictureShadesTheMapAndOutlinesFoundCells)
{
	// Without the trace the findings are worded nowhere, and the picture still shows the cells found.
	for (const char* Trace : {"--trace=text", "--quiet"})
	{
		// Adds the current option to any failure message inside the loop; without it the two
		// passes could not be told apart.
		SCOPED_TRACE(Trace);
		const std::string SvgPath = TempPath("influence.svg");
		const FSandboxResult Result = PlayScenario("influence.json", Scenario, {Trace, "--svg=" + SvgPath});
		ASSERT_EQ(Result.Exit, ESandboxExit::Success) << Result.Err;
		const std::string Svg = ReadTextFile(SvgPath);
		// find returns npos when the text is absent. The ">" and "</text>" around the label make
		// it match a whole text element, not part of a longer one.
		EXPECT_NE(Svg.find(">map Threat</text>"), std::string::npos) << Svg;
		EXPECT_NE(Svg.find("fill=\"#d62728\""), std::string::npos) << "the stamped cells are shaded:\n"
		                                                           << Svg;
		// The label joins the actor's name and the consideration's. Peak finds no cell in this
		// scenario, so Away is the one to look for.
		EXPECT_NE(Svg.find(">Sheep Away</text>"), std::string::npos) << "the cell found last is labelled:\n"
		                                                             << Svg;
	}
}

// Each map is within the limit of 1000 cells a side, so the sum alone is refused. A map takes
// 8,000,000 bytes; 67 take 536,000,000, just under the 536,870,912 bytes of 512 MiB, and 68 take
// 544,000,000.
TEST(ZRSandbox_InfluenceMapsFeatureBudget, MapsPastTheBudgetTogetherAreRefusedWithWhatTheyWouldNeed)
{
	// Each map is the largest one allowed, a million cells; 67 of them fit the budget, 68 pass it.
	nlohmann::json Maps = nlohmann::json::array();
	for (int Index = 0; Index < 68; ++Index)
	{
		// nlohmann::json reads a braced list as an object when each element is a pair starting
		// with a string, and as an array otherwise, so "area" becomes an object and its corners
		// become arrays. The numbered names keep the maps from being refused as duplicates.
		Maps.push_back({{"name", "Map" + std::to_string(Index)}, {"area", {{"min", {0, 0}}, {"max", {1000, 1000}}}}, {"cellSize", 1}});
	}
	const nlohmann::json Crowded = {{"influenceMaps", Maps}, {"actors", nlohmann::json::array()}};
	const FSandboxResult Result = PlayScenario("budget.json", Crowded.dump());
	EXPECT_EQ(Result.Exit, ESandboxExit::BadInput);
	// 544,000,000 bytes are 518.8 MiB, shown as 519. The path is the whole list because no single
	// map is too large. Comparing all of Err also shows that nothing else was reported.
	EXPECT_EQ(Result.Err, "budget.json: /influenceMaps: the influence maps and templates would need 519 MiB (68,000,000 map cells, 8 bytes each); a scenario's maps and templates may take 512 MiB: use fewer maps, smaller areas, larger cells or smaller radii\n");
	// The refusal comes before the first frame, so no trace may have been printed.
	EXPECT_EQ(Result.Out, "");
}

namespace
{
	/** A small map and Count stampers on it, the Index-th of radius Radius(Index). */
	template <typename RadiusType>
	nlohmann::json StampedMap(int Count, RadiusType Radius)
	{
		// Starts as an explicit array: a default-constructed json is null and would be written as
		// null for a Count of 0.
		nlohmann::json Actors = nlohmann::json::array();
		for (int Index = 0; Index < Count; ++Index)
		{
			// Radius is called once for each actor with its index, so the caller decides whether
			// the stampers share a radius or each have their own.
			Actors.push_back({{"name", "Wolf" + std::to_string(Index)}, {"influence", {{"map", "Threat"}, {"radius", Radius(Index)}}}});
		}
		// The extra braces around the map make "influenceMaps" an array of one object. At 20 by 20
		// cells the map takes just 3,200 bytes, which leaves nearly the whole budget to the
		// templates.
		return {{"frames", 2}, {"influenceMaps", {{{"name", "Threat"}, {"area", {{"min", {0, 0}}, {"max", {2000, 2000}}}}, {"cellSize", 100}}}}, {"actors", Actors}};
	}
}

// A template of radius 500 has 1001 by 1001 values of 4 bytes, however small the map it is stamped
// on. This passes just as long as actors with equal radii are counted once.
TEST(ZRSandbox_InfluenceMapsFeatureBudget, StampersOfOneRadiusShareOneTemplate)
{
	// 200 templates of radius 500 would take 800 MB, past the budget; shared, they take one template's 4 MB.
	const FSandboxResult Result = PlayScenario("stampers.json", StampedMap(200, [](int)
	                                                                       { return 500; })
	                                                                .dump(),
	                                           {"--quiet"});
	EXPECT_EQ(Result.Exit, ESandboxExit::Success) << Result.Err;
}

// Different radii cannot share, so each stamper adds (2 * radius + 1) squared values. The first 34
// come to 131,695,906 values, about 502 MiB; the next, of radius 966, adds 3,736,489 and goes
// over.
TEST(ZRSandbox_InfluenceMapsFeatureBudget, TemplatesCountAgainstTheBudgetWithTheMaps)
{
	// Radii 1000, 999, ...: each a template of its own, about 16 MB; the 35th passes the budget.
	const FSandboxResult Result = PlayScenario("stampers.json", StampedMap(40, [](int Index)
	                                                                       { return 1000 - Index; })
	                                                                .dump());
	EXPECT_EQ(Result.Exit, ESandboxExit::BadInput);
	// Index 34 is the 35th actor. The count in the message ends with that actor's template: the
	// squares of 2001, 1999 and so on down to 1933 add up to 135,432,395. At 4 bytes each, plus
	// 400 cells at 8, that is 516.6 MiB, shown as 517. The last five actors are not in the figure.
	EXPECT_EQ(Result.Err, "stampers.json: /actors/34/influence/radius: the influence maps and templates would need 517 MiB (400 map cells, 8 bytes each, and 135,432,395 template values, 4 bytes each); a scenario's maps and templates may take 512 MiB: use fewer maps, smaller areas, larger cells or smaller radii\n");
}

// Declared templates are counted one by one even when their radii are equal, unlike those made for
// stampers. Radius 1000 takes 2001 by 2001 values, 16,016,004 bytes: 33 of them fit in 512 MiB and
// the 34th, at index 33, does not. No map is declared, so templates alone can use up the budget.
TEST(ZRSandbox_InfluenceMapsFeatureBudget, DeclaredTemplatesCountAgainstTheBudget)
{
	nlohmann::json Templates = nlohmann::json::array();
	for (int Index = 0; Index < 40; ++Index)
	{
		// Neither "values" nor a stamper is given: the radius by itself settles what a template
		// costs. The names differ so that the budget is what refuses them.
		Templates.push_back({{"name", "Wide" + std::to_string(Index)}, {"radius", 1000}});
	}
	const nlohmann::json Declared = {{"influenceTemplates", Templates}, {"actors", nlohmann::json::array()}};
	const FSandboxResult Result = PlayScenario("templates.json", Declared.dump());
	EXPECT_EQ(Result.Exit, ESandboxExit::BadInput);
	// rfind with position 0 can match at the very start or not at all, so this is a "starts with"
	// test that leaves the figures after the prefix open.
	EXPECT_EQ(Result.Err.rfind("templates.json: /influenceTemplates/33/radius: the influence maps and templates would need ", 0), 0u) << Result.Err;
}

namespace
{
	// These patches leave a scenario that can be played but has a setting without effect. Index 0
	// is Away and index 1 is Peak. The first two rows share a patch because one wrong map name
	// gives two warnings, one at the setting and one at the option it holds at 0. The path may
	// name a setting the document does not contain, as with the removed MapName or the
	// SearchCenterKey that was never given.
	const FSandboxLintCase LintCases[] = {
	    {{"MapNobodyDeclared"}, R"([{"op": "replace", "path": "/actors/2/brain/options/0/considerations/0/settings/MapName", "value": "Thret"}])", "/actors/2/brain/options/0/considerations/0/settings/MapName", "Away searches no map: no influence map is named 'Thret'; the maps are: Threat; did you mean 'Threat'?"},
	    {{"OptionSearchingNoMap"}, R"([{"op": "replace", "path": "/actors/2/brain/options/0/considerations/0/settings/MapName", "value": "Thret"}])", "/actors/2/brain/options/0", "option 'Flee' of Sheep can never score above 0 as configured; always 0: Away: no map 'Thret'"},
	    {{"MapNameNone"}, R"([{"op": "remove", "path": "/actors/2/brain/options/0/considerations/0/settings/MapName"}])", "/actors/2/brain/options/0/considerations/0/settings/MapName", "Away searches no map: MapName is None"},
	    {{"ResultKeyTheBlackboardLacks"}, R"([{"op": "replace", "path": "/actors/2/brain/options/0/considerations/0/settings/KeyNameForResult", "value": "Gone"}])", "/actors/2/brain/options/0/considerations/0/settings/KeyNameForResult", "KeyNameForResult of Away names a Vector key, but the actor's blackboard has no key 'Gone'"},
	    {{"ResultKeyWithoutABlackboard"}, R"([{"op": "remove", "path": "/actors/2/blackboard"}])", "/actors/2/brain/options/0/considerations/0/settings/KeyNameForResult", "but the actor has no \"blackboard\" to hold 'Away'"},
	    {{"CentreKeyTheBlackboardLacks"}, R"([{"op": "add", "path": "/actors/2/brain/options/0/considerations/1/settings/SearchCenterMode", "value": "BlackboardKey"}, {"op": "add", "path": "/actors/2/brain/options/0/considerations/1/settings/SearchCenterKey", "value": "Gone"}])", "/actors/2/brain/options/0", "always 0: Peak: SearchCenterKey holds no location"},
	    {{"CentreKeyNone"}, R"([{"op": "add", "path": "/actors/2/brain/options/0/considerations/1/settings/SearchCenterMode", "value": "BlackboardKey"}])", "/actors/2/brain/options/0/considerations/1/settings/SearchCenterKey", "Peak searches around SearchCenterKey, which is None"},
	    {{"NegativeRadius"}, R"([{"op": "replace", "path": "/actors/2/brain/options/0/considerations/0/settings/SearchRadius", "value": -1}])", "/actors/2/brain/options/0", "always 0: Away: SearchRadius -1 holds no cell"},
	    {{"InterestWithoutTemplates"}, R"([{"op": "add", "path": "/actors/2/brain/options/0/considerations/1/settings/bUseInterestSearch", "value": true}])", "/actors/2/brain/options/0/considerations/1/settings/bUseInterestSearch", "Peak searches with interest, but has neither InterestTemplate nor SelfTemplate: the search is a plain one"},
	};

	class ZRSandbox_InfluenceMapsFeatureLint : public testing::TestWithParam<FSandboxLintCase>
	{
	};
}

// The baseline for the cases below: as Scenario gives no warnings by itself, a warning there comes
// from the patch. TEST does not use the fixture class of this name, and the parameterized cases
// run under the prefix "Cases/", so the two do not clash.
TEST(ZRSandbox_InfluenceMapsFeatureLint, TheUnpatchedScenarioHasNoWarnings)
{
	ExpectPlaysWithoutWarnings("influence-lint.json", Scenario);
}

TEST_P(ZRSandbox_InfluenceMapsFeatureLint, WarnsAtTheSetting)
{
	ExpectWarned(Scenario, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Cases, ZRSandbox_InfluenceMapsFeatureLint, testing::ValuesIn(LintCases), FZRCaseName());
