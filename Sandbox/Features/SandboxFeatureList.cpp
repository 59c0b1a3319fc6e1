#include "SandboxFeatureList.h"

std::vector<std::unique_ptr<ISandboxFeature>> MakeSandboxFeatures()
{
	// The order of loading, of stepping and of the trace's lines within a frame.
	std::vector<std::unique_ptr<ISandboxFeature>> Features;
	Features.push_back(MakeSandboxTypesFeature());
	Features.push_back(MakeAbilitiesFeature());
	Features.push_back(MakeBlackboardFeature());
	Features.push_back(MakeInfluenceMapsFeature());
	Features.push_back(MakeTagsFeature());
	Features.push_back(MakePawnsFeature());
	Features.push_back(MakeSmartObjectsFeature());
	return Features;
}
