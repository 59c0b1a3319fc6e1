/*
 * Keeps the rows of the benchmark table as the suites add them, and prints them once the cases
 * have run. A row holds names and goals but no measurements: PrintTable is handed the timed
 * results and the instruction counts, and looks each row's cases up by name. The case name
 * functions are therefore the link between registering a case and finding its figures. Figures
 * stay optional all the way through the arithmetic, so a case that was not timed or not counted
 * shows a dash or "not measured" instead of a false zero. The order in which rows are added
 * matters, since growth is told against an earlier row of the same section.
 */
#include "ZRBenchmarkTable.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

namespace ZRBenchmarks
{
	namespace
	{
		enum class ERowKind
		{
			// A module's call beside the bare engine calls it is measured against.
			Comparison,
			/** A figure taken at several sizes (agents), with its growth from one size to the next. */
			Scaled,
			/** A village's load, frames and world's tick at one size, held against the section's first. */
			Village,
			// A line of plain text, held in Subject.
			Note,
		};

		// One record serves all the kinds, and Kind decides which fields are read. The rest keep
		// their defaults.
		struct FRow
		{
			ERowKind Kind = ERowKind::Note;
			std::string Section;
			// For a comparison this is both the printed label and the name its two cases are found
			// by; for a note it is the text.
			std::string Subject;
			std::string Reference;
			FGoal Goal;
			int32_t Agents = 0;
			// As with the other numeric goals, 0 means that no goal is set and none is printed.
			double MaxMilliseconds = 0.0;
			/** For scaled rows: "brain frame", and what its figure is divided into ("agent-frame"). */
			std::string Label;
			std::string Unit;
			std::string CaseName;
			/** For village rows: the frames a play plays, and its goals. */
			int32_t Frames = 0;
			FVillageGoal VillageGoal;
		};

		// A local static is built at the first call, so rows can be added from any source file
		// without depending on the order of static initialization.
		std::vector<FRow>& GetRows()
		{
			static std::vector<FRow> Rows;
			return Rows;
		}

		/** One case's figures per call, as far as they were measured. */
		struct FFigures
		{
			std::optional<double> Nanoseconds;
			/** How much slower the slowest run was than the fastest; 0 when not timed. */
			double NanosecondsSpread = 0.0;
			std::optional<double> Instructions;
			std::optional<double> Allocations;
		};

		// Holds references to both maps, not copies, so they must outlive the printer. Print walks
		// the rows, and the private methods turn each into lines.
		class FTablePrinter
		{
		public:
			FTablePrinter(const std::map<std::string, FTimedResult>& InTimed, const std::map<std::string, uint64_t>& InInstructions)
			    : Timed(InTimed)
			    , Instructions(InInstructions)
			{
			}

			void Print() const
			{
				std::printf("%-62s %12s %14s %12s  %s\n", "what", "time", "instructions", "allocations", "goal");
				std::string Section;
				// The baselines for growth: the scaled row just before, and the first village of
				// the section. Both are dropped at a new section, so sizes of different subjects
				// are never compared.
				const FRow* PreviousScaled = nullptr;
				const FRow* FirstVillage = nullptr;
				// The calls first, then the scales, whatever order their cases ran in.
				std::vector<const FRow*> Rows;
				// Two passes keep the added order within each group. Notes go with the first pass,
				// so a note is printed before the scaled and village rows even when it shares
				// their section.
				for (const bool bScaled : {false, true})
				{
					for (const FRow& Row : GetRows())
					{
						if ((Row.Kind == ERowKind::Scaled || Row.Kind == ERowKind::Village) == bScaled)
						{
							// Pointers into the row list hold only while nothing is added to it,
							// and printing adds nothing.
							Rows.push_back(&Row);
						}
					}
				}
				for (const FRow* RowPointer : Rows)
				{
					const FRow& Row = *RowPointer;
					// Only a change from the row before is noticed. Rows of one section have to be
					// added together, or the heading is printed again and the baselines start
					// over.
					if (Row.Section != Section)
					{
						Section = Row.Section;
						PreviousScaled = nullptr;
						FirstVillage = nullptr;
						std::printf("\n== %s\n", Section.c_str());
					}
					switch (Row.Kind)
					{
						case ERowKind::Comparison:
							PrintComparison(Row);
							break;
						case ERowKind::Scaled:
							PrintScaled(Row, PreviousScaled);
							PreviousScaled = &Row;
							break;
						case ERowKind::Village:
							// The first village is its own baseline, which PrintVillage recognizes
							// by its address.
							FirstVillage = FirstVillage ? FirstVillage : &Row;
							PrintVillage(Row, *FirstVillage);
							break;
						case ERowKind::Note:
							std::printf("%s\n", Row.Subject.c_str());
							break;
					}
				}
			}

