/*
 * Writes a file only when its content would change. The existing bytes are compared first, and on
 * a difference the new text goes to a temporary neighbour that then takes over the target's name.
 */
#include "OutputFiles.h"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace ZRHeaderTool
{
	namespace
	{
		bool HoldsContent(const std::filesystem::path& Path, std::string_view Content)
		{
			std::ifstream Stream(Path, std::ios::binary);
			if (!Stream)
			{
				// A file that is missing or can't be opened counts as different, so the caller
				// goes on to write it.
				return false;
			}
			const std::string Existing((std::istreambuf_iterator<char>(Stream)), std::istreambuf_iterator<char>());
			return Existing == Content;
		}
	}

	bool WriteFileIfChanged(const std::filesystem::path& Path, std::string_view Content)
	{
		if (HoldsContent(Path, Content))
		{
			return false;
		}
		if (Path.has_parent_path())
		{
			std::filesystem::create_directories(Path.parent_path());
		}
		// Written beside the target and renamed, so a build never sees half a file.
		std::filesystem::path TempPath = Path;
		TempPath += ".tmp";
		{
			// The inner scope closes the stream before the rename, since Windows may refuse to
			// move an open file.
			std::ofstream Stream(TempPath, std::ios::binary | std::ios::trunc);
			Stream.write(Content.data(), static_cast<std::streamsize>(Content.size()));
			if (!Stream)
			{
				throw std::runtime_error("cannot write " + TempPath.string());
			}
		}
		std::filesystem::rename(TempPath, Path);
		return true;
	}
}
