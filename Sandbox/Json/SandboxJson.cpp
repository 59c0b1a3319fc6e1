#include "SandboxJson.h"

#include "SandboxText.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string_view>
#include <system_error>
#include <unordered_map>

namespace
{
	/** nlohmann's messages start with "[json.exception.parse_error.101] "; designers need only the rest. */
	std::string WithoutExceptionTag(const std::string& Message)
	{
		// The tag ends at the first "] ", and both characters are cut with it:
		// "[json.exception.out_of_range.406] number overflow" becomes "number overflow". A message
		// without the tag comes back unchanged.
		const size_t End = Message.find("] ");
		return Message.rfind("[json.exception.", 0) == 0 && End != std::string::npos ? Message.substr(End + 2) : Message;
	}

	/** A control character and the bytes it takes in UTF-8. */
	struct FControlCharacter
	{
		uint32 Code = 0;
		size_t Length = 0;
	};

	/**
	 * The control character at Offset in UTF-8 text, if one starts there (C0, DEL, or C1 from
	 * U+0080 to U+009F): a terminal may take it for a command, and a line break in a name would
	 * forge trace lines.
	 */
	std::optional<FControlCharacter> ControlCharacterAt(std::string_view Text, size_t Offset)
	{
		const auto Byte = static_cast<unsigned char>(Text[Offset]);
		if (Byte < 0x20 || Byte == 0x7F)
		{
			return FControlCharacter{Byte, 1};
		}
		// U+0080 to U+009F are 0xC2 followed by 0x80 to 0x9F.
		const uint32 Next = Offset + 1 < Text.size() ? static_cast<unsigned char>(Text[Offset + 1]) : 0U;
		if (Byte == 0xC2 && Next >= 0x80 && Next <= 0x9F)
		{
			return FControlCharacter{Next, 2};
		}
		return std::nullopt;
	}

	std::optional<FControlCharacter> FindControlCharacter(std::string_view Text)
	{
		for (size_t Offset = 0; Offset < Text.size(); ++Offset)
		{
			if (const std::optional<FControlCharacter> Control = ControlCharacterAt(Text, Offset))
			{
				return Control;
			}
		}
		return std::nullopt;
	}

	/** "\\u000a": a character that a message cannot show as it is. */
	std::string EscapedCharacter(uint32 Code)
	{
		char Escaped[8];
		std::snprintf(Escaped, sizeof(Escaped), "\\u%04x", Code);
		return Escaped;
	}

	/** Text as a message may show it: each control character as "\\u000a" and the like. */
	std::string Printable(std::string_view Text)
	{
		std::string Shown;
		Shown.reserve(Text.size());
		for (size_t Offset = 0; Offset < Text.size(); ++Offset)
		{
			if (const std::optional<FControlCharacter> Control = ControlCharacterAt(Text, Offset))
			{
				Shown += EscapedCharacter(Control->Code);
				Offset += Control->Length - 1;
				continue;
			}
			Shown += Text[Offset];
		}
		return Shown;
	}

	/** JSON pointer escapes: "~" is "~0" and "/" is "~1"; a control character, which a message cannot show, is escaped as Printable does. */
	void AppendPointerToken(std::string& Path, const std::string& Key)
	{
		Path += '/';
		if (Key.find_first_of("~/") == std::string::npos && !FindControlCharacter(Key))
		{
			Path += Key;
			return;
		}
		std::string Token;
		for (const char C : Key)
		{
			Token += C == '~' ? "~0" : C == '/' ? "~1"
			                                    : std::string_view(&C, 1);
		}
		Path += Printable(Token);
	}

	/** Where the key of the given ordinal (the document's keys counted from 0 in the order written) starts. */
	size_t OffsetOfKey(const std::string& Text, size_t Ordinal)
	{
		size_t Keys = 0;
		for (size_t Offset = 0; Offset < Text.size(); ++Offset)
		{
			if (Text[Offset] != '"')
			{
				continue;
			}
			const size_t Start = Offset;
			for (++Offset; Offset < Text.size() && Text[Offset] != '"'; ++Offset)
			{
				Offset += Text[Offset] == '\\' ? 1 : 0;
			}
			const size_t After = Text.find_first_not_of(" \t\r\n", Offset + 1);
			if (After != std::string::npos && Text[After] == ':' && Keys++ == Ordinal)
			{
				return Start;
			}
		}
		return Text.size();
	}

