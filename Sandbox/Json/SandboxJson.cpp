#include "SandboxJson.h"

#include "SandboxFileText.h"
#include "SandboxText.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <string_view>

namespace
{
	/** nlohmann's messages start with "[json.exception.parse_error.101] "; designers need only the rest. */
	std::string WithoutExceptionTag(const std::string& Message)
	{
		const size_t End = Message.find("] ");
		return Message.rfind("[json.exception.", 0) == 0 && End != std::string::npos ? Message.substr(End + 2) : Message;
	}

	/** JSON pointer escapes: "~" is "~0" and "/" is "~1"; a NUL, which a message cannot show, is "\\u0000". */
	void AppendPointerToken(std::string& Path, const std::string& Key)
	{
		Path += '/';
		if (Key.find_first_of(std::string_view("~/\0", 3)) == std::string::npos)
		{
			Path += Key;
			return;
		}
		for (const char C : Key)
		{
			Path += C == '~' ? "~0" : C == '/' ? "~1"
			                      : C == '\0'  ? "\\u0000"
			                                   : std::string_view(&C, 1);
		}
	}

	/** "line 3, column 7" of the byte at Offset, both counted from 1. */
	std::string PlaceOf(const std::string& Text, size_t Offset)
	{
		Offset = std::min(Offset, Text.size());
		const size_t LineStart = Offset == 0 ? 0 : Text.rfind('\n', Offset - 1);
		const size_t Line = 1 + static_cast<size_t>(std::count(Text.begin(), Text.begin() + static_cast<std::ptrdiff_t>(Offset), '\n'));
		const size_t Column = Offset - (LineStart == std::string::npos ? 0 : LineStart + 1) + 1;
		return "line " + std::to_string(Line) + ", column " + std::to_string(Column);
	}

	/**
	 * Refuses what the parser would take or choke on before it runs: a NUL byte, which ends the
	 * parser's input early, and nesting deeper than any scenario needs, which every walk of the
	 * document would follow down the stack.
	 */
	void CheckText(const std::string& Text)
	{
		int32 Depth = 0;
		bool bInString = false;
		for (size_t Offset = 0; Offset < Text.size(); ++Offset)
		{
			const char C = Text[Offset];
			if (C == '\0')
			{
				throw FSandboxError("", "not valid JSON: a NUL byte at " + PlaceOf(Text, Offset) + "; a scenario is text");
			}
			if (bInString)
			{
				Offset += C == '\\' ? 1 : 0;
				bInString = C != '"';
			}
			else if (C == '"')
			{
				bInString = true;
			}
			else if ((C == '[' || C == '{') && ++Depth > FSandboxJson::MaxDepth)
			{
				throw FSandboxError("", "nested deeper than " + std::to_string(FSandboxJson::MaxDepth) + " levels at " + PlaceOf(Text, Offset) + "; no scenario needs that many");
			}
			else if (C == ']' || C == '}')
			{
				--Depth;
			}
		}
	}

	/** The parser's own document builder, with its errors given a place in the text and without the parser's tags. */
	class FDocumentBuilder
	{
	public:
		using FJson = nlohmann::json;

		FDocumentBuilder(FJson& Document, const std::string& InText)
		    : Builder(Document)
		    , Text(InText)
		{
		}

		bool null() { return Builder.null(); }
		bool boolean(bool Value) { return Builder.boolean(Value); }
		bool number_integer(FJson::number_integer_t Value) { return Builder.number_integer(Value); }
		bool number_unsigned(FJson::number_unsigned_t Value) { return Builder.number_unsigned(Value); }
		bool number_float(FJson::number_float_t Value, const FJson::string_t& Written) { return Builder.number_float(Value, Written); }
		bool string(FJson::string_t& Value) { return Builder.string(Value); }
		bool binary(FJson::binary_t& Value) { return Builder.binary(Value); }
		bool start_object(std::size_t Size) { return Builder.start_object(Size); }
		bool key(FJson::string_t& Value) { return Builder.key(Value); }
		bool end_object() { return Builder.end_object(); }
		bool start_array(std::size_t Size) { return Builder.start_array(Size); }
		bool end_array() { return Builder.end_array(); }

