// Stand-in of the GameplayBehaviors plug-in's runtime module.
using UnrealBuildTool;

public class GameplayBehaviorsModule : ModuleRules
{
	public GameplayBehaviorsModule(ReadOnlyTargetRules Target) : base(Target)
	{
		PublicDependencyModuleNames.AddRange(new string[] { "Core", "CoreUObject", "Engine" });
	}
}
