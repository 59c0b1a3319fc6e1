// The default scenario plays, and its trace follows the brains as events change the agent's tags
// and the mage's health. What each brain should choose is worked out from the scenario's own
// settings and events, so that the file can be retimed without touching this test.

#include "SandboxCommandLine.h"
#include "SandboxTestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
	constexpr const char* Agent = "Agent";
	constexpr const char* Mage = "Mage";
	constexpr const char* ChoseNothing = "chose nothing (no option scored above 0)";

	/** One "Frame N" block of the trace. */
	struct FTracedFrame
	{
		int Frame = -1;
		/** What the brain's heading says after the actor's name: "chose Act", "keeps Heal running (...)". */
		std::string Chosen;
		std::vector<std::string> BrainEvents;
	};

	/** The frames as the trace shows them for Actor's brain. */
	std::vector<FTracedFrame> ReadTrace(const std::string& Out, const std::string& Actor)
	{
		std::vector<FTracedFrame> Frames;
		std::istringstream Lines(Out);
		// Each brain's block starts with "  <Actor> chose <Option>" or "  <Actor> keeps <Option> running";
		// the actor's events are those of its block.
		bool bInAgentBlock = false;
		for (std::string Line; std::getline(Lines, Line);)
		{
			const size_t ChoseAt = std::min(Line.find(" chose "), Line.find(" keeps "));
			if (Line.rfind("Frame ", 0) == 0)
			{
				Frames.push_back(FTracedFrame{std::stoi(Line.substr(6)), "", {}});
				bInAgentBlock = false;
			}
			else if (Line.rfind("Summary", 0) == 0)
			{
				break;
			}
			else if (!Frames.empty() && Line.rfind("  ", 0) == 0 && Line[2] != ' ' && ChoseAt != std::string::npos)
			{
				bInAgentBlock = Line.substr(2, ChoseAt - 2) == Actor;
				if (bInAgentBlock)
				{
					Frames.back().Chosen = Line.substr(ChoseAt + 1);
				}
			}
			else if (bInAgentBlock && Line.rfind("    > ", 0) == 0)
			{
				Frames.back().BrainEvents.push_back(Line.substr(6));
			}
		}
		return Frames;
	}

	nlohmann::json LoadDefaultScenario()
	{
		std::ifstream File(GetDefaultScenarioPath());
		return nlohmann::json::parse(File);
	}

	/** The agent's tags over the scenario's frames; the option its brain is built to choose in each. */
	std::vector<std::string> ExpectedChoices(const nlohmann::json& Scenario, int NumFrames)
	{
		std::multiset<std::string> Tags;
		for (const nlohmann::json& Actor : Scenario.at("actors"))
		{
			if (Actor.at("name") == Agent)
			{
				for (const nlohmann::json& Tag : Actor.at("abilitySystem").value("tags", nlohmann::json::array()))
				{
					Tags.insert(Tag.get<std::string>());
				}
			}
		}
		std::vector<std::string> Choices;
		for (int Frame = 0; Frame < NumFrames; ++Frame)
		{
			for (const nlohmann::json& Event : Scenario.at("events"))
			{
				if (Event.at("frame") != Frame || Event.value("actor", "") != Agent)
				{
					continue;
				}
				for (const nlohmann::json& Tag : Event.value("removeTags", nlohmann::json::array()))
				{
					if (const auto It = Tags.find(Tag.get<std::string>()); It != Tags.end())
					{
						Tags.erase(It);
					}
				}
				for (const nlohmann::json& Tag : Event.value("addTags", nlohmann::json::array()))
				{
					Tags.insert(Tag.get<std::string>());
				}
			}
			const bool bAct = Tags.count("State.Alert") > 0 && Tags.count("Status.Stunned") == 0;
			Choices.push_back(bAct ? "Act" : "Idle");
		}
		return Choices;
	}

	/** "chose Act" for each option name. */
	std::vector<std::string> ChoseEach(const std::vector<std::string>& Options)
	{
		std::vector<std::string> Choices;
		for (const std::string& Option : Options)
		{
			Choices.push_back("chose " + Option);
		}
		return Choices;
	}

	std::vector<std::string> ChosenIn(const std::vector<FTracedFrame>& Frames)
	{
		std::vector<std::string> Chosen;
		for (const FTracedFrame& Frame : Frames)
		{
			Chosen.push_back(Frame.Chosen);
		}
		return Chosen;
	}

	/** The brain's events on a frame where the choice moves from Previous (empty at the start) to Next. */
	std::vector<std::string> SwitchEvents(const std::string& Previous, const std::string& Next)
	{
		if (Previous == Next)
		{
			return {};
		}
		if (Previous.empty())
		{
			return {"activate " + Next};
		}
		return {"deactivate " + Previous + " (switched)", "activate " + Next};
	}

	/** "    Act   chosen in ..." -> {"Act", "chosen in ..."}: option names are padded to a column. */
	std::map<std::string, std::string> ReadSummary(const std::string& Out)
	{
		std::map<std::string, std::string> Lines;
		std::istringstream Summary(Out.substr(Out.find("Summary")));
		for (std::string Line; std::getline(Summary, Line);)
		{
			std::istringstream Words(Line);
			std::string Name;
			Words >> Name >> std::ws;
			std::string Rest;
			std::getline(Words, Rest);
			Lines[Name] = Rest;
		}
		return Lines;
	}

	const nlohmann::json& FindByName(const nlohmann::json& List, const std::string& Name)
	{
		for (const nlohmann::json& Item : List)
		{
			if (Item.at("name") == Name)
			{
				return Item;
			}
		}
		throw std::runtime_error("the default scenario has no " + Name);
	}

	/**
	 * The mage's brain as the scenario builds it: Heal (its ability, scored by whether the ability
	 * can be activated times how hurt the mage is) against Wait (a baseline while not casting). The
	 * ability lasts Duration, cools down from its activation, and costs mana; frames advance the
	 * world clock first, then the brain scores, then the ability ticks, then finished actions are
	 * deactivated.
	 */
	class FMageModel
	{
	public:
		explicit FMageModel(const nlohmann::json& Scenario)
		    : Delta(static_cast<float>(Scenario.value("deltaSeconds", 0.1)))
		{
			const nlohmann::json& Actor = FindByName(Scenario.at("actors"), Mage);
			const nlohmann::json& AbilitySystem = Actor.at("abilitySystem");
			for (const auto& [Name, Value] : AbilitySystem.at("attributeSets").at("ZRTestAttributeSet").items())
			{
				Attributes[Name] = Value.get<float>();
			}
			const std::string AbilityClass = AbilitySystem.at("abilities").at(0).at("class").get<std::string>();
			const nlohmann::json& Settings = Scenario.at("abilityClasses").at(AbilityClass);
			Duration = Settings.at("Duration").get<float>();
			CooldownDuration = Settings.value("CooldownDuration", 0.0f);
			CostAmount = Settings.value("CostAmount", 0.0f);
			const nlohmann::json& Wait = FindByName(Actor.at("brain").at("options"), "Wait");
			Baseline = FindByName(Wait.at("considerations"), "Baseline").at("settings").at("Value").get<float>();
			for (const nlohmann::json& Event : Scenario.at("events"))
			{
				if (Event.value("actor", "") == Mage && Event.contains("setAttributes"))
				{
					AttributeEvents.push_back(Event);
				}
			}
		}

		FTracedFrame Play(int Frame)
		{
			FTracedFrame Traced{Frame, ChoseNothing, {}};
			ApplyEvents(Frame);
			Now += Delta;

			const bool bCasting = bAbilityRuns;
			const bool bReady = Now >= CooldownEnd && Attributes["Mana"] >= CostAmount;
			const float Ratio = Clamp01(Attributes["Health"] / Attributes["MaxHealth"]);
			const std::vector<float> Scores = {(bReady ? 1.0f : 0.0f) * (1.0f - Ratio), Baseline * (bCasting ? 0.0f : 1.0f)};
			int Chosen = -1;
			for (int Option = 0; Option < static_cast<int>(Scores.size()); ++Option)
			{
				Chosen = Scores[Option] > 0.0f && (Chosen < 0 || Scores[Option] > Scores[Chosen]) ? Option : Chosen;
			}
			if (Chosen >= 0)
			{
				Traced.Chosen = "chose " + OptionNames[Chosen];
				if (Chosen != Active)
				{
					Switch(Chosen, Traced);
				}
			}

			if (bAbilityRuns && Now - ActivationTime >= Duration)
			{
				EndAbility(Traced);
			}
			if (bActiveFinished)
			{
				Traced.BrainEvents.push_back("deactivate " + OptionNames[Active] + " (finished)");
				Active = -1;
				bActiveFinished = false;
			}
			// Nothing won, and the action that runs on is what the brain does.
			if (Chosen < 0 && Active >= 0)
			{
				Traced.Chosen = "keeps " + OptionNames[Active] + " running (no option scored above 0)";
			}
			return Traced;
		}

	private:
		static float Clamp01(float Value) { return Value < 0.0f ? 0.0f : (Value > 1.0f ? 1.0f : Value); }

		void ApplyEvents(int Frame)
		{
			for (const nlohmann::json& Event : AttributeEvents)
			{
				if (Event.at("frame") == Frame)
				{
					for (const auto& [Name, Value] : Event.at("setAttributes").items())
					{
						Attributes[Name.substr(Name.find('.') + 1)] = Value.get<float>();
					}
				}
			}
		}

		void Switch(int Chosen, FTracedFrame& Traced)
		{
			if (Active >= 0)
			{
				Traced.BrainEvents.push_back("deactivate " + OptionNames[Active] + " (switched)");
			}
			Active = Chosen;
			Traced.BrainEvents.push_back("activate " + OptionNames[Active]);
			if (Active == Heal)
			{
				// Chosen only while ready, so the activation succeeds: it commits the cost and starts the cooldown.
				bAbilityRuns = true;
				ActivationTime = Now;
				CooldownEnd = Now + CooldownDuration;
				Attributes["Mana"] -= CostAmount;
				if (Duration <= 0.0f)
				{
					EndAbility(Traced);
				}
			}
		}

		/** The ability's end finishes Heal while it waits; the brain deactivates it at the end of the frame. */
		void EndAbility(FTracedFrame& Traced)
		{
			bAbilityRuns = false;
			if (Active == Heal)
			{
				Traced.BrainEvents.push_back("finished " + OptionNames[Heal]);
				bActiveFinished = true;
			}
		}

		static constexpr int Heal = 0;
		const std::vector<std::string> OptionNames = {"Heal", "Wait"};
		float Delta;
		float Duration = 0.0f;
		float CooldownDuration = 0.0f;
		float CostAmount = 0.0f;
		float Baseline = 0.0f;
		std::map<std::string, float> Attributes;
		std::vector<nlohmann::json> AttributeEvents;
		double Now = 0.0;
		double ActivationTime = 0.0;
		double CooldownEnd = 0.0;
		bool bAbilityRuns = false;
		int Active = -1;
		bool bActiveFinished = false;
	};

	std::string SummaryLine(int FramesChosen, int NumFrames, int Activations)
	{
		return "chosen in " + std::to_string(FramesChosen) + " of " + std::to_string(NumFrames) + " frames, activated " + std::to_string(Activations) + (Activations == 1 ? " time" : " times");
	}

	void ExpectSummaryLine(const std::map<std::string, std::string>& Summary, const std::string& Option, const std::string& Line, const std::string& Out)
	{
		const auto It = Summary.find(Option);
		ASSERT_NE(It, Summary.end()) << Option << " has no summary line:\n"
		                             << Out;
		EXPECT_EQ(It->second, Line) << Option;
	}

	int CountSwitches(const std::vector<std::string>& Choices)
	{
		int Switches = 0;
		for (size_t Index = 1; Index < Choices.size(); ++Index)
		{
			Switches += Choices[Index] != Choices[Index - 1] ? 1 : 0;
		}
		return Switches;
	}
}

