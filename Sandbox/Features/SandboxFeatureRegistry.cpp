#include "SandboxFeatureRegistry.h"

namespace
{
	/** Built on first use: features register from static initialisers in any order. */
	std::vector<FSandboxFeature>& MutableFeatures()
	{
		static std::vector<FSandboxFeature> Features;
		return Features;
	}
}

void RegisterSandboxFeature(const FSandboxFeature& Feature)
{
	MutableFeatures().push_back(Feature);
}

const std::vector<FSandboxFeature>& GetSandboxFeatures()
{
	return MutableFeatures();
}
