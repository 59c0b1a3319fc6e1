// Stand-in of the engine's AIModule: AI controllers, path following, AI tasks and blackboards.
using UnrealBuildTool;

public class AIModule : ModuleRules
{
	public AIModule(ReadOnlyTargetRules Target) : base(Target)
	{
		PublicDependencyModuleNames.AddRange(new string[] { "Core", "CoreUObject", "Engine", "GameplayTags", "GameplayTasks", "NavigationSystem" });
	}
}