TEST(ZRSandbox_DefaultScenario, TraceFollowsTheTagsFrameByFrame)
{
	const nlohmann::json Scenario = LoadDefaultScenario();
	const int NumFrames = Scenario.at("frames").get<int>();
	const std::vector<std::string> Expected = ExpectedChoices(Scenario, NumFrames);
	ASSERT_GE(CountSwitches(Expected), 2) << "the default scenario should make the agent change its mind more than once";

	const FSandboxResult Result = RunSandbox({});
	ASSERT_EQ(Result.Exit, ESandboxExit::Success) << Result.Err;
	const std::vector<FTracedFrame> Frames = ReadTrace(Result.Out, Agent);
	ASSERT_EQ(Frames.size(), static_cast<size_t>(NumFrames)) << Result.Out;
	EXPECT_EQ(ChosenIn(Frames), ChoseEach(Expected)) << Result.Out;

	for (size_t Index = 0; Index < Frames.size(); ++Index)
	{
		const std::string Previous = Index > 0 ? Expected[Index - 1] : std::string();
		EXPECT_EQ(Frames[Index].Frame, static_cast<int>(Index));
		EXPECT_EQ(Frames[Index].BrainEvents, SwitchEvents(Previous, Expected[Index])) << "frame " << Index << ": events are named by option, in the order the brain made them";
	}
}

