// Stand-in of the GameplayBehaviorSmartObjects plug-in's runtime module.
using UnrealBuildTool;

public class GameplayBehaviorSmartObjectsModule : ModuleRules
{
	public GameplayBehaviorSmartObjectsModule(ReadOnlyTargetRules Target) : base(Target)
	{
		PublicDependencyModuleNames.AddRange(new string[] { "Core", "CoreUObject", "Engine", "AIModule", "GameplayBehaviorsModule", "GameplayTasks", "SmartObjectsModule" });
	}
}
