// The influence-maps feature: root "influenceMaps", "influence" on actors that stamp them, a line
// per stamping actor saying where it stamped, a line per influence-map consideration saying what it
// found, and the maps with the found cells in the picture.

#include "SandboxTestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace
{
	// Plays a JSON scenario through the sandbox and checks what comes back: the exit code, the
	// error text, the frame trace and the SVG picture. One scenario serves both the bad-input
	// cases, which each patch it and expect a refusal, and the trace tests, which play it
	// unpatched and need it to succeed. The budget test builds a document of its own instead. The
	// tests lean on the order and the numbers here: patch paths such as /actors/0/influence mean
	// the wolf, and the expected cells follow from the area and the cell size.
	constexpr const char* Scenario = R"({
		"frames": 3,
		"deltaSeconds": 0.1,
		"influenceMaps": [{"name": "Threat", "area": {"min": [-1000, -1000], "max": [1000, 1000]}, "cellSize": 100, "seed": 3}],
		"actors": [
			{"name": "Wolf", "location": [-950, 50, 0], "influence": {"map": "Threat", "radius": 2, "magnitude": 1.0, "velocity": [1000, 0, 0]}},
			{"name": "Rock", "location": [950, 950, 0], "influence": {"map": "Threat", "radius": 0}},
			{"name": "Sheep", "location": [-950, 50, 0], "blackboard": {"Away": "Vector"},
			 "brain": {"options": [{"name": "Flee", "action": {"class": "ZRTestAction"}, "considerations": [
				{"class": "ZRInfluenceMapConsideration", "settings": {
					"MapName": "Threat", "SearchMode": "LowestValue", "SearchCondition": "LessThanOrEqualTo", "SearchRadius": 1, "KeyNameForResult": "Away"}},
				{"class": "ZRInfluenceMapConsideration", "settings": {
					"MapName": "Threat", "SearchMode": "HighestValue", "SearchCondition": "GreaterThan", "SearchValue": 5.0, "SearchRadius": 1}}]}]}}
		]
	})";

	// Each case holds a test name, a JSON Patch that spoils one thing in the scenario, the path
	// the error must name and text it must give. The limits are met from just outside where that
	// is cheap: a radius of 1001 against at most 1000, and a seed of 2147483648, one more than a
	// signed 32-bit integer holds. Cell size 1 fails because the area is 2000 units wide and would
	// need 2000 cells a side. A renamed key is reported at its misspelt path, since that is what
	// the patched document holds.
	const FSandboxBadInputCase BadInputCases[] = {
	    {"MapWithAMisspeltKey", R"([{"op": "move", "from": "/influenceMaps/0/cellSize", "path": "/influenceMaps/0/cellsize"}])", "/influenceMaps/0/cellsize", "did you mean 'cellSize'?"},
	    {"MapsAsAnObject", R"([{"op": "replace", "path": "/influenceMaps", "value": {}}])", "/influenceMaps", "expected an array, found an object"},
	    {"MapNamedNone", R"([{"op": "replace", "path": "/influenceMaps/0/name", "value": "None"}])", "/influenceMaps/0/name", "a map needs a name other than None"},
	    {"TwoMapsOfOneName", R"([{"op": "add", "path": "/influenceMaps/-", "value": {"name": "Threat", "area": {"min": [0, 0], "max": [1, 1]}, "cellSize": 1}}])", "/influenceMaps/1/name", "two influence maps are named 'Threat'"},
	    {"AreaInThreeDimensions", R"([{"op": "replace", "path": "/influenceMaps/0/area/min", "value": [0, 0, 0]}])", "/influenceMaps/0/area/min", "expected [x, y], found 3 numbers"},
	    {"AreaTurnedInsideOut", R"([{"op": "replace", "path": "/influenceMaps/0/area/max", "value": [-1000, 1000]}])", "/influenceMaps/0/area/max", "the area's max must lie beyond its min in x and in y"},
	    {"TooManyCells", R"([{"op": "replace", "path": "/influenceMaps/0/cellSize", "value": 1}])", "/influenceMaps/0/cellSize", "at most 1000 cells along each side"},
	    {"NoCellSize", R"([{"op": "replace", "path": "/influenceMaps/0/cellSize", "value": 0}])", "/influenceMaps/0/cellSize", "expected a cell size above 0"},
	    {"SeedBeyondItsType", R"([{"op": "replace", "path": "/influenceMaps/0/seed", "value": 2147483648}])", "/influenceMaps/0/seed", "expected a whole number of at most 2147483647, found 2147483648"},
	    {"InfluenceWithAMisspeltKey", R"([{"op": "move", "from": "/actors/0/influence/radius", "path": "/actors/0/influence/radus"}])", "/actors/0/influence/radus", "unknown key 'radus'; expected one of: map, radius, magnitude, velocity; did you mean 'radius'?"},
	    {"InfluenceOnAnUndeclaredMap", R"([{"op": "replace", "path": "/actors/0/influence/map", "value": "Smell"}])", "/actors/0/influence/map", "no influence map is named 'Smell'; declare it under \"influenceMaps\""},
	    {"NegativeRadius", R"([{"op": "replace", "path": "/actors/0/influence/radius", "value": -1}])", "/actors/0/influence/radius", "expected a whole number of at least 0, found -1"},
	    {"RadiusWiderThanAnyMap", R"([{"op": "replace", "path": "/actors/0/influence/radius", "value": 1001}])", "/actors/0/influence/radius", "expected a radius of at most 1000 cells"},
	    {"VelocityInTwoDimensions", R"([{"op": "replace", "path": "/actors/0/influence/velocity", "value": [1, 0]}])", "/actors/0/influence/velocity", "expected [x, y, z], found 2 numbers"},
	    {"MagnitudeGivenAWord", R"([{"op": "replace", "path": "/actors/0/influence/magnitude", "value": "strong"}])", "/actors/0/influence/magnitude", "expected a number, found a string"},
	    {"MagnitudeBeyondAFloat", R"([{"op": "replace", "path": "/actors/0/influence/magnitude", "value": 5e38}])", "/actors/0/influence/magnitude", "expected a number a float holds"},
	    {"VelocityBeyondTheLargestWorld", R"([{"op": "replace", "path": "/actors/0/influence/velocity/1", "value": -1e20}])", "/actors/0/influence/velocity/1", "expected a coordinate within the engine's largest world"},
	};

	// Empty because the parameter carries all a test needs. TEST_P and INSTANTIATE_TEST_SUITE_P
	// find their cases through this class name, so the three must agree.
	class ZRSandbox_InfluenceMapsFeatureBadInput : public testing::TestWithParam<FSandboxBadInputCase>
	{
	};

	/** The feature's lines of a frame: where each actor stamped, then what each search found. */
	std::vector<std::string> MapLines(const std::string& Trace, int Frame)
	{
		// The prefixes pick lines by kind, so a test that compares the whole vector also fails on
		// an extra stamp or search line, while other lines of the frame do not disturb it. "(no
		// key)" stands for the second consideration, which sets no KeyNameForResult.
		return FrameLinesStartingWith(Trace, Frame, {"  map ", "  Sheep Away: ", "  Sheep (no key): "});
	}
}

