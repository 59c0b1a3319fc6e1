// Influence maps stamped by moving actors, and what the influence-map considerations find in them:
//   world:  "influenceMaps": [{"name": "Threat", "area": {"min": [-1000, -1000], "max": [1000, 1000]},
//                              "cellSize": 100, "seed": 0}]
//   actor:  "influence": {"map": "Threat", "radius": 4, "magnitude": 1.0, "velocity": [1500, 0, 0]}
// An actor stamps a linear falloff of the given radius (in cells) and magnitude where it stands.
// After each frame the stamping actors move by their velocity and every map is stamped anew, so the
// brains of a frame search what the actors stamped at the end of the frame before. The trace prints
// where each actor stamped and the cell each consideration found; the picture (--svg) shades the
// values the last frame searched and outlines the cells found.

#include "BehaviorTree/BlackboardComponent.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "SandboxFeature.h"
#include "SandboxJson.h"
#include "SandboxScenario.h"
#include "SandboxSvg.h"
#include "SandboxTrace.h"
#include "Templates/Casts.h"
#include "ZRBrainComponent.h"
#include "ZRInfluenceMap.h"
#include "ZRInfluenceMapConsideration.h"
#include "ZRInfluenceMapTemplate.h"
#include "ZRInfluenceMapsSubsystem.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

using SandboxJson::Child;

namespace
{
	// Caps both grid sides and the stamp radius. At the cap a map holds 1000 x 1000 = 1,000,000
	// cells, all of which PrintStamps copies each frame.
	constexpr int64 MaxCellsPerSide = 1000;

	// One actor's part in a map. LoadActor fills it once; afterwards Restamp reads it to stamp and
	// Advance reads it to move the actor. Code that uses Actor tests it with IsValid first,
	// because an actor may be gone by a later frame.
	struct FStamper
	{
		AActor* Actor = nullptr;
		std::string ActorName;
		// Built once from the radius, with the map as its outer object, and used again for every
		// restamp.
		UZRInfluenceMapTemplate* Template = nullptr;
		// The default stands when the scenario gives no "magnitude".
		float Magnitude = 1.0f;
		// In world units per second. The zero default keeps the actor where it is, though its map
		// is still stamped anew each frame.
		FVector Velocity = FVector::ZeroVector;
	};

	// A declared map with the actors that stamp it. Map is the spawned grid, which is overwritten
	// after each printed frame, while Searched is a copy of its values that outlives the
	// overwriting.
	struct FMap
	{
		std::string Name;
		AZRInfluenceMap* Map = nullptr;
		// In the order the actors were loaded, which is also the order in which they are stamped
		// and printed.
		std::vector<FStamper> Stampers;
		/** The values the brains searched in the last frame printed. */
		std::vector<float> Searched;
	};

	/** One influence-map consideration of a brain, and the cells it found frame by frame. */
	struct FSearch
	{
		// The actor's name and the blackboard key, as in "Guard TargetLocation", or "(no key)" in
		// the key's place.
		std::string Label;
		UZRBrainComponent* Brain = nullptr;
		// Option and Index are the consideration's position among the brain's options. The same
		// pair addresses its score in the brain's last frame, so the two must not be reordered
		// apart.
		int32 Option = 0;
		int32 Index = 0;
		UZRInfluenceMapConsideration* Consideration = nullptr;
		// Holds only the frames in which a cell was found and could be read, so its size may be
		// less than the number of frames and its index is no frame number.
		std::vector<FVector> Found;
	};

	// Everything the hooks share between calls. LoadWorld fills Maps, LoadActor the stampers in
	// them, and PrintFrame the searches, the snapshots and the time.
	struct FState
	{
		std::vector<FMap> Maps;
		std::vector<FSearch> Searches;
		// Tells "not gathered yet" from "gathered, and there were none", which an empty Searches
		// could not.
		bool bSearchesCollected = false;
		// Starts at 0, so the first Advance covers the whole time from 0 to the first printed
		// frame.
		double LastTimeSeconds = 0.0;
	};

	/** Each run of a scenario keeps its own maps; a new run under the same address starts afresh in LoadWorld. */
	FState& StateOf(const FSandboxScenario& Scenario)
	{
		// A std::map leaves its elements in place when others are added, so a reference returned
		// for one scenario stays good while another scenario gets its state. The first access
		// creates an empty state.
		static std::map<const FSandboxScenario*, FState> States;
		return States[&Scenario];
	}