		private:
			// Gathers what both maps know of a case. CallsPerFigure splits a call into smaller
			// units: a village's frames case plays all its frames in one call, so dividing by the
			// frames gives one frame, and by villagers times frames one villager-frame.
			FFigures GetFigures(const std::string& CaseName, double CallsPerFigure = 1.0) const
			{
				FFigures Figures;
				if (const auto It = Timed.find(CaseName); It != Timed.end())
				{
					Figures.Nanoseconds = It->second.NanosecondsPerCall / CallsPerFigure;
					Figures.NanosecondsSpread = (It->second.SlowestNanosecondsPerCall - It->second.NanosecondsPerCall) / CallsPerFigure;
					Figures.Allocations = It->second.AllocationsPerCall / CallsPerFigure;
				}
				// The map holds the total over all the counted calls, so the registered case is
				// needed to know how many there were: 2,000,000 instructions over 1,000 calls are
				// 2,000 a call. A count whose case is not registered is left out.
				const auto Counted = Instructions.find(CaseName);
				for (const FInstructionCase& Case : GetInstructionCases())
				{
					if (Counted != Instructions.end() && Case.Name == CaseName && Case.CountedCalls > 0)
					{
						Figures.Instructions = static_cast<double>(Counted->second) / static_cast<double>(Case.CountedCalls) / CallsPerFigure;
					}
				}
				return Figures;
			}

			// Prints four lines: the module's call, the engine calls, their ratio and their
			// difference. Both cases are found through Subject; Reference is only the label of the
			// second line.
			void PrintComparison(const FRow& Row) const
			{
				const FFigures Subject = GetFigures(GetSubjectCaseName(Row.Subject));
				const FFigures Reference = GetFigures(GetReferenceCaseName(Row.Subject));
				PrintLine(Row.Subject, FormatTime(Subject.Nanoseconds), FormatCount(Subject.Instructions), FormatCount(Subject.Allocations), AllocationGoal(Row.Goal, Subject));
				PrintLine("  " + Row.Reference, FormatTime(Reference.Nanoseconds), FormatCount(Reference.Instructions), FormatCount(Reference.Allocations), AllocationGoal(Row.Goal, Reference));

				// Both ratios are shown, but only the instruction ratio is held to the goal, as
				// time varies from run to run.
				const std::optional<double> TimeRatio = Divide(Subject.Nanoseconds, Reference.Nanoseconds);
				const std::optional<double> InstructionRatio = Divide(Subject.Instructions, Reference.Instructions);
				std::string RatioGoal;
				if (Row.Goal.MaxRatio > 0.0)
				{
					RatioGoal = "<= " + FormatRatio(Row.Goal.MaxRatio) + " (instructions): " + Verdict(InstructionRatio, Row.Goal.MaxRatio);
				}
				PrintLine("  ratio", FormatRatio(TimeRatio), FormatRatio(InstructionRatio), "", RatioGoal);

				// What is left once the engine's share is taken off, held to a bound of its own
				// because a ratio says little when the engine calls are very cheap or very dear.
				const std::optional<double> OwnInstructions = Subtract(Subject.Instructions, Reference.Instructions);
				std::string OwnGoal;
				if (Row.Goal.MaxOwnInstructions > 0.0)
				{
					OwnGoal = "<= " + FormatCount(Row.Goal.MaxOwnInstructions) + " instructions: " + Verdict(OwnInstructions, Row.Goal.MaxOwnInstructions);
				}
				PrintLine("  the module's own", FormatOwnTime(Subject, Reference), FormatCount(OwnInstructions), "", OwnGoal);
			}