TEST_P(ZRSandbox_InfluenceMapsFeatureBadInput, StopsBeforeAnyFrameNamingThePath)
{
	ExpectRefused(Scenario, GetParam());
}

// The last argument names each test after its case. Googletest needs those names to be unique here
// and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ZRSandbox_InfluenceMapsFeatureBadInput, testing::ValuesIn(BadInputCases), FSandboxBadInputCaseName());

TEST(ZRSandbox_InfluenceMapsFeatureTrace, StampsMoveWithTheirActorAndSearchesSayWhatTheyFound)
{
	const FSandboxResult Result = PlayScenario("influence.json", Scenario);
	// Stops the test on a refusal, so that the checks below do not bury the error text under
	// missing lines.
	ASSERT_EQ(Result.Exit, ESandboxExit::Success) << Result.Err;
	// The wolf moves one cell (100 units) a frame; the sheep searches what it stamped at the frame's
	// start. A search of radius 1 holds the wolf's cell and its four side neighbours, each of those at
	// 2/3 of its influence; the first of the tied cells wins.
	EXPECT_EQ(MapLines(Result.Out, 0), (std::vector<std::string>{
	                                       "  map Threat: Wolf stamped at cell (0, 10)",
	                                       "  map Threat: Rock stamped at cell (19, 19)",
	                                       "  Sheep Away: cell (0, 9) at (-950.000, -50.000), value 0.667",
	                                       "  Sheep (no key): nothing found",
	                                   }));
	// The wolf's line comes first because the wolf stands before the rock in the actors. After one
	// frame it is at x = -950 + 1000 * 0.1 = -850, which is (-850 + 1000) / 100 = 1.5, so column
	// 1; y stays at 50, row 10. Using at() makes an empty frame fail with an exception instead of
	// reading past the end.
	EXPECT_EQ(MapLines(Result.Out, 1).at(0), "  map Threat: Wolf stamped at cell (1, 10)");
	EXPECT_EQ(MapLines(Result.Out, 2).at(0), "  map Threat: Wolf stamped at cell (2, 10)");
}