	// Compares names exactly, case included. The pointer leads into State.Maps and is good only
	// until a map is added, since growth of the vector moves its elements.
	FMap* FindMap(FState& State, const std::string& Name)
	{
		for (FMap& Map : State.Maps)
		{
			if (Map.Name == Name)
			{
				return &Map;
			}
		}
		return nullptr;
	}

	// Reads exactly Count numbers, where Count is 2 or 3. With 2, as for an area's corners, Z
	// stays 0.
	FVector ReadNumbers(const nlohmann::json& Value, const std::string& Path, size_t Count)
	{
		const nlohmann::json& Array = SandboxJson::RequireArray(Value, Path);
		if (Array.size() != Count)
		{
			throw FSandboxError(Path, std::string("expected ") + (Count == 2 ? "[x, y]" : "[x, y, z]") + ", found " + std::to_string(Array.size()) + " numbers");
		}
		FVector Result = FVector::ZeroVector;
		// Three slots, so a Count above 3 would run past the end.
		double* Coordinates[] = {&Result.X, &Result.Y, &Result.Z};
		for (size_t Index = 0; Index < Count; ++Index)
		{
			*Coordinates[Index] = SandboxJson::RequireNumber(Array[Index], Child(Path, Index));
		}
		return Result;
	}

	// The cell in the form the trace uses, such as "cell (3, 2)". A location outside the grid is
	// an ordinary result here and no error.
	std::string CellText(const AZRInfluenceMap& Map, const FVector& Location)
	{
		int32 X = 0;
		int32 Y = 0;
		if (!Map.GetCellAtWorldPosition(Location, X, Y))
		{
			return "off the map";
		}
		return "cell (" + std::to_string(X) + ", " + std::to_string(Y) + ")";
	}

	// Rebuilds the map's values from nothing. Without the clearing, what an actor stamped at its
	// former place would stay behind as a trail.
	void Restamp(FMap& Map)
	{
		Map.Map->ClearValues();
		for (const FStamper& Stamper : Map.Stampers)
		{
			// An actor that is gone drops out of the map at the next restamp, while the others are
			// stamped as before.
			if (IsValid(Stamper.Actor))
			{
				Map.Map->Stamp(Stamper.Actor->GetActorLocation(), Stamper.Template, Stamper.Magnitude);
			}
		}
	}

	// Reads one entry of "influenceMaps". The name, area and cell size are checked before anything
	// is spawned, so a mistake in them leaves no map behind.
	void LoadMap(const nlohmann::json& MapJson, const std::string& Path, FSandboxScenario& Scenario, FState& State)
	{
		SandboxJson::RequireObject(MapJson, Path);
		SandboxJson::RefuseUnknownKeys(MapJson, Path, {"name", "area", "cellSize", "seed"});
		const std::string NamePath = Child(Path, "name");
		const std::string Name = SandboxJson::RequireString(SandboxJson::Require(MapJson, Path, "name"), NamePath);
		// "None" is refused because an FName made from it is the empty name, which cannot stand
		// for a map.
		if (Name.empty() || Name == "None" || FindMap(State, Name))
		{
			throw FSandboxError(NamePath, Name.empty() || Name == "None" ? std::string("a map needs a name other than None") : "two influence maps are named '" + Name + "'");
		}

		const std::string AreaPath = Child(Path, "area");
		const nlohmann::json& Area = SandboxJson::RequireObject(SandboxJson::Require(MapJson, Path, "area"), AreaPath);
		SandboxJson::RefuseUnknownKeys(Area, AreaPath, {"min", "max"});
		const FVector Min = ReadNumbers(SandboxJson::Require(Area, AreaPath, "min"), Child(AreaPath, "min"), 2);
		const FVector Max = ReadNumbers(SandboxJson::Require(Area, AreaPath, "max"), Child(AreaPath, "max"), 2);
		// Equal corners are refused too, since they would give a side of no cells.
		if (Max.X <= Min.X || Max.Y <= Min.Y)
		{
			throw FSandboxError(Child(AreaPath, "max"), "the area's max must lie beyond its min in x and in y");
		}

		const std::string CellSizePath = Child(Path, "cellSize");
		const double CellSize = SandboxJson::RequireNumber(SandboxJson::Require(MapJson, Path, "cellSize"), CellSizePath);
		// Rounding up lets the grid cover the whole area, if need be beyond max: 2000 units at
		// cell size 100 give 20 cells, at 300 they give 7, which reach 2100. A cell size of 0
		// gives infinity in floating point, which the test below refuses before the counts are
		// cast to int32.
		const double CellsX = std::ceil((Max.X - Min.X) / CellSize);
		const double CellsY = std::ceil((Max.Y - Min.Y) / CellSize);
		// The test of CellSize itself is needed for negative sizes: their counts are negative and
		// would pass both upper limits.
		if (CellSize <= 0.0 || CellsX > MaxCellsPerSide || CellsY > MaxCellsPerSide)
		{
			throw FSandboxError(CellSizePath, "expected a cell size above 0 that gives at most " + std::to_string(MaxCellsPerSide) + " cells along each side of the area");
		}

		FMap& Map = State.Maps.emplace_back();
		Map.Name = Name;
		// The actor stands at the area's min corner, which is where DrawMap takes the grid to
		// begin.
		Map.Map = Scenario.GetWorld()->SpawnActor<AZRInfluenceMap>(AZRInfluenceMap::StaticClass(), FVector(Min.X, Min.Y, 0.0), FRotator::ZeroRotator);
		Map.Map->MapName = FName(Name.c_str());
		Map.Map->InitializeGrid(static_cast<int32>(CellsX), static_cast<int32>(CellsY), static_cast<float>(CellSize));
		if (const nlohmann::json* Seed = SandboxJson::Find(MapJson, "seed"))
		{
			// A seed too large for int32 becomes the largest one before the cast, so 3000000000 is
			// used as 2147483647 and does not wrap to a negative number.
			Map.Map->SetRandomSeed(static_cast<int32>(std::min<int64>(SandboxJson::RequireInteger(*Seed, Child(Path, "seed"), 0), INT32_MAX)));
		}
	}

