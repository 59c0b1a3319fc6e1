#pragma once

#include <filesystem>
#include <string_view>

namespace ZRHeaderTool
{
	/**
	 * Writes a file unless it already holds exactly this content, so that an unchanged header
	 * does not make everything that includes its generated code rebuild. Creates missing folders.
	 * Returns whether the file was written; throws std::runtime_error if it cannot be.
	 */
	bool WriteFileIfChanged(const std::filesystem::path& Path, std::string_view Content);
}
