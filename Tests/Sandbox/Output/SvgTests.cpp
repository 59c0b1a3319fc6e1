// The picture (--svg): a title, a legend with each map's colour scale, and labels sized to the
// picture rather than to the world, placed where they overlap no other, so that a village of
// 3,000 cm reads as well as a tavern of 6 m with its patrons side by side.

#include "DrawnLabels.h"
#include "SandboxSvg.h"
#include "SandboxTestSupport.h"
#include "ZRNamedCase.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace
{
	/** The world's view box width and each label drawn in the world, from the nested world picture. */
	struct FWorldLabels
	{
		double ViewWidth = 0.0;
		std::vector<FDrawnLabel> Labels;
	};

	FWorldLabels ReadWorldLabels(const std::string& Svg)
	{
		FWorldLabels World;
		const std::regex Nested(R"(<svg x="0" y="[0-9.]+" width="[0-9.]+" height="[0-9.e+]+" viewBox="[-0-9.e+]+ [-0-9.e+]+ ([0-9.e+]+) [0-9.e+]+">)");
		std::smatch Match;
		if (!std::regex_search(Svg, Match, Nested))
		{
			return World;
		}
		World.ViewWidth = std::stod(Match[1]);
		const std::string Inside = Svg.substr(static_cast<size_t>(Match.position(0)), Svg.find("</svg>") - static_cast<size_t>(Match.position(0)));
		World.Labels = ReadDrawnLabels(Inside);
		return World;
	}

	struct FWorldCase : TZRNamedCase<FWorldCase>
	{
		const char* Scenario;
		size_t Labels;
	};

	const FWorldCase WorldCases[] = {
	    // Six patrons side by side on a bench of 6 m: each named, none over another.
	    {{"Tavern"}, R"({"frames": 1, "actors": [
			{"name": "Patron1", "location": [0, 0, 0]}, {"name": "Patron2", "location": [40, 0, 0]}, {"name": "Patron3", "location": [80, 0, 0]},
			{"name": "Patron4", "location": [120, 0, 0]}, {"name": "Patron5", "location": [160, 10, 0]}, {"name": "Barkeep", "location": [200, 20, 0]}]})",
	     6},
	    // A village's map of 3,000 cm: its name and the actors' read at the same size.
	    {{"Village"}, R"({"frames": 1, "influenceMaps": [{"name": "Danger", "area": {"min": [0, 0], "max": [3000, 3000]}, "cellSize": 100}],
			"actors": [{"name": "Wolf", "location": [1500, 1500, 0], "influence": {"map": "Danger", "radius": 3}}, {"name": "Shepherd", "location": [200, 2800, 0]}]})",
	     3},
	};

	class ZRSandbox_SvgText : public testing::TestWithParam<FWorldCase>
	{
	};
}

TEST(ZRSandbox_Svg, HasATitleALegendAndEachMapsColourScale)
{
	const std::string Path = TempPath("default.svg");
	const FSandboxResult Result = RunSandbox({"--quiet", "--svg", Path});
	ASSERT_EQ(Result.Exit, ESandboxExit::Success) << Result.Err;
	const std::string Svg = ReadTextFile(Path);
	EXPECT_NE(Svg.find("font-weight=\"bold\" font-family=\"sans-serif\" fill=\"#222222\">default.json: the world after 12 frames (1.200s)</text>"), std::string::npos) << Svg;
	EXPECT_NE(Svg.find("<g class=\"colour-scale\">"), std::string::npos) << "the map's colour scale";
	EXPECT_NE(Svg.find(">map Threat: -1.000</text>"), std::string::npos) << "from the map's lowest value";
	for (const char* Entry : {">navigation floor</text>", ">a place that blocks paths</text>", ">a smart object</text>", ">slot: Free</text>", ">the cells a search found (the last one filled)</text>"})
	{
		EXPECT_NE(Svg.find(Entry), std::string::npos) << "the legend names " << Entry;
	}
}

TEST_P(ZRSandbox_SvgText, IsSizedToThePictureWithNoLabelOverAnother)
{
	const std::string Path = TempPath("world.svg");
	const FSandboxResult Result = PlayScenario("world.json", GetParam().Scenario, {"--quiet", "--svg", Path});
	ASSERT_EQ(Result.Exit, ESandboxExit::Success) << Result.Err;
	const FWorldLabels World = ReadWorldLabels(ReadTextFile(Path));
	ASSERT_GT(World.ViewWidth, 0.0) << ReadTextFile(Path);
	ASSERT_EQ(World.Labels.size(), GetParam().Labels) << ReadTextFile(Path);
	for (size_t Index = 0; Index < World.Labels.size(); ++Index)
	{
		const FDrawnLabel& Label = World.Labels[Index];
		EXPECT_NEAR(Label.Size * FSandboxSvg::PictureWidth / World.ViewWidth, FSandboxSvg::LabelPixels, 0.01) << Label.Text << " in pixels";
		for (size_t Other = Index + 1; Other < World.Labels.size(); ++Other)
		{
			EXPECT_FALSE(LabelsOverlap(Label, World.Labels[Other])) << Label.Text << " over " << World.Labels[Other].Text;
		}
	}
}

INSTANTIATE_TEST_SUITE_P(Worlds, ZRSandbox_SvgText, testing::ValuesIn(WorldCases), FZRCaseName());
