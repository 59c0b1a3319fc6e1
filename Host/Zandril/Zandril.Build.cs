// Stand-in of the Zandril utility-AI framework's runtime module: the action and consideration
// bases and a small brain that drives them.
using UnrealBuildTool;

public class Zandril : ModuleRules
{
	public Zandril(ReadOnlyTargetRules Target) : base(Target)
	{
		PublicDependencyModuleNames.AddRange(new string[] { "Core", "CoreUObject", "Engine" });
		PrivateDependencyModuleNames.Add("AIModule");
	}
}
