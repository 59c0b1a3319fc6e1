#include "SandboxRecording.h"

#include "GameFramework/Actor.h"
#include "SandboxBrain.h"
#include "SandboxRun.h"
#include "ZRBrainComponent.h"

#include <algorithm>
#include <cmath>

namespace
{
	/** What keeping a text costs beside its characters: its entry in the pool's index and list. */
	constexpr int64 TextOverhead = 64;

	int32 CeilDivide(int64 Numerator, int64 Denominator)
	{
		return static_cast<int32>((Numerator + Denominator - 1) / Denominator);
	}

	template <typename ItemType>
	int64 BytesOf(const std::vector<ItemType>& Items)
	{
		return static_cast<int64>(Items.size() * sizeof(ItemType));
	}

	int16 OptionOrNone(int32 Option, size_t NumOptions)
	{
		return Option >= 0 && static_cast<size_t>(Option) < NumOptions ? static_cast<int16>(Option) : static_cast<int16>(INDEX_NONE);
	}

	std::string JoinedLines(const std::vector<std::string>& Lines)
	{
		std::string Text;
		for (const std::string& Line : Lines)
		{
			Text += (Text.empty() ? "" : "\n") + Line;
		}
		return Text;
	}
}

FSandboxTextPool::FSandboxTextPool()
{
	Intern("");
}

uint32 FSandboxTextPool::Intern(const std::string& Text)
{
	const auto [It, bAdded] = IndexOf.emplace(Text, static_cast<uint32>(Texts.size()));
	if (bAdded)
	{
		Texts.push_back(&It->first);
		Bytes += static_cast<int64>(Text.size()) + TextOverhead;
	}
	return It->second;
}

FSandboxRecording::FSandboxRecording(const FSandboxRun& InRun, std::string InScenarioName)
    : Run(InRun)
    , ScenarioName(std::move(InScenarioName))
{
	const std::vector<FSandboxActor>& Actors = Run.GetActors();
	for (size_t Index = 0; Index < Actors.size(); ++Index)
	{
		ActorsByName.emplace(Actors[Index].Name, static_cast<int32>(Index));
	}
	Places.resize(Actors.size());
	ActorStates.resize(Actors.size());
	for (const FSandboxBrain& Brain : Run.GetBrains())
	{
		FBrainShape& Shape = BrainShapes.emplace_back();
		Shape.FirstScore = ScoresPerFrame;
		ScoresPerFrame += Brain.GetOptions().size();
		for (const FSandboxBrainOption& Option : Brain.GetOptions())
		{
			Shape.ConsiderationCounts.push_back(Option.ConsiderationNames.size());
			Shape.Findings.emplace_back(Option.ConsiderationNames.size());
			ScoresPerFrame += Option.ConsiderationNames.size();
		}
	}
}

void FSandboxRecording::RecordFrame()
{
	FFrame& Frame = Frames.emplace_back();
	Frame.Frame = Run.GetFrame();
	Frame.Time = Run.GetTimeSeconds();
	Frame.Events = Run.GetFrameEvents();
	RecordBrains();
	RecordPlaces();
	Run.RecordFeatures(*this);
}

