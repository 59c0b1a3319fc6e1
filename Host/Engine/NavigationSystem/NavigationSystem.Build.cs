// Stand-in of the engine's NavigationSystem module: navigation query filter classes, and the
// host's navigation set-up, which path following asks for paths in place of a nav mesh.
using UnrealBuildTool;

public class NavigationSystem : ModuleRules
{
	public NavigationSystem(ReadOnlyTargetRules Target) : base(Target)
	{
		PublicDependencyModuleNames.AddRange(new string[] { "Core", "CoreUObject", "Engine" });
	}
}
