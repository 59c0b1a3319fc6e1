/*
 * Builds text line by line; OpenBlock indents after its line and CloseBlock outdents before its
 * own, so the pair aligns.
 */
#include "CodeWriter.h"

namespace ZRHeaderTool
{
	void FCodeWriter::WriteLine(std::string_view Line)
	{
		if (!Line.empty())
		{
			Text.append(static_cast<size_t>(Depth), '\t');
			Text += Line;
		}
		Text += '\n';
	}

	void FCodeWriter::WriteBlankLine()
	{
		Text += '\n';
	}

	void FCodeWriter::OpenBlock(std::string_view Line)
	{
		WriteLine(Line);
		Indent();
	}

	void FCodeWriter::CloseBlock(std::string_view Line)
	{
		Outdent();
		WriteLine(Line);
	}

	void FCodeWriter::Indent()
	{
		++Depth;
	}

	void FCodeWriter::Outdent()
	{
		// Held at zero because WriteLine casts Depth to size_t, where -1 would be an enormous tab
		// count.
		Depth = Depth > 0 ? Depth - 1 : 0;
	}
}
