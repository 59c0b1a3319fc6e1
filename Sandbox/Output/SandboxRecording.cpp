/*
 * Builds a JSON picture of a run in memory. RecordFrame appends one object to Timeline from the
 * run's events, brains and actors, then points Current at it while the run's features call back
 * through the Add methods. Heat layers, marker descriptions and areas are kept beside the
 * timeline, and a frame refers to a marker by its position in Markers. ToJson joins these stores
 * with names, counters and expectation results that it reads from the run at that moment, so the
 * summary covers the frames played so far.
 */
#include "SandboxRecording.h"

#include "GameFramework/Actor.h"
#include "SandboxBrain.h"
#include "SandboxRun.h"
#include "ZRBrainComponent.h"

#include <algorithm>
#include <cmath>

namespace
{
	/** Scores to four decimals and places to a hundredth: what a reader or a chart can tell apart. */
	double Rounded(double Value, double Scale)
	{
		// NaN and infinity pass through as they are. With scale 10000, 0.123456 becomes 1234.56,
		// then 1235, then 0.1235.
		return std::isfinite(Value) ? std::round(Value * Scale) / Scale : Value;
	}

	double Score(double Value)
	{
		return Rounded(Value, 1.0e4);
	}

	nlohmann::ordered_json Place(const FVector& Location)
	{
		return nlohmann::ordered_json::array({Rounded(Location.X, 100.0), Rounded(Location.Y, 100.0), Rounded(Location.Z, 100.0)});
	}

	nlohmann::ordered_json Scores(const TArray<float>& Values)
	{
		nlohmann::ordered_json Array = nlohmann::ordered_json::array();
		for (const float Value : Values)
		{
			Array.push_back(Score(Value));
		}
		return Array;
	}

	// Rounds up in whole numbers: 300 over 128 gives 427 / 128 = 3. This holds for a numerator of
	// zero or more and a denominator above zero, and the result has to fit an int32.
	int32 CeilDivide(int64 Numerator, int64 Denominator)
	{
		return static_cast<int32>((Numerator + Denominator - 1) / Denominator);
	}
}

FSandboxRecording::FSandboxRecording(const FSandboxRun& InRun, std::string InScenarioName)
    : Run(InRun)
    , ScenarioName(std::move(InScenarioName))
{
}

void FSandboxRecording::RecordFrame()
{
	nlohmann::ordered_json& Frame = Timeline.emplace_back();
	Frame["frame"] = Run.GetFrame();
	Frame["time"] = Rounded(Run.GetTimeSeconds(), 1.0e6);
	// ordered_json keeps an object's members in a vector, so adding a key can move the earlier
	// ones. Events is therefore filled before "brains" is added, and Brains before "actors"; keep
	// that order when adding a key.
	nlohmann::ordered_json& Events = Frame["events"] = nlohmann::ordered_json::array();
	for (const FSandboxScheduledEvent* Event : Run.GetFrameEvents())
	{
		// Goes through text to get a separate copy, so that erasing "frame" leaves the run's own
		// event whole. The frame object already carries the number.
		nlohmann::ordered_json Shown = nlohmann::ordered_json::parse(Event->Value->dump());
		Shown.erase("frame");
		Events.push_back(std::move(Shown));
	}
	nlohmann::ordered_json& Brains = Frame["brains"] = nlohmann::ordered_json::array();
	for (size_t Index = 0; Index < Run.GetBrains().size(); ++Index)
	{
		Brains.push_back(BrainFrame(Index));
	}
	nlohmann::ordered_json& Actors = Frame["actors"] = nlohmann::ordered_json::array();
	for (const FSandboxActor& Actor : Run.GetActors())
	{
		// A null holds the place of an actor that is gone, so that positions still line up with
		// the names ToJson writes under "actors".
		Actors.push_back(IsValid(Actor.Actor) ? Place(Actor.Actor->GetActorLocation()) : nlohmann::ordered_json());
	}
	Frame["markers"] = nlohmann::ordered_json::array();
	Frame["cells"] = nlohmann::ordered_json::array();
	// AddMarker and AddFoundCell write through Current, so they may be called only while
	// RecordFeatures runs. It points at the frame object itself, not at one of its arrays, and
	// stays good because Timeline does not grow meanwhile.
	Current = &Frame;
	Run.RecordFeatures(*this);
	Current = nullptr;
}