TEST(ZRSandbox_DefaultScenario, SummaryCountsFramesAndActivationsPerOption)
{
	const nlohmann::json Scenario = LoadDefaultScenario();
	const int NumFrames = Scenario.at("frames").get<int>();
	const std::vector<std::string> Expected = ExpectedChoices(Scenario, NumFrames);

	const FSandboxResult Result = RunSandbox({});
	ASSERT_EQ(Result.Exit, ESandboxExit::Success) << Result.Err;
	const std::map<std::string, std::string> Summary = ReadSummary(Result.Out);
	for (const std::string Option : {"Act", "Idle"})
	{
		int FramesChosen = 0;
		int Activations = 0;
		for (size_t Index = 0; Index < Expected.size(); ++Index)
		{
			FramesChosen += Expected[Index] == Option ? 1 : 0;
			Activations += Expected[Index] == Option && (Index == 0 || Expected[Index - 1] != Option) ? 1 : 0;
		}
		ExpectSummaryLine(Summary, Option, SummaryLine(FramesChosen, NumFrames, Activations), Result.Out);
	}
}

TEST(ZRSandbox_DefaultScenario, MageHealsWhileHurtAndTheAbilityIsReady)
{
	const nlohmann::json Scenario = LoadDefaultScenario();
	const int NumFrames = Scenario.at("frames").get<int>();
	FMageModel Model(Scenario);
	std::vector<FTracedFrame> Expected;
	for (int Frame = 0; Frame < NumFrames; ++Frame)
	{
		Expected.push_back(Model.Play(Frame));
	}
	int Heals = 0;
	for (const FTracedFrame& Frame : Expected)
	{
		Heals += Frame.Chosen == "chose Heal" ? 1 : 0;
	}
	ASSERT_GE(Heals, 2) << "the default scenario should make the mage heal, wait out the cooldown and heal again";

	const FSandboxResult Result = RunSandbox({});
	ASSERT_EQ(Result.Exit, ESandboxExit::Success) << Result.Err;
	const std::vector<FTracedFrame> Frames = ReadTrace(Result.Out, Mage);
	ASSERT_EQ(Frames.size(), Expected.size()) << Result.Out;
	EXPECT_EQ(ChosenIn(Frames), ChosenIn(Expected)) << Result.Out;
	for (size_t Index = 0; Index < Frames.size(); ++Index)
	{
		EXPECT_EQ(Frames[Index].BrainEvents, Expected[Index].BrainEvents) << "frame " << Index;
	}

	const std::map<std::string, std::string> Summary = ReadSummary(Result.Out);
	for (const std::string Option : {"Heal", "Wait"})
	{
		int FramesChosen = 0;
		int Activations = 0;
		for (const FTracedFrame& Frame : Expected)
		{
			FramesChosen += Frame.Chosen == "chose " + Option ? 1 : 0;
			Activations += static_cast<int>(std::count(Frame.BrainEvents.begin(), Frame.BrainEvents.end(), "activate " + Option));
		}
		ExpectSummaryLine(Summary, Option, SummaryLine(FramesChosen, NumFrames, Activations), Result.Out);
	}
}

