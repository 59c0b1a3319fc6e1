/*
 * Reads a stream into a string in 64 KiB pieces and throws before keeping a piece that would pass
 * the limit.
 */
#include "SandboxFileText.h"

#include "SandboxJson.h"
#include "SandboxText.h"

#include <array>

std::string SandboxFileText::ReadAtMost(std::istream& In, int64 MaxBytes)
{
	std::string Text;
	std::array<char, size_t{64} * 1024> Piece{};
	while (In)
	{
		In.read(Piece.data(), static_cast<std::streamsize>(Piece.size()));
		const std::streamsize Read = In.gcount();
		if (static_cast<int64>(Text.size()) + Read > MaxBytes)
		{
			throw FSandboxError("", "the file holds more than " + SandboxText::WithThousands(MaxBytes) + " bytes, the most a scenario may; write a crowd with \"copies\"");
		}
		Text.append(Piece.data(), static_cast<size_t>(Read));
	}
	// Reaching the end also stops the loop; bad() tells a real read error apart.
	if (In.bad())
	{
		throw FSandboxError("", "cannot read the file");
	}
	return Text;
}
