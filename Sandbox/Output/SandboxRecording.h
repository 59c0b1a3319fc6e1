#pragma once

#include "CoreMinimal.h"
#include "SandboxPicture.h"

#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class FSandboxRun;
struct FSandboxScheduledEvent;

/** Each distinct text once; a record names a text by its index. */
class FSandboxTextPool
{
public:
	static constexpr uint32 None = 0;

	FSandboxTextPool();
	uint32 Intern(const std::string& Text);
	const std::string& Get(uint32 Text) const { return *Texts[Text]; }
	/** The texts' lengths and what keeping each costs beside it. */
	int64 GetBytes() const { return Bytes; }

private:
	std::unordered_map<std::string, uint32> IndexOf;
	/** Into IndexOf's keys, which stay where they are. */
	std::vector<const std::string*> Texts;
	int64 Bytes = 0;
};

/** A value over the frames, kept where it changes: (frame index, value) from the first frame it was seen. */
template <typename ValueType>
struct TSandboxChanges
{
	std::vector<std::pair<int32, ValueType>> Changes;

	/** Keeps the value when it differs from the last one kept. */
	void Add(int32 FrameIndex, const ValueType& Value)
	{
		if (Changes.empty() || !(Changes.back().second == Value))
		{
			Changes.emplace_back(FrameIndex, Value);
		}
	}
	int64 GetBytes() const { return static_cast<int64>(Changes.size() * sizeof(std::pair<int32, ValueType>)); }
};

/**
 * What a run did, frame by frame, for the report (--report) and for tools (--trace-json): per
 * brain each option's score and its considerations' scores and findings, the option chosen and the
 * brain's deeds; the scenario's events; the actors' places, attributes, tags and abilities' states;
 * and each feature's part of the world picture. Sandbox/README.md documents the JSON's shape
 * (SandboxRecordingJson.h writes it) and what a frame costs.
 *
 * Scores are kept per frame, in 4 bytes each; everything else where it changes: a place, a slot's
 * state and holder, an attribute, an actor's tags, an ability's state, a finding. Each distinct
 * text is kept once. A map's heat is kept at most MaxHeatSide cells a side (a block of cells takes
 * the value of the largest magnitude in it) and at most MaxHeatValues values over the run (every
 * k-th frame, and the last, when there are more frames than that holds).
 */
class FSandboxRecording final : public ISandboxPicture
{
public:
	static constexpr int32 MaxHeatSide = 128;
	static constexpr int64 MaxHeatValues = 2000000;

	struct FFrame
	{
		int32 Frame = 0;
		double Time = 0.0;
		std::vector<const FSandboxScheduledEvent*> Events;
	};

	struct FDeed
	{
		int32 FrameIndex = 0;
		int32 Brain = 0;
		int32 Option = INDEX_NONE;
		uint32 Verb = FSandboxTextPool::None;
		uint32 Detail = FSandboxTextPool::None;
	};

	struct FBrainShape
	{
		/** Where the brain's scores start in a frame's scores. */
		size_t FirstScore = 0;
		std::vector<size_t> ConsiderationCounts;
		/** Per option, per consideration: what it found, as a text of the pool (None for nothing). */
		std::vector<std::vector<TSandboxChanges<uint32>>> Findings;
	};

	struct FPlace
	{
		bool bThere = false;
		FVector Location = FVector::ZeroVector;
		bool operator==(const FPlace& Other) const { return bThere == Other.bThere && (!bThere || Location == Other.Location); }
	};

	struct FMarkerState
	{
		uint32 State = FSandboxTextPool::None;
		uint32 Holder = FSandboxTextPool::None;
		bool operator==(const FMarkerState& Other) const { return State == Other.State && Holder == Other.Holder; }
	};

	struct FMarker
	{
		std::string Id;
		std::string Label;
		std::string Kind;
		FVector Location = FVector::ZeroVector;
		TSandboxChanges<FMarkerState> States;
	};

	struct FCell
	{
		int32 FrameIndex = 0;
		uint32 Label = FSandboxTextPool::None;
		FVector Center = FVector::ZeroVector;
		float Size = 0.0f;
		float Value = 0.0f;
	};

	struct FNote
	{
		int32 FrameIndex = 0;
		int32 Actor = 0;
		uint32 Text = FSandboxTextPool::None;
	};

