// The default scenario's mage: Heal (its ability MageHeal) scores Ready x Hurt, Hurt being 1 - Health
// / MaxHealth; Wait scores Baseline 0.1 x NotCasting. MageHeal, a ZRHealAbility, lasts 0.25 s, cools
// down 0.45 s from its activation, costs 10 of the mage's 40 Mana, owns State.Casting while it runs
// and adds 45 Health when a cast completes. Frame N plays at t = 0.1 (N + 1), the clock moving on
// first; in a frame the scores come before the ability's tick, which ends it at the first tick 0.25 s
// after its activation (healing then, so the attributes after the tick show it), and a finished
// action is deactivated at the frame's end. The brain keeps a running action when nothing scores
// above 0; the heading says "keeps" only when the action still runs after the frame. Rows are worked
// out by hand from default.json; a change to the scenario means working them out again.

#include "DefaultScenarioTrace.h"

#include <gtest/gtest.h>

namespace
{
	const char* const Ability = "Mage ability MageHeal";
	const char* const Attributes = "Mage attributes";
	const char* const FullHealth = "Health 120.000, MaxHealth 120.000, Mana 40.000";
	const char* const HurtAfterOneCast = "Health 30.000, MaxHealth 120.000, Mana 30.000";
	const char* const HealedOnce = "Health 75.000, MaxHealth 120.000, Mana 30.000";
	const char* const HealedOnceAfterTwoCasts = "Health 75.000, MaxHealth 120.000, Mana 20.000";
	const char* const HealedTwice = "Health 120.000, MaxHealth 120.000, Mana 20.000";
	const char* const WaitWins = "* Wait 0.100 = Baseline 0.100 x NotCasting 1.000";
	const char* const WaitLoses = "Wait 0.100 = Baseline 0.100 x NotCasting 1.000";
	const char* const WaitWhileCasting = "Wait 0.000 = Baseline 0.100 x NotCasting 0.000";

	const FDefaultScenarioCheckpoint MageCheckpoints[] = {
	    // Full health: Hurt reads 0, so Heal scores 0 though ready (40 Mana pays 10, no cooldown yet); Wait wins.
	    {{"Frame00FullHealthWaits"}, 0, 0, "chose Wait", {"Heal 0.000 = Ready 1.000 x Hurt 0.000", WaitWins}, {"activate Wait"}, {{Ability, "ready"}, {Attributes, FullHealth}}},
	    {{"Frame01WaitRunsOn"}, 1, 1, "chose Wait", {"Heal 0.000 = Ready 1.000 x Hurt 0.000", WaitWins}, {}, {{Ability, "ready"}, {Attributes, FullHealth}}},
	    // A hit sets Health to 30 before the scores: Hurt 0.75 beats Wait's 0.1. The activation pays 10 Mana and
	    // starts the cooldown at t = 0.3, to 0.75; the cast's tag comes with it, after the scores.
	    {{"Frame02HurtHeals"}, 2, 2, "chose Heal", {"* Heal 0.750 = Ready 1.000 x Hurt 0.750", WaitLoses}, {"deactivate Wait (switched)", "activate Heal"}, {{Ability, "running"}, {Attributes, HurtAfterOneCast}}},
	    // A running ability is not ready, and State.Casting holds Wait at 0: nothing scores, the cast runs on
	    // (0.1 and 0.2 s of its 0.25 at the ticks of t = 0.4 and 0.5).
	    {{"Frames03To04CastRunsOn"}, 3, 4, "keeps Heal running (no option scored above 0)", {"+ Heal 0.000 = Ready 0.000 x Hurt 0.750", WaitWhileCasting}, {}, {{Ability, "running"}, {Attributes, HurtAfterOneCast}}},
	    // t = 0.6: the scores still see the cast, whose tick then ends it (0.3 s >= 0.25) and heals 45; the
	    // action finishes with it and is deactivated at the frame's end, so nothing runs after the frame.
	    // The cooldown has 0.75 - 0.6 left.
	    {{"Frame05CastEndsAndHeals"}, 5, 5, "chose nothing (no option scored above 0)", {"Heal 0.000 = Ready 0.000 x Hurt 0.750", WaitWhileCasting}, {"finished Heal", "deactivate Heal (finished)"}, {{Ability, "cooling down (0.150s left)"}, {Attributes, HealedOnce}}},
	    // t = 0.7: Hurt reads 1 - 75 / 120; still cooling down, no longer casting: Wait, with no action left
	    // to switch from.
	    {{"Frame06CooldownWaits"}, 6, 6, "chose Wait", {"Heal 0.000 = Ready 0.000 x Hurt 0.375", WaitWins}, {"activate Wait"}, {{Ability, "cooling down (0.050s left)"}, {Attributes, HealedOnce}}},
	    // t = 0.8: the cooldown is over and 30 Mana pays: the second cast, to 20 Mana, cooling down to 1.25.
	    {{"Frame07ReadyHealsAgain"}, 7, 7, "chose Heal", {"* Heal 0.375 = Ready 1.000 x Hurt 0.375", WaitLoses}, {"deactivate Wait (switched)", "activate Heal"}, {{Ability, "running"}, {Attributes, HealedOnceAfterTwoCasts}}},
	    {{"Frames08To09SecondCastRunsOn"}, 8, 9, "keeps Heal running (no option scored above 0)", {"+ Heal 0.000 = Ready 0.000 x Hurt 0.375", WaitWhileCasting}, {}, {{Ability, "running"}, {Attributes, HealedOnceAfterTwoCasts}}},
	    // t = 1.1: the second cast ends at its tick, as the first did at frame 5, and its 45 bring Health to
	    // its maximum.
	    {{"Frame10SecondCastEndsAndHeals"}, 10, 10, "chose nothing (no option scored above 0)", {"Heal 0.000 = Ready 0.000 x Hurt 0.375", WaitWhileCasting}, {"finished Heal", "deactivate Heal (finished)"}, {{Ability, "cooling down (0.150s left)"}, {Attributes, HealedTwice}}},
	    {{"Frame11HealedWaits"}, 11, 11, "chose Wait", {"Heal 0.000 = Ready 0.000 x Hurt 0.000", WaitWins}, {"activate Wait"}, {{Ability, "cooling down (0.050s left)"}, {Attributes, HealedTwice}}},
	};

	class ZRSandbox_DefaultScenarioMage : public testing::TestWithParam<FDefaultScenarioCheckpoint>
	{
	};
}

TEST_P(ZRSandbox_DefaultScenarioMage, ReadsAsWorkedOut)
{
	ExpectCheckpoint("Mage", GetParam());
}

INSTANTIATE_TEST_SUITE_P(Frames, ZRSandbox_DefaultScenarioMage, testing::ValuesIn(MageCheckpoints), FZRCaseName());
