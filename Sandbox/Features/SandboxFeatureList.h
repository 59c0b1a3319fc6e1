#pragma once

#include "SandboxFeature.h"

#include <memory>
#include <vector>

/** A fresh object of every feature, in the fixed order in which a run calls them. */
std::vector<std::unique_ptr<ISandboxFeature>> MakeSandboxFeatures();

// One factory per feature, each defined in its folder's Feature*.cpp.
std::unique_ptr<ISandboxFeature> MakeAbilitiesFeature();
std::unique_ptr<ISandboxFeature> MakeBlackboardFeature();
std::unique_ptr<ISandboxFeature> MakeInfluenceMapsFeature();
std::unique_ptr<ISandboxFeature> MakeTagsFeature();
std::unique_ptr<ISandboxFeature> MakePawnsFeature();
std::unique_ptr<ISandboxFeature> MakeSmartObjectsFeature();
std::unique_ptr<ISandboxFeature> MakeSandboxTypesFeature();
