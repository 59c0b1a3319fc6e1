/*
 * Tests the settings of each influence-map consideration the lint hands over and reports those
 * that leave its search nothing to work with. One routine takes a consideration through map,
 * radius, keys and interest templates in turn. No failed test ends the run, so a single
 * consideration can collect several reports. Everything found goes into the caller's lint object;
 * nothing is returned.
 */
#include "InfluenceLint.h"

#include "BehaviorTree/Blackboard/BlackboardKeyType_Vector.h"
#include "SandboxLint.h"
#include "SandboxText.h"
#include "ZRInfluenceMapConsideration.h"

#include <algorithm>

namespace
{
	/** Warns at MapName when the consideration has no map to search; the reason in short, or empty. */
	std::string CheckMap(const UZRInfluenceMapConsideration& Consideration, const FSandboxLintObject& Entry, const std::vector<std::string>& Names, FSandboxLint& Lint)
	{
		if (Consideration.MapName.IsNone())
		{
			Lint.Warn(Entry.SettingPath("MapName"), Entry.GetName() + " searches no map: MapName is None");
			return "MapName is None";
		}
		const std::string Name = Consideration.MapName.ToString().ToStdString();
		if (std::find(Names.begin(), Names.end(), Name) != Names.end())
		{
			return "";
		}
		Lint.Warn(Entry.SettingPath("MapName"), Entry.GetName() + " searches no map: no influence map is named '" + Name + "'; the maps are: " + (Names.empty() ? std::string("none") : SandboxText::Join(Names)) + SandboxText::DidYouMean(Name, Names));
		return "no map '" + Name + "'";
	}

	void LintSearch(const UZRInfluenceMapConsideration& Consideration, const FSandboxLintObject& Entry, const std::vector<std::string>& MapNames, FSandboxLint& Lint)
	{
		// The returned text doubles as the flag: empty means the map exists, anything else becomes
		// the short cause of the zero score, after CheckMap has given the full warning.
		if (const std::string Reason = CheckMap(Consideration, Entry, MapNames, Lint); !Reason.empty())
		{
			Lint.NeverScoresAboveZero(Entry, Reason);
		}
		// Zero passes; only a negative radius such as -1 is reported.
		if (Consideration.SearchRadius < 0)
		{
			Lint.NeverScoresAboveZero(Entry, "SearchRadius " + std::to_string(Consideration.SearchRadius) + " holds no cell");
		}
		// The result is ignored: unlike the centre key below, a failed check here adds no
		// zero-score report.
		Lint.CheckKey(Entry, "KeyNameForResult", Consideration.KeyNameForResult, UBlackboardKeyType_Vector::StaticClass());
		if (Consideration.SearchCenterMode == ECenterMode::BlackboardKey)
		{
			const bool bNone = Consideration.SearchCenterKey.IsNone();
			if (bNone)
			{
				Lint.Warn(Entry.SettingPath("SearchCenterKey"), Entry.GetName() + " searches around SearchCenterKey, which is None");
			}
			// bNone is tested first, so a None key keeps its own warning and skips CheckKey, yet
			// both failures end in the same report.
			if (bNone || !Lint.CheckKey(Entry, "SearchCenterKey", Consideration.SearchCenterKey, UBlackboardKeyType_Vector::StaticClass()))
			{
				Lint.NeverScoresAboveZero(Entry, "SearchCenterKey holds no location");
			}
		}
		// Either template alone is enough to avoid the warning.
		if (Consideration.bUseInterestSearch && !Consideration.InterestTemplate && !Consideration.SelfTemplate)
		{
			Lint.Warn(Entry.SettingPath("bUseInterestSearch"), Entry.GetName() + " searches with interest, but has neither InterestTemplate nor SelfTemplate: the search is a plain one");
		}
	}
}

void LintInfluenceSearches(const std::vector<std::string>& MapNames, FSandboxLint& Lint)
{
	Lint.ForEach<UZRInfluenceMapConsideration>([&MapNames, &Lint](const UZRInfluenceMapConsideration& Consideration, const FSandboxLintObject& Entry)
	                                           { LintSearch(Consideration, Entry, MapNames, Lint); });
}
