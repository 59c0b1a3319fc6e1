#pragma once

// Each file of cases adds its cases and table rows here, and main calls them.

namespace ZRBenchmarks
{
	void AddAbilitySystemScores();
	void AddInfluenceMapScores();
	void AddSmartObjectScores();
	void AddActivateAbilityActionSteps();
	void AddSmartObjectActionSteps();
	void AddBrainFrames();
	void AddSandboxLoads();
	void AddVillages();
}
