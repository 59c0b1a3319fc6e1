// Stand-in of the engine's GameplayTags module.
using UnrealBuildTool;

public class GameplayTags : ModuleRules
{
	public GameplayTags(ReadOnlyTargetRules Target) : base(Target)
	{
		PublicDependencyModuleNames.AddRange(new string[] { "Core", "CoreUObject", "Engine" });
	}
}
