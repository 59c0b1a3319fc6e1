// Stand-in of the GameplayAbilities plug-in's runtime module.
using UnrealBuildTool;

public class GameplayAbilities : ModuleRules
{
	public GameplayAbilities(ReadOnlyTargetRules Target) : base(Target)
	{
		PublicDependencyModuleNames.AddRange(new string[] { "Core", "CoreUObject", "Engine", "GameplayTags", "GameplayTasks" });
	}
}
