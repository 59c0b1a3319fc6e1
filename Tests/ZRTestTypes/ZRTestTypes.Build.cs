// Reflected types that only the tests use: probes, and kinds of the sandbox's types.
using UnrealBuildTool;

public class ZRTestTypes : ModuleRules
{
	public ZRTestTypes(ReadOnlyTargetRules Target) : base(Target)
	{
		PublicDependencyModuleNames.AddRange(new string[]
		{
			"Core", "CoreUObject", "Engine", "AIModule", "GameplayAbilities", "GameplayBehaviorsModule", "GameplayBehaviorSmartObjectsModule", "GameplayTags", "GameplayTasks", "SmartObjectsModule",
			"Zandril", "ZandrilInfluenceMaps", "ZRIntegrations", "ZRSandboxTypes",
		});
	}
}