namespace
{
	constexpr const char* Villager = "Villager";
	constexpr const char* Elder = "Elder";

	/** The first frame whose events give Actor the tag, or -1. */
	int FrameTagged(const nlohmann::json& Scenario, const std::string& Actor, const std::string& Tag)
	{
		for (const nlohmann::json& Event : Scenario.at("events"))
		{
			const nlohmann::json Added = Event.value("addTags", nlohmann::json::array());
			if (Event.value("actor", "") == Actor && std::find(Added.begin(), Added.end(), Tag) != Added.end())
			{
				return Event.at("frame").get<int>();
			}
		}
		return -1;
	}

	/** The one line of the frame that starts with Prefix, without the prefix; empty when there is none. */
	std::string LineAfter(const std::string& Trace, int Frame, const std::string& Prefix)
	{
		const std::vector<std::string> Lines = FrameLinesStartingWith(Trace, Frame, {Prefix.c_str()});
		return Lines.size() == 1 ? Lines.front().substr(Prefix.size()) : std::string();
	}

	/** "at (x, y, z), ..." of a pawn line. */
	std::vector<double> PawnLocation(const std::string& PawnText)
	{
		double X = 0.0;
		double Y = 0.0;
		double Z = 0.0;
		if (std::sscanf(PawnText.c_str(), "at (%lf, %lf, %lf)", &X, &Y, &Z) != 3)
		{
			return {};
		}
		return {X, Y, Z};
	}

