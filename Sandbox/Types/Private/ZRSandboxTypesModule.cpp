/*
 * Registers class redirects while the module is loaded, so that an old class name resolves to its
 * present class. Startup and shutdown each build the same list from one table.
 */
#include "Modules/ModuleManager.h"
#include "UObject/CoreRedirects.h"

namespace
{
	/** The names these classes had when they lived among the tests' types, so that scenarios written then still load. */
	TArray<FCoreRedirect> GetOldNameRedirects()
	{
		TArray<FCoreRedirect> Redirects;
		const TCHAR* const Renames[][2] = {
		    {"ZRTestAbility", "ZRSandboxAbility"},
		    {"ZRTestTimedAbility", "ZRTimedAbility"},
		    {"ZRTestHealAbility", "ZRHealAbility"},
		    {"ZRTestAction", "ZRPlaceholderAction"},
		    {"ZRTestMoveToKeyAction", "ZRMoveToKeyAction"},
		    {"ZRTestConsideration", "ZRFixedConsideration"},
		    {"ZRTestAttributeSet", "ZRSandboxAttributeSet"},
		    {"ZRTestBehaviorDefinition", "ZRSandboxBehaviorDefinition"},
		    {"ZRTestTimedGameplayBehavior", "ZRTimedGameplayBehavior"},
		    {"ZRTestTimedGameplayBehaviorConfig", "ZRTimedBehaviorConfig"},
		};
		for (const auto& [OldName, NewName] : Renames)
		{
			// The table holds bare class names; the new one gets its package here, so ZRTestAction
			// leads to /Script/ZRSandboxTypes.ZRPlaceholderAction.
			Redirects.Add(FCoreRedirect(ECoreRedirectFlags::Type_Class, OldName, FString("/Script/ZRSandboxTypes.") + NewName));
		}
		return Redirects;
	}
}

class FZRSandboxTypesModule : public IModuleInterface
{
public:
	void StartupModule() override
	{
		FCoreRedirects::AddRedirectList(GetOldNameRedirects(), "ZRSandboxTypes");
	}

	void ShutdownModule() override
	{
		// Removal names the same redirects and source string as startup did, so a change to either
		// must reach both calls.
		FCoreRedirects::RemoveRedirectList(GetOldNameRedirects(), "ZRSandboxTypes");
	}
};

IMPLEMENT_MODULE(FZRSandboxTypesModule, ZRSandboxTypes);
