#pragma once

#include "SandboxFeature.h"

#include <vector>

/** Every feature registered with ZR_REGISTER_SANDBOX_FEATURE, in registration order. */
const std::vector<FSandboxFeature>& GetSandboxFeatures();
