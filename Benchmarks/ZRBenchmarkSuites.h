#pragma once

// Each file of cases adds its cases and table rows here; main calls them in table order.

namespace ZRBenchmarks
{
	void AddAbilitySystemScores();
	void AddInfluenceMapScores();
	void AddActivateAbilityActionSteps();
	void AddBrainFrames();
	void AddSandboxLoads();
}
