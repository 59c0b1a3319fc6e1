// Every form the host build reads.
using UnrealBuildTool;

public class Forms : ModuleRules
{
	public Forms(ReadOnlyTargetRules Target) : base(Target)
	{
		PCHUsage = PCHUsageMode.UseExplicitOrSharedPCHs;

		/* Types of these appear in public headers. */
		PublicDependencyModuleNames.AddRange(new string[] { "Core", "CoreUObject" });
		PublicDependencyModuleNames.Add("Engine");
		PrivateDependencyModuleNames.Add("AIModule");
		PrivateDependencyModuleNames.AddRange(new string[]
		{
			"SmartObjectsModule",
			"GameplayTasks",
		});
		PrivateDependencyModuleNames.AddRange(new string[] { });
	}
}