	// Must run before LoadActor, which looks its map up by name. The state is cleared ahead of the
	// early return, so a scenario that declares no maps starts empty as well.
	void LoadWorld(const nlohmann::json& Root, FSandboxScenario& Scenario)
	{
		FState& State = StateOf(Scenario);
		State = FState();
		const nlohmann::json* Maps = SandboxJson::Find(Root, "influenceMaps");
		if (!Maps)
		{
			return;
		}
		SandboxJson::RequireArray(*Maps, "/influenceMaps");
		for (size_t Index = 0; Index < Maps->size(); ++Index)
		{
			LoadMap((*Maps)[Index], Child("/influenceMaps", Index), Scenario, State);
		}
	}

	// Makes the actor a stamper of the one map its "influence" names. Actors without that entry
	// are left alone.
	void LoadActor(const nlohmann::json& ActorJson, const std::string& JsonPath, AActor* Actor, FSandboxScenario& Scenario)
	{
		const nlohmann::json* Influence = SandboxJson::Find(ActorJson, "influence");
		if (!Influence)
		{
			return;
		}
		const std::string Path = Child(JsonPath, "influence");
		SandboxJson::RequireObject(*Influence, Path);
		SandboxJson::RefuseUnknownKeys(*Influence, Path, {"map", "radius", "magnitude", "velocity"});

		FState& State = StateOf(Scenario);
		const std::string MapPath = Child(Path, "map");
		const std::string MapName = SandboxJson::RequireString(SandboxJson::Require(*Influence, Path, "map"), MapPath);
		FMap* Map = FindMap(State, MapName);
		if (!Map)
		{
			throw FSandboxError(MapPath, "no influence map is named '" + MapName + "'; declare it under \"influenceMaps\"");
		}
		const int64 Radius = SandboxJson::RequireInteger(SandboxJson::Require(*Influence, Path, "radius"), Child(Path, "radius"), 0);
		// Checked while the radius is still 64 bits wide, so that the cast to int32 below cannot
		// cut it short.
		if (Radius > MaxCellsPerSide)
		{
			throw FSandboxError(Child(Path, "radius"), "expected a radius of at most " + std::to_string(MaxCellsPerSide) + " cells");
		}

		FStamper& Stamper = Map->Stampers.emplace_back();
		Stamper.Actor = Actor;
		// Taken from the scenario's JSON, so the trace names the actor as the scenario does.
		Stamper.ActorName = SandboxJson::RequireString(SandboxJson::Require(ActorJson, JsonPath, "name"), Child(JsonPath, "name"));
		Stamper.Template = NewObject<UZRInfluenceMapTemplate>(Map->Map);
		Stamper.Template->SetLinearFalloff(static_cast<int32>(Radius));
		if (const nlohmann::json* Magnitude = SandboxJson::Find(*Influence, "magnitude"))
		{
			Stamper.Magnitude = static_cast<float>(SandboxJson::RequireNumber(*Magnitude, Child(Path, "magnitude")));
		}
		if (const nlohmann::json* Velocity = SandboxJson::Find(*Influence, "velocity"))
		{
			Stamper.Velocity = ReadNumbers(*Velocity, Child(Path, "velocity"), 3);
		}
		// Stamps at once, so the brains of the first frame already have values to search; Advance
		// comes only after that frame. Stampers loaded earlier are stamped again too, because
		// Restamp clears the map.
		Restamp(*Map);
	}