TEST(ZRSandbox_InfluenceMapsFeatureTrace, PictureShadesTheMapAndOutlinesFoundCells)
{
	const std::string SvgPath = TempPath("influence.svg");
	// The picture is asked for on the command line and written to a temporary path, so it can be
	// read only after the run has succeeded.
	const FSandboxResult Result = PlayScenario("influence.json", Scenario, {"--svg=" + SvgPath});
	ASSERT_EQ(Result.Exit, ESandboxExit::Success) << Result.Err;
	const std::string Svg = ReadTextFile(SvgPath);
	EXPECT_NE(Svg.find(">map Threat</text>"), std::string::npos) << Svg;
	// Finding the colour once proves that some cell is shaded, not which one; the cells themselves
	// are checked through the trace.
	EXPECT_NE(Svg.find("fill=\"#d62728\""), std::string::npos) << "the stamped cells are shaded:\n"
	                                                           << Svg;
	EXPECT_NE(Svg.find(">Sheep Away</text>"), std::string::npos) << "the cell found last is labelled:\n"
	                                                             << Svg;
}

TEST(ZRSandbox_InfluenceMapsFeatureBudget, MapsPastTheBudgetTogetherAreRefusedWithWhatTheyWouldNeed)
{
	// Each map is the largest one allowed, a million cells; 67 of them fit the budget, 68 pass it.
	nlohmann::json Maps = nlohmann::json::array();
	// The names must differ, since two maps of one name are refused for that reason and the budget
	// would not be what stops the run.
	for (int Index = 0; Index < 68; ++Index)
	{
		// In nlohmann's brace syntax a list of pairs that start with a string becomes an object,
		// while {0, 0} stays an array of two numbers. At 1000 cells a side each map is still
		// within the limit for a single map, so only their sum is too much.
		Maps.push_back({{"name", "Map" + std::to_string(Index)}, {"area", {{"min", {0, 0}}, {"max", {1000, 1000}}}}, {"cellSize", 1}});
	}
	const nlohmann::json Crowded = {{"influenceMaps", Maps}, {"actors", nlohmann::json::array()}};
	const FSandboxResult Result = PlayScenario("budget.json", Crowded.dump());
	EXPECT_EQ(Result.Exit, ESandboxExit::BadInput);
	// The sum is 68 * 1,000,000 * 8 = 544,000,000 bytes, or 518.8 MiB, shown as 519; 67 maps would
	// take 511.2 MiB. The whole text is compared, and the path names the list because no single
	// map is at fault.
	EXPECT_EQ(Result.Err, "budget.json: /influenceMaps: the influence maps would need 519 MiB (68,000,000 cells, 8 bytes each); a scenario's maps may take 512 MiB: use fewer maps, smaller areas or larger cells\n");
	EXPECT_EQ(Result.Out, "");
}
