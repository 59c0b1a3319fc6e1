// The sandbox's own types that belong to no engine system (Types/, ZRSandboxTypes): no keys of their
// own, only their lint, so that the run lints them as it lints every feature.

#include "SandboxFeatureList.h"
#include "SandboxTypesLint.h"

#include <memory>
#include <span>

namespace
{
	class FSandboxTypesFeature final : public ISandboxFeature
	{
	public:
		const char* GetName() const override { return "the sandbox's types"; }
		std::span<const FSandboxKey> GetKeys() const override { return {}; }

		void Lint(const FSandboxScenario& /*Scenario*/, FSandboxLint& Lint) const override
		{
			LintSandboxTypes(Lint);
		}
	};
}

std::unique_ptr<ISandboxFeature> MakeSandboxTypesFeature()
{
	return std::make_unique<FSandboxTypesFeature>();
}