			// Prints the whole figure, the same figure per agent, and, from the section's second
			// size on, the growth over the size before.
			void PrintScaled(const FRow& Row, const FRow* Previous) const
			{
				const FFigures Whole = GetFigures(Row.CaseName);
				std::string Goal;
				if (Row.MaxMilliseconds > 0.0)
				{
					Goal = "< " + FormatCount(Row.MaxMilliseconds) + " ms: " + Verdict(Divide(Whole.Nanoseconds, 1.0e6), Row.MaxMilliseconds);
				}
				PrintLine(Row.Label + ", " + FormatCount(Row.Agents) + " agents", FormatTime(Whole.Nanoseconds), FormatCount(Whole.Instructions), FormatCount(Whole.Allocations), Goal);
				const FFigures PerUnit = GetFigures(Row.CaseName, Row.Agents);
				PrintLine("  per " + Row.Unit, FormatTime(PerUnit.Nanoseconds), FormatCount(PerUnit.Instructions), FormatCount(PerUnit.Allocations), "");
				if (!Previous)
				{
					return;
				}

				// Linear growth, with a tenth to spare for caches that a bigger crowd no longer fits.
				const double Linear = static_cast<double>(Row.Agents) / Previous->Agents;
				const FFigures Smaller = GetFigures(Previous->CaseName);
				const std::optional<double> TimeGrowth = Divide(Whole.Nanoseconds, Smaller.Nanoseconds);
				const std::string GrowthGoal = "<= " + FormatRatio(1.1 * Linear) + " (time): " + Verdict(TimeGrowth, 1.1 * Linear);
				PrintLine("  growth over " + FormatCount(Previous->Agents) + " agents", FormatRatio(TimeGrowth), FormatRatio(Divide(Whole.Instructions, Smaller.Instructions)), "", GrowthGoal);
			}