	double Distance(const std::vector<double>& A, const std::vector<double>& B)
	{
		return std::sqrt((A[0] - B[0]) * (A[0] - B[0]) + (A[1] - B[1]) * (A[1] - B[1]) + (A[2] - B[2]) * (A[2] - B[2]));
	}

	/** The first frame from From on whose line after Prefix starts with Text, or -1. */
	int FirstFrameShowing(const std::string& Trace, int From, int NumFrames, const std::string& Prefix, const std::string& Text)
	{
		for (int Frame = From; Frame < NumFrames; ++Frame)
		{
			if (LineAfter(Trace, Frame, Prefix).rfind(Text, 0) == 0)
			{
				return Frame;
			}
		}
		return -1;
	}

	/** The settings of the option's action in Actor's brain. */
	const nlohmann::json& ActionSettings(const nlohmann::json& Scenario, const std::string& Actor, const std::string& Option)
	{
		return FindByName(FindByName(Scenario.at("actors"), Actor).at("brain").at("options"), Option).at("action").at("settings");
	}

	std::vector<double> SlotLocation(const nlohmann::json& Scenario, int SlotIndex)
	{
		const nlohmann::json& Bench = FindByName(Scenario.at("actors"), "Bench");
		const nlohmann::json& Offset = Bench.at("smartObject").at("slots").at(SlotIndex).at("offset");
		std::vector<double> Location;
		for (int Axis = 0; Axis < 3; ++Axis)
		{
			Location.push_back(Bench.at("location").at(Axis).get<double>() + Offset.at(Axis).get<double>());
		}
		return Location;
	}
}

