using UnrealBuildTool;

public class OtherList : ModuleRules
{
	public OtherList(ReadOnlyTargetRules Target) : base(Target)
	{
		PublicDependencyModuleNames.Add("Core");
		PublicIncludePathModuleNames.Add("Engine");
	}
}