	/** The brains exist only after the actors are loaded, so their considerations are gathered at the first frame. */
	void CollectSearches(const FSandboxScenario& Scenario, FState& State)
	{
		if (State.bSearchesCollected)
		{
			return;
		}
		State.bSearchesCollected = true;
		for (const auto& [ActorName, Actor] : Scenario.GetActors())
		{
			UZRBrainComponent* Brain = IsValid(Actor) ? Actor->FindComponentByClass<UZRBrainComponent>() : nullptr;
			if (!Brain)
			{
				continue;
			}
			const TArray<FZRBrainOption>& Options = Brain->GetOptions();
			for (int32 Option = 0; Option < Options.Num(); ++Option)
			{
				for (int32 Index = 0; Index < Options[Option].Considerations.Num(); ++Index)
				{
					// The cast gives null for considerations of other kinds, which are passed over
					// while Index still counts them. That keeps Index in step with the brain's
					// scores.
					if (UZRInfluenceMapConsideration* Consideration = Cast<UZRInfluenceMapConsideration>(Options[Option].Considerations[Index].Get()))
					{
						std::string Label = ActorName + " ";
						Label += Consideration->KeyNameForResult.IsNone() ? std::string("(no key)") : Consideration->KeyNameForResult.ToString().ToStdString();
						State.Searches.push_back(FSearch{Label, Brain, Option, Index, Consideration, {}});
					}
				}
			}
		}
	}

	// Takes a score above 0 as the sign that a cell was found. An option or consideration with no
	// score in the last frame counts as not found; the index tests come first so that a missing
	// entry is never read.
	bool FoundThisFrame(const FSearch& Search)
	{
		const TArray<TArray<float>>& Scores = Search.Brain->GetLastFrame().ConsiderationScores;
		return Scores.IsValidIndex(Search.Option) && Scores[Search.Option].IsValidIndex(Search.Index) && Scores[Search.Option][Search.Index] > 0.0f;
	}

	// The cell is read back from the blackboard key the result goes to, and its value from the
	// map. The map must therefore still hold what the brains searched, so this runs before
	// Advance.
	void PrintSearch(const FSandboxScenario& Scenario, FSearch& Search, std::ostream& Out)
	{
		Out << "  " << Search.Label << ": ";
		if (!FoundThisFrame(Search))
		{
			Out << "nothing found\n";
			return;
		}
		const AActor* Controlled = Search.Brain->GetControlledActor();
		const UBlackboardComponent* Blackboard = IsValid(Controlled) ? Controlled->FindComponentByClass<UBlackboardComponent>() : nullptr;
		const UZRInfluenceMapsSubsystem* Subsystem = UZRInfluenceMapsSubsystem::Get(Scenario.GetWorld());
		const AZRInfluenceMap* Map = Subsystem ? Subsystem->GetMap(Search.Consideration->MapName) : nullptr;
		if (!Blackboard || !Map || Search.Consideration->KeyNameForResult.IsNone())
		{
			Out << "found a cell, with no blackboard key to read it from\n";
			return;
		}
		const FVector Location = Blackboard->GetValueAsVector(Search.Consideration->KeyNameForResult);
		// DrawFoundCells draws from this list, so the picture shows only cells from frames that
		// were printed.
		Search.Found.push_back(Location);
		int32 X = 0;
		int32 Y = 0;
		// A location off the map prints value 0; CellText makes the same lookup and says that it
		// is off the map.
		const float Value = Map->GetCellAtWorldPosition(Location, X, Y) ? Map->GetValue(X, Y) : 0.0f;
		Out << CellText(*Map, Location) << " at (" << SandboxTrace::FormatNumber(Location.X) << ", " << SandboxTrace::FormatNumber(Location.Y) << "), value " << SandboxTrace::FormatNumber(Value) << "\n";
	}

