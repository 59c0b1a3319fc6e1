#pragma once

#include <string>
#include <string_view>

namespace ZRHeaderTool
{
	/** Accumulates generated code line by line with tab indentation. */
	class FCodeWriter
	{
	public:
		/** Writes one indented line; an empty line gets no indentation. */
		void WriteLine(std::string_view Line);

		void WriteBlankLine();

		/** Writes an opening line (default "{") and indents what follows. */
		void OpenBlock(std::string_view Line = "{");

		/** Un-indents and writes a closing line (default "}"). */
		void CloseBlock(std::string_view Line = "}");

		void Indent();
		void Outdent();

		const std::string& GetText() const
		{
			return Text;
		}

	private:
		std::string Text;
		int Depth = 0;
	};
}
