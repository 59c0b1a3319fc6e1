/*
 * Checks that reading a scenario's text stops at a size limit, even when the source has no end. A
 * stream buffer that makes spaces on demand and counts them shows how far the reader went, for an
 * endless source and for one of exactly the limit. The last test runs the sandbox itself on an
 * endless device.
 */
#include "SandboxFileText.h"
#include "SandboxJson.h"
#include "SandboxTestSupport.h"

#include <gtest/gtest.h>

#include <istream>
#include <streambuf>
#include <string>

namespace
{
	/** A stream of spaces that ends after Length bytes, or never; it counts the bytes it hands out. */
	class FCountingSpaces final : public std::streambuf
	{
	public:
		explicit FCountingSpaces(int64 InLength)
		    : Length(InLength)
		{
		}

		int64 GetBytesGiven() const { return BytesGiven; }

	protected:
		int_type underflow() override
		{
			if (Length >= 0 && BytesGiven >= Length)
			{
				return traits_type::eof();
			}
			// For a Length of 5000 the first piece is 4096 bytes and the second 904.
			const int64 Count = Length < 0 ? static_cast<int64>(sizeof(Piece)) : std::min<int64>(sizeof(Piece), Length - BytesGiven);
			std::fill(Piece, Piece + Count, ' ');
			// Counts a piece when it is handed over, before its characters are consumed, so the
			// count can run ahead of the reader by most of a piece.
			BytesGiven += Count;
			setg(Piece, Piece, Piece + Count);
			return traits_type::to_int_type(Piece[0]);
		}

	private:
		int64 Length = -1;
		int64 BytesGiven = 0;
		char Piece[4096] = {};
	};

	constexpr int64 Limit = 1 << 20;
}

TEST(ZRSandbox_ScenarioFileLimit, AStreamThatNeverEndsIsReadOnlyToTheLimit)
{
	FCountingSpaces Endless(-1);
	std::istream In(&Endless);
	EXPECT_THROW(SandboxFileText::ReadAtMost(In, Limit), FSandboxError);
	// A piece beyond the limit is read to see it passed; nothing after it.
	EXPECT_LE(Endless.GetBytesGiven(), Limit + int64{64} * 1024 + 4096);
}

TEST(ZRSandbox_ScenarioFileLimit, TextOfTheLimitIsReadWhole)
{
	FCountingSpaces Exact(Limit);
	std::istream In(&Exact);
	// The limit is inclusive: exactly 1,048,576 bytes must not throw.
	EXPECT_EQ(SandboxFileText::ReadAtMost(In, Limit).size(), static_cast<size_t>(Limit));
}

TEST(ZRSandbox_ScenarioFileLimit, ADeviceWithoutEndIsRefusedAsBadInput)
{
	const FSandboxResult Result = RunSandbox({"/dev/zero"});
	EXPECT_EQ(Result.Exit, ESandboxExit::BadInput);
	EXPECT_EQ(Result.Err, "zero: the file holds more than 33,554,432 bytes, the most a scenario may; write a crowd with \"copies\"\n");
	EXPECT_EQ(Result.Out, "");
}