nlohmann::ordered_json FSandboxRecording::BrainFrame(size_t BrainIndex) const
{
	const FSandboxBrain& Brain = Run.GetBrains()[BrainIndex];
	const FZRBrainFrameRecord& Record = Brain.GetFrame();
	nlohmann::ordered_json Frame;
	// An index below zero or past the brain's options is written as null, so a reader can use a
	// number here to look up an option without checking it.
	const bool bChose = Record.ChosenOption >= 0 && static_cast<size_t>(Record.ChosenOption) < Brain.GetOptions().size();
	Frame["chosen"] = bChose ? nlohmann::ordered_json(Record.ChosenOption) : nlohmann::ordered_json();
	// The action the brain runs after the frame, also when it keeps it though nothing scored above 0.
	Frame["running"] = Brain.GetRunningOption() == INDEX_NONE ? nlohmann::ordered_json() : nlohmann::ordered_json(Brain.GetRunningOption());
	Frame["scores"] = Scores(Record.OptionScores);
	nlohmann::ordered_json& Considerations = Frame["considerations"] = nlohmann::ordered_json::array();
	for (const TArray<float>& OptionScores : Record.ConsiderationScores)
	{
		Considerations.push_back(Scores(OptionScores));
	}
	nlohmann::ordered_json& Deeds = Frame["did"] = nlohmann::ordered_json::array();
	for (const FSandboxBrainEvent& Event : Brain.GetFrameEvents())
	{
		nlohmann::ordered_json Deed;
		Deed["verb"] = Event.Verb;
		Deed["option"] = Event.Option == INDEX_NONE ? nlohmann::ordered_json() : nlohmann::ordered_json(Event.Option);
		// The key is left out when there is no detail, so a reader has to test for it.
		if (!Event.Detail.empty())
		{
			Deed["detail"] = Event.Detail;
		}
		Deeds.push_back(std::move(Deed));
	}
	return Frame;
}

void FSandboxRecording::AddHeat(const FSandboxHeat& Heat)
{
	FHeatLayer& Layer = FindOrAddLayer(Heat);
	const int32 FrameIndex = Run.GetFrame();
	// Keeps the frames that the stride hits, and the run's last one. With a stride of 5 and 12
	// frames to play, 0, 5 and 10 pass the first test and 11 passes the second.
	if (FrameIndex % Layer.FrameStride != 0 && FrameIndex != Run.GetFramesToPlay() - 1)
	{
		return;
	}
	nlohmann::ordered_json Values = nlohmann::ordered_json::array();
	for (int32 Row = 0; Row < Layer.Rows; ++Row)
	{
		for (int32 Column = 0; Column < Layer.Columns; ++Column)
		{
			// The block's value of the largest magnitude, so that a peak survives the shrinking.
			float Strongest = 0.0f;
			// Clips the blocks at the far edges. A side of 257 cells has blocks of 3 and so 86
			// columns; the last starts at 255 and ends at 257 instead of 258.
			const int32 EndY = std::min(Heat.CellsY, (Row + 1) * Layer.Block);
			const int32 EndX = std::min(Heat.CellsX, (Column + 1) * Layer.Block);
			for (int32 Y = Row * Layer.Block; Y < EndY; ++Y)
			{
				for (int32 X = Column * Layer.Block; X < EndX; ++X)
				{
					const float Value = Heat.Values[static_cast<size_t>(Y) * static_cast<size_t>(Heat.CellsX) + static_cast<size_t>(X)];
					// Magnitudes are compared but the sign is kept, so -0.8 wins over 0.5. On a
					// tie the cell met first stays, and a NaN never replaces a number because the
					// comparison is false.
					Strongest = std::abs(Value) > std::abs(Strongest) ? Value : Strongest;
				}
			}
			Values.push_back(Score(Strongest));
		}
	}
	nlohmann::ordered_json Frame;
	Frame["frame"] = FrameIndex;
	Frame["values"] = std::move(Values);
	Layer.Frames.push_back(std::move(Frame));
}