	/** "line 3, column 7" of the byte at Offset, both counted from 1. */
	std::string PlaceOf(const std::string& Text, size_t Offset)
	{
		// The parser may give a position past the end, which would take the count below out of the
		// text.
		Offset = std::min(Offset, Text.size());
		// The search starts one byte before Offset, so a newline at Offset itself still belongs to
		// the line it ends.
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
		// Brackets inside a string are text and must not change Depth.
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
				// A backslash skips the byte after it, so an escaped quote does not end the
				// string.
				Offset += C == '\\' ? 1 : 0;
				bInString = C != '"';
			}
			else if (C == '"')
			{
				bInString = true;
			}
			else if ((C == '[' || C == '{') && ++Depth > FSandboxJson::MaxDepth)
			{
				// Depth is raised before it is compared, so MaxDepth levels pass and the bracket
				// that opens one more is the place named.
				throw FSandboxError("", "nested deeper than " + std::to_string(FSandboxJson::MaxDepth) + " levels at " + PlaceOf(Text, Offset) + "; no scenario needs that many");
			}
			else if (C == ']' || C == '}')
			{
				// Brackets are not paired by kind here, and Depth may fall below 0; the parser
				// refuses such text afterwards.
				--Depth;
			}
		}
	}

	/** Why a scenario path does not open, in words: a directory, a link that leads nowhere or round in a loop, or the system's reason. */
	std::string WhyCannotOpen(const std::string& FilePath, int OpenError)
	{
		std::error_code Ignored;
		if (std::filesystem::is_directory(FilePath, Ignored))
		{
			return "it is a directory";
		}
		if (OpenError == ELOOP)
		{
			return "its links lead round in a loop";
		}
		if (OpenError == ENOENT && std::filesystem::is_symlink(std::filesystem::symlink_status(FilePath, Ignored)))
		{
			return "it is a link to '" + std::filesystem::read_symlink(FilePath, Ignored).string() + "', which is not there";
		}
		std::string Reason = std::generic_category().message(OpenError != 0 ? OpenError : EIO);
		Reason[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(Reason[0])));
		return Reason;
	}

	/** The parser's own document builder, with its errors given a place in the text and without the parser's tags. */
	class FDocumentBuilder
	{
	public:
		using FJson = nlohmann::json;

		// Document and InText are held by reference and must outlive the builder.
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
		bool start_object(std::size_t Size)
		{
			OpenObjects.emplace_back();
			return Builder.start_object(Size);
		}
		bool key(FJson::string_t& Value)
		{
			RefuseRepeatedKey(Value);
			return Builder.key(Value);
		}
		bool end_object()
		{
			OpenObjects.pop_back();
			return Builder.end_object();
		}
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
			// Throwing ends the parse at the first error, so Parse does not need to look at the
			// result of sax_parse.
			throw FSandboxError("", "not valid JSON: " + Message);
		}

	private:
		/** The parser keeps the last of two members of one name; a designer who wrote both meant one of them. */
		void RefuseRepeatedKey(const std::string& Key)
		{
			const size_t Ordinal = KeysRead++;
			const auto [Earlier, bFirst] = OpenObjects.back().emplace(Key, Ordinal);
			if (!bFirst)
			{
				throw FSandboxError("", "the key '" + Printable(Key) + "' is written twice in one object, at " + PlaceOf(Text, OffsetOfKey(Text, Earlier->second)) + " and at " + PlaceOf(Text, OffsetOfKey(Text, Ordinal)) + "; the second would silently replace the first, so keep one");
			}
		}

		nlohmann::detail::json_sax_dom_parser<FJson> Builder;
		const std::string& Text;
		/** The keys of each object being read, with the ordinal each was read at. */
		std::vector<std::unordered_map<std::string, size_t>> OpenObjects;
		size_t KeysRead = 0;
	};

	/**
	 * A control character in a string: a NUL would cut every name, tag, key and setting made from
	 * it, and the trace and the messages print them, where a line break or an escape would forge
	 * or garble what they show.
	 */
	void RefuseControlCharacters(const FSandboxJson& Value)
	{
		const nlohmann::json& Json = Value.GetValue();
		const auto Refuse = [](const FSandboxJson& At, const char* What, const std::string& Text)
		{
			if (const std::optional<FControlCharacter> Control = FindControlCharacter(Text))
			{
				At.Fail(std::string(What) + " holds a control character (" + EscapedCharacter(Control->Code) + "), which no name, tag, key or setting can hold: the trace prints them");
			}
		};
		if (Json.is_string())
		{
			Refuse(Value, "the string", Json.get_ref<const std::string&>());
		}
		if (Json.is_array())
		{
			for (const FSandboxJson& Item : Value.Items())
			{
				RefuseControlCharacters(Item);
			}
		}
		else if (Json.is_object())
		{
			for (const FSandboxJsonMember& Member : Value.Members())
			{
				Refuse(Member.Value, "the key", Member.Key);
				RefuseControlCharacters(Member.Value);
			}
		}
	}
}

