#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ZRHeaderTool
{
	struct FMetaDataEntry
	{
		std::string Key;
		std::string Value;

		bool operator==(const FMetaDataEntry&) const = default;
	};

	/** Key/value metadata in the order the keys were first given. Keys compare case-insensitively, as FName does. */
	class FMetaData
	{
	public:
		/** Sets a key; a key given again keeps its first position and takes the new value. */
		void Set(std::string_view Key, std::string_view Value);

		/** Adds a ToolTip from a doc comment unless one was set explicitly. */
		void AddDocToolTip(std::string_view DocComment);

		const std::string* Find(std::string_view Key) const;

		bool IsEmpty() const
		{
			return Entries.empty();
		}

		const std::vector<FMetaDataEntry>& GetEntries() const
		{
			return Entries;
		}

	private:
		std::vector<FMetaDataEntry> Entries;
	};
}