void FSandboxRecording::RecordBrains()
{
	const std::vector<FSandboxBrain>& Brains = Run.GetBrains();
	Scores.resize(Scores.size() + ScoresPerFrame, 0.0f);
	float* FrameScores = Scores.data() + Scores.size() - ScoresPerFrame;
	for (size_t BrainIndex = 0; BrainIndex < Brains.size(); ++BrainIndex)
	{
		const FSandboxBrain& Brain = Brains[BrainIndex];
		FBrainShape& Shape = BrainShapes[BrainIndex];
		const FZRBrainFrameRecord& Record = Brain.GetFrame();
		const size_t NumOptions = Brain.GetOptions().size();
		Choices.push_back(OptionOrNone(Record.ChosenOption, NumOptions));
		Choices.push_back(OptionOrNone(Brain.GetRunningOption(), NumOptions));
		float* Out = FrameScores + Shape.FirstScore;
		for (size_t Option = 0; Option < NumOptions; ++Option)
		{
			const int32 OptionIndex = static_cast<int32>(Option);
			*Out++ = Record.OptionScores.IsValidIndex(OptionIndex) ? Record.OptionScores[OptionIndex] : 0.0f;
		}
		for (size_t Option = 0; Option < NumOptions; ++Option)
		{
			const int32 OptionIndex = static_cast<int32>(Option);
			for (size_t Index = 0; Index < Shape.ConsiderationCounts[Option]; ++Index)
			{
				const int32 ConsiderationIndex = static_cast<int32>(Index);
				const bool bScored = Record.ConsiderationScores.IsValidIndex(OptionIndex) && Record.ConsiderationScores[OptionIndex].IsValidIndex(ConsiderationIndex);
				*Out++ = bScored ? Record.ConsiderationScores[OptionIndex][ConsiderationIndex] : 0.0f;
				const UZRConsideration* Consideration = Brain.GetConsideration(OptionIndex, ConsiderationIndex);
				Shape.Findings[Option][Index].Add(CurrentIndex(), Consideration ? Texts.Intern(Run.DescribeFinding(*Consideration)) : FSandboxTextPool::None);
			}
		}
		for (const FSandboxBrainEvent& Event : Brain.GetFrameEvents())
		{
			Deeds.push_back(FDeed{CurrentIndex(), static_cast<int32>(BrainIndex), Event.Option, Texts.Intern(Event.Verb), Texts.Intern(Event.Detail)});
		}
	}
}

void FSandboxRecording::RecordPlaces()
{
	const std::vector<FSandboxActor>& Actors = Run.GetActors();
	for (size_t Index = 0; Index < Actors.size(); ++Index)
	{
		const AActor* Actor = Actors[Index].Actor;
		Places[Index].Add(CurrentIndex(), IsValid(Actor) ? FPlace{true, Actor->GetActorLocation()} : FPlace{});
	}
}

int64 FSandboxRecording::GetRecordedBytes() const
{
	int64 Bytes = Texts.GetBytes() + BytesOf(Frames) + BytesOf(Scores) + BytesOf(Choices) + BytesOf(Deeds) + BytesOf(Cells) + BytesOf(Notes);
	for (const FFrame& Frame : Frames)
	{
		// A pointer to each event the run keeps.
		Bytes += static_cast<int64>(Frame.Events.size() * sizeof(void*));
	}
	for (const FBrainShape& Shape : BrainShapes)
	{
		for (const std::vector<TSandboxChanges<uint32>>& Option : Shape.Findings)
		{
			for (const TSandboxChanges<uint32>& Finding : Option)
			{
				Bytes += Finding.GetBytes();
			}
		}
	}
	for (const TSandboxChanges<FPlace>& Place : Places)
	{
		Bytes += Place.GetBytes();
	}
	for (const FMarker& Marker : Markers)
	{
		Bytes += Marker.States.GetBytes();
	}
	for (const FHeatLayer& Layer : Layers)
	{
		Bytes += BytesOf(Layer.Frames) + BytesOf(Layer.Values);
	}
	for (const FActorStates& States : ActorStates)
	{
		Bytes += States.Tags.GetBytes();
		for (const auto& [Name, Values] : States.Attributes)
		{
			Bytes += Values.GetBytes();
		}
		for (const auto& [Name, Values] : States.Abilities)
		{
			Bytes += Values.GetBytes();
		}
	}
	return Bytes;
}

void FSandboxRecording::AddHeat(const FSandboxHeat& Heat)
{
	FHeatLayer& Layer = FindOrAddLayer(Heat);
	const int32 FrameNumber = Run.GetFrame();
	if (FrameNumber % Layer.FrameStride != 0 && FrameNumber != Run.GetFramesToPlay() - 1)
	{
		return;
	}
	Layer.Frames.push_back(FrameNumber);
	for (int32 Row = 0; Row < Layer.Rows; ++Row)
	{
		for (int32 Column = 0; Column < Layer.Columns; ++Column)
		{
			// The block's value of the largest magnitude, so that a peak survives the shrinking.
			float Strongest = 0.0f;
			const int32 EndY = std::min(Heat.Grid.CellsY, (Row + 1) * Layer.Block);
			const int32 EndX = std::min(Heat.Grid.CellsX, (Column + 1) * Layer.Block);
			for (int32 Y = Row * Layer.Block; Y < EndY; ++Y)
			{
				for (int32 X = Column * Layer.Block; X < EndX; ++X)
				{
					const float Value = Heat.Values[static_cast<size_t>(Y) * static_cast<size_t>(Heat.Grid.CellsX) + static_cast<size_t>(X)];
					Strongest = std::abs(Value) > std::abs(Strongest) ? Value : Strongest;
				}
			}
			Layer.Values.push_back(Strongest);
		}
	}
}

