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
			Comparison,
			/** A figure taken at several sizes (agents), with its growth from one size to the next. */
			Scaled,
			Note,
		};

		struct FRow
		{
			ERowKind Kind = ERowKind::Note;
			std::string Section;
			std::string Subject;
			std::string Reference;
			FGoal Goal;
			int32_t Agents = 0;
			double MaxMilliseconds = 0.0;
			/** For scaled rows: "brain frame", and what its figure is divided into ("agent-frame"). */
			std::string Label;
			std::string Unit;
			std::string CaseName;
		};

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
				const FRow* PreviousScaled = nullptr;
				// The calls first, then the scales, whatever order their cases ran in.
				std::vector<const FRow*> Rows;
				for (const bool bScaled : {false, true})
				{
					for (const FRow& Row : GetRows())
					{
						if ((Row.Kind == ERowKind::Scaled) == bScaled)
						{
							Rows.push_back(&Row);
						}
					}
				}
				for (const FRow* RowPointer : Rows)
				{
					const FRow& Row = *RowPointer;
					if (Row.Section != Section)
					{
						Section = Row.Section;
						PreviousScaled = nullptr;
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
						case ERowKind::Note:
							std::printf("%s\n", Row.Subject.c_str());
							break;
					}
				}
			}

		private:
			FFigures GetFigures(const std::string& CaseName, double CallsPerFigure = 1.0) const
			{
				FFigures Figures;
				if (const auto It = Timed.find(CaseName); It != Timed.end())
				{
					Figures.Nanoseconds = It->second.NanosecondsPerCall / CallsPerFigure;
					Figures.NanosecondsSpread = (It->second.SlowestNanosecondsPerCall - It->second.NanosecondsPerCall) / CallsPerFigure;
					Figures.Allocations = It->second.AllocationsPerCall / CallsPerFigure;
				}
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

			void PrintComparison(const FRow& Row) const
			{
				const FFigures Subject = GetFigures(GetSubjectCaseName(Row.Subject));
				const FFigures Reference = GetFigures(GetReferenceCaseName(Row.Subject));
				PrintLine(Row.Subject, FormatTime(Subject.Nanoseconds), FormatCount(Subject.Instructions), FormatCount(Subject.Allocations), AllocationGoal(Row.Goal, Subject));
				PrintLine("  " + Row.Reference, FormatTime(Reference.Nanoseconds), FormatCount(Reference.Instructions), FormatCount(Reference.Allocations), AllocationGoal(Row.Goal, Reference));

				const std::optional<double> TimeRatio = Divide(Subject.Nanoseconds, Reference.Nanoseconds);
				const std::optional<double> InstructionRatio = Divide(Subject.Instructions, Reference.Instructions);
				std::string RatioGoal;
				if (Row.Goal.MaxRatio > 0.0)
				{
					RatioGoal = "<= " + FormatRatio(Row.Goal.MaxRatio) + " (instructions): " + Verdict(InstructionRatio, Row.Goal.MaxRatio);
				}
				PrintLine("  ratio", FormatRatio(TimeRatio), FormatRatio(InstructionRatio), "", RatioGoal);

				const std::optional<double> OwnInstructions = Subtract(Subject.Instructions, Reference.Instructions);
				std::string OwnGoal;
				if (Row.Goal.MaxOwnInstructions > 0.0)
				{
					OwnGoal = "<= " + FormatCount(Row.Goal.MaxOwnInstructions) + " instructions: " + Verdict(OwnInstructions, Row.Goal.MaxOwnInstructions);
				}
				PrintLine("  the module's own", FormatOwnTime(Subject, Reference), FormatCount(OwnInstructions), "", OwnGoal);
			}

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

			static void PrintLine(const std::string& What, const std::string& Time, const std::string& Count, const std::string& Allocations, const std::string& Goal)
			{
				std::printf("%-62s %12s %14s %12s  %s\n", What.c_str(), Time.c_str(), Count.c_str(), Allocations.c_str(), Goal.c_str());
			}

			static std::string AllocationGoal(const FGoal& Goal, const FFigures& Figures)
			{
				// Averaged over the timed loop; anything at or above a hundredth per call is an allocation the call makes.
				return Goal.bNoAllocations ? "0 allocations: " + Verdict(Figures.Allocations, 0.005) : std::string();
			}

			static std::string Verdict(const std::optional<double>& Figure, double Bound)
			{
				if (!Figure)
				{
					return "not measured";
				}
				return *Figure <= Bound ? "met" : "NOT MET";
			}

			static std::optional<double> Divide(const std::optional<double>& Left, const std::optional<double>& Right)
			{
				if (!Left || !Right || *Right == 0.0)
				{
					return std::nullopt;
				}
				return *Left / *Right;
			}

			static std::optional<double> Subtract(const std::optional<double>& Left, const std::optional<double>& Right)
			{
				if (!Left || !Right)
				{
					return std::nullopt;
				}
				return *Left - *Right;
			}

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
				if (OwnTime && *OwnTime <= Subject.NanosecondsSpread + Reference.NanosecondsSpread)
				{
					return "within noise";
				}
				return FormatTime(OwnTime);
			}

			static std::string FormatRatio(const std::optional<double>& Ratio)
			{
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
				std::string Digits = std::to_string(Whole < 0 ? -Whole : Whole);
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
		AddScaledRow("Brain frames: a crowd of agents, each a brain with four considerations", "brain frame", "agent-frame", GetFrameCaseName(Agents), Agents, MaxMilliseconds);
	}

	void AddLoadRow(int32_t Agents, double MaxSeconds)
	{
		AddScaledRow("Sandbox loads: a crowd scenario of that kind parsed, checked and built (its teardown not counted)", "sandbox load", "agent", GetLoadCaseName(Agents), Agents, 1000.0 * MaxSeconds);
	}

	void AddNoteRow(const std::string& Section, const std::string& Note)
	{
		FRow Row;
		Row.Section = Section;
		Row.Subject = Note;
		GetRows().push_back(Row);
	}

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

	void PrintTable(const std::map<std::string, FTimedResult>& Timed, const std::map<std::string, uint64_t>& Instructions)
	{
		FTablePrinter(Timed, Instructions).Print();
	}
}