TEST(ZRSandbox_DefaultScenario, VillagerClaimsWalksOccupiesWaitsAndReleases)
{
	const nlohmann::json Scenario = LoadDefaultScenario();
	const int NumFrames = Scenario.at("frames").get<int>();
	const float Delta = Scenario.value("deltaSeconds", 0.1f);
	const int Rested = FrameTagged(Scenario, Villager, "State.Rested");
	const nlohmann::json& Use = ActionSettings(Scenario, Villager, "Use");

	const FSandboxResult Result = RunSandbox({});
	ASSERT_EQ(Result.Exit, ESandboxExit::Success) << Result.Err;
	const std::vector<FTracedFrame> Frames = ReadTrace(Result.Out, Villager);
	ASSERT_EQ(Frames.size(), static_cast<size_t>(NumFrames)) << Result.Out;

	// Claim, then the use action adopts the claim from the key.
	EXPECT_EQ(Frames[0].Chosen, "chose Claim");
	EXPECT_EQ(Frames[0].BrainEvents, (std::vector<std::string>{"activate Claim", "finished Claim", "deactivate Claim (finished)"}));
	EXPECT_EQ(LineAfter(Result.Out, 0, "  Villager Seat: "), "Bench slot 0, held");
	EXPECT_EQ(Frames[1].Chosen, "chose Use");
	EXPECT_EQ(Frames[1].BrainEvents, std::vector<std::string>{"activate Use"});

	// Walk: path following moves the pawn, the slot claimed, until the arrival test passes and the slot is occupied.
	const int Occupied = FirstFrameShowing(Result.Out, 1, NumFrames, "  Bench slot 0: ", "Occupied by Villager");
	ASSERT_GT(Occupied, 2) << "the villager should walk a few frames before it occupies its seat\n"
	                       << Result.Out;
	const std::vector<double> Start = PawnLocation(LineAfter(Result.Out, 0, "  Villager pawn: "));
	const std::vector<double> Seat = SlotLocation(Scenario, 0);
	for (int Frame = 1; Frame < Occupied; ++Frame)
	{
		EXPECT_EQ(LineAfter(Result.Out, Frame, "  Bench slot 0: "), "Claimed by Villager") << "frame " << Frame;
		EXPECT_NE(LineAfter(Result.Out, Frame, "  Villager pawn: ").find(", moving, "), std::string::npos) << "frame " << Frame;
	}
	const std::vector<double> Arrived = PawnLocation(LineAfter(Result.Out, Occupied, "  Villager pawn: "));
	ASSERT_EQ(Arrived.size(), 3u) << Result.Out;
	EXPECT_LT(Distance(Arrived, Seat), Distance(Start, Seat)) << "it walked toward its seat";
	EXPECT_LE(Distance(Arrived, Seat), Use.value("AcceptanceRadius", 60.0)) << "occupied only once within AcceptanceRadius in three dimensions";

	// Wait: the countdown starts the tick after arrival and runs in the action's single precision.
	int Ticks = 0;
	for (float Remaining = Use.at("UseDuration").get<float>(); Remaining > 0.0f; Remaining -= Delta)
	{
		++Ticks;
	}
	const int Finished = Occupied + Ticks;
	ASSERT_LT(Finished, Rested) << "the villager should finish sitting before it is rested";
	for (int Frame = 2; Frame < Finished; ++Frame)
	{
		EXPECT_EQ(Frames[static_cast<size_t>(Frame)].Chosen, "chose Use") << "frame " << Frame;
		EXPECT_EQ(Frames[static_cast<size_t>(Frame)].BrainEvents, std::vector<std::string>{}) << "frame " << Frame;
	}
	EXPECT_EQ(Frames[static_cast<size_t>(Finished)].BrainEvents, (std::vector<std::string>{"finished Use", "deactivate Use (finished)"}));
	EXPECT_EQ(LineAfter(Result.Out, Finished, "  Bench slot 0: "), "Occupied by Villager") << "the adopted claim stays for the release action";

	// Release: the claim is freed and the key cleared; nothing is left to do.
	ASSERT_LT(Rested, NumFrames - 1) << "the villager should be seen with nothing left to do";
	EXPECT_EQ(Frames[static_cast<size_t>(Rested)].BrainEvents, (std::vector<std::string>{"activate Release", "finished Release", "deactivate Release (finished)"}));
	for (int Frame = Rested; Frame < NumFrames; ++Frame)
	{
		EXPECT_EQ(LineAfter(Result.Out, Frame, "  Bench slot 0: "), "Free") << "frame " << Frame;
		EXPECT_EQ(LineAfter(Result.Out, Frame, "  Villager Seat: "), "no claim") << "frame " << Frame;
	}
	EXPECT_EQ(Frames.back().Chosen, ChoseNothing);
	EXPECT_EQ(Result.Out.find("the action waits there"), std::string::npos) << "no use action waits for good\n"
	                                                                        << Result.Out;
	EXPECT_NE(Result.Out.find("  Smart objects: no claim held at the end\n"), std::string::npos) << Result.Out;
}