	struct FHeatLayer
	{
		FSandboxGrid Grid;
		int32 Block = 1;
		int32 Columns = 0;
		int32 Rows = 0;
		int32 FrameStride = 1;
		std::vector<int32> Frames;
		/** Columns * Rows values per kept frame. */
		std::vector<float> Values;
	};

	/** An actor's ability system over the frames. */
	struct FActorStates
	{
		std::map<std::string, TSandboxChanges<float>> Attributes;
		/** The tags as one text of the pool, one tag a line. */
		TSandboxChanges<uint32> Tags;
		bool bHasTags = false;
		std::map<std::string, TSandboxChanges<uint32>> Abilities;
	};

	/** Before the first frame; Run stays valid while the recording records. */
	FSandboxRecording(const FSandboxRun& InRun, std::string InScenarioName);

	/** After each frame the run plays. */
	void RecordFrame();
	/** What the recording holds now, in bytes: the documented bound counts these. */
	int64 GetRecordedBytes() const;

	const FSandboxRun& GetRun() const { return Run; }
	const std::string& GetScenarioName() const { return ScenarioName; }
	const FSandboxTextPool& GetTexts() const { return Texts; }
	const std::vector<FFrame>& GetFrames() const { return Frames; }
	const std::vector<FBrainShape>& GetBrainShapes() const { return BrainShapes; }
	size_t GetScoresPerFrame() const { return ScoresPerFrame; }
	/** Per frame: per brain its scores, then its considerations' scores, option by option. */
	const std::vector<float>& GetScores() const { return Scores; }
	/** Per frame: per brain the option chosen and the option running after it (INDEX_NONE for none). */
	const std::vector<int16>& GetChoices() const { return Choices; }
	const std::vector<FDeed>& GetDeeds() const { return Deeds; }
	const std::vector<TSandboxChanges<FPlace>>& GetPlaces() const { return Places; }
	const std::vector<FMarker>& GetMarkers() const { return Markers; }
	const std::vector<FSandboxArea>& GetAreas() const { return Areas; }
	const std::vector<FCell>& GetCells() const { return Cells; }
	const std::vector<FNote>& GetNotes() const { return Notes; }
	const std::vector<FHeatLayer>& GetHeatLayers() const { return Layers; }
	const std::vector<FActorStates>& GetActorStates() const { return ActorStates; }

	//~ Begin ISandboxPicture Interface
	void AddHeat(const FSandboxHeat& Heat) override;
	void AddMarker(const FSandboxMarker& Marker) override;
	void AddArea(const FSandboxArea& Area) override;
	void AddFoundCell(const FSandboxFoundCell& Cell) override;
	void AddAttribute(const FSandboxActorAttribute& Attribute) override;
	void AddTags(const FSandboxActorTags& Tags) override;
	void AddAbilityState(const FSandboxAbilityState& State) override;
	void AddNote(const FSandboxNote& Note) override;
	//~ End ISandboxPicture Interface

private:
	void RecordBrains();
	void RecordPlaces();
	FHeatLayer& FindOrAddLayer(const FSandboxHeat& Heat);
	/** The actor's index in the run's actors; INDEX_NONE for a name the run does not have. */
	int32 ActorIndex(const std::string& Name) const;
	int32 CurrentIndex() const { return static_cast<int32>(Frames.size()) - 1; }

	const FSandboxRun& Run;
	std::string ScenarioName;
	FSandboxTextPool Texts;
	std::unordered_map<std::string, int32> ActorsByName;
	std::vector<FFrame> Frames;
	std::vector<FBrainShape> BrainShapes;
	size_t ScoresPerFrame = 0;
	std::vector<float> Scores;
	std::vector<int16> Choices;
	std::vector<FDeed> Deeds;
	std::vector<TSandboxChanges<FPlace>> Places;
	std::vector<FMarker> Markers;
	std::unordered_map<std::string, size_t> MarkerIndex;
	std::vector<FSandboxArea> Areas;
	std::set<std::string> AreaIds;
	std::vector<FCell> Cells;
	std::vector<FNote> Notes;
	std::vector<FHeatLayer> Layers;
	std::vector<FActorStates> ActorStates;
};