			// Draws one size's load, frames, world ticks, trace and memory from up to four cases.
			// Growth is judged on figures per villager, per villager-frame or per line, so the
			// bound is a plain factor near 1 whatever the size.
			void PrintVillage(const FRow& Row, const FRow& First) const
			{
				const FVillageGoal& Goal = Row.VillageGoal;
				const double Villagers = Row.Agents;
				const double VillagerFrames = Villagers * Row.Frames;
				const std::string Size = FormatCount(Villagers) + " villagers";
				const std::string LoadCase = GetVillageLoadCaseName(Row.Agents);
				const std::string FramesCase = GetVillageFramesCaseName(Row.Agents);
				// Against itself the first village would show a growth of 1, so it gets no growth
				// goal.
				const bool bFirst = &Row == &First;

				const FFigures Load = GetFigures(LoadCase);
				PrintLine("village load, " + Size, FormatTime(Load.Nanoseconds), FormatCount(Load.Instructions), FormatCount(Load.Allocations), "");
				const FFigures LoadPerVillager = GetFigures(LoadCase, Villagers);
				const FFigures FirstLoadPerVillager = GetFigures(GetVillageLoadCaseName(First.Agents), First.Agents);
				PrintLine("  per villager", FormatTime(LoadPerVillager.Nanoseconds), FormatCount(LoadPerVillager.Instructions), FormatCount(LoadPerVillager.Allocations), bFirst ? "" : GrowthGoal(Goal.MaxGrowthOverFirst, LoadPerVillager, FirstLoadPerVillager, First.Agents));

				// One call of the case plays the whole scenario, so Row.Frames has to be the
				// number of frames really played, or all the figures per frame are off.
				const FFigures Frame = GetFigures(FramesCase, Row.Frames);
				std::string FrameGoal;
				if (Goal.MaxFrameMilliseconds > 0.0)
				{
					FrameGoal = "< " + FormatCount(Goal.MaxFrameMilliseconds) + " ms: " + Verdict(Divide(Frame.Nanoseconds, 1.0e6), Goal.MaxFrameMilliseconds);
				}
				PrintLine("village frame, " + Size + " (sandbox, --quiet)", FormatTime(Frame.Nanoseconds), FormatCount(Frame.Instructions), FormatCount(Frame.Allocations), FrameGoal);
				const FFigures PerVillagerFrame = GetFigures(FramesCase, VillagerFrames);
				const FFigures FirstPerVillagerFrame = GetFigures(GetVillageFramesCaseName(First.Agents), static_cast<double>(First.Agents) * First.Frames);
				PrintLine("  per villager-frame", FormatTime(PerVillagerFrame.Nanoseconds), FormatCount(PerVillagerFrame.Instructions), FormatCount(PerVillagerFrame.Allocations), bFirst ? "" : GrowthGoal(Goal.MaxGrowthOverFirst, PerVillagerFrame, FirstPerVillagerFrame, First.Agents));

				const FFigures World = GetFigures(GetVillageWorldTicksCaseName(Row.Agents), Row.Frames);
				PrintLine("  the world's own tick", FormatTime(World.Nanoseconds), FormatCount(World.Instructions), FormatCount(World.Allocations), "");
				// Both sides are per frame of the same scene, so the ratio is what the sandbox's
				// own steps cost on top of the world. The time is held here, not the instructions.
				const std::optional<double> TimeOverWorld = Divide(Frame.Nanoseconds, World.Nanoseconds);
				std::string OverWorldGoal;
				if (Goal.MaxFrameOverWorldTick > 0.0)
				{
					OverWorldGoal = "<= " + FormatRatio(Goal.MaxFrameOverWorldTick) + " (time): " + Verdict(TimeOverWorld, Goal.MaxFrameOverWorldTick);
				}
				PrintLine("  frame over the world's tick", FormatRatio(TimeOverWorld), FormatRatio(Divide(Frame.Instructions, World.Instructions)), "", OverWorldGoal);

				const std::string TracedCase = GetVillageTracedFramesCaseName(Row.Agents);
				// Sizes whose trace was not played have no lines, and skip both trace rows.
				if (const std::optional<double> Lines = GetPrintedLines(TracedCase))
				{
					const FFigures Traced = GetFigures(TracedCase, Row.Frames);
					PrintLine("village frame, " + Size + " (sandbox, the trace printed)", FormatTime(Traced.Nanoseconds), FormatCount(Traced.Instructions), FormatCount(Traced.Allocations), FormatCount(*Lines / Row.Frames) + " lines a frame");
					const FFigures PerLine = GetTracePerLine(Row.Agents);
					// The allocations column is left blank because GetTracePerLine fills in only
					// time and instructions.
					PrintLine("  the trace per printed line (over the --quiet frame)", FormatTime(PerLine.Nanoseconds), FormatCount(PerLine.Instructions), "", bFirst ? "" : GrowthGoal(Goal.MaxTracedLineGrowthOverFirst, PerLine, GetTracePerLine(First.Agents), First.Agents));
				}

				// The frames case starts watching memory before its set-up loads the village, so
				// this peak covers the load as well as the play.
				const std::optional<double> Peak = GetPeakBytes(FramesCase);
				// A kilobyte is 1,000 bytes here: a peak of 40,000,000 bytes for 1,000 villagers
				// is 40.0 KB each.
				const std::optional<double> PeakPerVillager = Divide(Peak, 1000.0 * Villagers);
				std::string PeakText = PeakPerVillager ? Format("%.1f KB", *PeakPerVillager) : std::string("-");
				if (Goal.MaxPeakKilobytesPerVillager > 0.0)
				{
					PeakText += "; at most " + FormatCount(Goal.MaxPeakKilobytesPerVillager) + " KB: " + Verdict(PeakPerVillager, Goal.MaxPeakKilobytesPerVillager);
				}
				// The table has no memory column, so the figure and its verdict share the last
				// one.
				PrintLine("  peak memory per villager, over what the process held", "", "", "", PeakText);
			}

