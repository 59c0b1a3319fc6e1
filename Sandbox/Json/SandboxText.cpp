/*
 * Formats lists and numbers for messages and finds the known word nearest to a misspelt one.
 * DidYouMean words what Nearest finds, and Nearest measures each candidate with EditDistance. An
 * empty string means no match all the way up, so DidYouMean's result can be appended to a message
 * unconditionally.
 */
#include "SandboxText.h"

#include <algorithm>
#include <cctype>

namespace SandboxText
{
	namespace
	{
		bool SameLetter(char A, char B)
		{
			// tolower accepts only unsigned char values and EOF, so a char that may be negative is
			// cast first.
			return std::tolower(static_cast<unsigned char>(A)) == std::tolower(static_cast<unsigned char>(B));
		}

		/**
		 * Insertions, deletions, substitutions and swaps of neighbours that turn A into B (a swap is
		 * one typing slip, as in "sgv" for "svg"), over three rows of the usual table.
		 */
		size_t EditDistance(const std::string& A, const std::string& B)
		{
			std::vector<size_t> BeforePrevious(B.size() + 1);
			std::vector<size_t> Previous(B.size() + 1);
			std::vector<size_t> Current(B.size() + 1);
			for (size_t Column = 0; Column <= B.size(); ++Column)
			{
				Previous[Column] = Column;
			}
			for (size_t Row = 1; Row <= A.size(); ++Row)
			{
				Current[0] = Row;
				for (size_t Column = 1; Column <= B.size(); ++Column)
				{
					const size_t Substitution = Previous[Column - 1] + (SameLetter(A[Row - 1], B[Column - 1]) ? 0 : 1);
					Current[Column] = std::min({Previous[Column] + 1, Current[Column - 1] + 1, Substitution});
					if (Row > 1 && Column > 1 && SameLetter(A[Row - 1], B[Column - 2]) && SameLetter(A[Row - 2], B[Column - 1]))
					{
						// For "sgv" against "svg", row 3 and column 3 reach back past both swapped
						// letters to a distance of 0 and add 1, where substitutions would cost 2.
						Current[Column] = std::min(Current[Column], BeforePrevious[Column - 2] + 1);
					}
				}
				// Rotates the rows: the finished one becomes Previous and the oldest becomes
				// Current, to be overwritten. The result is therefore read from Previous, which
				// also holds when A is empty and no row ran.
				std::swap(BeforePrevious, Previous);
				std::swap(Previous, Current);
			}
			return Previous[B.size()];
		}
	}

	std::string Join(const std::vector<std::string>& Items)
	{
		std::string Text;
		for (size_t Index = 0; Index < Items.size(); ++Index)
		{
			Text += (Index > 0 ? ", " : "") + Items[Index];
		}
		return Text;
	}

	std::string Lowercase(std::string Text)
	{
		std::transform(Text.begin(), Text.end(), Text.begin(), [](unsigned char C)
		               { return static_cast<char>(std::tolower(C)); });
		return Text;
	}

	std::string WithThousands(long long Number)
	{
		std::string Digits = std::to_string(Number < 0 ? -Number : Number);
		// 1234567 gets commas at 4 and then at 1; stopping before 0 keeps 123456 from starting
		// with one.
		for (int Index = static_cast<int>(Digits.size()) - 3; Index > 0; Index -= 3)
		{
			Digits.insert(static_cast<size_t>(Index), ",");
		}
		return Number < 0 ? "-" + Digits : Digits;
	}

	std::string Nearest(const std::string& Word, const std::vector<std::string>& Candidates)
	{
		std::string Best;
		size_t BestDistance = 0;
		for (const std::string& Candidate : Candidates)
		{
			const size_t Distance = EditDistance(Word, Candidate);
			// One slip in three letters passes (3 <= 3), one in two does not (3 > 2). On a tie the
			// earlier candidate stays.
			const bool bCloseEnough = Distance * 3 <= std::max(Word.size(), Candidate.size());
			if (bCloseEnough && (Best.empty() || Distance < BestDistance))
			{
				Best = Candidate;
				BestDistance = Distance;
			}
		}
		return Best;
	}

	std::string DidYouMean(const std::string& Word, const std::vector<std::string>& Candidates)
	{
		const std::string Found = Nearest(Word, Candidates);
		return Found.empty() ? "" : "; did you mean '" + Found + "'?";
	}
}
