/*
 * Streams a recording to an output as one JSON object. FWriter dumps a head without its closing
 * brace, writes the maps and frames by hand, and ends with a tail whose opening brace is cut, so
 * the long parts never stand in memory as one JSON tree. The recording stores places, states and
 * findings as changes and texts as ids into a pool; WriteFrames turns changes back into full
 * frames with cursors that only move forward, which is why the frames are written in order and in
 * one pass.
 */
#include "SandboxRecordingJson.h"

#include "SandboxBrain.h"
#include "SandboxExpectations.h"
#include "SandboxRecording.h"
#include "SandboxRun.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace
{
	using FJson = nlohmann::ordered_json;

	/** Scores to four decimals and places to a hundredth: what a reader or a chart can tell apart. */
	double Rounded(double Value, double Scale)
	{
		// Non-finite values skip the rounding, and dump later writes them as null.
		return std::isfinite(Value) ? std::round(Value * Scale) / Scale : Value;
	}

	double Score(double Value)
	{
		return Rounded(Value, 1.0e4);
	}

	FJson Place(const FVector& Location)
	{
		return FJson::array({Rounded(Location.X, 100.0), Rounded(Location.Y, 100.0), Rounded(Location.Z, 100.0)});
	}

	FJson OptionOrNull(int32 Option)
	{
		return Option == INDEX_NONE ? FJson() : FJson(Option);
	}

	/** A text of the pool as a list of its lines: tags are kept one a line. */
	FJson Lines(const std::string& Text)
	{
		FJson List = FJson::array();
		std::istringstream Stream(Text);
		// An empty text gives an empty list, and a newline at the end adds no empty entry: "a",
		// newline, "b", newline gives two lines.
		for (std::string Line; std::getline(Stream, Line);)
		{
			List.push_back(Line);
		}
		return List;
	}

	/** Escapes what a script element or an HTML parser would read as markup; JSON reads \uXXXX the same. */
	std::string ForScript(const std::string& Json)
	{
		std::string Escaped;
		Escaped.reserve(Json.size());
		for (size_t Index = 0; Index < Json.size(); ++Index)
		{
			const char C = Json[Index];
			// U+2028 and U+2029 end a line in older scripts: E2 80 A8 and E2 80 A9.
			const bool bLineSeparator = C == '\xE2' && Index + 2 < Json.size() && Json[Index + 1] == '\x80' && (Json[Index + 2] == '\xA8' || Json[Index + 2] == '\xA9');
			if (C == '<' || C == '>' || C == '&')
			{
				Escaped += C == '<' ? "\\u003c" : C == '>' ? "\\u003e"
				                                           : "\\u0026";
			}
			else if (bLineSeparator)
			{
				Escaped += Json[Index + 2] == '\xA8' ? "\\u2028" : "\\u2029";
				// The separator is three bytes long. This skips two of them and the loop's own
				// step skips the third.
				Index += 2;
			}
			else
			{
				Escaped += C;
			}
		}
		return Escaped;
	}

	/** Writes the document piece by piece. */
	class FWriter
	{
	public:
		// Keeps references to the recording, its run, its text pool and the stream, so all of them
		// have to outlive the writer.
		FWriter(const FSandboxRecording& InRecording, ESandboxJsonPlace InPlace, std::ostream& InOut)
		    : Recording(InRecording)
		    , Run(InRecording.GetRun())
		    , Texts(InRecording.GetTexts())
		    , Where(InPlace)
		    , Out(InOut)
		{
		}

		void Write()
		{
			FJson Head;
			Head["format"] = "zr-sandbox-recording";
			Head["version"] = 2;
			Head["scenario"] = Recording.GetScenarioName();
			Head["deltaSeconds"] = Run.GetDeltaSeconds();
			// Filled before the next key goes into Head: an ordered_json object keeps its members
			// in a vector, so a new key can move this array and leave the reference dangling. The
			// same holds for the other references to members in this class.
			FJson& Actors = Head["actors"] = FJson::array();
			for (const FSandboxActor& Actor : Run.GetActors())
			{
				Actors.push_back(Actor.Name);
			}
			Head["brains"] = Brains();
			Head["actorStates"] = ActorStates();
			Head["areas"] = Areas();
			Head["markers"] = Markers();
			std::string Text = Dump(Head);
			// Drops the closing brace, so that the maps and frames can follow as further members
			// of the same object.
			Text.pop_back();
			Out << Text;
			WriteMaps();
			WriteFrames();
			FJson Tail;
			Tail["summary"] = Summary();
			Tail["expectations"] = Run.GetExpectations().GetResultsJson();
			// The tail's opening brace is replaced by a comma, and its closing brace ends the
			// whole document: {"summary":1} would go out as ,"summary":1}.
			Out << "," << Dump(Tail).substr(1);
		}

	private:
		std::string Dump(const FJson& Value) const
		{
			// Compact output with UTF-8 left as it is, which is why ForScript has to look for the
			// raw bytes of the line separators. Bytes that are not valid UTF-8 are replaced; the
			// default handler would throw in the middle of a half-written document.
			const std::string Json = Value.dump(-1, ' ', false, FJson::error_handler_t::replace);
			return Where == ESandboxJsonPlace::Script ? ForScript(Json) : Json;
		}

		int32 FrameNumber(int32 FrameIndex) const
		{
			// Changes, deeds, cells and notes carry a position in the recording's frame list. The
			// JSON shows the frame's own number instead, so positions are translated here.
			return Recording.GetFrames()[static_cast<size_t>(FrameIndex)].Frame;
		}

		/** [[frame, value], ...] from a value's changes, each value made JSON by Convert. */
		template <typename ValueType, typename ConvertType>
		FJson Changes(const TSandboxChanges<ValueType>& Series, ConvertType Convert) const
		{
			// A value holds until the next entry. Changes at frames 0 and 3 from 100 to 80 give
			// [[0,100],[3,80]], and a reader takes 100 for frames 1 and 2.
			FJson List = FJson::array();
			for (const auto& [FrameIndex, Value] : Series.Changes)
			{
				List.push_back(FJson::array({FrameNumber(FrameIndex), Convert(Value)}));
			}
			return List;
		}

		FJson Brains() const
		{
			FJson Brains = FJson::array();
			const std::vector<FSandboxBrain>& RunBrains = Run.GetBrains();
			for (size_t BrainIndex = 0; BrainIndex < RunBrains.size(); ++BrainIndex)
			{
				FJson Options = FJson::array();
				for (const FSandboxBrainOption& Option : RunBrains[BrainIndex].GetOptions())
				{
					FJson Described;
					Described["name"] = Option.Name;
					Described["considerations"] = Option.ConsiderationNames;
					Options.push_back(std::move(Described));
				}
				FJson Described;
				Described["actor"] = RunBrains[BrainIndex].GetActorName();
				Described["options"] = std::move(Options);
				// Shapes and the run's brains share one order, so the same index serves both.
				Described["findings"] = Findings(Recording.GetBrainShapes()[BrainIndex]);
				Brains.push_back(std::move(Described));
			}
			return Brains;
		}

		/** [[frame, option, consideration, text], ...] where a finding changed, in frame order; "" for nothing found. */
		FJson Findings(const FSandboxRecording::FBrainShape& Shape) const
		{
			std::vector<std::pair<int32, FJson>> Found;
			for (size_t Option = 0; Option < Shape.Findings.size(); ++Option)
			{
				for (size_t Index = 0; Index < Shape.Findings[Option].size(); ++Index)
				{
					const auto& Changes = Shape.Findings[Option][Index].Changes;
					for (const auto& [FrameIndex, Text] : Changes)
					{
						// Nothing found is what a consideration starts with.
						if (Text == FSandboxTextPool::None && &Changes.front().second == &Text)
						{
							// Only the first change is dropped, which the address comparison tells
							// apart from a later one with the same value. With nothing at 0, a
							// text at 4 and nothing again at 9, the entries for 4 and 9 are
							// written, so a reader sees the finding go away.
							continue;
						}
						Found.emplace_back(FrameIndex, FJson::array({FrameNumber(FrameIndex), Option, Index, Texts.Get(Text)}));
					}
				}
			}
			// The entries were gathered option by option. A stable sort by frame position keeps
			// that order within a frame: by option, then by consideration.
			std::stable_sort(Found.begin(), Found.end(), [](const auto& A, const auto& B)
			                 { return A.first < B.first; });
			FJson List = FJson::array();
			for (auto& [FrameIndex, Entry] : Found)
			{
				List.push_back(std::move(Entry));
			}
			return List;
		}

		FJson ActorStates() const
		{
			FJson List = FJson::array();
			const std::vector<FSandboxRecording::FActorStates>& States = Recording.GetActorStates();
			for (size_t Index = 0; Index < States.size(); ++Index)
			{
				const FSandboxRecording::FActorStates& Actor = States[Index];
				// Actors with no attributes, tags or abilities are left out, so an entry's
				// position says nothing about the actor; a reader goes by the "actor" name.
				if (Actor.Attributes.empty() && !Actor.bHasTags && Actor.Abilities.empty())
				{
					continue;
				}
				FJson Entry;
				Entry["actor"] = Run.GetActors()[Index].Name;
				FJson& Attributes = Entry["attributes"] = FJson::object();
				for (const auto& [Name, Values] : Actor.Attributes)
				{
					Attributes[Name] = Changes(Values, [](float Value)
					                           { return FJson(Score(Value)); });
				}
				// A whole set of tags is one pooled text, so a change to one tag shows as a new
				// full list, not as a difference.
				Entry["tags"] = Changes(Actor.Tags, [this](uint32 Text)
				                        { return Lines(Texts.Get(Text)); });
				FJson& Abilities = Entry["abilities"] = FJson::object();
				for (const auto& [Name, Values] : Actor.Abilities)
				{
					Abilities[Name] = Changes(Values, [this](uint32 Text)
					                          { return FJson(Texts.Get(Text)); });
				}
				List.push_back(std::move(Entry));
			}
			return List;
		}

		FJson Areas() const
		{
			FJson List = FJson::array();
			for (const FSandboxArea& Area : Recording.GetAreas())
			{
				FJson Described;
				Described["id"] = Area.Id;
				Described["kind"] = Area.Kind;
				Described["min"] = Place(Area.Min);
				Described["max"] = Place(Area.Max);
				List.push_back(std::move(Described));
			}
			return List;
		}

		FJson Markers() const
		{
			FJson List = FJson::array();
			// The order matters: a frame's "marker" number is a position in this list.
			for (const FSandboxRecording::FMarker& Marker : Recording.GetMarkers())
			{
				FJson Described;
				Described["id"] = Marker.Id;
				Described["label"] = Marker.Label;
				Described["kind"] = Marker.Kind;
				Described["location"] = Place(Marker.Location);
				List.push_back(std::move(Described));
			}
			return List;
		}

		void WriteMaps() const
		{
			Out << ",\"maps\":[";
			bool bFirst = true;
			for (const FSandboxRecording::FHeatLayer& Layer : Recording.GetHeatLayers())
			{
				FJson Map;
				Map["name"] = Layer.Grid.Name;
				Map["corner"] = FJson::array({Layer.Grid.CornerX, Layer.Grid.CornerY});
				Map["cellSize"] = Layer.Grid.CellSize;
				Map["cellsX"] = Layer.Grid.CellsX;
				Map["cellsY"] = Layer.Grid.CellsY;
				Map["block"] = Layer.Block;
				Map["columns"] = Layer.Columns;
				Map["rows"] = Layer.Rows;
				Map["frameStride"] = Layer.FrameStride;
				std::string Text = Dump(Map);
				// The same cut as for the head: the map stays open, its frames are streamed one at
				// a time, and "]}" closes both the list and the map.
				Text.pop_back();
				Out << (bFirst ? "" : ",") << Text << ",\"frames\":[";
				bFirst = false;
				// The values of the kept frames lie end to end in one flat list. With 4 columns
				// and 3 rows a frame takes 12 values, so the kept frame at index 2 reads 24 to 35.
				const size_t PerFrame = static_cast<size_t>(Layer.Columns) * static_cast<size_t>(Layer.Rows);
				for (size_t Kept = 0; Kept < Layer.Frames.size(); ++Kept)
				{
					FJson Frame;
					Frame["frame"] = Layer.Frames[Kept];
					FJson& Values = Frame["values"] = FJson::array();
					for (size_t Value = Kept * PerFrame; Value < (Kept + 1) * PerFrame; ++Value)
					{
						Values.push_back(Score(Layer.Values[Value]));
					}
					Out << (Kept == 0 ? "" : ",") << Dump(Frame);
				}
				Out << "]}";
			}
			Out << "]";
		}

		/** Walks the kept changes frame by frame, so that each frame's object shows every place and state. */
		void WriteFrames() const
		{
			const std::vector<FSandboxActor>& Actors = Run.GetActors();
			// Counts the changes already applied to each actor, so it points one past the place in
			// force; Places holds that place between changes.
			std::vector<size_t> PlaceCursor(Actors.size(), 0);
			std::vector<FSandboxRecording::FPlace> Places(Actors.size());
			const std::vector<FSandboxRecording::FMarker>& Markers = Recording.GetMarkers();
			// Unlike PlaceCursor, this points at the state in force itself, so the loop below
			// looks one entry ahead before it moves.
			std::vector<size_t> MarkerCursor(Markers.size(), 0);
			// Deed, Cell and Note are positions in flat lists that run over all frames. Each list
			// has to be in frame order: a walk stops at the first entry that does not match, and
			// would stay stuck on one that belongs to an earlier frame.
			size_t Deed = 0;
			size_t Cell = 0;
			size_t Note = 0;
			Out << ",\"frames\":[";
			const std::vector<FSandboxRecording::FFrame>& Frames = Recording.GetFrames();
			for (size_t FrameIndex = 0; FrameIndex < Frames.size(); ++FrameIndex)
			{
				const int32 Index = static_cast<int32>(FrameIndex);
				FJson Frame;
				Frame["frame"] = Frames[FrameIndex].Frame;
				Frame["time"] = Rounded(Frames[FrameIndex].Time, 1.0e6);
				FJson& Events = Frame["events"] = FJson::array();
				for (const FSandboxScheduledEvent* Event : Frames[FrameIndex].Events)
				{
					// A copy made through text, so that removing "frame" does not touch the event
					// the run holds.
					FJson Shown = FJson::parse(Event->Value->dump());
					Shown.erase("frame");
					Events.push_back(std::move(Shown));
				}
				Frame["brains"] = BrainFrames(FrameIndex, Deed);
				FJson& ActorPlaces = Frame["actors"] = FJson::array();
				for (size_t Actor = 0; Actor < Actors.size(); ++Actor)
				{
					const auto& Changes = Recording.GetPlaces()[Actor].Changes;
					// Applies what changed up to this frame. With changes at 0 and 5, frames 1 to
					// 4 move nothing and repeat the first place; frame 5 takes the second.
					for (; PlaceCursor[Actor] < Changes.size() && Changes[PlaceCursor[Actor]].first <= Index; ++PlaceCursor[Actor])
					{
						Places[Actor] = Changes[PlaceCursor[Actor]].second;
					}
					// Null keeps the slot of an actor that is not there, so positions match the
					// head's "actors".
					ActorPlaces.push_back(Places[Actor].bThere ? Place(Places[Actor].Location) : FJson());
				}
				FJson& States = Frame["markers"] = FJson::array();
				for (size_t Marker = 0; Marker < Markers.size(); ++Marker)
				{
					const auto& Changes = Markers[Marker].States.Changes;
					while (MarkerCursor[Marker] + 1 < Changes.size() && Changes[MarkerCursor[Marker] + 1].first <= Index)
					{
						++MarkerCursor[Marker];
					}
					// A marker stays out of the frames before its first state. The test for an
					// empty list comes first because the second one reads an element.
					if (Changes.empty() || Changes[MarkerCursor[Marker]].first > Index)
					{
						continue;
					}
					const FSandboxRecording::FMarkerState& State = Changes[MarkerCursor[Marker]].second;
					FJson Shown;
					Shown["marker"] = Marker;
					Shown["state"] = Texts.Get(State.State);
					if (State.Holder != FSandboxTextPool::None)
					{
						Shown["holder"] = Texts.Get(State.Holder);
					}
					States.push_back(std::move(Shown));
				}
				FJson& FoundCells = Frame["cells"] = FJson::array();
				for (const std::vector<FSandboxRecording::FCell>& AllCells = Recording.GetCells(); Cell < AllCells.size() && AllCells[Cell].FrameIndex == Index; ++Cell)
				{
					FJson Found;
					Found["label"] = Texts.Get(AllCells[Cell].Label);
					Found["center"] = Place(AllCells[Cell].Center);
					Found["size"] = AllCells[Cell].Size;
					Found["value"] = Score(AllCells[Cell].Value);
					FoundCells.push_back(std::move(Found));
				}
				FJson& Notes = Frame["notes"] = FJson::array();
				for (const std::vector<FSandboxRecording::FNote>& AllNotes = Recording.GetNotes(); Note < AllNotes.size() && AllNotes[Note].FrameIndex == Index; ++Note)
				{
					FJson Said;
					Said["actor"] = Actors[static_cast<size_t>(AllNotes[Note].Actor)].Name;
					Said["text"] = Texts.Get(AllNotes[Note].Text);
					Notes.push_back(std::move(Said));
				}
				// Frame is dumped and then dropped, so memory use does not grow with the number of
				// frames written.
				Out << (FrameIndex == 0 ? "" : ",") << Dump(Frame);
			}
			Out << "]";
		}

		// Deed is the caller's cursor and moves on with each call, so frames have to be asked for
		// once each and in rising order.
		FJson BrainFrames(size_t FrameIndex, size_t& Deed) const
		{
			FJson Brains = FJson::array();
			const std::vector<FSandboxRecording::FBrainShape>& Shapes = Recording.GetBrainShapes();
			const float* FrameScores = Recording.GetScores().data() + FrameIndex * Recording.GetScoresPerFrame();
			// Two entries a brain, chosen and then running. With 3 brains, frame 4 starts at 4 * 3
			// * 2 = 24, and the brain at index 1 has 26 and 27.
			const int16* Choices = Recording.GetChoices().data() + FrameIndex * Shapes.size() * 2;
			const std::vector<FSandboxRecording::FDeed>& Deeds = Recording.GetDeeds();
			for (size_t BrainIndex = 0; BrainIndex < Shapes.size(); ++BrainIndex)
			{
				const FSandboxRecording::FBrainShape& Shape = Shapes[BrainIndex];
				// From here the pointer walks the brain's block: first one score per option, then
				// the consideration scores option by option. Counts of 2 and 3 take 2 + 2 + 3 = 7
				// floats. The two loops below depend on that order.
				const float* Scores = FrameScores + Shape.FirstScore;
				FJson Frame;
				Frame["chosen"] = OptionOrNull(Choices[2 * BrainIndex]);
				Frame["running"] = OptionOrNull(Choices[2 * BrainIndex + 1]);
				FJson& OptionScores = Frame["scores"] = FJson::array();
				for (size_t Option = 0; Option < Shape.ConsiderationCounts.size(); ++Option)
				{
					OptionScores.push_back(Score(*Scores++));
				}
				FJson& Considerations = Frame["considerations"] = FJson::array();
				for (const size_t Count : Shape.ConsiderationCounts)
				{
					// Starts as an explicit array, so an option without considerations shows as an
					// empty list and not as null.
					FJson& Option = Considerations.emplace_back(FJson::array());
					for (size_t Index = 0; Index < Count; ++Index)
					{
						Option.push_back(Score(*Scores++));
					}
				}
				FJson& Did = Frame["did"] = FJson::array();
				// Within a frame the deeds have to be in brain order as well, since the walk ends
				// at the first deed of another brain.
				for (; Deed < Deeds.size() && Deeds[Deed].FrameIndex == static_cast<int32>(FrameIndex) && Deeds[Deed].Brain == static_cast<int32>(BrainIndex); ++Deed)
				{
					FJson Shown;
					Shown["verb"] = Texts.Get(Deeds[Deed].Verb);
					Shown["option"] = OptionOrNull(Deeds[Deed].Option);
					if (Deeds[Deed].Detail != FSandboxTextPool::None)
					{
						Shown["detail"] = Texts.Get(Deeds[Deed].Detail);
					}
					Did.push_back(std::move(Shown));
				}
				Brains.push_back(std::move(Frame));
			}
			return Brains;
		}

		// Reads the counters from the run as they stand when the document is written, not from the
		// recorded frames.
		FJson Summary() const
		{
			FJson Brains = FJson::array();
			for (const FSandboxBrain& Brain : Run.GetBrains())
			{
				FJson Options = FJson::array();
				for (const FSandboxBrainOption& Option : Brain.GetOptions())
				{
					FJson Counted;
					Counted["name"] = Option.Name;
					Counted["framesChosen"] = Option.FramesChosen;
					Counted["framesKeptRunning"] = Option.FramesKeptRunning;
					Counted["activations"] = Option.Activations;
					Options.push_back(std::move(Counted));
				}
				FJson Counted;
				Counted["actor"] = Brain.GetActorName();
				Counted["options"] = std::move(Options);
				Brains.push_back(std::move(Counted));
			}
			FJson Summary;
			Summary["framesPlayed"] = Run.GetFramesPlayed();
			Summary["seconds"] = Rounded(Run.GetTimeSeconds(), 1.0e6);
			Summary["brains"] = std::move(Brains);
			return Summary;
		}

		const FSandboxRecording& Recording;
		const FSandboxRun& Run;
		const FSandboxTextPool& Texts;
		ESandboxJsonPlace Where;
		std::ostream& Out;
	};
}

void WriteRecordingJson(const FSandboxRecording& Recording, ESandboxJsonPlace Place, std::ostream& Out)
{
	FWriter(Recording, Place, Out).Write();
}
