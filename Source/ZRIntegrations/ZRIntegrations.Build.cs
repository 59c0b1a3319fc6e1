// Copyright Zandril. All Rights Reserved.

using UnrealBuildTool;

public class ZRIntegrations : ModuleRules
{
	public ZRIntegrations(ReadOnlyTargetRules Target) : base(Target)
	{
		PCHUsage = PCHUsageMode.UseExplicitOrSharedPCHs;

		// What the public headers include.
		PublicDependencyModuleNames.AddRange(new string[]
		{
			"Core",
			"CoreUObject",
			"Engine",
			"GameplayAbilities",
			"GameplayTags",
			"SmartObjectsModule",
			"Zandril",
			"ZandrilInfluenceMaps",
		});

		// What only the implementation files use.
		PrivateDependencyModuleNames.AddRange(new string[]
		{
			"AIModule",
			"GameplayTasks",
			"GameplayBehaviorSmartObjectsModule",
		});
	}
}
