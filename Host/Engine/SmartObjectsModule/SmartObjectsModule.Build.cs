// Stand-in of the SmartObjects plug-in's runtime module.
using UnrealBuildTool;

public class SmartObjectsModule : ModuleRules
{
	public SmartObjectsModule(ReadOnlyTargetRules Target) : base(Target)
	{
		PublicDependencyModuleNames.AddRange(new string[] { "Core", "CoreUObject", "Engine", "AIModule", "GameplayTags" });
	}
}
