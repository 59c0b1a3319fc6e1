#include "SandboxReport.h"

#include "SandboxReportPage.h"

#include <string>
#include <string_view>

namespace SandboxReport
{
	namespace
	{
		constexpr std::string_view DataMarker = "/*ZR_RECORDING*/null";

		/** Inside a script element "</" would end it; in JSON "<\/" reads the same. */
		std::string ForScriptElement(const std::string& Json)
		{
			std::string Escaped;
			Escaped.reserve(Json.size());
			for (size_t Index = 0; Index < Json.size(); ++Index)
			{
				Escaped += Json[Index];
				if (Json[Index] == '<' && Index + 1 < Json.size() && Json[Index + 1] == '/')
				{
					Escaped += '\\';
				}
			}
			return Escaped;
		}
	}

	void Write(const nlohmann::ordered_json& Recording, std::ostream& Out)
	{
		const std::string_view Page = GetSandboxReportPage();
		const size_t Marker = Page.find(DataMarker);
		Out << Page.substr(0, Marker);
		// Non-ASCII text stays as it is: the page declares UTF-8.
		Out << ForScriptElement(Recording.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
		Out << Page.substr(Marker + DataMarker.size());
	}
}
