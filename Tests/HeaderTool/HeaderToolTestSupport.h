#pragma once

#include "HeaderTool/HeaderParser.h"
#include "HeaderTool/MetaData.h"
#include "HeaderTool/ReflectionModel.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace ZRHeaderTool
{
	inline void PrintTo(const FMetaDataEntry& Entry, std::ostream* Stream)
	{
		*Stream << "{\"" << Entry.Key << "\", \"" << Entry.Value << "\"}";
	}

	namespace Testing
	{
		using FEntries = std::vector<FMetaDataEntry>;
		using FNames = std::vector<std::string>;

		inline constexpr std::string_view TestStem = "Test";

		/** Appends the generated include after the snippet, so snippet line numbers stay as written. */
		inline std::string WithGeneratedInclude(std::string_view Snippet)
		{
			return std::string(Snippet) + "\n#include \"Test.generated.h\"\n";
		}

		inline FHeaderInfo ParseSnippet(std::string_view Snippet)
		{
			return ParseHeader(WithGeneratedInclude(Snippet), TestStem);
		}

		/** The type at Index, which the test expects to be of kind T. */
		template <typename T>
		const T& GetType(const FHeaderInfo& Header, size_t Index = 0)
		{
			if (Index >= Header.Types.size() || !std::holds_alternative<T>(Header.Types[Index]))
			{
				throw std::logic_error("the header has no type of the expected kind at index " + std::to_string(Index));
			}
			return std::get<T>(Header.Types[Index]);
		}

		/** Wraps members in a minimal UCLASS whose GENERATED_BODY() sits on line 4. */
		inline std::string MakeClass(std::string_view Members, std::string_view ClassSpecifiers = "")
		{
			return "UCLASS(" + std::string(ClassSpecifiers) + ")\nclass UZRFoo : public UObject\n{\n\tGENERATED_BODY()\n" + std::string(Members) + "\n};\n";
		}

		/** Parses a snippet holding exactly one reflected type of kind T. */
		template <typename T>
		T ParseOnly(std::string_view Snippet)
		{
			const FHeaderInfo Header = ParseSnippet(Snippet);
			EXPECT_EQ(Header.Types.size(), 1u);
			return GetType<T>(Header);
		}
	}
}
