#include "SandboxJson.h"

#include "SandboxText.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace
{
	/** nlohmann's messages start with "[json.exception.parse_error.101] "; designers need only the rest. */
	std::string WithoutExceptionTag(const std::string& Message)
	{
		const size_t End = Message.find("] ");
		return Message.rfind("[json.exception.", 0) == 0 && End != std::string::npos ? Message.substr(End + 2) : Message;
	}

	/** JSON pointer escapes: "~" is "~0" and "/" is "~1". */
	std::string EscapePointerToken(const std::string& Key)
	{
		std::string Escaped;
		for (const char C : Key)
		{
			Escaped += C == '~' ? std::string("~0") : C == '/' ? std::string("~1")
			                                                   : std::string(1, C);
		}
		return Escaped;
	}
}

FSandboxJson::FSandboxJson(const nlohmann::json& InValue, std::string InPath)
    : Value(&InValue)
    , Path(std::move(InPath))
{
}

nlohmann::json FSandboxJson::Parse(const std::string& Text)
{
	try
	{
		return nlohmann::json::parse(Text);
	}
	catch (const nlohmann::json::parse_error& Error)
	{
		throw FSandboxError("", "not valid JSON: " + WithoutExceptionTag(Error.what()));
	}
}

nlohmann::json FSandboxJson::LoadFile(const std::string& FilePath)
{
	std::ifstream File(FilePath, std::ios::binary);
	if (!File)
	{
		throw FSandboxError("", "cannot open the file");
	}
	std::ostringstream Text;
	Text << File.rdbuf();
	return Parse(Text.str());
}

std::string FSandboxJson::KindOf() const
{
	switch (Value->type())
	{
		case nlohmann::json::value_t::null:
			return "null";
		case nlohmann::json::value_t::object:
			return "an object";
		case nlohmann::json::value_t::array:
			return "an array";
		case nlohmann::json::value_t::string:
			return "a string";
		case nlohmann::json::value_t::boolean:
			return "a boolean";
		default:
			return Value->is_number() ? "a number" : "an unsupported value";
	}
}

void FSandboxJson::Fail(const std::string& Message) const
{
	throw FSandboxError(Path, Message);
}

const FSandboxJson& FSandboxJson::RequireObject() const
{
	if (!Value->is_object())
	{
		Fail("expected an object, found " + KindOf());
	}
	return *this;
}

const FSandboxJson& FSandboxJson::RequireArray() const
{
	if (!Value->is_array())
	{
		Fail("expected an array, found " + KindOf());
	}
	return *this;
}

std::string FSandboxJson::RequireString() const
{
	if (!Value->is_string())
	{
		Fail("expected a string, found " + KindOf());
	}
	return Value->get<std::string>();
}

double FSandboxJson::RequireNumber() const
{
	if (!Value->is_number())
	{
		Fail("expected a number, found " + KindOf());
	}
	return Value->get<double>();
}

int64 FSandboxJson::RequireInteger(int64 Min, int64 Max) const
{
	if (!Value->is_number_integer())
	{
		Fail("expected a whole number, found " + KindOf());
	}
	// An unsigned value past int64 would wrap; it is above any maximum.
	const bool bAboveInt64 = Value->is_number_unsigned() && Value->get<uint64>() > static_cast<uint64>(INT64_MAX);
	const int64 Number = bAboveInt64 ? INT64_MAX : Value->get<int64>();
	if (Number < Min)
	{
		Fail("expected a whole number of at least " + std::to_string(Min) + ", found " + Value->dump());
	}
	if (bAboveInt64 || Number > Max)
	{
		Fail("expected a whole number of at most " + std::to_string(Max) + ", found " + Value->dump());
	}
	return Number;
}

FVector FSandboxJson::RequireVector(int32 NumComponents) const
{
	check(NumComponents == 2 || NumComponents == 3);
	const std::vector<FSandboxJson> Components = RequireArray().Items();
	if (Components.size() != static_cast<size_t>(NumComponents))
	{
		Fail(std::string("expected ") + (NumComponents == 2 ? "[x, y]" : "[x, y, z]") + ", found " + std::to_string(Components.size()) + " numbers");
	}
	const double X = Components[0].RequireNumber();
	const double Y = Components[1].RequireNumber();
	return FVector(X, Y, NumComponents == 3 ? Components[2].RequireNumber() : 0.0);
}

std::optional<FSandboxJson> FSandboxJson::Find(const char* Key) const
{
	RequireObject();
	const auto It = Value->find(Key);
	if (It == Value->end())
	{
		return std::nullopt;
	}
	return FSandboxJson(*It, GetMemberPath(Key));
}

FSandboxJson FSandboxJson::Require(const char* Key) const
{
	std::optional<FSandboxJson> Found = Find(Key);
	if (!Found)
	{
		throw FSandboxError(GetMemberPath(Key), "missing; this key is required");
	}
	return *std::move(Found);
}

std::vector<FSandboxJson> FSandboxJson::Items() const
{
	RequireArray();
	std::vector<FSandboxJson> Elements;
	Elements.reserve(Value->size());
	for (size_t Index = 0; Index < Value->size(); ++Index)
	{
		Elements.emplace_back((*Value)[Index], Path + "/" + std::to_string(Index));
	}
	return Elements;
}

std::vector<FSandboxJsonMember> FSandboxJson::Members() const
{
	RequireObject();
	std::vector<FSandboxJsonMember> Result;
	Result.reserve(Value->size());
	for (const auto& [Key, Member] : Value->items())
	{
		Result.push_back(FSandboxJsonMember{Key, FSandboxJson(Member, GetMemberPath(Key))});
	}
	return Result;
}

void FSandboxJson::AllowOnly(const std::vector<std::string>& Known) const
{
	for (const FSandboxJsonMember& Member : Members())
	{
		if (std::find(Known.begin(), Known.end(), Member.Key) != Known.end())
		{
			continue;
		}
		const std::string Nearest = SandboxText::Nearest(Member.Key, Known);
		Member.Value.Fail("unknown key '" + Member.Key + "'; expected one of: " + SandboxText::Join(Known) + (Nearest.empty() ? "" : "; did you mean '" + Nearest + "'?"));
	}
}

void FSandboxJson::AllowOnly(std::initializer_list<const char*> Known) const
{
	AllowOnly(std::vector<std::string>(Known.begin(), Known.end()));
}

std::string FSandboxJson::GetMemberPath(const std::string& Key) const
{
	return Path + "/" + EscapePointerToken(Key);
}
