// Loading a crowd scenario in the sandbox: the text parsed, every key checked, the actors spawned
// with their ability systems and brains, as `scripts/sandbox crowd.json` does before its first
// frame. The agents are of the brain frames' crowd kind; the load should cost what it holds.

#include "AllocationCounter.h"
#include "SandboxApp.h"
#include "SandboxJson.h"
#include "SandboxRun.h"
#include "ZRBenchmarkCases.h"
#include "ZRBenchmarkSuites.h"
#include "ZRBenchmarkTable.h"
#include "ZRInstructionCount.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <memory>
#include <string>

namespace
{
	nlohmann::json Consideration(const char* Class, const char* Name, nlohmann::json Settings)
	{
		return {{"class", Class}, {"name", Name}, {"settings", std::move(Settings)}};
	}

	/** Agents that act while alert and their ability is ready and rest while hurt and not stunned, on a square grid. */
	std::string CrowdScenario(int32 Agents)
	{
		const nlohmann::json Brain = {{"options",
		                               {{{"name", "Act"}, {"action", {{"class", "ZRPlaceholderAction"}}}, {"considerations", {Consideration("ZRGameplayTagConsideration", "Alert", {{"Tags", {"State.Alert"}}}), Consideration("ZRCanActivateAbilityConsideration", "Ready", {{"AbilityClass", "ZRTimedAbility"}})}}},
		                                {{"name", "Rest"}, {"action", {{"class", "ZRPlaceholderAction"}}}, {"considerations", {Consideration("ZRGameplayAttributeConsideration", "Hurt", {{"Attribute", "ZRSandboxAttributeSet.Health"}, {"bNormalizeByAttribute", true}, {"MaxAttribute", "ZRSandboxAttributeSet.MaxHealth"}, {"bInvert", true}}), Consideration("ZRGameplayTagConsideration", "NotStunned", {{"Tags", {"Status.Stunned"}}, {"bInvert", true}})}}}}}};
		const nlohmann::json AbilitySystem = {{"tags", {"State.Alert"}}, {"attributeSets", {{"ZRSandboxAttributeSet", {{"Health", 60}, {"MaxHealth", 120}}}}}, {"abilities", {{{"class", "ZRTimedAbility"}}}}};
		const int32 Side = static_cast<int32>(std::ceil(std::sqrt(static_cast<double>(Agents))));
		nlohmann::json Actors = nlohmann::json::array();
		for (int32 Index = 0; Index < Agents; ++Index)
		{
			Actors.push_back({{"name", "Agent" + std::to_string(Index)}, {"location", {100.0 * (Index % Side), 100.0 * (Index / Side), 0.0}}, {"abilitySystem", AbilitySystem}, {"brain", Brain}});
		}
		return nlohmann::json{{"frames", 1}, {"actors", std::move(Actors)}}.dump();
	}

	std::unique_ptr<FSandboxRun> Load(const std::string& Text)
	{
		auto Run = std::make_unique<FSandboxRun>();
		Run->Load(FSandboxJson::Parse(Text));
		return Run;
	}

	/** A small load first registers the names and classes every crowd scenario uses, once per process. */
	void WarmUp()
	{
		Load(CrowdScenario(10));
	}

	void AddLoad(int32 Agents, double MaxSeconds, int64_t TimedLoads)
	{
		LoadSandboxModules();
		const std::string Name = ZRBenchmarks::GetLoadCaseName(Agents);
		benchmark::internal::Benchmark* Timed = benchmark::RegisterBenchmark(Name.c_str(), [Agents](benchmark::State& State)
		                                                                     {
			const std::string Text = CrowdScenario(Agents);
			WarmUp();
			FAllocationScope Allocations(State);
			for (auto _ : State)
			{
				std::unique_ptr<FSandboxRun> Run = Load(Text);
				// The teardown is not the load.
				State.PauseTiming();
				Run.reset();
				State.ResumeTiming();
			} });
		Timed->Iterations(TimedLoads)->Unit(benchmark::kMillisecond);
		ZRBenchmarks::GetInstructionCases().push_back({Name, 1, [Name, Agents]()
		                                               {
			const std::string Text = CrowdScenario(Agents);
			ZRBenchmarks::FInstrumentedScope Instrumented;
			WarmUp();
			std::unique_ptr<FSandboxRun> Run;
			{
				ZRBenchmarks::FCountedScope Counted(Name);
				Run = Load(Text);
			} }});
		ZRBenchmarks::AddLoadRow(Agents, MaxSeconds);
	}
}

namespace ZRBenchmarks
{
	void AddSandboxLoads()
	{
		AddLoad(1000, 0.0, 10);
		AddLoad(10000, 2.0, 3);
	}
}