		template <class TException>
		bool parse_error(std::size_t Position, const std::string& LastToken, const TException& Error)
		{
			// A parse error's message names its place already; a number too large for a double does not.
			std::string Message = WithoutExceptionTag(Error.what());
			const std::string OwnPlace = "parse error at ";
			if (Message.rfind(OwnPlace, 0) == 0)
			{
				Message = Message.substr(OwnPlace.size());
			}
			else
			{
				// Position is just past the token; the place is its start.
				Message = PlaceOf(Text, Position >= LastToken.size() ? Position - LastToken.size() : 0) + ": " + Message;
			}
			throw FSandboxError("", "not valid JSON: " + Message);
		}

	private:
		nlohmann::detail::json_sax_dom_parser<FJson> Builder;
		const std::string& Text;
	};

	/** An escaped NUL ("\u0000") would cut every name, tag, key and setting made from the string. */
	void RefuseNulCharacters(const FSandboxJson& Value)
	{
		const nlohmann::json& Json = Value.GetValue();
		const std::string Holds = " holds a NUL character (\\u0000), which no name, tag, key or setting can hold";
		if (Json.is_string() && Json.get_ref<const std::string&>().find('\0') != std::string::npos)
		{
			Value.Fail("the string" + Holds);
		}
		if (Json.is_array())
		{
			for (const FSandboxJson& Item : Value.Items())
			{
				RefuseNulCharacters(Item);
			}
		}
		else if (Json.is_object())
		{
			for (const FSandboxJsonMember& Member : Value.Members())
			{
				if (Member.Key.find('\0') != std::string::npos)
				{
					Member.Value.Fail("the key" + Holds);
				}
				RefuseNulCharacters(Member.Value);
			}
		}
	}
}

FSandboxJson::FSandboxJson(const nlohmann::json& InValue, std::string InPath)
    : Value(&InValue)
    , Path(std::move(InPath))
{
}

nlohmann::json FSandboxJson::Parse(const std::string& Text)
{
	CheckText(Text);
	nlohmann::json Document;
	FDocumentBuilder Builder(Document, Text);
	nlohmann::json::sax_parse(Text, &Builder);
	RefuseNulCharacters(FSandboxJson(Document, ""));
	return Document;
}

nlohmann::json FSandboxJson::LoadFile(const std::string& FilePath)
{
	std::ifstream File(FilePath, std::ios::binary);
	if (!File)
	{
		throw FSandboxError("", "cannot open the file");
	}
	return Parse(SandboxFileText::ReadAtMost(File, SandboxFileText::MaxScenarioBytes));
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

float FSandboxJson::RequireFloat() const
{
	const double Number = RequireNumber();
	if (std::fabs(Number) > static_cast<double>(std::numeric_limits<float>::max()))
	{
		Fail("expected a number a float holds (at most 3.4e38 either way), found " + Value->dump());
	}
	const float Rounded = static_cast<float>(Number);
	if (Number != 0.0 && Rounded == 0.0f)
	{
		Fail("expected a number a float holds; " + Value->dump() + " is so small that it rounds to 0");
	}
	return Rounded;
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
	double Coordinates[3] = {0.0, 0.0, 0.0};
	for (size_t Index = 0; Index < Components.size(); ++Index)
	{
		Coordinates[Index] = Components[Index].RequireNumber();
		if (std::fabs(Coordinates[Index]) > MaxCoordinate)
		{
			Components[Index].Fail("expected a coordinate within the engine's largest world (8.8e12 either way), found " + Components[Index].GetValue().dump());
		}
	}
	return FVector(Coordinates[0], Coordinates[1], Coordinates[2]);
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
		Member.Value.Fail("unknown key '" + Member.Key + "'; expected one of: " + SandboxText::Join(Known) + SandboxText::DidYouMean(Member.Key, Known));
	}
}

void FSandboxJson::AllowOnly(std::initializer_list<const char*> Known) const
{
	AllowOnly(std::vector<std::string>(Known.begin(), Known.end()));
}

std::string FSandboxJson::GetMemberPath(const std::string& Key) const
{
	std::string MemberPath;
	MemberPath.reserve(Path.size() + Key.size() + 1);
	MemberPath += Path;
	AppendPointerToken(MemberPath, Key);
	return MemberPath;
}
