#include "DocComment.h"

#include "TextUtils.h"

#include <vector>

namespace ZRHeaderTool
{
	namespace
	{
		std::string_view StripBlockMarkers(std::string_view Comment)
		{
			Comment.remove_prefix(2);
			if (Comment.ends_with("*/"))
			{
				Comment.remove_suffix(2);
			}
			// "/**" and banner comments ("/*****", "****/") carry extra stars that are not text.
			while (!Comment.empty() && Comment.front() == '*')
			{
				Comment.remove_prefix(1);
			}
			while (!Comment.empty() && Comment.back() == '*')
			{
				Comment.remove_suffix(1);
			}
			return Comment;
		}

		std::string_view CleanBlockLine(std::string_view Line)
		{
			Line = TrimBlanks(Line);
			if (!Line.empty() && Line.front() == '*')
			{
				// Only the gutter star goes: "* * item" keeps its bullet as "* item".
				Line.remove_prefix(1);
			}
			return TrimBlanks(Line);
		}

		std::string_view CleanLineCommentLine(std::string_view Line)
		{
			Line = TrimBlanks(Line);
			while (!Line.empty() && Line.front() == '/')
			{
				Line.remove_prefix(1);
			}
			return TrimBlanks(Line);
		}

		std::string JoinWithoutOuterEmptyLines(const std::vector<std::string_view>& Lines)
		{
			size_t First = 0;
			size_t Last = Lines.size();
			// Empty lines between text stay. When every line is empty, First meets Last and the
			// result is an empty string.
			while (First < Last && Lines[First].empty())
			{
				++First;
			}
			while (Last > First && Lines[Last - 1].empty())
			{
				--Last;
			}
			std::string Result;
			for (size_t Index = First; Index < Last; ++Index)
			{
				if (Index != First)
				{
					Result += '\n';
				}
				Result += Lines[Index];
			}
			return Result;
		}
	}

	std::string NormaliseDocComment(std::string_view RawComment)
	{
		const bool bBlock = RawComment.starts_with("/*");
		std::vector<std::string_view> Lines = SplitLines(bBlock ? StripBlockMarkers(RawComment) : RawComment);
		for (std::string_view& Line : Lines)
		{
			Line = bBlock ? CleanBlockLine(Line) : CleanLineCommentLine(Line);
		}
		return JoinWithoutOuterEmptyLines(Lines);
	}
}
