// Influence maps stamped by moving actors, and what the influence-map considerations find in them.
// An actor stamps a linear falloff of the given radius (in cells) and magnitude where it stands.
// Before each frame's tick the stamping actors move by their velocity and every map is stamped
// anew, so the brains of a frame search what the actors stamped where they stood at its start. The
// trace prints where each actor stamped, and under each influence-map consideration what its search
// came to (InfluenceSearches.h); the picture (--svg) shades the values the last frame searched and
// outlines the cells found.

#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "InfluenceLint.h"
#include "InfluenceSearches.h"
#include "SandboxBrain.h"
#include "SandboxFeatureList.h"
#include "SandboxJson.h"
#include "SandboxNames.h"
#include "SandboxPicture.h"
#include "SandboxScenario.h"
#include "SandboxSvg.h"
#include "SandboxText.h"
#include "SandboxTrace.h"
#include "Templates/Casts.h"
#include "UObject/UObjectGlobals.h"
#include "ZRBrainComponent.h"
#include "ZRInfluenceMap.h"
#include "ZRInfluenceMapConsideration.h"
#include "ZRInfluenceMapTemplate.h"
#include "ZRRecordingInfluenceMap.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace
{
	constexpr FSandboxKey Keys[] = {
	    {ESandboxKeyLevel::Root, "influenceMaps", R"([{"name": "Threat", "area": {"min": [-1000, -1000], "max": [1000, 1000]}, "cellSize": 100, "seed": 0}])", "Influence maps over an area, at most 1000 cells a side and 512 MiB for all maps and templates (8 bytes a cell, 4 a template value); seed picks where first-match searches start."},
	    {ESandboxKeyLevel::Root, "influenceTemplates", R"([{"name": "Crowd", "radius": 2}, {"name": "Spot", "radius": 1, "values": [0, 1, 0, 1, 2, 1, 0, 1, 0]}])", "Stamps that interest searches lay over the area (InterestTemplate, SelfTemplate: \"Crowd\"): a linear falloff of radius cells, or values row by row, (2 radius + 1) squared of them."},
	    {ESandboxKeyLevel::Actor, "influence", R"({"map": "Threat", "radius": 4, "magnitude": 1.0, "velocity": [1500, 0, 0]})", "The actor stamps a linear falloff of radius cells on the map each frame, moving by velocity (units per second)."},
	};

	constexpr int64 MaxCellsPerSide = 1000;
	/** What a scenario's influence maps and templates may take together: a few dozen of the largest maps. */
	constexpr int64 MemoryBudget = int64{512} << 20;
	/** A cell's value in the map, and its copy kept for the trace and the picture. */
	constexpr int64 BytesPerCell = 2 * sizeof(float);
	constexpr int64 BytesPerTemplateValue = sizeof(float);

	/** "2,048 MiB", rounded up. */
	std::string Mebibytes(int64 Bytes)
	{
		return SandboxText::WithThousands((Bytes + (int64{1} << 20) - 1) >> 20) + " MiB";
	}

	/** The values of a template of that radius: (2 radius + 1) squared. */
	int64 TemplateValues(int64 Radius)
	{
		const int64 Side = 2 * Radius + 1;
		return Side * Side;
	}

	/** What the maps' cells and the templates' values take so far, checked against the budget before each is made. */
	class FInfluenceMemory
	{
	public:
		/** Counts the cells and values of what is about to be made; FSandboxError at Place when that would pass the budget. */
		void Add(int64 MoreCells, int64 MoreValues, const FSandboxJson& Place)
		{
			const int64 NewCells = Cells + MoreCells;
			const int64 NewValues = Values + MoreValues;
			const int64 Needed = NewCells * BytesPerCell + NewValues * BytesPerTemplateValue;
			if (Needed > MemoryBudget)
			{
				std::string Parts = SandboxText::WithThousands(NewCells) + " map cells, " + std::to_string(BytesPerCell) + " bytes each";
				if (NewValues > 0)
				{
					Parts += ", and " + SandboxText::WithThousands(NewValues) + " template values, " + std::to_string(BytesPerTemplateValue) + " bytes each";
				}
				Place.Fail("the influence maps and templates would need " + Mebibytes(Needed) + " (" + Parts + "); a scenario's maps and templates may take " + Mebibytes(MemoryBudget) + ": use fewer maps, smaller areas, larger cells or smaller radii");
			}
			Cells = NewCells;
			Values = NewValues;
		}

	private:
		int64 Cells = 0;
		int64 Values = 0;
	};

	struct FStamper
	{
		AActor* Actor = nullptr;
		std::string ActorName;
		/** Its falloff's radius; the falloff, shared by every stamper of that radius, is made once every actor is loaded. */
		int64 Radius = 0;
		UZRInfluenceMapTemplate* Template = nullptr;
		float Magnitude = 1.0f;
		FVector Velocity = FVector::ZeroVector;
	};

	struct FMap
	{
		std::string Name;
		AZRRecordingInfluenceMap* Map = nullptr;
		std::vector<FStamper> Stampers;
		/** The values the brains searched in the last frame. */
		std::vector<float> Searched;
	};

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

	void PrintStamps(const FMap& Map, const FSandboxScenario& Scenario, std::ostream& Out)
	{
		for (const FStamper& Stamper : Map.Stampers)
		{
			if (!Scenario.IsTraced(Stamper.ActorName))
			{
				continue;
			}
			Out << "  map " << Map.Name << ": " << Stamper.ActorName << " stamped at " << (IsValid(Stamper.Actor) ? InfluenceCellText(*Map.Map, Stamper.Actor->GetActorLocation()) : std::string("nowhere (gone)")) << "\n";
		}
	}

	void DrawMap(const FMap& Map, FSandboxSvg& Svg)
	{
		const AZRInfluenceMap& Grid = *Map.Map;
		const double CellSize = Grid.GetCellSize();
		const FVector Corner = Grid.GetActorLocation();
		std::ostream& Out = Svg.Body();
		Svg.Include(Corner.X, Corner.Y);
		Svg.Include(Corner.X + Grid.GetNumCellsX() * CellSize, Corner.Y + Grid.GetNumCellsY() * CellSize);
		float Largest = 0.0f;
		for (const float Value : Map.Searched)
		{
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
			const size_t Row = Cell / Grid.GetNumCellsX();
			const size_t Column = Cell % Grid.GetNumCellsX();
			const double X = Corner.X + static_cast<double>(Column) * CellSize;
			const double Y = Corner.Y + static_cast<double>(Row) * CellSize;
			Out << "<rect x=\"" << X << "\" y=\"" << Y << "\" width=\"" << CellSize << "\" height=\"" << CellSize << "\" fill=\"" << (Value > 0.0f ? "#d62728" : "#1f77b4") << "\" fill-opacity=\"" << 0.6 * std::abs(Value) / Largest << "\"/>\n";
		}
		Out << "<rect x=\"" << Corner.X << "\" y=\"" << Corner.Y << "\" width=\"" << Grid.GetNumCellsX() * CellSize << "\" height=\"" << Grid.GetNumCellsY() * CellSize << "\" fill=\"none\" stroke=\"#888888\" vector-effect=\"non-scaling-stroke\"/>\n";
		Svg.Label(Corner.X, Corner.Y, "map " + Map.Name, "#888888");
		Svg.AddColourScale(Map.Name, Largest);
	}

	/** More searches than this make a crowd's: each draws only its last cell, faint and unlabelled, so that the heat still shows. */
	constexpr size_t MostSearchesDrawnWhole = 50;

	void DrawFoundCells(const FSandboxInfluenceSearch& Search, const std::string& Label, const FSandboxScenario& Scenario, bool bCrowd, FSandboxSvg& Svg)
	{
		const AZRInfluenceMap* Map = SearchedInfluenceMap(Search, Scenario);
		if (!Map || Search.Found.empty())
		{
			return;
		}
		const double Half = Map->GetCellSize() * 0.5;
		std::ostream& Out = Svg.Body();
		Svg.AddLegend(ESandboxSvgSwatch::Fill, "#2ca02c", bCrowd ? "the cell each search found last" : "the cells a search found (the last one filled)");
		if (bCrowd)
		{
			const FVector& Found = Search.Found.back();
			Out << "<rect x=\"" << Found.X - Half << "\" y=\"" << Found.Y - Half << "\" width=\"" << 2.0 * Half << "\" height=\"" << 2.0 * Half << "\" fill=\"#2ca02c\" fill-opacity=\"0.08\"/>\n";
			return;
		}
		for (size_t Index = 0; Index < Search.Found.size(); ++Index)
		{
			const FVector& Found = Search.Found[Index];
			const bool bLast = Index + 1 == Search.Found.size();
			Out << "<rect x=\"" << Found.X - Half << "\" y=\"" << Found.Y - Half << "\" width=\"" << 2.0 * Half << "\" height=\"" << 2.0 * Half << "\" fill=\"" << (bLast ? "#2ca02c" : "none") << "\" fill-opacity=\"0.5\" stroke=\"#2ca02c\" stroke-width=\"" << (bLast ? 3 : 1) << "\" vector-effect=\"non-scaling-stroke\"/>\n";
		}
		const FVector& Last = Search.Found.back();
		Svg.Label(Last.X + Half, Last.Y, Label, "#2ca02c");
	}

	class FInfluenceMapsFeature final : public ISandboxFeature
	{
	public:
		const char* GetName() const override { return "influence maps"; }
		std::span<const FSandboxKey> GetKeys() const override { return Keys; }

		void LoadWorld(const FSandboxJson& Root, FSandboxScenario& Scenario) override
		{
			if (const std::optional<FSandboxJson> TemplateList = Root.Find("influenceTemplates"))
			{
				const std::vector<FSandboxJson> Templates = TemplateList->Items();
				// Counted before any is made, so that a list past the budget is refused at no cost.
				for (const FSandboxJson& TemplateJson : Templates)
				{
					const FSandboxJson RadiusJson = RequireTemplateRadius(TemplateJson);
					Memory.Add(0, TemplateValues(RadiusJson.RequireInteger(0, MaxCellsPerSide)), RadiusJson);
				}
				FSandboxNameSet TemplateNames("influence template", "influence templates");
				for (const FSandboxJson& TemplateJson : Templates)
				{
					LoadTemplate(TemplateJson, TemplateNames, Scenario);
				}
			}
			const std::optional<FSandboxJson> MapList = Root.Find("influenceMaps");
			if (!MapList)
			{
				return;
			}
			std::vector<FMapSpec> Specs;
			FSandboxNameSet MapNames("influence map", "influence maps");
			for (const FSandboxJson& MapJson : MapList->Items())
			{
				Specs.push_back(ReadMap(MapJson, MapNames));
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
			if (Cells > MaxCellsPerSide)
			{
				Radius.Fail("expected a radius of at most " + std::to_string(MaxCellsPerSide) + " cells");
			}

			FStamper& Stamper = Map->Stampers.emplace_back();
			Stamper.Actor = Actor.Actor;
			Stamper.ActorName = Actor.Name;
			Stamper.Radius = Cells;
			CountFalloff(Cells, Radius);
			if (const std::optional<FSandboxJson> Magnitude = Influence->Find("magnitude"))
			{
				Stamper.Magnitude = Magnitude->RequireFloat();
			}
			if (const std::optional<FSandboxJson> Velocity = Influence->Find("velocity"))
			{
				Stamper.Velocity = Velocity->RequireVector(3);
			}
		}

		void OnBrainsBuilt(const std::vector<FSandboxBrain>& Brains, FSandboxScenario& Scenario) override
		{
			MakeFalloffs(Scenario);
			// Once every stamper is known: a restamp per actor loaded would cost the stampers squared.
			for (FMap& Map : Maps)
			{
				Restamp(Map);
			}
			for (const FSandboxBrain& Brain : Brains)
			{
				const TArray<FZRBrainOption>& Options = Brain.GetComponent()->GetOptions();
				for (int32 Option = 0; Option < Options.Num(); ++Option)
				{
					for (int32 Index = 0; Index < Options[Option].Considerations.Num(); ++Index)
					{
						if (UZRInfluenceMapConsideration* Consideration = Cast<UZRInfluenceMapConsideration>(Options[Option].Considerations[Index].Get()))
						{
							SearchesByConsideration.emplace(Consideration, Searches.size());
							Searches.push_back(FSandboxInfluenceSearch{Brain.GetComponent(), Option, Index, Consideration, {}, {}});
							SearchActors.push_back(&Brain.GetActorName());
							Labels.push_back(Brain.GetActorName() + " " + Brain.GetOptions()[static_cast<size_t>(Option)].ConsiderationNames[static_cast<size_t>(Index)]);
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
				Restamp(Map);
				Map.Map->ForgetSearches();
			}
		}

		void StepAfterTick(FSandboxScenario& Scenario) override
		{
			for (FMap& Map : Maps)
			{
				RecordValues(Map);
			}
			if (!bFindingsKept)
			{
				bFindingsKept = Scenario.IsPictured() || std::any_of(SearchActors.begin(), SearchActors.end(), [&Scenario](const std::string* Actor)
				                                                     { return Scenario.IsWorded(*Actor); });
			}
			if (*bFindingsKept)
			{
				ReadInfluenceFindings(Searches, Scenario);
			}
		}

		void PrintFrame(const FSandboxScenario& Scenario, std::ostream& Out) const override
		{
			for (const FMap& Map : Maps)
			{
				PrintStamps(Map, Scenario, Out);
			}
		}

		void Lint(const FSandboxScenario& /*Scenario*/, FSandboxLint& Lint) const override
		{
			std::vector<std::string> MapNames;
			for (const FMap& Map : Maps)
			{
				MapNames.push_back(Map.Name);
			}
			LintInfluenceSearches(MapNames, Lint);
		}

		std::string GetFinding(const UZRConsideration& Consideration, const FSandboxScenario& Scenario) const override
		{
			const auto It = SearchesByConsideration.find(&Consideration);
			return It == SearchesByConsideration.end() ? std::string() : DescribeInfluenceFinding(Searches[It->second], Scenario);
		}

		void RecordFrame(const FSandboxScenario& Scenario, ISandboxPicture& Picture) const override
		{
			for (const FMap& Map : Maps)
			{
				const AZRInfluenceMap& Grid = *Map.Map;
				const FVector Corner = Grid.GetActorLocation();
				Picture.AddHeat(FSandboxHeat{{Map.Name, Corner.X, Corner.Y, Grid.GetCellSize(), Grid.GetNumCellsX(), Grid.GetNumCellsY()}, Map.Searched});
			}
			for (size_t Index = 0; Index < Searches.size(); ++Index)
			{
				const FSandboxInfluenceSearch& Search = Searches[Index];
				const AZRInfluenceMap* Map = SearchedInfluenceMap(Search, Scenario);
				int32 X = 0;
				int32 Y = 0;
				if (Map && Search.bFoundThisFrame && Map->GetCellAtWorldPosition(Search.Found.back(), X, Y))
				{
					Picture.AddFoundCell(FSandboxFoundCell{Labels[Index], Search.Found.back(), Map->GetCellSize(), Map->GetValue(X, Y)});
				}
			}
		}

		void DrawSvg(const FSandboxScenario& Scenario, FSandboxSvg& Svg) const override
		{
			for (const FMap& Map : Maps)
			{
				DrawMap(Map, Svg);
			}
			for (size_t Index = 0; Index < Searches.size(); ++Index)
			{
				DrawFoundCells(Searches[Index], Labels[Index], Scenario, Searches.size() > MostSearchesDrawnWhole, Svg);
			}
		}

	private:
		FMap* FindMap(const std::string& Name)
		{
			const auto It = std::find_if(Maps.begin(), Maps.end(), [&Name](const FMap& Map)
			                             { return Map.Name == Name; });
			return It == Maps.end() ? nullptr : &*It;
		}

		/** Every stamper of a radius shares one falloff: stampers alike cost one template. Counted now, made once every actor is loaded. */
		void CountFalloff(int64 Radius, const FSandboxJson& RadiusJson)
		{
			if (FalloffsByRadius.emplace(Radius, nullptr).second)
			{
				Memory.Add(0, TemplateValues(Radius), RadiusJson);
			}
		}

		void MakeFalloffs(FSandboxScenario& Scenario)
		{
			for (auto& [Radius, Template] : FalloffsByRadius)
			{
				Template = NewObject<UZRInfluenceMapTemplate>(Scenario.GetWorld());
				Template->SetLinearFalloff(static_cast<int32>(Radius));
			}
			for (FMap& Map : Maps)
			{
				for (FStamper& Stamper : Map.Stampers)
				{
					Stamper.Template = FalloffsByRadius.at(Stamper.Radius);
				}
			}
		}

		static FSandboxJson RequireTemplateRadius(const FSandboxJson& TemplateJson)
		{
			TemplateJson.RequireObject().AllowOnly({"name", "radius", "values"});
			return TemplateJson.Require("radius");
		}

		/** A template named so that a setting's text finds it: "InterestTemplate": "Crowd". It goes with the world. */
		static void LoadTemplate(const FSandboxJson& TemplateJson, FSandboxNameSet& Names, FSandboxScenario& Scenario)
		{
			const FSandboxJson RadiusJson = RequireTemplateRadius(TemplateJson);
			const FSandboxJson NameJson = TemplateJson.Require("name");
			const std::string Name = NameJson.RequireString();
			if (IsNoName(Name) || Name.find_first_of("/.,()=\" \t") != std::string::npos)
			{
				NameJson.Fail("a template needs a name other than None, without spaces, slashes, dots, commas, brackets, '=' or quotes");
			}
			Names.Claim(Name, NameJson);
			if (const UObject* Taken = StaticFindObject(nullptr, nullptr, Name.c_str()))
			{
				NameJson.Fail("the name '" + Name + "' is taken by " + Taken->GetClass()->GetName().ToStdString() + " " + Taken->GetPathName().ToStdString() + "; a setting could not tell them apart");
			}
			const int64 Radius = RadiusJson.RequireInteger(0, MaxCellsPerSide);
			UZRInfluenceMapTemplate* Template = NewObject<UZRInfluenceMapTemplate>(Scenario.GetWorld(), FName(Name.c_str()));
			Template->SetLinearFalloff(static_cast<int32>(Radius));
			const std::optional<FSandboxJson> Values = TemplateJson.Find("values");
			if (!Values)
			{
				return;
			}
			const std::vector<FSandboxJson> Items = Values->Items();
			const size_t Side = static_cast<size_t>(2 * Radius + 1);
			if (Items.size() != Side * Side)
			{
				Values->Fail("a template of radius " + std::to_string(Radius) + " holds " + std::to_string(Side * Side) + " values, row by row; found " + std::to_string(Items.size()));
			}
			Template->Values.Reset();
			for (const FSandboxJson& Item : Items)
			{
				Template->Values.Add(Item.RequireFloat());
			}
		}

		/** A map as the scenario describes it, checked; nothing is made yet. */
		struct FMapSpec
		{
			std::string Name;
			FVector Min = FVector::ZeroVector;
			double CellSize = 0.0;
			int32 CellsX = 0;
			int32 CellsY = 0;
			std::optional<int32> Seed;
		};

		static FMapSpec ReadMap(const FSandboxJson& MapJson, FSandboxNameSet& Names)
		{
			MapJson.RequireObject().AllowOnly({"name", "area", "cellSize", "seed"});
			FMapSpec Spec;
			const FSandboxJson NameJson = MapJson.Require("name");
			Spec.Name = NameJson.RequireString();
			if (IsNoName(Spec.Name))
			{
				NameJson.Fail("a map needs a name other than None");
			}
			Names.Claim(Spec.Name, NameJson);

			const FSandboxJson Area = MapJson.Require("area");
			Area.RequireObject().AllowOnly({"min", "max"});
			Spec.Min = Area.Require("min").RequireVector(2);
			const FSandboxJson MaxJson = Area.Require("max");
			const FVector Max = MaxJson.RequireVector(2);
			if (Max.X <= Spec.Min.X || Max.Y <= Spec.Min.Y)
			{
				MaxJson.Fail("the area's max must lie beyond its min in x and in y");
			}

			const FSandboxJson CellSizeJson = MapJson.Require("cellSize");
			Spec.CellSize = CellSizeJson.RequireFloat();
			const double CellsX = std::ceil((Max.X - Spec.Min.X) / Spec.CellSize);
			const double CellsY = std::ceil((Max.Y - Spec.Min.Y) / Spec.CellSize);
			if (Spec.CellSize <= 0.0 || CellsX > MaxCellsPerSide || CellsY > MaxCellsPerSide)
			{
				CellSizeJson.Fail("expected a cell size above 0 that gives at most " + std::to_string(MaxCellsPerSide) + " cells along each side of the area");
			}
			Spec.CellsX = static_cast<int32>(CellsX);
			Spec.CellsY = static_cast<int32>(CellsY);
			if (const std::optional<FSandboxJson> Seed = MapJson.Find("seed"))
			{
				Spec.Seed = static_cast<int32>(Seed->RequireInteger(0, INT32_MAX));
			}
			return Spec;
		}

		/** The maps' cells cost their value in the map and its copy for the trace and the picture; with the templates they must fit the budget. */
		void CheckMemoryBudget(const std::vector<FMapSpec>& Specs, const FSandboxJson& MapList)
		{
			int64 Cells = 0;
			for (const FMapSpec& Spec : Specs)
			{
				Cells += static_cast<int64>(Spec.CellsX) * Spec.CellsY;
			}
			Memory.Add(Cells, 0, MapList);
		}

		void CreateMap(const FMapSpec& Spec, FSandboxScenario& Scenario)
		{
			FMap& Map = Maps.emplace_back();
			Map.Name = Spec.Name;
			// A map that keeps what its searches found, so that the trace can say it; it searches as any map does.
			Map.Map = Scenario.GetWorld()->SpawnActor<AZRRecordingInfluenceMap>(AZRRecordingInfluenceMap::StaticClass(), FVector(Spec.Min.X, Spec.Min.Y, 0.0), FRotator::ZeroRotator);
			Map.Map->MapName = FName(Spec.Name.c_str());
			Map.Map->InitializeGrid(Spec.CellsX, Spec.CellsY, static_cast<float>(Spec.CellSize));
			if (Spec.Seed)
			{
				Map.Map->SetRandomSeed(*Spec.Seed);
			}
		}

		std::vector<FMap> Maps;
		FInfluenceMemory Memory;
		std::unordered_map<int64, UZRInfluenceMapTemplate*> FalloffsByRadius;
		std::vector<FSandboxInfluenceSearch> Searches;
		std::unordered_map<const UZRConsideration*, size_t> SearchesByConsideration;
		/** Per search, how the picture labels its cells: the actor and the consideration. */
		std::vector<std::string> Labels;
		/** Per search, its brain's actor's name. */
		std::vector<const std::string*> SearchActors;
		/**
		 * Whether the searches' findings are read at all: some actor's are worded, or the picture
		 * draws them. Unknown until the first frame, as the run is told so after it loads.
		 */
		std::optional<bool> bFindingsKept;
		double LastStepSeconds = 0.0;
	};
}

std::unique_ptr<ISandboxFeature> MakeInfluenceMapsFeature()
{
	return std::make_unique<FInfluenceMapsFeature>();
}