FSandboxRecording::FHeatLayer& FSandboxRecording::FindOrAddLayer(const FSandboxHeat& Heat)
{
	for (FHeatLayer& Layer : Layers)
	{
		// The name alone identifies a layer. Block, columns, rows and stride come from the first
		// heat with that name and are not worked out again.
		if (Layer.Description["name"] == Heat.Name)
		{
			return Layer;
		}
	}
	// The reference holds only until another layer is added, since the vector may then move its
	// elements.
	FHeatLayer& Layer = Layers.emplace_back();
	// The longer side sets one block size for both directions, so blocks are square. The floor of
	// 1 keeps the divisions below from dividing by zero on an empty grid.
	Layer.Block = std::max(1, CeilDivide(std::max(Heat.CellsX, Heat.CellsY), MaxHeatSide));
	Layer.Columns = CeilDivide(Heat.CellsX, Layer.Block);
	Layer.Rows = CeilDivide(Heat.CellsY, Layer.Block);
	const int64 ValuesPerFrame = std::max<int64>(1, static_cast<int64>(Layer.Columns) * Layer.Rows);
	// A layer of 128 x 128 over 1000 frames would hold 16,384,000 values; divided by 2,000,000 and
	// rounded up, that is a stride of 9. The floor of 1 keeps AddHeat's modulo valid when there
	// are no frames to play.
	Layer.FrameStride = std::max(1, CeilDivide(ValuesPerFrame * Run.GetFramesToPlay(), MaxHeatValues));
	Layer.Description["name"] = Heat.Name;
	Layer.Description["corner"] = nlohmann::ordered_json::array({Heat.CornerX, Heat.CornerY});
	Layer.Description["cellSize"] = Heat.CellSize;
	Layer.Description["cellsX"] = Heat.CellsX;
	Layer.Description["cellsY"] = Heat.CellsY;
	Layer.Description["block"] = Layer.Block;
	Layer.Description["columns"] = Layer.Columns;
	Layer.Description["rows"] = Layer.Rows;
	Layer.Description["frameStride"] = Layer.FrameStride;
	return Layer;
}

void FSandboxRecording::AddMarker(const FSandboxMarker& Marker)
{
	// The size is the position a new marker is about to take. For a known id, emplace changes
	// nothing and returns the old entry, so the label, kind and location of the first call stay.
	auto [It, bAdded] = MarkerIndex.emplace(Marker.Id, Markers.size());
	if (bAdded)
	{
		nlohmann::ordered_json Description;
		Description["id"] = Marker.Id;
		Description["label"] = Marker.Label;
		Description["kind"] = Marker.Kind;
		Description["location"] = Place(Marker.Location);
		Markers.push_back(std::move(Description));
	}
	nlohmann::ordered_json State;
	State["marker"] = It->second;
	State["state"] = Marker.State;
	(*Current)["markers"].push_back(std::move(State));
}

void FSandboxRecording::AddArea(const FSandboxArea& Area)
{
	// The first area with an id wins; a later one with other bounds is ignored.
	if (!AreaIds.insert(Area.Id).second)
	{
		return;
	}
	nlohmann::ordered_json Description;
	Description["id"] = Area.Id;
	Description["kind"] = Area.Kind;
	Description["min"] = Place(Area.Min);
	Description["max"] = Place(Area.Max);
	Areas.push_back(std::move(Description));
}

