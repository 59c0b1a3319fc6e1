// The sandbox's own types: the abilities, actions, consideration, attribute set and smart-object
// behaviours that scenarios name, and the influence map that keeps what its searches found.
using UnrealBuildTool;

public class ZRSandboxTypes : ModuleRules
{
	public ZRSandboxTypes(ReadOnlyTargetRules Target) : base(Target)
	{
		PublicDependencyModuleNames.AddRange(new string[]
		{
			"Core", "CoreUObject", "Engine", "AIModule", "GameplayAbilities", "GameplayBehaviorsModule", "GameplayTags", "GameplayTasks", "SmartObjectsModule",
			"Zandril", "ZandrilInfluenceMaps",
		});
	}
}
