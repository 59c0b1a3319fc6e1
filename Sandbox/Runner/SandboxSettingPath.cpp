/*
 * Turns a dotted path into names and writes a value at the place in the scenario's JSON they lead
 * to. SplitSettingAssignment cuts the path from the value and hands it to Parse, while
 * ReadSettingValue gives the value its JSON type. Apply then walks from the actor to the option
 * and, when a fourth name was given, to the consideration. The lookups return references into the
 * caller's document, so the value lands there in place.
 */
#include "SandboxSettingPath.h"

#include <stdexcept>

namespace
{
	// Quotes only switch whether a dot separates, and are dropped:
	// Patron."Claim.Near".SearchRadius gives Patron, Claim.Near and SearchRadius. The list starts
	// with one empty name, so a dot at either end leaves an empty name, which Parse refuses.
	std::vector<std::string> SplitNames(const std::string& Text)
	{
		std::vector<std::string> Names(1);
		bool bQuoted = false;
		for (const char C : Text)
		{
			if (C == '"')
			{
				bQuoted = !bQuoted;
			}
			else if (C == '.' && !bQuoted)
			{
				Names.emplace_back();
			}
			else
			{
				Names.back() += C;
			}
		}
		if (bQuoted)
		{
			throw std::invalid_argument("'" + Text + "' leaves a quote open");
		}
		return Names;
	}

	/** An option or consideration goes by its "name", else by its class. */
	bool IsNamed(const nlohmann::json& Entry, const char* ClassHolder, const std::string& Name)
	{
		if (!Entry.is_object())
		{
			return false;
		}
		if (Entry.contains("name"))
		{
			return Entry["name"] == Name;
		}
		// An option keeps its class inside its "action", hence ClassHolder; actors and
		// considerations hold it themselves.
		const nlohmann::json* Holder = ClassHolder ? (Entry.contains(ClassHolder) ? &Entry[ClassHolder] : nullptr) : &Entry;
		return Holder && Holder->is_object() && Holder->contains("class") && (*Holder)["class"] == Name;
	}

	/** The member of an object, or null when there is none (nor an object). */
	nlohmann::json* Member(nlohmann::json* Object, const char* Key)
	{
		return Object && Object->is_object() && Object->contains(Key) ? &(*Object)[Key] : nullptr;
	}

	// Of several entries with the same name the first wins. A null or non-array List ends in the
	// same error as an unknown name.
	nlohmann::json& FindNamed(nlohmann::json* List, const char* ClassHolder, const std::string& Name, const std::string& What, const std::string& Path)
	{
		if (List && List->is_array())
		{
			for (nlohmann::json& Entry : *List)
			{
				if (IsNamed(Entry, ClassHolder, Name))
				{
					return Entry;
				}
			}
		}
		throw std::invalid_argument(Path + ": the scenario has no " + What + " '" + Name + "'");
	}
}

FSandboxSettingPath FSandboxSettingPath::Parse(const std::string& Text)
{
	const std::vector<std::string> Names = SplitNames(Text);
	if (Names.size() != 3 && Names.size() != 4)
	{
		throw std::invalid_argument("'" + Text + "' names no setting; write ACTOR.OPTION.SETTING or ACTOR.OPTION.CONSIDERATION.SETTING, a name holding a dot in double quotes");
	}
	for (const std::string& Name : Names)
	{
		if (Name.empty())
		{
			throw std::invalid_argument("'" + Text + "' holds an empty name");
		}
	}
	FSandboxSettingPath Path;
	Path.Actor = Names[0];
	Path.Option = Names[1];
	Path.Consideration = Names.size() == 4 ? Names[2] : std::string();
	Path.Setting = Names.back();
	Path.Text = Text;
	return Path;
}

// A missing "settings" object is created by the assignment, since operator[] adds absent keys.
void FSandboxSettingPath::Apply(nlohmann::json& Document, const nlohmann::json& Value) const
{
	nlohmann::json& ActorJson = FindNamed(Member(&Document, "actors"), nullptr, Actor, "actor", Text);
	nlohmann::json& OptionJson = FindNamed(Member(Member(&ActorJson, "brain"), "options"), "action", Option, "option of " + Actor, Text);
	nlohmann::json* Owner = Consideration.empty() ? Member(&OptionJson, "action") : &FindNamed(Member(&OptionJson, "considerations"), nullptr, Consideration, "consideration of " + Actor + "." + Option, Text);
	// Only an action can fail this test, because IsNamed accepts nothing but objects as
	// considerations.
	if (!Owner || !Owner->is_object())
	{
		throw std::invalid_argument(Text + ": " + Actor + "." + Option + " has no action to set");
	}
	(*Owner)["settings"][Setting] = Value;
}

std::pair<FSandboxSettingPath, std::string> SplitSettingAssignment(const std::string& Text)
{
	bool bQuoted = false;
	// Later equals signs stay in the value: A.B.C=x=y gives the path A.B.C and the value x=y.
	for (size_t Index = 0; Index < Text.size(); ++Index)
	{
		bQuoted = Text[Index] == '"' ? !bQuoted : bQuoted;
		if (Text[Index] == '=' && !bQuoted)
		{
			return {FSandboxSettingPath::Parse(Text.substr(0, Index)), Text.substr(Index + 1)};
		}
	}
	throw std::invalid_argument("'" + Text + "' sets nothing; write the setting, =, and the value");
}

nlohmann::json ReadSettingValue(const std::string& Text)
{
	// With exceptions off, text that is not JSON comes back discarded and is kept as a string.
	nlohmann::json Value = nlohmann::json::parse(Text, nullptr, false);
	return Value.is_discarded() ? nlohmann::json(Text) : Value;
}
