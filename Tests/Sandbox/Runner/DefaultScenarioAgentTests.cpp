// The default scenario's agent: Act scores Alert x NotStunned (tag considerations, the second
// inverted), Idle scores Baseline 0.1 x SafestNearby. The threat's stamp has magnitude 1.0, so no cell
// of the map reads above 1.0 and the LowestValue search (LessThanOrEqualTo 1.0) always finds one:
// Idle scores 0.1 in every frame. The events at frames 2, 5, 7 and 10 change the agent's tags before
// the scores (a frame runs its events first). Rows are worked out by hand from default.json; a change
// to the scenario means working them out again.

#include "DefaultScenarioTrace.h"

#include <gtest/gtest.h>

namespace
{
	const char* const ActIdles = "Act 0.000 = Alert 0.000 x NotStunned 1.000";
	const char* const ActAlert = "* Act 1.000 = Alert 1.000 x NotStunned 1.000";
	const char* const ActStunned = "Act 0.000 = Alert 1.000 x NotStunned 0.000";
	const char* const IdleWins = "* Idle 0.100 = Baseline 0.100 x SafestNearby 1.000";
	const char* const IdleLoses = "Idle 0.100 = Baseline 0.100 x SafestNearby 1.000";

	const FDefaultScenarioCheckpoint AgentCheckpoints[] = {
	    // No tags at the start: Alert reads 0, so Idle's 0.1 wins; the first choice has nothing to deactivate.
	    {{"Frame00NoTagsIdles"}, 0, 0, "chose Idle", {ActIdles, IdleWins}, {"activate Idle"}, {{"Agent tags", "(none)"}}},
	    // The running winner is kept: no deeds.
	    {{"Frame01IdleRunsOn"}, 1, 1, "chose Idle", {ActIdles, IdleWins}, {}, {{"Agent tags", "(none)"}}},
	    // The alert event lands before the scores, so Act wins 1 x 1 over Idle's 0.1; the switch deactivates Idle first.
	    {{"Frame02AlertActs"}, 2, 2, "chose Act", {ActAlert, IdleLoses}, {"deactivate Idle (switched)", "activate Act"}, {{"Agent tags", "State.Alert"}}},
	    {{"Frames03To04ActRunsOn"}, 3, 4, "chose Act", {ActAlert, IdleLoses}, {}, {{"Agent tags", "State.Alert"}}},
	    // The stun at frame 5 makes NotStunned 0: Act falls to 0 though still alert, and Idle takes over.
	    {{"Frame05StunIdles"}, 5, 5, "chose Idle", {ActStunned, IdleWins}, {"deactivate Act (switched)", "activate Idle"}, {{"Agent tags", "State.Alert, Status.Stunned"}}},
	    {{"Frame06StunnedIdleRunsOn"}, 6, 6, "chose Idle", {ActStunned, IdleWins}, {}, {{"Agent tags", "State.Alert, Status.Stunned"}}},
	    // The stun is removed at frame 7 and the alert stays: Act again.
	    {{"Frame07StunEndsActs"}, 7, 7, "chose Act", {ActAlert, IdleLoses}, {"deactivate Idle (switched)", "activate Act"}, {{"Agent tags", "State.Alert"}}},
	    {{"Frames08To09ActRunsOn"}, 8, 9, "chose Act", {ActAlert, IdleLoses}, {}, {{"Agent tags", "State.Alert"}}},
	    // The alert is removed at frame 10: back to Idle, to the end.
	    {{"Frame10CalmIdles"}, 10, 10, "chose Idle", {ActIdles, IdleWins}, {"deactivate Act (switched)", "activate Idle"}, {{"Agent tags", "(none)"}}},
	    {{"Frame11IdleRunsOn"}, 11, 11, "chose Idle", {ActIdles, IdleWins}, {}, {{"Agent tags", "(none)"}}},
	};

	class ZRSandbox_DefaultScenarioAgent : public testing::TestWithParam<FDefaultScenarioCheckpoint>
	{
	};
}

TEST_P(ZRSandbox_DefaultScenarioAgent, ReadsAsWorkedOut)
{
	ExpectCheckpoint("Agent", GetParam());
}

INSTANTIATE_TEST_SUITE_P(Frames, ZRSandbox_DefaultScenarioAgent, testing::ValuesIn(AgentCheckpoints), FZRCaseName());