			/**
			 * What the trace adds to a village's play, per line it printed: the traced frames' figures
			 * less the --quiet frames', over the lines.
			 */
			FFigures GetTracePerLine(int32_t Villagers) const
			{
				// Both cases play the same frames, so whole plays can be subtracted directly. With
				// 500 ms traced, 300 ms quiet and 100,000 lines, a line costs 2,000 ns. The line
				// count comes from the timed run, so without it the instructions per line are
				// unknown too.
				const std::string TracedCase = GetVillageTracedFramesCaseName(Villagers);
				const std::optional<double> Lines = GetPrintedLines(TracedCase);
				const FFigures Traced = GetFigures(TracedCase);
				const FFigures Quiet = GetFigures(GetVillageFramesCaseName(Villagers));
				FFigures PerLine;
				PerLine.Nanoseconds = Divide(Subtract(Traced.Nanoseconds, Quiet.Nanoseconds), Lines);
				PerLine.Instructions = Divide(Subtract(Traced.Instructions, Quiet.Instructions), Lines);
				return PerLine;
			}

			/** The figure against the first village's: instructions are held, and without them the time is told. */
			static std::string GrowthGoal(double MaxGrowth, const FFigures& Figures, const FFigures& FirstFigures, int32_t FirstVillagers)
			{
				if (MaxGrowth <= 0.0)
				{
					return {};
				}
				const std::string Bound = "<= " + FormatRatio(MaxGrowth) + " the figure at " + FormatCount(FirstVillagers) + " (instructions): ";
				const std::optional<double> Growth = Divide(Figures.Instructions, FirstFigures.Instructions);
				if (!Growth)
				{
					// Villages too big to be counted end here. Their time ratio is shown for
					// information and gets no verdict.
					const std::optional<double> TimeGrowth = Divide(Figures.Nanoseconds, FirstFigures.Nanoseconds);
					return Bound + "not measured" + (TimeGrowth ? "; time " + FormatRatio(TimeGrowth) : std::string());
				}
				return Bound + FormatRatio(Growth) + ", " + Verdict(Growth, MaxGrowth);
			}

			/** The lines a call of the case printed, when it was timed and printed any. */
			std::optional<double> GetPrintedLines(const std::string& CaseName) const
			{
				const auto It = Timed.find(CaseName);
				// Village cases that print no trace still report a counter of 0, so 0 has to be
				// read as no trace at all.
				if (It == Timed.end() || It->second.PrintedLines <= 0.0)
				{
					return std::nullopt;
				}
				return It->second.PrintedLines;
			}

			std::optional<double> GetPeakBytes(const std::string& CaseName) const
			{
				const auto It = Timed.find(CaseName);
				// A peak of 0 is how the measurement says it could not be taken, and it must not
				// pass as a village that needs no memory.
				if (It == Timed.end() || It->second.PeakBytes <= 0.0)
				{
					return std::nullopt;
				}
				return It->second.PeakBytes;
			}

			static void PrintLine(const std::string& What, const std::string& Time, const std::string& Count, const std::string& Allocations, const std::string& Goal)
			{
				// The widths repeat those of the heading in Print, and the two have to change
				// together. They are minimums: a longer text is printed whole and pushes its line
				// to the right.
				std::printf("%-62s %12s %14s %12s  %s\n", What.c_str(), Time.c_str(), Count.c_str(), Allocations.c_str(), Goal.c_str());
			}

			// Takes the bound 0.005 in place of 0 so that a few stray allocations are forgiven: 4
			// in 1,000 calls average 0.004 and are met, while one in every 100 calls averages 0.01
			// and is not.
			static std::string AllocationGoal(const FGoal& Goal, const FFigures& Figures)
			{
				// Averaged over the timed loop; anything at or above a hundredth per call is an allocation the call makes.
				return Goal.bNoAllocations ? "0 allocations: " + Verdict(Figures.Allocations, 0.005) : std::string();
			}

			// A missing figure neither meets nor misses the goal. A figure equal to the bound
			// meets it.
			static std::string Verdict(const std::optional<double>& Figure, double Bound)
			{
				if (!Figure)
				{
					return "not measured";
				}
				return *Figure <= Bound ? "met" : "NOT MET";
			}

