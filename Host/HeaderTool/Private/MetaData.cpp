/*
 * Stores metadata as key and value pairs in order of first insertion, matching keys without regard
 * to case. Set replaces the value of a known key, keeping its first spelling, or appends a new
 * pair.
 */
#include "HeaderTool/MetaData.h"

#include "TextUtils.h"

namespace ZRHeaderTool
{
	void FMetaData::Set(std::string_view Key, std::string_view Value)
	{
		for (FMetaDataEntry& Entry : Entries)
		{
			if (EqualsIgnoreCase(Entry.Key, Key))
			{
				Entry.Value = std::string(Value);
				return;
			}
		}
		Entries.push_back({std::string(Key), std::string(Value)});
	}

	void FMetaData::AddDocToolTip(std::string_view DocComment)
	{
		// An existing ToolTip is kept, even if its value is empty.
		if (!DocComment.empty() && Find("ToolTip") == nullptr)
		{
			Set("ToolTip", DocComment);
		}
	}

	const std::string* FMetaData::Find(std::string_view Key) const
	{
		for (const FMetaDataEntry& Entry : Entries)
		{
			if (EqualsIgnoreCase(Entry.Key, Key))
			{
				return &Entry.Value;
			}
		}
		return nullptr;
	}
}
