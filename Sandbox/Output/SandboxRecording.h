#pragma once

#include "CoreMinimal.h"
#include "SandboxPicture.h"

#include <nlohmann/json.hpp>

#include <map>
#include <set>
#include <string>
#include <vector>

class FSandboxRun;

/**
 * What a run did, frame by frame, for the report (--report) and for tools (--trace-json): per
 * brain each option's score and its considerations' scores, the option chosen and the brain's
 * deeds; the scenario's events; the actors' places; and each feature's part of the world picture.
 * Sandbox/README.md documents the JSON's shape.
 *
 * A map's heat is kept at most MaxHeatSide cells a side (a block of cells takes the value of the
 * largest magnitude in it) and at most MaxHeatValues values over the run (every k-th frame, and the
 * last, when there are more frames than that holds), so that a big map over a long run stays a
 * page a browser opens.
 */
class FSandboxRecording final : public ISandboxPicture
{
public:
	static constexpr int32 MaxHeatSide = 128;
	static constexpr int64 MaxHeatValues = 2000000;

	/** Before the first frame; Run stays valid while the recording records. */
	FSandboxRecording(const FSandboxRun& InRun, std::string InScenarioName);

	/** After each frame the run plays. */
	void RecordFrame();
	/** The whole recording, the summary after the frames played included. */
	nlohmann::ordered_json ToJson() const;

	//~ Begin ISandboxPicture Interface
	void AddHeat(const FSandboxHeat& Heat) override;
	void AddMarker(const FSandboxMarker& Marker) override;
	void AddArea(const FSandboxArea& Area) override;
	void AddFoundCell(const FSandboxFoundCell& Cell) override;
	//~ End ISandboxPicture Interface

private:
	struct FHeatLayer
	{
		nlohmann::ordered_json Description;
		int32 Block = 1;
		int32 Columns = 0;
		int32 Rows = 0;
		int32 FrameStride = 1;
		nlohmann::ordered_json Frames = nlohmann::ordered_json::array();
	};

	nlohmann::ordered_json DescribeBrains() const;
	nlohmann::ordered_json SummaryJson() const;
	nlohmann::ordered_json ExpectationsJson() const;
	nlohmann::ordered_json BrainFrame(size_t BrainIndex) const;
	FHeatLayer& FindOrAddLayer(const FSandboxHeat& Heat);

	const FSandboxRun& Run;
	std::string ScenarioName;
	nlohmann::ordered_json Timeline = nlohmann::ordered_json::array();
	/** The frame being recorded, which features add to. */
	nlohmann::ordered_json* Current = nullptr;
	std::vector<FHeatLayer> Layers;
	nlohmann::ordered_json Markers = nlohmann::ordered_json::array();
	std::map<std::string, size_t> MarkerIndex;
	nlohmann::ordered_json Areas = nlohmann::ordered_json::array();
	std::set<std::string> AreaIds;
};