			// A missing side or a divisor of 0 gives no value, so callers can chain these steps
			// without checks and the gap shows only when it is printed.
			static std::optional<double> Divide(const std::optional<double>& Left, const std::optional<double>& Right)
			{
				if (!Left || !Right || *Right == 0.0)
				{
					return std::nullopt;
				}
				return *Left / *Right;
			}

			// The result may be negative, when the supposedly dearer side measured cheaper. The
			// formatters below allow for it.
			static std::optional<double> Subtract(const std::optional<double>& Left, const std::optional<double>& Right)
			{
				if (!Left || !Right)
				{
					return std::nullopt;
				}
				return *Left - *Right;
			}

			// Pattern must take exactly one double. A text longer than 63 characters is cut off,
			// not written past the buffer.
			static std::string Format(const char* Pattern, double Value)
			{
				char Buffer[64];
				std::snprintf(Buffer, sizeof(Buffer), Pattern, Value);
				return Buffer;
			}

			static std::string FormatTime(const std::optional<double>& Nanoseconds)
			{
				if (!Nanoseconds)
				{
					return "-";
				}
				// The unit is chosen by magnitude, so that a negative difference reads like a
				// positive one: 1,500 is "1.50 us" and -2,500,000 is "-2.50 ms".
				if (std::fabs(*Nanoseconds) >= 1.0e6)
				{
					return Format("%.2f ms", *Nanoseconds / 1.0e6);
				}
				if (std::fabs(*Nanoseconds) >= 1.0e3)
				{
					return Format("%.2f us", *Nanoseconds / 1.0e3);
				}
				return Format("%.1f ns", *Nanoseconds);
			}

			/**
			 * The module's call's time less its engine calls'. A difference no larger than the two
			 * cases' spreads together (any negative one among them) could be the runs' variation
			 * alone, and says "within noise" instead.
			 */
			static std::string FormatOwnTime(const FFigures& Subject, const FFigures& Reference)
			{
				const std::optional<double> OwnTime = Subtract(Subject.Nanoseconds, Reference.Nanoseconds);
				// With 120 ns against 100 ns, spreads of 5 and 8 leave the 20 ns standing, as they
				// sum to 13; spreads of 15 and 8 sum to 23 and hide it. A missing time skips this
				// test and is printed as a dash.
				if (OwnTime && *OwnTime <= Subject.NanosecondsSpread + Reference.NanosecondsSpread)
				{
					return "within noise";
				}
				return FormatTime(OwnTime);
			}

			static std::string FormatRatio(const std::optional<double>& Ratio)
			{
				// Small ratios keep three decimals because goals such as 1.1 are decided there:
				// 1.25 is "1.250x" and 12.34 is "12.3x".
				return Ratio ? Format(*Ratio < 10.0 ? "%.3fx" : "%.1fx", *Ratio) : std::string("-");
			}

			/** Whole numbers with thousands separators; below 10, with two decimals. */
			static std::string FormatCount(const std::optional<double>& Count)
			{
				if (!Count)
				{
					return "-";
				}
				if (std::fabs(*Count) < 10.0)
				{
					return Format("%.2f", *Count);
				}
				const long long Whole = std::llround(*Count);
				// The sign is taken off first, so that the separators are placed by digits alone.
				std::string Digits = std::to_string(Whole < 0 ? -Whole : Whole);
				// Working from the right keeps the positions still to come unmoved: 1234567
				// becomes 1234,567 and then 1,234,567. Stopping above 0 keeps 123456 from getting
				// a leading comma.
				for (int Index = static_cast<int>(Digits.size()) - 3; Index > 0; Index -= 3)
				{
					Digits.insert(static_cast<size_t>(Index), ",");
				}
				return Whole < 0 ? "-" + Digits : Digits;
			}

			const std::map<std::string, FTimedResult>& Timed;
			const std::map<std::string, uint64_t>& Instructions;
		};
	}

