// Influence maps stamped by moving actors, and what the influence-map considerations find in them.
// An actor stamps a linear falloff of the given radius (in cells) and magnitude where it stands.
// Before each frame's tick the stamping actors move by their velocity and every map is stamped
// anew, so the brains of a frame search what the actors stamped where they stood at its start. The
// trace prints where each actor stamped and the cell each consideration found; the picture (--svg)
// shades the values the last frame searched and outlines the cells found.

#include "BehaviorTree/BlackboardComponent.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "SandboxBrain.h"
#include "SandboxFeatureList.h"
#include "SandboxJson.h"
#include "SandboxPicture.h"
#include "SandboxScenario.h"
#include "SandboxSvg.h"
#include "SandboxText.h"
#include "SandboxTrace.h"
#include "Templates/Casts.h"
#include "ZRBrainComponent.h"
#include "ZRInfluenceMap.h"
#include "ZRInfluenceMapConsideration.h"
#include "ZRInfluenceMapTemplate.h"
#include "ZRInfluenceMapsSubsystem.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace
{
	constexpr FSandboxKey Keys[] = {
	    {ESandboxKeyLevel::Root, "influenceMaps", R"([{"name": "Threat", "area": {"min": [-1000, -1000], "max": [1000, 1000]}, "cellSize": 100, "seed": 0}])", "Influence maps over an area, at most 1000 cells a side and 512 MiB for all maps (8 bytes a cell); seed picks where first-match searches start."},
	    {ESandboxKeyLevel::Actor, "influence", R"({"map": "Threat", "radius": 4, "magnitude": 1.0, "velocity": [1500, 0, 0]})", "The actor stamps a linear falloff of radius cells on the map each frame, moving by velocity (units per second)."},
	};

	// Limits a map's side and a stamp's radius alike. Both are compared with it in a wider type
	// before they are narrowed to int32.
	constexpr int64 MaxCellsPerSide = 1000;
	/** What a scenario's influence maps may take together: a few dozen of the largest maps. */
	constexpr int64 MapMemoryBudget = int64{512} << 20;
	/** A cell's value in the map, and its copy kept for the trace and the picture. */
	constexpr int64 BytesPerCell = 2 * sizeof(float);

	/** "2,048 MiB", rounded up. */
	std::string Mebibytes(int64 Bytes)
	{
		// Adding one byte less than a MiB before the shift rounds up, so a need just over the
		// budget never prints as the budget itself: 512 MiB and 8 bytes gives "513 MiB".
		return SandboxText::WithThousands((Bytes + (int64{1} << 20) - 1) >> 20) + " MiB";
	}

	// One actor's stamp on one map. The actor can be destroyed during the run, so each use checks
	// it with IsValid; the name is a copy, which lets the trace still name an actor that is gone.
	struct FStamper
	{
		AActor* Actor = nullptr;
		std::string ActorName;
		UZRInfluenceMapTemplate* Template = nullptr;
		float Magnitude = 1.0f;
		FVector Velocity = FVector::ZeroVector;
	};

	struct FMap
	{
		std::string Name;
		AZRInfluenceMap* Map = nullptr;
		std::vector<FStamper> Stampers;
		/** The values the brains searched in the last frame. */
		std::vector<float> Searched;
	};

	/** What a search found in one frame. */
	struct FFinding
	{
		// Nothing means no score above zero in the last frame. WithoutKey means there was such a
		// score, but the key, the blackboard or the map needed to read the cell back is missing.
		// Location and Value mean something only for Cell.
		enum class EKind : uint8
		{
			Nothing,
			WithoutKey,
			Cell,
		};
		EKind Kind = EKind::Nothing;
		FVector Location = FVector::ZeroVector;
		float Value = 0.0f;
	};

	/** One influence-map consideration of a brain, and the cells it found frame by frame. */
	struct FSearch
	{
		std::string Label;
		UZRBrainComponent* Brain = nullptr;
		// Option and Index address this consideration's score in the brain's last frame, so they
		// hold only while the brain keeps its options and considerations in the order
		// OnBrainsBuilt saw.
		int32 Option = 0;
		int32 Index = 0;
		UZRInfluenceMapConsideration* Consideration = nullptr;
		FFinding LastFinding;
		// Grows only in frames that read a cell, so it can be shorter than the run, and its last
		// entry can be older than LastFinding.
		std::vector<FVector> Found;
	};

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

	// Clearing first makes this repeatable: the values depend only on where the stampers stand
	// now, however often it is called. A destroyed actor simply stops contributing.
	void Restamp(FMap& Map)
	{
		Map.Map->ClearValues();
		for (const FStamper& Stamper : Map.Stampers)
		{
			if (IsValid(Stamper.Actor))
			{
				Map.Map->Stamp(Stamper.Actor->GetActorLocation(), Stamper.Template, Stamper.Magnitude);
			}
		}
	}

	std::string CellTextOnMap(const AZRInfluenceMap* Map, const FVector& Location)
	{
		return Map ? CellText(*Map, Location) : std::string("off the map");
	}

	// Stores the cells row by row with X running fastest, so cell (X, Y) is at Y * width + X.
	// DrawMap reverses this order and RecordFrame passes it on, so all three must agree.
	void RecordValues(FMap& Map)
	{
		Map.Searched.clear();
		for (int32 Y = 0; Y < Map.Map->GetNumCellsY(); ++Y)
		{
			for (int32 X = 0; X < Map.Map->GetNumCellsX(); ++X)
			{
				Map.Searched.push_back(Map.Map->GetValue(X, Y));
			}
		}
	}

	// A score above zero counts as a find. The index checks turn an option or consideration
	// without a score in the last frame into nothing found, instead of reading past the arrays.
	bool FoundThisFrame(const FSearch& Search)
	{
		const TArray<TArray<float>>& Scores = Search.Brain->GetLastFrame().ConsiderationScores;
		return Scores.IsValidIndex(Search.Option) && Scores[Search.Option].IsValidIndex(Search.Index) && Scores[Search.Option][Search.Index] > 0.0f;
	}

	// Looks the map up by name on each call rather than keeping a pointer. The result can be null,
	// and the callers check for that.
	const AZRInfluenceMap* SearchedMap(const FSearch& Search, const FSandboxScenario& Scenario)
	{
		const UZRInfluenceMapsSubsystem* Subsystem = UZRInfluenceMapsSubsystem::Get(Scenario.GetWorld());
		return Subsystem ? Subsystem->GetMap(Search.Consideration->MapName) : nullptr;
	}

	/** Reads the cell the consideration wrote to its blackboard key, when it found one. */
	FFinding ReadFinding(const FSearch& Search, const FSandboxScenario& Scenario)
	{
		FFinding Finding;
		// Must come before the key is read: a blackboard keeps its values between frames, so
		// without this test a location from an earlier frame could pass for a find of this one.
		if (!FoundThisFrame(Search))
		{
			return Finding;
		}
		const AActor* Controlled = Search.Brain->GetControlledActor();
		const UBlackboardComponent* Blackboard = IsValid(Controlled) ? Controlled->FindComponentByClass<UBlackboardComponent>() : nullptr;
		const AZRInfluenceMap* Map = SearchedMap(Search, Scenario);
		if (!Blackboard || !Map || Search.Consideration->KeyNameForResult.IsNone())
		{
			Finding.Kind = FFinding::EKind::WithoutKey;
			return Finding;
		}
		Finding.Kind = FFinding::EKind::Cell;
		Finding.Location = Blackboard->GetValueAsVector(Search.Consideration->KeyNameForResult);
		int32 X = 0;
		int32 Y = 0;
		// This is the map's value at the cell, not the consideration's score. A location outside
		// the grid reads as 0.
		Finding.Value = Map->GetCellAtWorldPosition(Finding.Location, X, Y) ? Map->GetValue(X, Y) : 0.0f;
		return Finding;
	}

	/** Formats only here, so that a run without a trace formats nothing. */
	void PrintFinding(const FSearch& Search, const FSandboxScenario& Scenario, std::ostream& Out)
	{
		const FFinding& Finding = Search.LastFinding;
		Out << "  " << Search.Label << ": ";
		switch (Finding.Kind)
		{
			case FFinding::EKind::Nothing:
				Out << "nothing found\n";
				break;
			case FFinding::EKind::WithoutKey:
				Out << "found a cell, with no blackboard key to read it from\n";
				break;
			case FFinding::EKind::Cell:
				Out << CellTextOnMap(SearchedMap(Search, Scenario), Finding.Location) << " at (" << SandboxTrace::FormatNumber(Finding.Location.X) << ", " << SandboxTrace::FormatNumber(Finding.Location.Y) << "), value " << SandboxTrace::FormatNumber(Finding.Value) << "\n";
				break;
		}
	}

	void PrintStamps(const FMap& Map, std::ostream& Out)
	{
		for (const FStamper& Stamper : Map.Stampers)
		{
			Out << "  map " << Map.Name << ": " << Stamper.ActorName << " stamped at " << (IsValid(Stamper.Actor) ? CellText(*Map.Map, Stamper.Actor->GetActorLocation()) : std::string("nowhere (gone)")) << "\n";
		}
	}

	void DrawMap(const FMap& Map, FSandboxSvg& Svg)
	{
		const AZRInfluenceMap& Grid = *Map.Map;
		const double CellSize = Grid.GetCellSize();
		// CreateMap spawns the map actor at the area's min corner, so the grid extends from here
		// towards larger X and Y.
		const FVector Corner = Grid.GetActorLocation();
		std::ostream& Out = Svg.Body();
		Svg.Include(Corner.X, Corner.Y);
		Svg.Include(Corner.X + Grid.GetNumCellsX() * CellSize, Corner.Y + Grid.GetNumCellsY() * CellSize);
		// Takes magnitudes, so a map with only negative values is scaled too. A NaN cell leaves
		// the maximum alone, because std::max keeps its first argument when the comparison fails.
		float Largest = 0.0f;
		for (const float Value : Map.Searched)
		{
			Largest = std::max(Largest, std::abs(Value));
		}
		// Positive values shade red, negative ones blue, each by its share of the largest.
		for (size_t Cell = 0; Cell < Map.Searched.size() && Largest > 0.0f; ++Cell)
		{
			const float Value = Map.Searched[Cell];
			// Untouched cells add no element, which matters on a map of up to a million cells, and
			// a NaN has no opacity to draw.
			if (Value == 0.0f || std::isnan(Value))
			{
				continue;
			}
			// Reverses the order of RecordValues: on a map 20 cells wide, index 45 is row 2,
			// column 5. The width cannot be 0 here, since then there would be no recorded cells to
			// loop over.
			const size_t Row = Cell / Grid.GetNumCellsX();
			const size_t Column = Cell % Grid.GetNumCellsX();
			const double X = Corner.X + static_cast<double>(Column) * CellSize;
			const double Y = Corner.Y + static_cast<double>(Row) * CellSize;
			// The strongest cell gets an opacity of 0.6 and the others their share of it: with a
			// largest magnitude of 2, a value of -0.5 is drawn blue at 0.15. The loop's test on
			// Largest keeps this from dividing by zero.
			Out << "<rect x=\"" << X << "\" y=\"" << Y << "\" width=\"" << CellSize << "\" height=\"" << CellSize << "\" fill=\"" << (Value > 0.0f ? "#d62728" : "#1f77b4") << "\" fill-opacity=\"" << 0.6 * std::abs(Value) / Largest << "\"/>\n";
		}
		Out << "<rect x=\"" << Corner.X << "\" y=\"" << Corner.Y << "\" width=\"" << Grid.GetNumCellsX() * CellSize << "\" height=\"" << Grid.GetNumCellsY() * CellSize << "\" fill=\"none\" stroke=\"#888888\" vector-effect=\"non-scaling-stroke\"/>\n";
		Out << "<text x=\"" << Corner.X << "\" y=\"" << Corner.Y - CellSize * 0.2 << "\" font-size=\"" << CellSize * 0.4 << "\" font-family=\"sans-serif\" fill=\"#888888\">map " << FSandboxSvg::Escape(Map.Name) << "</text>\n";
	}

	void DrawFoundCells(const FSearch& Search, const FSandboxScenario& Scenario, FSandboxSvg& Svg)
	{
		const AZRInfluenceMap* Map = SearchedMap(Search, Scenario);
		if (!Map || Search.Found.empty())
		{
			return;
		}
		// Found locations are drawn as cell centres: with cells of 100, one at (50, 50) covers 0
		// to 100 on both axes.
		const double Half = Map->GetCellSize() * 0.5;
		std::ostream& Out = Svg.Body();
		for (size_t Index = 0; Index < Search.Found.size(); ++Index)
		{
			const FVector& Found = Search.Found[Index];
			// Only the latest find is filled and has the thick outline. It is also written last,
			// so it stays on top when earlier finds lie in the same cell.
			const bool bLast = Index + 1 == Search.Found.size();
			Out << "<rect x=\"" << Found.X - Half << "\" y=\"" << Found.Y - Half << "\" width=\"" << 2.0 * Half << "\" height=\"" << 2.0 * Half << "\" fill=\"" << (bLast ? "#2ca02c" : "none") << "\" fill-opacity=\"0.5\" stroke=\"#2ca02c\" stroke-width=\"" << (bLast ? 3 : 1) << "\" vector-effect=\"non-scaling-stroke\"/>\n";
		}
		const FVector& Last = Search.Found.back();
		// Above the cell, clear of the actor's own label beside its marker.
		Out << "<text x=\"" << Last.X - Half << "\" y=\"" << Last.Y - Half * 1.3 << "\" font-size=\"" << Half * 0.8 << "\" font-family=\"sans-serif\" fill=\"#2ca02c\">" << FSandboxSvg::Escape(Search.Label) << "</text>\n";
	}

	// LoadWorld has to run before LoadActor, which looks its map up by name, and OnBrainsBuilt
	// before the first frame. In each frame StepBeforeTick prepares the values the brains search,
	// and StepAfterTick keeps those values and the finds. The printing and drawing methods are
	// const and work from what was kept, so they belong after StepAfterTick.
	class FInfluenceMapsFeature final : public ISandboxFeature
	{
	public:
		const char* GetName() const override { return "influence maps"; }
		std::span<const FSandboxKey> GetKeys() const override { return Keys; }

		void LoadWorld(const FSandboxJson& Root, FSandboxScenario& Scenario) override
		{
			const std::optional<FSandboxJson> MapList = Root.Find("influenceMaps");
			if (!MapList)
			{
				return;
			}
			// All maps are read and their total checked before the first one is spawned, so a
			// mistake late in the list leaves no half-made set of maps in the world.
			std::vector<FMapSpec> Specs;
			for (const FSandboxJson& MapJson : MapList->Items())
			{
				// ReadMap sees only the specs before this one, which is enough to detect a
				// repeated name. It has returned by the time push_back changes the vector.
				Specs.push_back(ReadMap(MapJson, Specs));
			}
			CheckMemoryBudget(Specs, *MapList);
			for (const FMapSpec& Spec : Specs)
			{
				CreateMap(Spec, Scenario);
			}
		}

		void LoadActor(const FSandboxJson& ActorJson, const FSandboxActor& Actor, FSandboxScenario& /*Scenario*/) override
		{
			const std::optional<FSandboxJson> Influence = ActorJson.Find("influence");
			if (!Influence)
			{
				return;
			}
			Influence->RequireObject().AllowOnly({"map", "radius", "magnitude", "velocity"});
			const FSandboxJson MapName = Influence->Require("map");
			FMap* Map = FindMap(MapName.RequireString());
			if (!Map)
			{
				MapName.Fail("no influence map is named '" + MapName.RequireString() + "'; declare it under \"influenceMaps\"");
			}
			const FSandboxJson Radius = Influence->Require("radius");
			const int64 Cells = Radius.RequireInteger(0);
			// A radius of 0 is allowed. The upper limit of 1000 cells already reaches across the
			// largest map from any cell in it.
			if (Cells > MaxCellsPerSide)
			{
				Radius.Fail("expected a radius of at most " + std::to_string(MaxCellsPerSide) + " cells");
			}

			// Added only once the map and the radius have passed their checks. The reference is
			// good for this call alone, since the next stamper added to the map may move the
			// vector's elements.
			FStamper& Stamper = Map->Stampers.emplace_back();
			Stamper.Actor = Actor.Actor;
			Stamper.ActorName = Actor.Name;
			Stamper.Template = NewObject<UZRInfluenceMapTemplate>(Map->Map);
			Stamper.Template->SetLinearFalloff(static_cast<int32>(Cells));
			if (const std::optional<FSandboxJson> Magnitude = Influence->Find("magnitude"))
			{
				Stamper.Magnitude = Magnitude->RequireFloat();
			}
			if (const std::optional<FSandboxJson> Velocity = Influence->Find("velocity"))
			{
				Stamper.Velocity = Velocity->RequireVector(3);
			}
			// Gives the map values before the first frame. The whole map is stamped again, which
			// also covers the actors loaded earlier without counting them twice.
			Restamp(*Map);
		}

		void OnBrainsBuilt(const std::vector<FSandboxBrain>& Brains, FSandboxScenario& /*Scenario*/) override
		{
			for (const FSandboxBrain& Brain : Brains)
			{
				const TArray<FZRBrainOption>& Options = Brain.GetComponent()->GetOptions();
				for (int32 Option = 0; Option < Options.Num(); ++Option)
				{
					for (int32 Index = 0; Index < Options[Option].Considerations.Num(); ++Index)
					{
						// The cast gives null for other kinds of consideration, which are skipped.
						// Several influence-map considerations in one option each get a search of
						// their own.
						if (UZRInfluenceMapConsideration* Consideration = Cast<UZRInfluenceMapConsideration>(Options[Option].Considerations[Index].Get()))
						{
							const FName Key = Consideration->KeyNameForResult;
							const std::string Label = Brain.GetActorName() + " " + (Key.IsNone() ? std::string("(no key)") : Key.ToString().ToStdString());
							// The values follow the declaration order of FSearch, so a new field
							// there must be matched here. The two empty braces start it with
							// nothing found and no cells.
							Searches.push_back(FSearch{Label, Brain.GetComponent(), Option, Index, Consideration, {}, {}});
						}
					}
				}
			}
		}

		/** Moves the stamping actors over the time since the last step and stamps every map anew. */
		void StepBeforeTick(FSandboxScenario& Scenario) override
		{
			const double TimeSeconds = Scenario.GetTimeSeconds();
			const double DeltaSeconds = TimeSeconds - LastStepSeconds;
			// Updated once per step, before the loops, so all actors move by the same time span.
			// With a velocity of 1500 and 0.1 seconds between steps an actor moves 150 units, one
			// and a half cells of 100.
			LastStepSeconds = TimeSeconds;
			for (FMap& Map : Maps)
			{
				for (const FStamper& Stamper : Map.Stampers)
				{
					if (IsValid(Stamper.Actor))
					{
						Stamper.Actor->SetActorLocation(Stamper.Actor->GetActorLocation() + Stamper.Velocity * DeltaSeconds);
					}
				}
				// Waits until all stampers of this map have moved, so that no stamp is left at an
				// old position.
				Restamp(Map);
			}
		}

		// Runs once the brains have scored, so the scores and keys read here belong to this frame.
		// The values must be copied now, because the next StepBeforeTick clears the maps.
		void StepAfterTick(FSandboxScenario& Scenario) override
		{
			for (FMap& Map : Maps)
			{
				RecordValues(Map);
			}
			for (FSearch& Search : Searches)
			{
				Search.LastFinding = ReadFinding(Search, Scenario);
				if (Search.LastFinding.Kind == FFinding::EKind::Cell)
				{
					Search.Found.push_back(Search.LastFinding.Location);
				}
			}
		}

		void PrintFrame(const FSandboxScenario& Scenario, std::ostream& Out) const override
		{
			for (const FMap& Map : Maps)
			{
				PrintStamps(Map, Out);
			}
			for (const FSearch& Search : Searches)
			{
				PrintFinding(Search, Scenario, Out);
			}
		}

		void RecordFrame(const FSandboxScenario& Scenario, ISandboxPicture& Picture) const override
		{
			for (const FMap& Map : Maps)
			{
				const AZRInfluenceMap& Grid = *Map.Map;
				const FVector Corner = Grid.GetActorLocation();
				// The values go out in the row order of RecordValues, with the two cell counts
				// needed to split them into rows again.
				Picture.AddHeat(FSandboxHeat{Map.Name, Corner.X, Corner.Y, Grid.GetCellSize(), Grid.GetNumCellsX(), Grid.GetNumCellsY(), Map.Searched});
			}
			for (const FSearch& Search : Searches)
			{
				const AZRInfluenceMap* Map = SearchedMap(Search, Scenario);
				// Adds only what this frame found, whereas DrawFoundCells draws the finds of the
				// whole run.
				if (Map && Search.LastFinding.Kind == FFinding::EKind::Cell)
				{
					Picture.AddFoundCell(FSandboxFoundCell{Search.Label, Search.LastFinding.Location, Map->GetCellSize(), Search.LastFinding.Value});
				}
			}
		}

		// SVG paints in document order, so the maps go first and the outlines of the found cells
		// lie on top of the shading.
		void DrawSvg(const FSandboxScenario& Scenario, FSandboxSvg& Svg) const override
		{
			for (const FMap& Map : Maps)
			{
				DrawMap(Map, Svg);
			}
			for (const FSearch& Search : Searches)
			{
				DrawFoundCells(Search, Scenario, Svg);
			}
		}

	private:
		// The pointer leads into Maps and is valid only until a map is added. LoadActor can use it
		// because LoadWorld has added them all by then. ReadMap rejects repeated names, so the
		// first match is the only one.
		FMap* FindMap(const std::string& Name)
		{
			const auto It = std::find_if(Maps.begin(), Maps.end(), [&Name](const FMap& Map)
			                             { return Map.Name == Name; });
			return It == Maps.end() ? nullptr : &*It;
		}

		/** A map as the scenario describes it, checked; nothing is made yet. */
		struct FMapSpec
		{
			std::string Name;
			FVector Min = FVector::ZeroVector;
			double CellSize = 0.0;
			int32 CellsX = 0;
			int32 CellsY = 0;
			// Empty when the scenario gives no seed, and CreateMap then leaves the map's own seed
			// alone. A marker value such as 0 would not do, since 0 is a seed a scenario may ask
			// for.
			std::optional<int32> Seed;
		};

		// Relies on Fail not returning: the code after each check uses the values as if they had
		// passed.
		FMapSpec ReadMap(const FSandboxJson& MapJson, const std::vector<FMapSpec>& Earlier) const
		{
			MapJson.RequireObject().AllowOnly({"name", "area", "cellSize", "seed"});
			FMapSpec Spec;
			const FSandboxJson NameJson = MapJson.Require("name");
			Spec.Name = NameJson.RequireString();
			if (Spec.Name.empty() || Spec.Name == "None")
			{
				NameJson.Fail("a map needs a name other than None");
			}
			// Names must be unique because actors and considerations refer to a map by its name
			// alone.
			if (std::any_of(Earlier.begin(), Earlier.end(), [&Spec](const FMapSpec& Other)
			                { return Other.Name == Spec.Name; }))
			{
				NameJson.Fail("two influence maps are named '" + Spec.Name + "'");
			}

			const FSandboxJson Area = MapJson.Require("area");
			Area.RequireObject().AllowOnly({"min", "max"});
			Spec.Min = Area.Require("min").RequireVector(2);
			const FSandboxJson MaxJson = Area.Require("max");
			const FVector Max = MaxJson.RequireVector(2);
			// Equal bounds are refused as well, so that each side is longer than zero and rounds
			// up to at least one cell.
			if (Max.X <= Spec.Min.X || Max.Y <= Spec.Min.Y)
			{
				MaxJson.Fail("the area's max must lie beyond its min in x and in y");
			}

			const FSandboxJson CellSizeJson = MapJson.Require("cellSize");
			Spec.CellSize = CellSizeJson.RequireFloat();
			// Rounds up so that the grid covers the whole area, and it can reach past max: a side
			// of 2050 with cells of 100 takes 21 cells and ends 50 beyond.
			const double CellsX = std::ceil((Max.X - Spec.Min.X) / Spec.CellSize);
			const double CellsY = std::ceil((Max.Y - Spec.Min.Y) / Spec.CellSize);
			// The counts are still doubles here, because converting one too large for int32 is
			// undefined. A cell size of 0 has made them infinite rather than stopped the program.
			// A negative size gives negative counts, which only the first test catches.
			if (Spec.CellSize <= 0.0 || CellsX > MaxCellsPerSide || CellsY > MaxCellsPerSide)
			{
				CellSizeJson.Fail("expected a cell size above 0 that gives at most " + std::to_string(MaxCellsPerSide) + " cells along each side of the area");
			}
			Spec.CellsX = static_cast<int32>(CellsX);
			Spec.CellsY = static_cast<int32>(CellsY);
			if (const std::optional<FSandboxJson> Seed = MapJson.Find("seed"))
			{
				// The range passed to RequireInteger makes the narrowing to int32 lossless.
				Spec.Seed = static_cast<int32>(Seed->RequireInteger(0, INT32_MAX));
			}
			return Spec;
		}

		/** The maps' cells cost their value in the map and its copy for the trace and the picture; all of them together must fit the budget. */
		static void CheckMemoryBudget(const std::vector<FMapSpec>& Specs, const FSandboxJson& MapList)
		{
			int64 Cells = 0;
			for (const FMapSpec& Spec : Specs)
			{
				Cells += static_cast<int64>(Spec.CellsX) * Spec.CellsY;
			}
			// One map of the largest size takes 1,000,000 cells, or 8,000,000 bytes, so 67 of them
			// fit the budget and 68 do not.
			const int64 Needed = Cells * BytesPerCell;
			if (Needed > MapMemoryBudget)
			{
				MapList.Fail("the influence maps would need " + Mebibytes(Needed) + " (" + SandboxText::WithThousands(Cells) + " cells, " + std::to_string(BytesPerCell) + " bytes each); a scenario's maps may take " + Mebibytes(MapMemoryBudget) + ": use fewer maps, smaller areas or larger cells");
			}
		}

		void CreateMap(const FMapSpec& Spec, FSandboxScenario& Scenario)
		{
			FMap& Map = Maps.emplace_back();
			Map.Name = Spec.Name;
			// The actor's location is the grid's min corner, at height 0 and without rotation.
			// DrawMap and RecordFrame compute the cells' positions from this corner, so the map
			// actor must stay where it is spawned.
			Map.Map = Scenario.GetWorld()->SpawnActor<AZRInfluenceMap>(AZRInfluenceMap::StaticClass(), FVector(Spec.Min.X, Spec.Min.Y, 0.0), FRotator::ZeroRotator);
			Map.Map->MapName = FName(Spec.Name.c_str());
			Map.Map->InitializeGrid(Spec.CellsX, Spec.CellsY, static_cast<float>(Spec.CellSize));
			if (Spec.Seed)
			{
				Map.Map->SetRandomSeed(*Spec.Seed);
			}
		}

		std::vector<FMap> Maps;
		std::vector<FSearch> Searches;
		// Starts at 0, so the first step moves the actors by all the scenario time that has passed
		// until then, and not at all if it runs at time 0.
		double LastStepSeconds = 0.0;
	};
}

std::unique_ptr<ISandboxFeature> MakeInfluenceMapsFeature()
{
	return std::make_unique<FInfluenceMapsFeature>();
}
