// Stand-in of the Zandril framework's influence-map module.
using UnrealBuildTool;

public class ZandrilInfluenceMaps : ModuleRules
{
	public ZandrilInfluenceMaps(ReadOnlyTargetRules Target) : base(Target)
	{
		PublicDependencyModuleNames.AddRange(new string[] { "Core", "CoreUObject", "Engine" });
	}
}
