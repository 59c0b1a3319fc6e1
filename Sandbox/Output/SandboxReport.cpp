/*
 * Streams the report page piece by piece: the built-in page up to its data marker, the recording
 * as script JSON, then the rest, without building a joined copy of them.
 */
#include "SandboxReport.h"

#include "SandboxRecordingJson.h"
#include "SandboxReportPage.h"

#include <string_view>

namespace SandboxReport
{
	namespace
	{
		constexpr std::string_view DataMarker = "/*ZR_RECORDING*/null";
	}

	void Write(const FSandboxRecording& Recording, std::ostream& Out)
	{
		const std::string_view Page = GetSandboxReportPage();
		const size_t Marker = Page.find(DataMarker);
		Out << Page.substr(0, Marker);
		// Non-ASCII text stays as it is: the page declares UTF-8.
		WriteRecordingJson(Recording, ESandboxJsonPlace::Script, Out);
		Out << Page.substr(Marker + DataMarker.size());
	}
}