	// Prints the stampers' places, then copies the grid. Both must happen before Advance moves the
	// actors and overwrites the values.
	void PrintStamps(FMap& Map, std::ostream& Out)
	{
		for (const FStamper& Stamper : Map.Stampers)
		{
			Out << "  map " << Map.Name << ": " << Stamper.ActorName << " stamped at " << (IsValid(Stamper.Actor) ? CellText(*Map.Map, Stamper.Actor->GetActorLocation()) : std::string("nowhere (gone)")) << "\n";
		}
		// The copy holds one frame only and goes row by row: on a map 20 cells wide, cell (3, 2)
		// lands at index 2 * 20 + 3 = 43. DrawMap undoes this order, so the two must change
		// together.
		Map.Searched.clear();
		for (int32 Y = 0; Y < Map.Map->GetNumCellsY(); ++Y)
		{
			for (int32 X = 0; X < Map.Map->GetNumCellsX(); ++X)
			{
				Map.Searched.push_back(Map.Map->GetValue(X, Y));
			}
		}
	}

	/** Moves the stamping actors over the time since the last frame and stamps every map anew for the next one. */
	void Advance(FState& State, double TimeSeconds)
	{
		// From 0.5 s to 0.6 s the step is 0.1 s, and a velocity of 1500 along x moves the actor
		// 150 units, one and a half cells of size 100.
		const double DeltaSeconds = TimeSeconds - State.LastTimeSeconds;
		State.LastTimeSeconds = TimeSeconds;
		for (FMap& Map : State.Maps)
		{
			// Moves all of a map's stampers before the map is stamped, so the new values belong to
			// one moment. As "influence" names a single map, an actor is not moved a second time
			// for another one.
			for (const FStamper& Stamper : Map.Stampers)
			{
				if (IsValid(Stamper.Actor))
				{
					Stamper.Actor->SetActorLocation(Stamper.Actor->GetActorLocation() + Stamper.Velocity * DeltaSeconds);
				}
			}
			Restamp(Map);
		}
	}

	// The order matters: the searches are gathered first, then stamps and finds are printed from
	// the values the brains saw, and only then does the world move on.
	void PrintFrame(FSandboxScenario& Scenario, std::ostream& Out)
	{
		FState& State = StateOf(Scenario);
		CollectSearches(Scenario, State);
		for (FMap& Map : State.Maps)
		{
			PrintStamps(Map, Out);
		}
		for (FSearch& Search : State.Searches)
		{
			PrintSearch(Scenario, Search, Out);
		}
		Advance(State, Scenario.GetTimeSeconds());
	}

	// Draws the snapshot, not the live grid, which by now holds the stamps for a frame that was
	// not printed. Position and size still come from the grid.
	void DrawMap(const FMap& Map, FSandboxSvg& Svg)
	{
		const AZRInfluenceMap& Grid = *Map.Map;
		const double CellSize = Grid.GetCellSize();
		const FVector Corner = Grid.GetActorLocation();
		std::ostream& Out = Svg.Body();
		// The two opposite corners widen the picture to hold the whole map, even where no cell is
		// shaded.
		Svg.Include(Corner.X, Corner.Y);
		Svg.Include(Corner.X + Grid.GetNumCellsX() * CellSize, Corner.Y + Grid.GetNumCellsY() * CellSize);
		float Largest = 0.0f;
		for (const float Value : Map.Searched)
		{
			// With Largest as the first argument, std::max keeps it when the value is NaN, because
			// a comparison with NaN is false. Swapped, one NaN could replace the maximum.
			Largest = std::max(Largest, std::abs(Value));
		}
		// Positive values shade red, negative ones blue, each by its share of the largest.
		for (size_t Cell = 0; Cell < Map.Searched.size() && Largest > 0.0f; ++Cell)
		{
			const float Value = Map.Searched[Cell];
			if (Value == 0.0f || std::isnan(Value))
			{
				continue;
			}
			// Index 43 on a map 20 wide gives row 2 and column 3. With the corner at (-1000,
			// -1000) and cells of 100, its square starts at (-700, -800).
			const size_t Row = Cell / Grid.GetNumCellsX();
			const size_t Column = Cell % Grid.GetNumCellsX();
			const double X = Corner.X + static_cast<double>(Column) * CellSize;
			const double Y = Corner.Y + static_cast<double>(Row) * CellSize;
			// The strongest cell gets opacity 0.6, so what lies beneath stays visible. With a
			// largest value of 1, a value of -0.5 is blue at 0.3.
			Out << "<rect x=\"" << X << "\" y=\"" << Y << "\" width=\"" << CellSize << "\" height=\"" << CellSize << "\" fill=\"" << (Value > 0.0f ? "#d62728" : "#1f77b4") << "\" fill-opacity=\"" << 0.6 * std::abs(Value) / Largest << "\"/>\n";
		}
		Out << "<rect x=\"" << Corner.X << "\" y=\"" << Corner.Y << "\" width=\"" << Grid.GetNumCellsX() * CellSize << "\" height=\"" << Grid.GetNumCellsY() * CellSize << "\" fill=\"none\" stroke=\"#888888\" vector-effect=\"non-scaling-stroke\"/>\n";
		Out << "<text x=\"" << Corner.X << "\" y=\"" << Corner.Y - CellSize * 0.2 << "\" font-size=\"" << CellSize * 0.4 << "\" font-family=\"sans-serif\" fill=\"#888888\">map " << FSandboxSvg::Escape(Map.Name) << "</text>\n";
	}

