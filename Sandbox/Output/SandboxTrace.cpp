/*
 * Formats a brain's last frame and its totals as indented text. PrintBrainFrame joins the
 * decision, a line per option with its score and factors, and the frame's events. Names and scores
 * come from the brain, while two reader callbacks supply what a consideration found or an action
 * did. Option indices tie this together: the same index picks a name, a score, a row of factor
 * scores and the component's action, so those lists must keep one order.
 */
#include "SandboxTrace.h"

#include "SandboxBrain.h"
#include "ZRAction.h"
#include "ZRBrainComponent.h"
#include "ZRConsideration.h"

#include <algorithm>
#include <cstdio>

namespace SandboxTrace
{
	namespace
	{
		size_t WidestOptionName(const FSandboxBrain& Brain)
		{
			size_t Width = 0;
			for (const FSandboxBrainOption& Option : Brain.GetOptions())
			{
				Width = std::max(Width, Option.Name.size());
			}
			return Width;
		}

		std::string Padded(const std::string& Text, size_t Width)
		{
			// The comparison comes first because the sizes are unsigned: for a text longer than
			// Width the difference would wrap to a huge count. Such a text is returned unpadded.
			return Text + std::string(Width > Text.size() ? Width - Text.size() : 0, ' ');
		}

		std::string Plural(int32 Count, const char* Singular, const char* PluralForm)
		{
			return std::to_string(Count) + " " + (Count == 1 ? Singular : PluralForm);
		}

		/** "= Alert 1.000 x NotStunned 1.000", the product the brain takes. */
		std::string ConsiderationProduct(const FSandboxBrainOption& Option, const TArray<float>* Scores)
		{
			if (Option.ConsiderationNames.empty())
			{
				return "(no considerations)";
			}
			std::string Text = "=";
			for (size_t Index = 0; Index < Option.ConsiderationNames.size(); ++Index)
			{
				const int32 ScoreIndex = static_cast<int32>(Index);
				// A factor without a recorded score shows as "-", so that it is not mistaken for
				// 0.000.
				const bool bScored = Scores && Scores->IsValidIndex(ScoreIndex);
				Text += (Index > 0 ? " x " : " ") + Option.ConsiderationNames[Index] + " " + (bScored ? FormatNumber((*Scores)[ScoreIndex]) : std::string("-"));
			}
			return Text;
		}

		// False for a negative index such as INDEX_NONE as well; the sign is tested before the
		// cast, which would turn it into a huge number.
		bool IsKnownOption(const FSandboxBrain& Brain, int32 Option)
		{
			return Option >= 0 && static_cast<size_t>(Option) < Brain.GetOptions().size();
		}

		/** Nothing scored above 0, and the brain lets the running action go on. */
		bool KeepsRunning(const FSandboxBrain& Brain)
		{
			return !IsKnownOption(Brain, Brain.GetFrame().ChosenOption) && IsKnownOption(Brain, Brain.GetRunningOption());
		}

		// Each mark is two characters wide, so the option names start in the same column. "+" can
		// appear only in a frame where no option was chosen.
		const char* Mark(const FSandboxBrain& Brain, int32 Option)
		{
			if (Option == Brain.GetFrame().ChosenOption)
			{
				return "* ";
			}
			return KeepsRunning(Brain) && Option == Brain.GetRunningOption() ? "+ " : "  ";
		}

		void PrintFindings(const FSandboxBrain& Brain, int32 OptionIndex, const FSandboxFindingReader& Findings, std::ostream& Out)
		{
			const FSandboxBrainOption& Option = Brain.GetOptions()[static_cast<size_t>(OptionIndex)];
			for (size_t Index = 0; Index < Option.ConsiderationNames.size(); ++Index)
			{
				const UZRConsideration* Consideration = Brain.GetConsideration(OptionIndex, static_cast<int32>(Index));
				// A null consideration counts as having found nothing, and an empty finding prints
				// no line.
				if (const std::string Finding = Consideration ? Findings(*Consideration) : std::string(); !Finding.empty())
				{
					Out << "        " << Option.ConsiderationNames[Index] << ": " << Finding << "\n";
				}
			}
		}

		void PrintOptionScores(const FSandboxBrain& Brain, const FSandboxFindingReader& Findings, std::ostream& Out)
		{
			const size_t Width = WidestOptionName(Brain);
			for (size_t Index = 0; Index < Brain.GetOptions().size(); ++Index)
			{
				const int32 OptionIndex = static_cast<int32>(Index);
				Out << "    " << Mark(Brain, OptionIndex) << Padded(Brain.GetOptions()[Index].Name, Width) << "  " << OptionScore(Brain, OptionIndex) << "\n";
				PrintFindings(Brain, OptionIndex, Findings, Out);
			}
		}