void FSandboxRecording::AddFoundCell(const FSandboxFoundCell& Cell)
{
	nlohmann::ordered_json Found;
	Found["label"] = Cell.Label;
	Found["center"] = Place(Cell.Center);
	Found["size"] = Cell.Size;
	Found["value"] = Score(Cell.Value);
	(*Current)["cells"].push_back(std::move(Found));
}

nlohmann::ordered_json FSandboxRecording::DescribeBrains() const
{
	nlohmann::ordered_json Brains = nlohmann::ordered_json::array();
	for (const FSandboxBrain& Brain : Run.GetBrains())
	{
		nlohmann::ordered_json Options = nlohmann::ordered_json::array();
		for (const FSandboxBrainOption& Option : Brain.GetOptions())
		{
			nlohmann::ordered_json Described;
			Described["name"] = Option.Name;
			Described["considerations"] = Option.ConsiderationNames;
			Options.push_back(std::move(Described));
		}
		nlohmann::ordered_json Described;
		Described["actor"] = Brain.GetActorName();
		Described["options"] = std::move(Options);
		Brains.push_back(std::move(Described));
	}
	return Brains;
}

nlohmann::ordered_json FSandboxRecording::SummaryJson() const
{
	nlohmann::ordered_json Brains = nlohmann::ordered_json::array();
	for (const FSandboxBrain& Brain : Run.GetBrains())
	{
		nlohmann::ordered_json Options = nlohmann::ordered_json::array();
		for (const FSandboxBrainOption& Option : Brain.GetOptions())
		{
			nlohmann::ordered_json Counted;
			Counted["name"] = Option.Name;
			Counted["framesChosen"] = Option.FramesChosen;
			Counted["activations"] = Option.Activations;
			Options.push_back(std::move(Counted));
		}
		nlohmann::ordered_json Counted;
		Counted["actor"] = Brain.GetActorName();
		Counted["options"] = std::move(Options);
		Brains.push_back(std::move(Counted));
	}
	nlohmann::ordered_json Summary;
	Summary["framesPlayed"] = Run.GetFramesPlayed();
	Summary["seconds"] = Rounded(Run.GetTimeSeconds(), 1.0e6);
	Summary["brains"] = std::move(Brains);
	return Summary;
}

nlohmann::ordered_json FSandboxRecording::ExpectationsJson() const
{
	nlohmann::ordered_json Expectations = nlohmann::ordered_json::array();
	for (const FSandboxExpectationResult& Result : Run.GetExpectations().GetResults())
	{
		Expectations.push_back(ExpectationJson(Result));
	}
	return Expectations;
}

nlohmann::ordered_json FSandboxRecording::ToJson() const
{
	nlohmann::ordered_json Document;
	Document["format"] = "zr-sandbox-recording";
	Document["version"] = 1;
	Document["scenario"] = ScenarioName;
	Document["deltaSeconds"] = Run.GetDeltaSeconds();
	nlohmann::ordered_json& Actors = Document["actors"] = nlohmann::ordered_json::array();
	for (const FSandboxActor& Actor : Run.GetActors())
	{
		Actors.push_back(Actor.Name);
	}
	Document["brains"] = DescribeBrains();
	nlohmann::ordered_json& Maps = Document["maps"] = nlohmann::ordered_json::array();
	for (const FHeatLayer& Layer : Layers)
	{
		// Works on a copy, so the layer's description stays without frames and ToJson can be
		// called again.
		nlohmann::ordered_json Map = Layer.Description;
		Map["frames"] = Layer.Frames;
		Maps.push_back(std::move(Map));
	}
	Document["areas"] = Areas;
	Document["markers"] = Markers;
	Document["frames"] = Timeline;
	Document["summary"] = SummaryJson();
	Document["expectations"] = ExpectationsJson();
	return Document;
}
