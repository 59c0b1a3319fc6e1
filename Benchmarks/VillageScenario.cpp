/*
 * Builds a village scenario in memory by reading one tile of JSON from ZR_VILLAGE_TILE and
 * repeating its actors over a grid. MakeVillage first sizes the grid, then widens the navigation
 * bounds and influence maps, renames the expectations' actors, and last lays out the shifted
 * copies. Each call reads the file again, so no state is kept between calls. An unreadable file or
 * an unfit villager count throws.
 */
#include "VillageScenario.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <stdexcept>

namespace ZRBenchmarks
{
	namespace
	{
		nlohmann::json ReadTile()
		{
			std::ifstream File(ZR_VILLAGE_TILE);
			if (!File)
			{
				throw std::runtime_error("cannot read the village's tile " ZR_VILLAGE_TILE);
			}
			return nlohmann::json::parse(File);
		}

		// An actor with "copies" stands for that many villagers, any other for one: a brain with a
		// count of 20 and a plain brain make 21.
		int32_t CountBrains(const nlohmann::json& Tile)
		{
			int32_t Brains = 0;
			for (const nlohmann::json& Actor : Tile.at("actors"))
			{
				if (Actor.contains("brain"))
				{
					Brains += Actor.contains("copies") ? Actor["copies"].at("count").get<int32_t>() : 1;
				}
			}
			return Brains;
		}

		/** Moves the box's max so that it covers Columns by Rows tiles of that size from where it starts. */
		void Grow(nlohmann::json& Box, double TileX, double TileY, int32_t Columns, int32_t Rows)
		{
			// Only max moves, so a box keeps its min and any margin it had: a max X of 6,000 with
			// 6,000 cm tiles in 5 columns becomes 30,000.
			nlohmann::json& Max = Box.at("max");
			Max[0] = Max[0].get<double>() + TileX * (Columns - 1);
			Max[1] = Max[1].get<double>() + TileY * (Rows - 1);
		}
	}

	int32_t GetVillagersPerTile()
	{
		return CountBrains(ReadTile());
	}

	FVillage MakeVillage(int32_t Villagers)
	{
		nlohmann::json Village = ReadTile();
		const int32_t PerTile = CountBrains(Village);
		if (Villagers <= 0 || Villagers % PerTile != 0)
		{
			throw std::invalid_argument("a village holds a whole number of tiles of " + std::to_string(PerTile) + " villagers");
		}
		if (Village.contains("events"))
		{
			throw std::invalid_argument("the village's tile has events, which name actors of one tile only");
		}
		const int32_t Tiles = Villagers / PerTile;
		// Starts at the rounded-down root and steps down to a divisor. Seven tiles start at 2
		// rows, which leaves a remainder, and end at 1 row of 7. One divides everything, so the
		// loop ends.
		int32_t Rows = static_cast<int32_t>(std::sqrt(static_cast<double>(Tiles)));
		while (Tiles % Rows != 0)
		{
			--Rows;
		}
		const int32_t Columns = Tiles / Rows;

		// The tile is the extent of its navigation bounds.
		nlohmann::json& AllBounds = Village.at("navigation").at("bounds");
		const nlohmann::json& TileBounds = AllBounds.at(0);
		// Both sizes are taken as plain numbers before the loop below, which grows the very box
		// TileBounds refers to.
		const double TileX = TileBounds["max"][0].get<double>() - TileBounds["min"][0].get<double>();
		const double TileY = TileBounds["max"][1].get<double>() - TileBounds["min"][1].get<double>();
		for (nlohmann::json& Bounds : AllBounds)
		{
			Grow(Bounds, TileX, TileY, Columns, Rows);
		}
		for (nlohmann::json& Map : Village.at("influenceMaps"))
		{
			Grow(Map.at("area"), TileX, TileY, Columns, Rows);
		}

		// A copy, because the next line empties the array it is read from.
		const nlohmann::json TileActors = Village.at("actors");
		nlohmann::json& Actors = Village["actors"] = nlohmann::json::array();
		// The tile's expectations hold of the first tile alone: elsewhere the villagers at a tile's
		// edge take the next tile's nearest seats.
		nlohmann::json Expectations = Village.value("expect", nlohmann::json::array());
		for (nlohmann::json& Expectation : Expectations)
		{
			for (const char* Key : {"actor", "holder"})
			{
				if (Expectation.contains(Key))
				{
					// Must match the prefix the loop below gives tile 0, or the expectation would
					// name no actor.
					Expectation[Key] = "Tile0" + Expectation[Key].get<std::string>();
				}
			}
		}
		if (Village.contains("expect"))
		{
			Village["expect"] = std::move(Expectations);
		}
		for (int32_t Tile = 0; Tile < Tiles; ++Tile)
		{
			const std::string Prefix = "Tile" + std::to_string(Tile);
			// Row by row, as copies are laid.
			const int32_t Column = Tile % Columns;
			const int32_t Row = Tile / Columns;
			const double OffsetX = TileX * Column;
			const double OffsetY = TileY * Row;
			for (nlohmann::json Actor : TileActors)
			{
				Actor["name"] = Prefix + Actor.at("name").get<std::string>();
				// On a missing key this adds a null, which the check below turns into the origin.
				nlohmann::json& Location = Actor["location"];
				if (Location.is_null())
				{
					Location = {0.0, 0.0, 0.0};
				}
				Location[0] = Location[0].get<double>() + OffsetX;
				Location[1] = Location[1].get<double>() + OffsetY;
				Actors.push_back(std::move(Actor));
			}
		}
		return FVillage{Village.dump(), Village.at("frames").get<int32_t>()};
	}
}