		/** ": claimed Bench slot 0 at Normal, into Seat" for an activation whose action a feature knows. */
		std::string DeedOf(const FSandboxBrain& Brain, const FSandboxBrainEvent& Event, const FSandboxDeedReader& Deeds)
		{
			// The actions live in the component's own option list, looked up with the event's
			// index. Events other than activations, an index outside the list and a null action
			// all give an empty text.
			const TArray<FZRBrainOption>& Options = Brain.GetComponent()->GetOptions();
			const UZRAction* Action = Event.bActivation && Options.IsValidIndex(Event.Option) ? Options[Event.Option].Action.Get() : nullptr;
			const std::string Deed = Action ? Deeds(*Action) : std::string();
			return Deed.empty() ? Deed : ": " + Deed;
		}

		void PrintEvents(const FSandboxBrain& Brain, const FSandboxDeedReader& Deeds, std::ostream& Out)
		{
			for (const FSandboxBrainEvent& Event : Brain.GetFrameEvents())
			{
				// INDEX_NONE stands for an event without a known option and prints as "?"; any
				// other index must lie within the brain's option list.
				const std::string Name = Event.Option == INDEX_NONE ? std::string("?") : Brain.GetOptions()[static_cast<size_t>(Event.Option)].Name;
				Out << "    > " << Event.Verb << " " << Name << (Event.Detail.empty() ? "" : " (" + Event.Detail + ")") << DeedOf(Brain, Event, Deeds) << "\n";
			}
		}
	}

	std::string Decision(const FSandboxBrain& Brain)
	{
		// The three outcomes exclude each other: a valid chosen index, no valid choice but a valid
		// running option, or neither.
		const int32 Chosen = Brain.GetFrame().ChosenOption;
		if (IsKnownOption(Brain, Chosen))
		{
			return "chose " + Brain.GetOptions()[static_cast<size_t>(Chosen)].Name;
		}
		if (KeepsRunning(Brain))
		{
			return "keeps " + Brain.GetOptions()[static_cast<size_t>(Brain.GetRunningOption())].Name + " running (no option scored above 0)";
		}
		return "chose nothing (no option scored above 0)";
	}

	std::string OptionScore(const FSandboxBrain& Brain, int32 Option)
	{
		const FZRBrainFrameRecord& Frame = Brain.GetFrame();
		const std::string Score = Frame.OptionScores.IsValidIndex(Option) ? FormatNumber(Frame.OptionScores[Option]) : std::string("-");
		// A pointer avoids copying the row; null means no row was recorded, and then each
		// consideration shows "-".
		const TArray<float>* Scores = Frame.ConsiderationScores.IsValidIndex(Option) ? &Frame.ConsiderationScores[Option] : nullptr;
		// The scores may be missing, but Option itself must be an index into the brain's options.
		return Score + " " + ConsiderationProduct(Brain.GetOptions()[static_cast<size_t>(Option)], Scores);
	}

	std::string FormatNumber(double Value)
	{
		char Text[64];
		// Values are rounded to three decimals: 0.5 becomes "0.500", but 0.0004 becomes "0.000",
		// so a tiny score can look like zero.
		std::snprintf(Text, sizeof(Text), "%.3f", Value);
		return Text;
	}

	void PrintLegend(std::ostream& Out)
	{
		Out << "Legend: * the option chosen, + the running action kept though nothing scored above 0, > what the brain did; scores saw the world after the frame's events, the lines after \"after the tick:\" show it once the actions ran; t= is the time at the frame's end (frame 0 shows t=0.100s); brains tick in the actors' order, so a later brain sees what an earlier one did in the same frame.\n";
	}

	void PrintFrameHeading(int32 Frame, double TimeSeconds, std::ostream& Out)
	{
		Out << "\nFrame " << Frame << "  t=" << FormatNumber(TimeSeconds) << "s\n";
	}

	void PrintBrainFrame(const FSandboxBrain& Brain, const FSandboxFindingReader& Findings, const FSandboxDeedReader& Deeds, std::ostream& Out)
	{
		Out << "  " << Brain.GetActorName() << " " << Decision(Brain) << "\n";
		PrintOptionScores(Brain, Findings, Out);
		PrintEvents(Brain, Deeds, Out);
	}

	void PrintBrainSummary(const FSandboxBrain& Brain, int32 NumFrames, std::ostream& Out)
	{
		Out << "  " << Brain.GetActorName() << "\n";
		const size_t Width = WidestOptionName(Brain);
		for (const FSandboxBrainOption& Option : Brain.GetOptions())
		{
			// The counts are the option's own totals; NumFrames is only the figure they are set
			// against and does not limit them.
			Out << "    " << Padded(Option.Name, Width) << "  chosen in " << Option.FramesChosen << " of " << Plural(NumFrames, "frame", "frames") << ", kept running in " << Option.FramesKeptRunning << ", activated " << Plural(Option.Activations, "time", "times") << "\n";
		}
	}
}