	// The row finds figures only if its two cases are registered under the names
	// GetSubjectCaseName and GetReferenceCaseName give for this Subject.
	void AddComparisonRow(const std::string& Section, const std::string& Subject, const std::string& Reference, const FGoal& Goal)
	{
		FRow Row;
		Row.Kind = ERowKind::Comparison;
		Row.Section = Section;
		Row.Subject = Subject;
		Row.Reference = Reference;
		Row.Goal = Goal;
		GetRows().push_back(Row);
	}

	namespace
	{
		// Rows of one section are best added from the smallest size up, since each is compared
		// with the one added before it.
		void AddScaledRow(const std::string& Section, const std::string& Label, const std::string& Unit, const std::string& CaseName, int32_t Agents, double MaxMilliseconds)
		{
			FRow Row;
			Row.Kind = ERowKind::Scaled;
			Row.Section = Section;
			Row.Agents = Agents;
			Row.MaxMilliseconds = MaxMilliseconds;
			Row.Label = Label;
			Row.Unit = Unit;
			Row.CaseName = CaseName;
			GetRows().push_back(Row);
		}
	}

	void AddFrameRow(int32_t Agents, double MaxMilliseconds)
	{
		// The section's text is also what groups the rows, so all the sizes must share it to the
		// letter.
		AddScaledRow("Brain frames: a crowd of agents, each a brain with four considerations", "brain frame", "agent-frame", GetFrameCaseName(Agents), Agents, MaxMilliseconds);
	}

	// The goal is given in seconds and kept in milliseconds, as scaled rows are judged: 2 seconds
	// are stored as 2,000.
	void AddLoadRow(int32_t Agents, double MaxSeconds)
	{
		AddScaledRow("Sandbox loads: a crowd scenario of that kind parsed, checked and built (its teardown not counted)", "sandbox load", "agent", GetLoadCaseName(Agents), Agents, 1000.0 * MaxSeconds);
	}

	// The first village added becomes the one the later sizes are held against. Frames must be the
	// number the scenario plays, because the figures per frame are divided by it.
	void AddVillageRows(int32_t Villagers, int32_t Frames, const FVillageGoal& Goal)
	{
		FRow Row;
		Row.Kind = ERowKind::Village;
		Row.Section = "The village: crowd.json's tile of 1,000 villagers, 50 benches and a wolf, repeated; its frames played as --quiet plays them";
		Row.Agents = Villagers;
		Row.Frames = Frames;
		Row.VillageGoal = Goal;
		GetRows().push_back(Row);
	}

	void AddNoteRow(const std::string& Section, const std::string& Note)
	{
		// Kind is left at its default, which is Note.
		FRow Row;
		Row.Section = Section;
		Row.Subject = Note;
		GetRows().push_back(Row);
	}

	// Cases are registered and looked up through this function and those below, so a name changed
	// here changes on both sides. One spelled out by hand elsewhere would silently lose its
	// figures.
	std::string GetSubjectCaseName(const std::string& Subject)
	{
		return Subject;
	}

	std::string GetReferenceCaseName(const std::string& Subject)
	{
		return Subject + " (engine calls)";
	}

	std::string GetFrameCaseName(int32_t Agents)
	{
		return "brain frame/" + std::to_string(Agents);
	}

	std::string GetLoadCaseName(int32_t Agents)
	{
		return "sandbox load/" + std::to_string(Agents);
	}

	std::string GetVillageLoadCaseName(int32_t Villagers)
	{
		// The number is written without separators, unlike in the printed table: "village
		// load/10000".
		return "village load/" + std::to_string(Villagers);
	}

	std::string GetVillageFramesCaseName(int32_t Villagers)
	{
		return "village frames/" + std::to_string(Villagers);
	}

	std::string GetVillageWorldTicksCaseName(int32_t Villagers)
	{
		return "village world ticks/" + std::to_string(Villagers);
	}

	std::string GetVillageTracedFramesCaseName(int32_t Villagers)
	{
		return "village traced frames/" + std::to_string(Villagers);
	}

	void PrintTable(const std::map<std::string, FTimedResult>& Timed, const std::map<std::string, uint64_t>& Instructions)
	{
		// The printer is a temporary that lives to the end of this statement, well within the life
		// of the two maps it refers to.
		FTablePrinter(Timed, Instructions).Print();
	}
}