	// Draws a search's cells over all printed frames: earlier ones as thin outlines, the last one
	// filled, with a thick edge and the label.
	void DrawFoundCells(const FSearch& Search, const FSandboxScenario& Scenario, FSandboxSvg& Svg)
	{
		const UZRInfluenceMapsSubsystem* Subsystem = UZRInfluenceMapsSubsystem::Get(Scenario.GetWorld());
		const AZRInfluenceMap* Map = Subsystem ? Subsystem->GetMap(Search.Consideration->MapName) : nullptr;
		// The test for an empty list also guards the call of back() further down.
		if (!Map || Search.Found.empty())
		{
			return;
		}
		// The found location is taken as the cell's centre, so the square reaches half a cell to
		// each side.
		const double Half = Map->GetCellSize() * 0.5;
		std::ostream& Out = Svg.Body();
		for (size_t Index = 0; Index < Search.Found.size(); ++Index)
		{
			const FVector& Found = Search.Found[Index];
			const bool bLast = Index + 1 == Search.Found.size();
			Out << "<rect x=\"" << Found.X - Half << "\" y=\"" << Found.Y - Half << "\" width=\"" << 2.0 * Half << "\" height=\"" << 2.0 * Half << "\" fill=\"" << (bLast ? "#2ca02c" : "none") << "\" fill-opacity=\"0.5\" stroke=\"#2ca02c\" stroke-width=\"" << (bLast ? 3 : 1) << "\" vector-effect=\"non-scaling-stroke\"/>\n";
		}
		const FVector& Last = Search.Found.back();
		// Above the cell, clear of the actor's own label beside its marker.
		Out << "<text x=\"" << Last.X - Half << "\" y=\"" << Last.Y - Half * 1.3 << "\" font-size=\"" << Half * 0.8 << "\" font-family=\"sans-serif\" fill=\"#2ca02c\">" << FSandboxSvg::Escape(Search.Label) << "</text>\n";
	}

	// Maps come first because SVG paints in document order; the found cells would otherwise vanish
	// under the shading.
	void DrawSvg(FSandboxScenario& Scenario, FSandboxSvg& Svg)
	{
		const FState& State = StateOf(Scenario);
		for (const FMap& Map : State.Maps)
		{
			DrawMap(Map, Svg);
		}
		for (const FSearch& Search : State.Searches)
		{
			DrawFoundCells(Search, Scenario, Svg);
		}
	}

	// The hooks are plain functions with no object behind them, which is why they fetch their
	// shared state through StateOf.
	FSandboxFeature InfluenceMapsFeature()
	{
		FSandboxFeature Feature;
		Feature.Name = "influence maps";
		Feature.LoadWorld = &LoadWorld;
		Feature.LoadActor = &LoadActor;
		Feature.PrintFrame = &PrintFrame;
		Feature.DrawSvg = &DrawSvg;
		return Feature;
	}
}

ZR_REGISTER_SANDBOX_FEATURE(InfluenceMapsFeature);
