#pragma once

// The village: Sandbox/Scenarios/crowd.json grown at its density. Its tile (1,000 villagers, 50
// two-seat benches and a wolf on 6,000 by 4,000 cm) is repeated in a grid of tiles, and its
// navigation bounds and influence maps grow to cover them all. Its expectations are the first tile's.

#include <cstdint>
#include <string>

namespace ZRBenchmarks
{
	struct FVillage
	{
		/** The scenario, as a file of it would hold it. */
		std::string Text;
		/** The frames it plays: the tile's. */
		int32_t Frames = 0;
	};

	/** The villagers of one tile: its actors that have a brain, with their copies. */
	int32_t GetVillagersPerTile();

	/**
	 * The village of that many villagers, a whole number of tiles, laid in rows of tiles as near a
	 * square as the number allows (10 tiles are 2 rows of 5). Each copy of a tile's actor is named
	 * after its tile: "Tile3Villager17".
	 */
	FVillage MakeVillage(int32_t Villagers);
}
