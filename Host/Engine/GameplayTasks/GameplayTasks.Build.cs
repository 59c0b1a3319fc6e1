// Stand-in of the engine's GameplayTasks module.
using UnrealBuildTool;

public class GameplayTasks : ModuleRules
{
	public GameplayTasks(ReadOnlyTargetRules Target) : base(Target)
	{
		PublicDependencyModuleNames.AddRange(new string[] { "Core", "CoreUObject", "Engine", "GameplayTags" });
	}
}
