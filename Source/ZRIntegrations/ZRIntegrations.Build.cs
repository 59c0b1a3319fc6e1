// Copyright Zandril. All Rights Reserved.

using UnrealBuildTool;

public class ZRIntegrations : ModuleRules
{
	public ZRIntegrations(ReadOnlyTargetRules Target) : base(Target)
	{
		PCHUsage = PCHUsageMode.UseExplicitOrSharedPCHs;

		PublicDependencyModuleNames.AddRange(new string[]
		{
			"Core",
			"CoreUObject",
			"Engine",
			"GameplayAbilities",
			"GameplayTags",
			"Zandril",
			"ZandrilInfluenceMaps",
		});

		PrivateDependencyModuleNames.AddRange(new string[]
		{
			"AIModule",
			"GameplayTasks",
			"SmartObjectsModule",
			"GameplayBehaviorSmartObjectsModule",
		});
	}
}
