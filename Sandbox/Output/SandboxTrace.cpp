#include "SandboxTrace.h"

#include "SandboxBrain.h"
#include "ZRBrainComponent.h"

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
				const bool bScored = Scores && Scores->IsValidIndex(ScoreIndex);
				Text += (Index > 0 ? " x " : " ") + Option.ConsiderationNames[Index] + " " + (bScored ? FormatNumber((*Scores)[ScoreIndex]) : std::string("-"));
			}
			return Text;
		}

		void PrintOptionScores(const FSandboxBrain& Brain, std::ostream& Out)
		{
			const FZRBrainFrameRecord& Frame = Brain.GetFrame();
			const size_t Width = WidestOptionName(Brain);
			for (size_t Index = 0; Index < Brain.GetOptions().size(); ++Index)
			{
				const int32 OptionIndex = static_cast<int32>(Index);
				const FSandboxBrainOption& Option = Brain.GetOptions()[Index];
				const std::string Score = Frame.OptionScores.IsValidIndex(OptionIndex) ? FormatNumber(Frame.OptionScores[OptionIndex]) : std::string("-");
				const TArray<float>* Scores = Frame.ConsiderationScores.IsValidIndex(OptionIndex) ? &Frame.ConsiderationScores[OptionIndex] : nullptr;
				Out << "    " << (OptionIndex == Frame.ChosenOption ? "* " : "  ") << Padded(Option.Name, Width) << "  " << Score << " " << ConsiderationProduct(Option, Scores) << "\n";
			}
		}

		void PrintEvents(const FSandboxBrain& Brain, std::ostream& Out)
		{
			for (const FSandboxBrainEvent& Event : Brain.GetFrameEvents())
			{
				const std::string Name = Event.Option == INDEX_NONE ? std::string("?") : Brain.GetOptions()[static_cast<size_t>(Event.Option)].Name;
				Out << "    > " << Event.Verb << " " << Name << (Event.Detail.empty() ? "" : " (" + Event.Detail + ")") << "\n";
			}
		}
	}

	std::string FormatNumber(double Value)
	{
		char Text[64];
		std::snprintf(Text, sizeof(Text), "%.3f", Value);
		return Text;
	}

	void PrintFrameHeading(int32 Frame, double TimeSeconds, std::ostream& Out)
	{
		Out << "\nFrame " << Frame << "  t=" << FormatNumber(TimeSeconds) << "s\n";
	}

	void PrintBrainFrame(const FSandboxBrain& Brain, std::ostream& Out)
	{
		const FZRBrainFrameRecord& Frame = Brain.GetFrame();
		const bool bChose = Frame.ChosenOption >= 0 && static_cast<size_t>(Frame.ChosenOption) < Brain.GetOptions().size();
		Out << "  " << Brain.GetActorName() << " chose " << (bChose ? Brain.GetOptions()[static_cast<size_t>(Frame.ChosenOption)].Name : std::string("nothing (no option scored above 0)")) << "\n";
		PrintOptionScores(Brain, Out);
		PrintEvents(Brain, Out);
	}

	void PrintBrainSummary(const FSandboxBrain& Brain, int32 NumFrames, std::ostream& Out)
	{
		Out << "  " << Brain.GetActorName() << "\n";
		const size_t Width = WidestOptionName(Brain);
		for (const FSandboxBrainOption& Option : Brain.GetOptions())
		{
			Out << "    " << Padded(Option.Name, Width) << "  chosen in " << Option.FramesChosen << " of " << Plural(NumFrames, "frame", "frames") << ", activated " << Plural(Option.Activations, "time", "times") << "\n";
		}
	}
}
