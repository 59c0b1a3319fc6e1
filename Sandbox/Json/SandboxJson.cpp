#include "SandboxJson.h"

#include "SandboxScenario.h"

#include <fstream>
#include <sstream>

namespace SandboxJson
{
	namespace
	{
		/** nlohmann's messages start with "[json.exception.parse_error.101] "; designers need only the rest. */
		std::string WithoutExceptionTag(const std::string& Message)
		{
			const size_t End = Message.find("] ");
			return Message.rfind("[json.exception.", 0) == 0 && End != std::string::npos ? Message.substr(End + 2) : Message;
		}

		[[noreturn]] void ThrowWrongKind(const nlohmann::json& Value, const std::string& Path, const char* Expected)
		{
			throw FSandboxError(Path, std::string("expected ") + Expected + ", found " + KindOf(Value));
		}
	}

	nlohmann::json Parse(const std::string& Text)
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

	nlohmann::json LoadFile(const std::string& FilePath)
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

	std::string Child(const std::string& Path, const std::string& Key)
	{
		// JSON pointer escapes: "~" is "~0" and "/" is "~1".
		std::string Escaped;
		for (const char C : Key)
		{
			Escaped += C == '~' ? std::string("~0") : C == '/' ? std::string("~1")
			                                                   : std::string(1, C);
		}
		return Path + "/" + Escaped;
	}

	std::string Child(const std::string& Path, size_t Index)
	{
		return Path + "/" + std::to_string(Index);
	}

	std::string KindOf(const nlohmann::json& Value)
	{
		switch (Value.type())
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
				return Value.is_number() ? "a number" : "an unsupported value";
		}
	}

	const nlohmann::json* Find(const nlohmann::json& Object, const char* Key)
	{
		if (!Object.is_object())
		{
			return nullptr;
		}
		const auto It = Object.find(Key);
		return It == Object.end() ? nullptr : &*It;
	}

	const nlohmann::json& Require(const nlohmann::json& Object, const std::string& Path, const char* Key)
	{
		const nlohmann::json* Value = Find(RequireObject(Object, Path), Key);
		if (!Value)
		{
			throw FSandboxError(Child(Path, Key), "missing; this key is required");
		}
		return *Value;
	}

	const nlohmann::json& RequireObject(const nlohmann::json& Value, const std::string& Path)
	{
		if (!Value.is_object())
		{
			ThrowWrongKind(Value, Path, "an object");
		}
		return Value;
	}

	const nlohmann::json& RequireArray(const nlohmann::json& Value, const std::string& Path)
	{
		if (!Value.is_array())
		{
			ThrowWrongKind(Value, Path, "an array");
		}
		return Value;
	}

	std::string RequireString(const nlohmann::json& Value, const std::string& Path)
	{
		if (!Value.is_string())
		{
			ThrowWrongKind(Value, Path, "a string");
		}
		return Value.get<std::string>();
	}

	double RequireNumber(const nlohmann::json& Value, const std::string& Path)
	{
		if (!Value.is_number())
		{
			ThrowWrongKind(Value, Path, "a number");
		}
		return Value.get<double>();
	}

	int64 RequireInteger(const nlohmann::json& Value, const std::string& Path, int64 Min)
	{
		if (!Value.is_number_integer())
		{
			ThrowWrongKind(Value, Path, "a whole number");
		}
		const int64 Number = Value.get<int64>();
		if (Number < Min || (Value.is_number_unsigned() && Value.get<uint64>() > static_cast<uint64>(INT64_MAX)))
		{
			throw FSandboxError(Path, "expected a whole number of at least " + std::to_string(Min) + ", found " + Value.dump());
		}
		return Number;
	}

	void RefuseUnknownKeys(const nlohmann::json& Object, const std::string& Path, std::initializer_list<const char*> Known)
	{
		for (const auto& [Key, Value] : RequireObject(Object, Path).items())
		{
			bool bKnown = false;
			std::string KnownList;
			for (const char* Name : Known)
			{
				bKnown = bKnown || Key == Name;
				KnownList += (KnownList.empty() ? "" : ", ") + std::string(Name);
			}
			if (!bKnown)
			{
				throw FSandboxError(Child(Path, Key), "unknown key '" + Key + "'; expected one of: " + KnownList);
			}
		}
	}
}
