#pragma once

#include <string>
#include <vector>

class FSandboxLint;

/**
 * The lint of the influence-map considerations: a map name no map has, a radius that holds no
 * cell, a result or centre key the blackboard lacks (or holds as another type), an interest search
 * without a template.
 */
void LintInfluenceSearches(const std::vector<std::string>& MapNames, FSandboxLint& Lint);