FSandboxRecording::FHeatLayer& FSandboxRecording::FindOrAddLayer(const FSandboxHeat& Heat)
{
	for (FHeatLayer& Layer : Layers)
	{
		if (Layer.Grid.Name == Heat.Grid.Name)
		{
			return Layer;
		}
	}
	FHeatLayer& Layer = Layers.emplace_back();
	Layer.Grid = Heat.Grid;
	Layer.Block = std::max(1, CeilDivide(std::max(Heat.Grid.CellsX, Heat.Grid.CellsY), MaxHeatSide));
	Layer.Columns = CeilDivide(Heat.Grid.CellsX, Layer.Block);
	Layer.Rows = CeilDivide(Heat.Grid.CellsY, Layer.Block);
	const int64 ValuesPerFrame = std::max<int64>(1, static_cast<int64>(Layer.Columns) * Layer.Rows);
	Layer.FrameStride = std::max(1, CeilDivide(ValuesPerFrame * Run.GetFramesToPlay(), MaxHeatValues));
	return Layer;
}

void FSandboxRecording::AddMarker(const FSandboxMarker& Marker)
{
	const auto [It, bAdded] = MarkerIndex.emplace(Marker.Id, Markers.size());
	if (bAdded)
	{
		Markers.push_back(FMarker{Marker.Id, Marker.Label, Marker.Kind, Marker.Location, {}});
	}
	Markers[It->second].States.Add(CurrentIndex(), FMarkerState{Texts.Intern(Marker.State), Texts.Intern(Marker.Holder)});
}

void FSandboxRecording::AddArea(const FSandboxArea& Area)
{
	if (AreaIds.insert(Area.Id).second)
	{
		Areas.push_back(Area);
	}
}

void FSandboxRecording::AddFoundCell(const FSandboxFoundCell& Cell)
{
	Cells.push_back(FCell{CurrentIndex(), Texts.Intern(Cell.Label), Cell.Center, static_cast<float>(Cell.Size), Cell.Value});
}

void FSandboxRecording::AddAttribute(const FSandboxActorAttribute& Attribute)
{
	if (const int32 Actor = ActorIndex(Attribute.Actor); Actor != INDEX_NONE)
	{
		ActorStates[static_cast<size_t>(Actor)].Attributes[Attribute.Name].Add(CurrentIndex(), Attribute.Value);
	}
}

void FSandboxRecording::AddTags(const FSandboxActorTags& Tags)
{
	if (const int32 Actor = ActorIndex(Tags.Actor); Actor != INDEX_NONE)
	{
		FActorStates& States = ActorStates[static_cast<size_t>(Actor)];
		States.bHasTags = true;
		States.Tags.Add(CurrentIndex(), Texts.Intern(JoinedLines(Tags.Tags)));
	}
}

void FSandboxRecording::AddAbilityState(const FSandboxAbilityState& State)
{
	if (const int32 Actor = ActorIndex(State.Actor); Actor != INDEX_NONE)
	{
		ActorStates[static_cast<size_t>(Actor)].Abilities[State.Ability].Add(CurrentIndex(), Texts.Intern(State.State));
	}
}

void FSandboxRecording::AddNote(const FSandboxNote& Note)
{
	if (const int32 Actor = ActorIndex(Note.Actor); Actor != INDEX_NONE)
	{
		Notes.push_back(FNote{CurrentIndex(), Actor, Texts.Intern(Note.Text)});
	}
}

int32 FSandboxRecording::ActorIndex(const std::string& Name) const
{
	const auto It = ActorsByName.find(Name);
	return It == ActorsByName.end() ? INDEX_NONE : It->second;
}