TEST(ZRSandbox_DefaultScenario, ElderRunsTheBenchsGameplayBehaviorThroughItsTask)
{
	const nlohmann::json Scenario = LoadDefaultScenario();
	const int NumFrames = Scenario.at("frames").get<int>();
	const FSandboxResult Result = RunSandbox({});
	ASSERT_EQ(Result.Exit, ESandboxExit::Success) << Result.Err;
	const std::vector<FTracedFrame> Frames = ReadTrace(Result.Out, Elder);
	ASSERT_EQ(Frames.size(), static_cast<size_t>(NumFrames)) << Result.Out;
	const std::string Task = "  Elder task AITask_UseGameplayBehaviorSmartObject: ";

	// The action claims the slot with a gameplay behavior and hands the claim to the task, which walks there.
	EXPECT_EQ(Frames[0].BrainEvents, std::vector<std::string>{"activate Rest"});
	EXPECT_EQ(LineAfter(Result.Out, 0, "  Bench slot 1: "), "Claimed by Elder");
	EXPECT_EQ(LineAfter(Result.Out, 0, Task), "Active");
	const int Occupied = FirstFrameShowing(Result.Out, 0, NumFrames, "  Bench slot 1: ", "Occupied by Elder");
	ASSERT_GT(Occupied, 1) << Result.Out;
	EXPECT_NE(LineAfter(Result.Out, Occupied, "  Elder pawn: ").find("move ended: reached its goal"), std::string::npos) << "the task occupies the slot once its walk ends\n"
	                                                                                                                     << Result.Out;

	// The behavior runs; its end ends the task, which frees the claim; the action finishes at its next tick.
	const int TaskEnded = FirstFrameShowing(Result.Out, Occupied, NumFrames, Task, "Finished");
	ASSERT_GT(TaskEnded, Occupied) << Result.Out;
	ASSERT_LT(TaskEnded + 1, NumFrames) << "the action's finish should be seen";
	for (int Frame = 0; Frame < TaskEnded; ++Frame)
	{
		EXPECT_EQ(LineAfter(Result.Out, Frame, Task), "Active") << "frame " << Frame;
		EXPECT_EQ(Frames[static_cast<size_t>(Frame)].Chosen, "chose Rest") << "frame " << Frame;
	}
	const nlohmann::json& Definition = FindByName(Scenario.at("actors"), "Bench").at("smartObject").at("slots").at(1).at("behaviors").at(0);
	const double Duration = Definition.at("settings").at("GameplayBehaviorConfig").at("settings").at("Duration").get<double>();
	EXPECT_EQ(TaskEnded - Occupied, static_cast<int>(std::lround(Duration / Scenario.value("deltaSeconds", 0.1)))) << "the behavior runs for its config's duration";
	EXPECT_EQ(LineAfter(Result.Out, TaskEnded, "  Bench slot 1: "), "Free") << "the task frees the claim as it ends";
	EXPECT_EQ(LineAfter(Result.Out, TaskEnded + 1, Task), "") << "a finished task is shown once";
	EXPECT_EQ(Frames[static_cast<size_t>(TaskEnded + 1)].BrainEvents, (std::vector<std::string>{"finished Rest", "deactivate Rest (finished)"}));
	for (int Frame = TaskEnded; Frame < NumFrames; ++Frame)
	{
		EXPECT_EQ(LineAfter(Result.Out, Frame, "  Bench slot 1: "), "Free") << "frame " << Frame;
	}
}

TEST(ZRSandbox_DefaultScenario, FramesOptionOverridesTheScenario)
{
	const FSandboxResult Result = RunSandbox({"--frames=3"});
	ASSERT_EQ(Result.Exit, ESandboxExit::Success) << Result.Err;
	EXPECT_EQ(ReadTrace(Result.Out, Agent).size(), 3u) << Result.Out;
	EXPECT_NE(Result.Out.find("Summary after 3 frames"), std::string::npos) << Result.Out;
}

TEST(ZRSandbox_DefaultScenario, SvgOptionDrawsEachActorsPath)
{
	const std::string SvgPath = TempPath("default-scenario.svg");
	const FSandboxResult Result = RunSandbox({"--svg=" + SvgPath});
	ASSERT_EQ(Result.Exit, ESandboxExit::Success) << Result.Err;
	std::ifstream File(SvgPath);
	const std::string Svg((std::istreambuf_iterator<char>(File)), std::istreambuf_iterator<char>());
	EXPECT_EQ(Svg.rfind("<svg ", 0), 0u) << Svg;
	EXPECT_NE(Svg.find("<polyline"), std::string::npos) << Svg;
	EXPECT_NE(Svg.find(std::string(">") + Agent + "</text>"), std::string::npos) << "the actor is labelled:\n"
	                                                                             << Svg;
}