// Keeps the address of InValue, so a view of a temporary must not be used after the statement that
// made it.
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
	RefuseControlCharacters(FSandboxJson(Document, ""));
	return Document;
}

nlohmann::json FSandboxJson::LoadFile(const std::string& FilePath)
{
	errno = 0;
	std::ifstream File(FilePath, std::ios::binary);
	const int OpenError = errno;
	std::error_code Ignored;
	// A directory opens as a file here and then reads as nothing.
	if (!File || std::filesystem::is_directory(FilePath, Ignored))
	{
		throw FSandboxError("", "cannot open the file: " + WhyCannotOpen(FilePath, OpenError));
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
			// The library has separate signed, unsigned and floating types, which is_number covers
			// together.
			return Value->is_number() ? "a number" : "an unsupported value";
	}
}

// Does not return, and the Require functions rely on that: the code after a failed check reads the
// value without testing it again.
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
	// Returns the view itself so that calls can be chained, as in RequireArray().Items().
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
	// Tested before the cast, because converting a double outside the range of float is undefined.
	if (std::fabs(Number) > static_cast<double>(std::numeric_limits<float>::max()))
	{
		Fail("expected a number a float holds (at most 3.4e38 either way), found " + Value->dump());
	}
	const float Rounded = static_cast<float>(Number);
	// A written 0 passes, but 1e-50 would silently turn into 0 and is refused.
	if (Number != 0.0 && Rounded == 0.0f)
	{
		Fail("expected a number a float holds; " + Value->dump() + " is so small that it rounds to 0");
	}
	return Rounded;
}

int64 FSandboxJson::RequireInteger(int64 Min, int64 Max) const
{
	// Goes by how the number was parsed, so 3 passes and 3.0 is refused.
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
	// The flag is needed besides the comparison: 9223372036854775808 is clamped to INT64_MAX,
	// which is not above a Max of INT64_MAX.
	if (bAboveInt64 || Number > Max)
	{
		Fail("expected a whole number of at most " + std::to_string(Max) + ", found " + Value->dump());
	}
	return Number;
}

FVector FSandboxJson::RequireVector(int32 NumComponents) const
{
	// The count comes from the calling code, not from the scenario, so a wrong one is a
	// programming error.
	check(NumComponents == 2 || NumComponents == 3);
	const std::vector<FSandboxJson> Components = RequireArray().Items();
	// This test also keeps the loop below within the three elements of Coordinates.
	if (Components.size() != static_cast<size_t>(NumComponents))
	{
		Fail(std::string("expected ") + (NumComponents == 2 ? "[x, y]" : "[x, y, z]") + ", found " + std::to_string(Components.size()) + " numbers");
	}
	// Starts at zero so that a vector given as [x, y] gets a Z of 0.
	double Coordinates[3] = {0.0, 0.0, 0.0};
	for (size_t Index = 0; Index < Components.size(); ++Index)
	{
		Coordinates[Index] = Components[Index].RequireNumber();
		if (std::fabs(Coordinates[Index]) > MaxCoordinate)
		{
			// Fails on the component rather than the array, so the path ends in its index, such as
			// "/1" for y.
			Components[Index].Fail("expected a coordinate within the engine's largest world (8.8e12 either way), found " + Components[Index].GetValue().dump());
		}
	}
	return FVector(Coordinates[0], Coordinates[1], Coordinates[2]);
}

std::optional<FSandboxJson> FSandboxJson::Find(const char* Key) const
{
	RequireObject();
	const auto It = Value->find(Key);
	// Only an absent key counts as not found; a key whose value is null yields a view of that
	// null.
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
		// Thrown directly because Fail would name the path of this object, not that of the missing
		// member.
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
	// The library's default object is a sorted map, so members come in key order and not in the
	// order of the file. Member refers into the document, so its address stays good after the
	// loop.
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
		// The first unknown key in that order ends the check; later ones are not mentioned.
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
	// The extra 1 is for the slash. Escapes can make the path longer, and the string then grows by
	// itself.
	MemberPath.reserve(Path.size() + Key.size() + 1);
	MemberPath += Path;
	AppendPointerToken(MemberPath, Key);
	return MemberPath;
}
