using UnrealBuildTool;

public class ImplicitArray : ModuleRules
{
	public ImplicitArray(ReadOnlyTargetRules Target) : base(Target)
	{
		PublicDependencyModuleNames.AddRange(new[] { "Core", "Engine" });
	}
}
