// The module's identity and the registration of its reflected types, checked against a table:
// every class and enum of "/Script/ZRIntegrations" has one row here.

#include "Modules/ModuleManager.h"
#include "UObject/Class.h"
#include "UObject/Package.h"
#include "UObject/UnrealType.h"
#include "ZRNamedCase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace
{
	using FMetaData = std::vector<std::pair<std::string, std::string>>;

	// Reflected native types live in a package named /Script/ plus the module name, so this string
	// and the name passed to LoadModule have to change together.
	constexpr const char* PackageName = "/Script/ZRIntegrations";
	// What an EditAnywhere, BlueprintReadWrite property in a public section carries. The flags are
	// compared for equality, so a setting made read-only for Blueprints, or moved to a protected
	// section, fails its row.
	constexpr EPropertyFlags DesignerSetting = CPF_Edit | CPF_BlueprintVisible | CPF_NativeAccessSpecifierPublic;
	// A protected, transient property: not saved with the object and neither editable nor visible
	// to Blueprints. It holds an object looked up at run time, so its default is None in every
	// row.
	constexpr EPropertyFlags CachedService = CPF_Transient | CPF_Protected | CPF_NativeAccessSpecifierProtected;

	// One property as reflection reports it. All fields are compared, so a changed tooltip or
	// default in the module needs the same change here.
	struct FExpectedProperty : TZRNamedCase<FExpectedProperty>
	{
		// The C++ type in the spelling GetCPPType returns. A raw pointer and a TObjectPtr to the
		// same class are different strings and do not match each other.
		std::string Type;
		EPropertyFlags Flags;
		// May be written in any order, because both sides are sorted before the comparison. Every
		// key counts, though: an additional one on the real property fails as well.
		FMetaData MetaData;
		// The default as exported text, not as C++ source: 1.0 for a float, True or False for a
		// bool, None for an empty name or object reference, and the bare enumerator name for an
		// enum.
		std::string Default;
	};

	// One reflected class with the properties it declares itself. Inherited ones are left out,
	// since the test reads only the class's own list.
	struct FExpectedClass : TZRNamedCase<FExpectedClass>
	{
		// Written without the C++ prefix, as reflection names drop it: UZRConsideration is
		// ZRConsideration here.
		std::string Super;
		FMetaData MetaData;
		// Compared index by index, so the rows must stand in declaration order. Swapping two of
		// them fails both.
		std::vector<FExpectedProperty> Properties;
	};

	// One reflected enum. Its entries are checked for position, name and value, so inserting an
	// enumerator in the middle also moves the rows after it.
	struct FExpectedEnum : TZRNamedCase<FExpectedEnum>
	{
		FMetaData MetaData;
		// Names without their scope. The test puts the enum's name in front, so FirstMatch is
		// compared as EZRInfluenceMapSearchMode::FirstMatch.
		std::vector<std::pair<std::string, int64>> Enumerators;
		// Matched to Enumerators by index and allowed to be shorter. An enumerator without an
		// entry here is expected to have no metadata at all, so an empty list suits an enum with
		// undocumented entries.
		std::vector<FMetaData> EnumeratorMetaData;
	};

	// For properties with just a category and a tooltip. Those that also carry an edit condition
	// spell out their whole list in the table.
	FMetaData GasSetting(const std::string& ToolTip)
	{
		return {{"Category", "Zandril|GAS"}, {"ToolTip", ToolTip}};
	}

	// The first two keys are what the Blueprintable and BlueprintType specifiers leave in a
	// class's metadata. A class without them, such as the influence-map consideration, lists its
	// tooltip alone.
	FMetaData BlueprintClass(const std::string& ToolTip)
	{
		return {{"BlueprintType", "true"}, {"IsBlueprintBase", "true"}, {"ToolTip", ToolTip}};
	}

	// Same shape as GasSetting with the other category, so moving a group of settings to a new
	// category takes one edit.
	FMetaData SmartObjectSetting(const std::string& ToolTip)
	{
		return {{"Category", "Zandril|SmartObject"}, {"ToolTip", ToolTip}};
	}

	/** The four search settings the searching smart-object classes declare first, in this order. */
	std::vector<FExpectedProperty> SmartObjectSearchSettings()
	{
		// The order matters beyond the classes that take all four: the two Use actions pick single
		// rows by index, 1 and 2 in one and 1 to 3 in the other. A row inserted here shifts those
		// picks without a compile error.
		return {
		    {{"BehaviorDefinitionClasses"}, "TArray<TSubclassOf<USmartObjectBehaviorDefinition>>", DesignerSetting, SmartObjectSetting("Only Smart Objects that provide one of these behavior definition classes are considered. Empty means any."), "()"},
		    {{"ActivityRequirements"}, "FGameplayTagQuery", DesignerSetting, SmartObjectSetting("Optional activity/tag requirements the Smart Object must satisfy."), "(TokenStreamVersion=0,TagDictionary=(),QueryTokenStream=(),UserDescription=\"\",AutoDescription=\"\")"},
		    {{"UserTags"}, "FGameplayTagContainer", DesignerSetting, SmartObjectSetting("Tags describing this user, matched against each Smart Object's user tag filter."), "(GameplayTags=())"},
		    {{"SearchRadius"}, "float", DesignerSetting, SmartObjectSetting("Search half-extent (radius) around the controlled actor, in cm."), "1000.0"},
		};
	}

	/** Search settings, then the class's own settings, then its cached services. */
	std::vector<FExpectedProperty> Concat(std::vector<FExpectedProperty> First, const std::vector<FExpectedProperty>& Second)
	{
		// First is a copy owned by this call, so it can grow without touching the caller's list.
		// Its elements stay in front, which matches classes that declare the search settings
		// before their own.
		First.insert(First.end(), Second.begin(), Second.end());
		return First;
	}

	// Shared by the smart-object classes, which hold these services as TObjectPtr. The
	// influence-map consideration holds raw pointers and so has rows of its own, even for a
	// property of the same name.
	const FExpectedProperty SubsystemService{{"Subsystem"}, "TObjectPtr<USmartObjectSubsystem>", CachedService, {}, "None"};
	const FExpectedProperty BlackboardService{{"Blackboard"}, "TObjectPtr<UBlackboardComponent>", CachedService, {}, "None"};

	// The table behind two checks: the package test compares the set of names, and
	// ZRIntegrations_RegisteredClass runs once per row. A new class needs only a row here to get
	// both. The order of the classes is free, as they are found by name.
	const std::vector<FExpectedClass>& ExpectedClasses()
	{
		// Built on the first call and kept for the rest of the run, so the returned reference
		// stays valid and later callers share one copy. Each row gives name, superclass, metadata
		// and properties. Line breaks inside a tooltip are part of the expected text, so
		// rewrapping a class comment in the module changes the string to enter here.
		static const std::vector<FExpectedClass> Classes = {
		    {
		        {"ZRGameplayTagConsideration"},
		        "ZRConsideration",
		        BlueprintClass("Returns 1 when the controlled actor's AbilitySystemComponent owns the configured gameplay tags, 0 otherwise.\n"
		                       "Set bRequireAll to require every tag, or clear it to match any of them. bInvert flips the result so you can gate\n"
		                       "an action on the ABSENCE of a tag (e.g. \"not stunned\"). Returns 0 if there is no ability system or Tags is empty."),
		        {
		            {{"Tags"}, "FGameplayTagContainer", DesignerSetting, GasSetting("The gameplay tags to look for on the ability system component."), "(GameplayTags=())"},
		            {{"bRequireAll"}, "bool", DesignerSetting, GasSetting("If true, all tags must be present; if false, any one of them matches."), "True"},
		            {{"bInvert"}, "bool", DesignerSetting, GasSetting("Invert the result (returns 1 when the tags are NOT matched)."), "False"},
		            {{"AbilitySystem"}, "TObjectPtr<UAbilitySystemComponent>", CachedService, {}, "None"},
		        },
		    },
		    {
		        {"ZRInfluenceMapConsideration"},
		        "ZRConsideration",
		        {{"ToolTip", "Searches the influence map for a value and if successful, puts the result in a blackboard key"}},
		        {
		            {{"MapName"}, "FName", DesignerSetting, {{"Category", "Zandril"}, {"ToolTip", "Name of the map to search for"}}, "None"},
		            {{"SearchValue"}, "float", DesignerSetting, {{"Category", "Zandril"}, {"ToolTip", "The value to search for"}}, "1.0"},
		            {{"SearchCondition"}, "ESearchCondition", DesignerSetting, {{"Category", "Zandril"}, {"ToolTip", "The condition of the search"}}, "EqualTo"},
		            {{"SearchMode"}, "EZRInfluenceMapSearchMode", DesignerSetting, {{"Category", "Zandril"}, {"ToolTip", "Which of the cells meeting the condition to return. HighestValue finds the peak of the influence,\nwhich is where the actor that stamped it stands, instead of any cell inside its radius."}}, "FirstMatch"},
		            {{"SearchRadius"}, "int32", DesignerSetting, {{"Category", "Zandril"}, {"ToolTip", "Radius of the search to conduct"}}, "10"},
		            {{"SearchCenterMode"}, "ECenterMode", DesignerSetting, {{"Category", "Zandril"}}, "ControlledActorLocation"},
		            {{"SearchCenterKey"}, "FName", DesignerSetting, {{"Category", "Zandril"}, {"EditCondition", "SearchCenterMode == ECenterMode::BlackboardKey"}, {"EditConditionHides", "true"}}, "None"},
		            {{"bUseInterestSearch"}, "bool", DesignerSetting, {{"Category", "Zandril"}, {"ToolTip", "Whether to use the search operations with interest or the simple ones"}}, "False"},
		            {{"InterestTemplate"}, "UZRInfluenceMapTemplate*", DesignerSetting, {{"Category", "Zandril"}, {"EditCondition", "bUseInterestSearch"}, {"EditConditionHides", "true"}}, "None"},
		            {{"InterestMagnitude"}, "float", DesignerSetting, {{"Category", "Zandril"}, {"EditCondition", "bUseInterestSearch"}, {"EditConditionHides", "true"}}, "1.0"},
		            {{"SelfTemplate"}, "UZRInfluenceMapTemplate*", DesignerSetting, {{"Category", "Zandril"}, {"EditCondition", "bUseInterestSearch"}, {"EditConditionHides", "true"}}, "None"},
		            {{"SelfMagnitude"}, "float", DesignerSetting, {{"Category", "Zandril"}, {"EditCondition", "bUseInterestSearch"}, {"EditConditionHides", "true"}}, "1.0"},
		            {{"KeyNameForResult"}, "FName", DesignerSetting, {{"Category", "Zandril"}, {"ToolTip", "If the search is successful, the result is stored in this key on the blackboard for the action to use"}}, "None"},
		            {{"Subsystem"}, "UZRInfluenceMapsSubsystem*", CachedService, {}, "None"},
		            {{"Blackboard"}, "UBlackboardComponent*", CachedService, {}, "None"},
		        },
		    },
		    {
		        {"ZRGameplayAttributeConsideration"},
		        "ZRConsideration",
		        BlueprintClass("Scores based on a Gameplay Ability System attribute on the controlled actor's AbilitySystemComponent.\n"
		                       "The attribute's current value is normalized to 0-1 by dividing it either by a fixed MaxValue or by the value of\n"
		                       "another attribute (e.g. Health / MaxHealth). Returns 0 if there is no ability system or the attribute is missing."),
		        {
		            {{"Attribute"}, "FGameplayAttribute", DesignerSetting, GasSetting("The attribute whose current value is scored."), "None"},
		            {{"bNormalizeByAttribute"}, "bool", DesignerSetting, GasSetting("If true, the value is divided by MaxAttribute's value (e.g. Health/MaxHealth). If false it is divided by MaxValue."), "False"},
		            {{"MaxAttribute"}, "FGameplayAttribute", DesignerSetting, {{"Category", "Zandril|GAS"}, {"ToolTip", "The attribute used as the denominator when bNormalizeByAttribute is true."}, {"EditCondition", "bNormalizeByAttribute"}, {"EditConditionHides", "true"}}, "None"},
		            {{"MaxValue"}, "float", DesignerSetting, {{"Category", "Zandril|GAS"}, {"ToolTip", "The value that maps to a score of 1 when bNormalizeByAttribute is false."}, {"EditCondition", "!bNormalizeByAttribute"}, {"EditConditionHides", "true"}}, "1.0"},
		            {{"bInvert"}, "bool", DesignerSetting, GasSetting("Invert the score (e.g. to make low health score high)."), "False"},
		            {{"AbilitySystem"}, "TObjectPtr<UAbilitySystemComponent>", CachedService, {}, "None"},
		        },
		    },
		    {
		        {"ZRCanActivateAbilityConsideration"},
		        "ZRConsideration",
		        BlueprintClass("Returns 1 when a Gameplay Ability (by class) can currently be activated on the controlled actor's\n"
		                       "AbilitySystemComponent - i.e. it is granted and passes its cost, cooldown, and activation-tag checks - and 0\n"
		                       "otherwise. Pair it with a UZRActivateAbilityAction so the brain only picks the action when the ability is ready.\n"
		                       "Set bInvert to score high when the ability CANNOT be activated (e.g. to pick a different action while on cooldown)."),
		        {
		            {{"AbilityClass"}, "TSubclassOf<UGameplayAbility>", DesignerSetting, GasSetting("The gameplay ability class to test. Must be granted to the ability system component."), "None"},
		            {{"bInvert"}, "bool", DesignerSetting, GasSetting("Invert the result (returns 1 when the ability can NOT be activated)."), "False"},
		            {{"AbilitySystem"}, "TObjectPtr<UAbilitySystemComponent>", CachedService, {}, "None"},
		        },
		    },
		    {
		        {"ZRActivateAbilityAction"},
		        "ZRAction",
		        BlueprintClass("Activates a Gameplay Ability (by class) on the controlled actor's AbilitySystemComponent when selected.\n"
		                       "If bFinishWhenAbilityEnds is true the action stays active until an ability of that class ends; otherwise it finishes\n"
		                       "as soon as the activation is requested. Finishes immediately if there is no ability system, no class, or activation fails."),
		        {
		            {{"AbilityClass"}, "TSubclassOf<UGameplayAbility>", DesignerSetting, GasSetting("The gameplay ability class to activate. Must already be granted to the ability system component."), "None"},
		            {{"bAllowRemoteActivation"}, "bool", DesignerSetting, GasSetting("Passed through to TryActivateAbilityByClass; allows the activation to be predicted/remotely activated."), "True"},
		            {{"bFinishWhenAbilityEnds"}, "bool", DesignerSetting, GasSetting("If true, the action remains active until an ability of AbilityClass ends. If false, it finishes right after activating."), "True"},
		            {{"AbilitySystem"}, "TObjectPtr<UAbilitySystemComponent>", CachedService, {}, "None"},
		        },
		    },
		    {
		        {"ZRSmartObjectConsideration"},
		        "ZRConsideration",
		        BlueprintClass("Scores whether a usable Smart Object is available near the controlled actor.\n"
		                       "Returns 0 when none is found. When one is found it returns 1, or a distance based score\n"
		                       "(1 when on top of it, 0 at SearchRadius) if bScoreByDistance is set.\n"
		                       "\n"
		                       "This consideration is read-only: it does not claim/reserve anything. Use a\n"
		                       "UZRClaimSmartObjectAction / UZRUseSmartObjectAction to actually reserve and use the object.\n"
		                       "Optionally it writes the found slot's world location to a Vector blackboard key so a MoveTo action can use it."),
		        Concat(SmartObjectSearchSettings(),
		               {
		                   {{"bScoreByDistance"}, "bool", DesignerSetting, SmartObjectSetting("If true the score scales with distance (closer is higher). If false it returns 1 whenever any object is found."), "True"},
		                   {{"ResultLocationKey"}, "FName", DesignerSetting, SmartObjectSetting("Optional Vector blackboard key the found slot location is written to, for a follow-up MoveTo. None disables writing."), "None"},
		                   SubsystemService,
		                   BlackboardService,
		               }),
		    },
		    {
		        {"ZRClaimSmartObjectAction"},
		        "ZRAction",
		        BlueprintClass("Finds a Smart Object near the controlled actor and reserves (claims) one of its slots, then finishes immediately.\n"
		                       "The claim handle is stored in a blackboard key of type \"SO Claim Handle\" so a following UZRUseSmartObjectAction can\n"
		                       "occupy it and a UZRReleaseSmartObjectAction can free it. Optionally the reserved slot's location is written to a\n"
		                       "Vector key for a MoveTo action.\n"
		                       "\n"
		                       "Requires the blackboard to contain a key of type SOClaimHandle named ClaimHandleKey."),
		        Concat(SmartObjectSearchSettings(),
		               {
		                   {{"ClaimPriority"}, "ESmartObjectClaimPriority", DesignerSetting, SmartObjectSetting("Priority used when claiming a slot. Higher priority claims can steal lower priority ones."), "Normal"},
		                   {{"ClaimHandleKey"}, "FName", DesignerSetting, SmartObjectSetting("Blackboard key (type SO Claim Handle) the resulting claim is written to. Must be set for this action to be useful."), "None"},
		                   {{"SlotLocationKey"}, "FName", DesignerSetting, SmartObjectSetting("Optional Vector blackboard key the reserved slot's world location is written to. None disables writing."), "None"},
		                   SubsystemService,
		                   BlackboardService,
		               }),
		    },
		    {
		        {"ZRReleaseSmartObjectAction"},
		        "ZRAction",
		        BlueprintClass("Frees a Smart Object claim stored in a blackboard key of type \"SO Claim Handle\" and clears the key, then finishes.\n"
		                       "Use this to give up a reservation made by a UZRClaimSmartObjectAction (or any other system) when the brain decides\n"
		                       "it no longer wants the object. Does nothing (still succeeds) if the key holds no valid claim."),
		        {
		            {{"ClaimHandleKey"}, "FName", DesignerSetting, SmartObjectSetting("Blackboard key (type SO Claim Handle) holding the claim to free."), "None"},
		            BlackboardService,
		        },
		    },
		    {
		        {"ZRHasClaimedSmartObjectConsideration"},
		        "ZRConsideration",
		        BlueprintClass("Returns 1 when the blackboard SO Claim Handle key holds a valid claim, 0 otherwise. Use it to gate the Smart Object\n"
		                       "actions in a utility flow: score a UZRUseSmartObjectAction / UZRReleaseSmartObjectAction high only when a claim is\n"
		                       "held, or set bInvert to score a UZRClaimSmartObjectAction high only when no claim is held yet.\n"
		                       "\n"
		                       "Requires the blackboard to contain a key of type SOClaimHandle named ClaimHandleKey."),
		        {
		            {{"ClaimHandleKey"}, "FName", DesignerSetting, SmartObjectSetting("Blackboard key (type SO Claim Handle) to check."), "None"},
		            {{"bValidateWithSubsystem"}, "bool", DesignerSetting, SmartObjectSetting("Also confirm with the Smart Object subsystem that the claim is still live, not just a non-empty handle."), "True"},
		            {{"bInvert"}, "bool", DesignerSetting, SmartObjectSetting("Invert the result: return 1 when there is NO valid claim. Handy for gating a Claim action."), "False"},
		            SubsystemService,
		            BlackboardService,
		        },
		    },
		    {
		        {"ZRUseSmartObjectAction"},
		        "ZRAction",
		        BlueprintClass("Full reserve -> move -> occupy -> wait -> release lifecycle for a Smart Object, driven by the utility brain.\n"
		                       "\n"
		                       "On activate it either reuses a valid claim already stored in ClaimHandleKey (e.g. from a UZRClaimSmartObjectAction)\n"
		                       "or finds and claims its own slot. It then moves the pawn to the slot (needs an AIController) and marks the slot\n"
		                       "occupied. It waits UseDuration seconds (0 = until the brain switches away or Finished is called), then releases.\n"
		                       "\n"
		                       "The claim is always freed in OnDeactivate when this action created it, so switching actions never leaks a reservation.\n"
		                       "Requires the pawn to be possessed by an AIController when bMoveToSlot is true."),
		        {
		            {{"BehaviorDefinitionClass"}, "TSubclassOf<USmartObjectBehaviorDefinition>", DesignerSetting, SmartObjectSetting("The behavior definition class used both to filter Smart Objects and to occupy the slot. None means any / reserve only."), "None"},
		            SmartObjectSearchSettings()[1],
		            SmartObjectSearchSettings()[2],
		            {{"SearchRadius"}, "float", DesignerSetting, SmartObjectSetting("Search half-extent (radius) around the controlled actor, in cm. Only used when this action finds its own object."), "1000.0"},
		            {{"ClaimPriority"}, "ESmartObjectClaimPriority", DesignerSetting, SmartObjectSetting("Priority used when this action claims a slot itself."), "Normal"},
		            {{"bMoveToSlot"}, "bool", DesignerSetting, SmartObjectSetting("Whether to move the pawn to the slot before occupying it. Needs an AIController."), "True"},
		            {{"AcceptanceRadius"}, "float", DesignerSetting, SmartObjectSetting("How close (cm) the pawn must be to the slot to count as arrived."), "60.0"},
		            {{"UseDuration"}, "float", DesignerSetting, SmartObjectSetting("How long to stay on the object once occupied. 0 means stay until the brain switches away / Finished is called."), "3.0"},
		            {{"ClaimHandleKey"}, "FName", DesignerSetting, SmartObjectSetting("Optional blackboard key of type SO Claim Handle. If it already holds a valid claim, this action uses that claim\n"
		                                                                              "(and leaves freeing it to a Release action). Otherwise the action's own claim is written here while active."),
		             "None"},
		            SubsystemService,
		            BlackboardService,
		        },
		    },
		    {
		        {"ZRUseGameplayBehaviorSmartObjectAction"},
		        "ZRAction",
		        BlueprintClass("Finds a Smart Object that exposes a GameplayBehavior definition, claims a slot, then runs the engine's\n"
		                       "UAITask_UseGameplayBehaviorSmartObject so the pawn moves to the slot and actually performs the object's\n"
		                       "GameplayBehavior (animation, montage, etc.). This is the \"run the object's real behavior\" counterpart to the\n"
		                       "plain UZRUseSmartObjectAction which only reserves/occupies.\n"
		                       "\n"
		                       "The engine task owns the claim once started and frees it when the behavior finishes or the task is cancelled, so\n"
		                       "this action never double-frees. Requires a pawn possessed by an AIController."),
		        {
		            {{"BehaviorDefinitionClasses"}, "TArray<TSubclassOf<USmartObjectBehaviorDefinition>>", DesignerSetting, SmartObjectSetting("Behavior definition classes the Smart Object must provide. Defaults to GameplayBehavior definitions. Empty means any."), "(/Script/GameplayBehaviorSmartObjectsModule.GameplayBehaviorSmartObjectBehaviorDefinition)"},
		            SmartObjectSearchSettings()[1],
		            SmartObjectSearchSettings()[2],
		            SmartObjectSearchSettings()[3],
		            {{"ClaimPriority"}, "ESmartObjectClaimPriority", DesignerSetting, SmartObjectSetting("Priority used when claiming the slot."), "Normal"},
		            {{"bMoveToSlot"}, "bool", DesignerSetting, SmartObjectSetting("If true the pawn moves to the slot before running the behavior; if false it runs on the spot."), "True"},
		            {{"bLockAILogic"}, "bool", DesignerSetting, SmartObjectSetting("Adds the AI logic resource to the task's claimed resources, pausing other AI logic while the behavior runs."), "True"},
		            SubsystemService,
		        },
		    },
		};
		return Classes;
	}

	// Works like ExpectedClasses(): the names feed the package test, and each row becomes one run
	// of ZRIntegrations_RegisteredEnum.
	const std::vector<FExpectedEnum>& ExpectedEnums()
	{
		// ECenterMode ends in an empty list because its enumerators have no tooltips.
		// EZRInfluenceMapSearchMode has one for each of its three, in the order of their values.
		static const std::vector<FExpectedEnum> Enums = {
		    {
		        {"ECenterMode"},
		        {{"BlueprintType", "true"}, {"ToolTip", "Specifies how the search's center should be chosen"}},
		        {{"ControlledActorLocation", 0}, {"BlackboardKey", 1}},
		        {},
		    },
		    {
		        {"EZRInfluenceMapSearchMode"},
		        {{"BlueprintType", "true"}, {"ToolTip", "Specifies which cell a successful search returns"}},
		        {{"FirstMatch", 0}, {"HighestValue", 1}, {"LowestValue", 2}},
		        {
		            {{"ToolTip", "The first cell that meets the condition, starting from a random cell of the area. Cheapest, but the cell is rarely the best or the closest one."}},
		            {{"ToolTip", "The cell with the highest value in the area, if that value meets the condition. Among equal cells the one closest to the search center wins."}},
		            {{"ToolTip", "The cell with the lowest value in the area, if that value meets the condition. Among equal cells the one closest to the search center wins."}},
		        },
		    },
		};
		return Enums;
	}

	// Turns reflection metadata into the form the tables use, so that gtest can compare the two
	// and print both when they differ.
	FMetaData ToMetaData(const TMap<FName, FString>& Map)
	{
		FMetaData Result;
		for (const auto& [Key, Value] : Map)
		{
			Result.emplace_back(Key.ToString().ToStdString(), Value.ToStdString());
		}
		// A TMap promises no particular iteration order. Sorting by key makes the result depend on
		// the content alone: ToolTip before Category in the map still comes out as Category,
		// ToolTip.
		std::sort(Result.begin(), Result.end());
		return Result;
	}

	// The counterpart for the table side. It takes its argument by value, so the sort works on a
	// copy and the constant rows keep the order in which they were written.
	FMetaData Sorted(FMetaData MetaData)
	{
		std::sort(MetaData.begin(), MetaData.end());
		return MetaData;
	}

	// Loads before looking, because FindPackage only finds what is already registered. This lets
	// every test run alone or in any order, also after the one that unloads the module. The result
	// is null if the load registered no such package.
	UPackage* LoadModulePackage()
	{
		FModuleManager::Get().LoadModule("ZRIntegrations");
		return FindPackage(nullptr, PackageName);
	}

	// Lists the types of one kind that sit directly in a package, sorted by name. TType is the
	// kind of reflection object, UClass or UEnum, not one of the module's own classes.
	template <typename TType>
	std::vector<std::string> NamesInPackage(UPackage* Package)
	{
		TArray<UObject*> Objects;
		// The last argument leaves out nested objects, so members that live inside a class or
		// other object of the package are not visited.
		GetObjectsWithOuter(Package, Objects, false);
		std::vector<std::string> Names;
		for (UObject* Object : Objects)
		{
			// An exact comparison instead of IsA. Class default objects also have the package as
			// outer, but their class is the type they belong to and not UClass, so they drop out
			// here, as do kinds derived from UClass or UEnum.
			if (Object->GetClass() == TType::StaticClass())
			{
				Names.push_back(Object->GetName().ToStdString());
			}
		}
		// The order in which objects are enumerated is not one to rely on, so the names are put
		// into the order the test gives its expected list.
		std::sort(Names.begin(), Names.end());
		return Names;
	}
}

// Covers what the module object itself reports, apart from the types the module brings along.
TEST(ZRIntegrations_Module, LoadsAsADefaultModuleThatIsNotAGameModule)
{
	IModuleInterface* Module = FModuleManager::Get().LoadModule("ZRIntegrations");
	// Stops the test here on null, as the calls below go through the pointer.
	ASSERT_NE(Module, nullptr) << "IMPLEMENT_MODULE should register a factory under \"ZRIntegrations\"";
	// The cast yields null for a module class that does not derive from the default one, so giving
	// the module its own implementation with startup code would call for a change to this test.
	EXPECT_NE(dynamic_cast<FDefaultModuleImpl*>(Module), nullptr) << "the module object should be the engine's default implementation";
	EXPECT_TRUE(Module->SupportsDynamicReloading());
	EXPECT_TRUE(Module->SupportsAutomaticShutdown());
	EXPECT_FALSE(Module->IsGameModule());
	EXPECT_TRUE(FModuleManager::Get().IsModuleLoaded("ZRIntegrations"));
}

// Goes through a full cycle of load, unload and load. It ends with the module loaded again, so it
// leaves no gap for the tests that follow.
TEST(ZRIntegrations_Module, UnloadsAndReloadsKeepingItsTypes)
{
	ASSERT_NE(FModuleManager::Get().LoadModule("ZRIntegrations"), nullptr);
	EXPECT_TRUE(FModuleManager::Get().UnloadModule("ZRIntegrations"));
	// Checked between the two steps, so that the second load is known to start from an unloaded
	// module and not to return the one from before.
	EXPECT_FALSE(FModuleManager::Get().IsModuleLoaded("ZRIntegrations"));
	EXPECT_NE(FModuleManager::Get().LoadModule("ZRIntegrations"), nullptr) << "a module that supports dynamic reloading loads again";
	// One class stands in for all the types. It is looked up by name after the reload, which fails
	// if the cycle lost the package or its content.
	EXPECT_NE(FindObject<UClass>(FindPackage(nullptr, PackageName), "ZRGameplayTagConsideration"), nullptr);
}

// Guards the tables themselves. The per-row tests can only check types that have a row, so a new
// class or enum without one would go unnoticed but for this comparison.
TEST(ZRIntegrations_Registration, PackageHoldsExactlyTheModulesTypes)
{
	UPackage* Package = LoadModulePackage();
	// A null outer would change what the search for objects looks at, so the test ends here if the
	// package is absent.
	ASSERT_NE(Package, nullptr) << "loading the module should create " << PackageName;

	// Collected from the table and sorted like the actual names. Comparing whole vectors catches a
	// type without a row, a row without a type, and a row entered twice.
	std::vector<std::string> ExpectedClassNames;
	for (const FExpectedClass& Class : ExpectedClasses())
	{
		ExpectedClassNames.push_back(Class.Name);
	}
	std::sort(ExpectedClassNames.begin(), ExpectedClassNames.end());
	// On a mismatch gtest prints both lists, which shows the name that is missing on either side.
	EXPECT_EQ(NamesInPackage<UClass>(Package), ExpectedClassNames) << "every class of the module needs a row in ExpectedClasses()";

	std::vector<std::string> ExpectedEnumNames;
	for (const FExpectedEnum& Enum : ExpectedEnums())
	{
		ExpectedEnumNames.push_back(Enum.Name);
	}
	std::sort(ExpectedEnumNames.begin(), ExpectedEnumNames.end());
	EXPECT_EQ(NamesInPackage<UEnum>(Package), ExpectedEnumNames) << "every enum of the module needs a row in ExpectedEnums()";
}

// Takes whole rows as parameters, so each class passes or fails as a test of its own.
class ZRIntegrations_RegisteredClass : public testing::TestWithParam<FExpectedClass>
{
};

// Checks from the outside in: the class exists, then its parent and metadata, then each property
// against the row at the same index.
TEST_P(ZRIntegrations_RegisteredClass, MatchesItsDeclaration)
{
	const FExpectedClass& Expected = GetParam();
	UClass* Class = FindObject<UClass>(LoadModulePackage(), Expected.Name.c_str());
	// Everything after this goes through Class, so a missing type ends this row only and the other
	// rows still run.
	ASSERT_NE(Class, nullptr) << Expected.Name << " should be registered in " << PackageName;
	ASSERT_NE(Class->GetSuperClass(), nullptr);
	EXPECT_EQ(Class->GetSuperClass()->GetName().ToStdString(), Expected.Super);
	// Distinguishes a class compiled into the module from one generated at run time, for example
	// from a Blueprint.
	EXPECT_TRUE(Class->HasAnyClassFlags(CLASS_Native));
	EXPECT_EQ(ToMetaData(Class->GetMetaDataMap()), Sorted(Expected.MetaData)) << "class metadata of " << Expected.Name;

	// Property defaults are read from this object, so they are the values left by the constructor
	// and the member initializers together.
	const UObject* Defaults = Class->GetDefaultObject();
	ASSERT_NE(Defaults, nullptr);
	const TArray<FProperty*>& Properties = Class->GetOwnProperties();
	// Asserted because the loop runs to the size of the table and uses the same index on the real
	// list. With fewer real properties than rows it would read past the end.
	ASSERT_EQ(static_cast<size_t>(Properties.Num()), Expected.Properties.size()) << "own properties of " << Expected.Name;
	for (size_t Index = 0; Index < Expected.Properties.size(); ++Index)
	{
		const FExpectedProperty& Want = Expected.Properties[Index];
		const FProperty* Property = Properties[static_cast<int32>(Index)];
		// Adds the class and property name to any failure in this pass of the loop. Without it the
		// messages would show two differing strings but not where they belong.
		SCOPED_TRACE(Expected.Name + "." + Want.Name);
		EXPECT_EQ(Property->GetName().ToStdString(), Want.Name) << "properties keep their declaration order";
		EXPECT_EQ(Property->GetCPPType().ToStdString(), Want.Type);
		// Equality, not a test for certain bits: a flag set in addition fails just like a missing
		// one.
		EXPECT_EQ(Property->GetPropertyFlags(), Want.Flags);
		EXPECT_EQ(ToMetaData(Property->GetMetaDataMap()), Sorted(Want.MetaData));
		// Declared inside the loop so that each property starts with an empty string and no text
		// carries over from the one before.
		FString Default;
		// The property reads its own value out of the default object. No second container is given
		// to compare with, so a value is written out even if it equals the type's zero value, such
		// as False.
		Property->ExportText_InContainer(Default, Defaults, nullptr, PPF_None);
		EXPECT_EQ(Default.ToStdString(), Want.Default) << "default read from the class default object";
	}
}

// Each row's Name is the C++ class name without prefix, which has only characters gtest allows in
// a test name.
INSTANTIATE_TEST_SUITE_P(Classes, ZRIntegrations_RegisteredClass, testing::ValuesIn(ExpectedClasses()), FZRCaseName());

// The enum counterpart of ZRIntegrations_RegisteredClass, with one test per row of
// ExpectedEnums().
class ZRIntegrations_RegisteredEnum : public testing::TestWithParam<FExpectedEnum>
{
};

// Compares the entries by position, so name, value and order are all fixed. Renumbering an
// enumerator fails even if its name stays, which matters for settings stored by value.
TEST_P(ZRIntegrations_RegisteredEnum, MatchesItsDeclaration)
{
	const FExpectedEnum& Expected = GetParam();
	UEnum* Enum = FindObject<UEnum>(LoadModulePackage(), Expected.Name.c_str());
	ASSERT_NE(Enum, nullptr) << Expected.Name << " should be registered in " << PackageName;
	EXPECT_EQ(ToMetaData(Enum->GetMetaDataMap()), Sorted(Expected.MetaData));
	// Counts every entry the enum reports, so one that is not in the table fails here. The assert
	// also keeps the loop, which runs to the real count, inside the table.
	ASSERT_EQ(static_cast<size_t>(Enum->NumEnums()), Expected.Enumerators.size());
	for (int32 Index = 0; Index < Enum->NumEnums(); ++Index)
	{
		const auto& [Name, Value] = Expected.Enumerators[static_cast<size_t>(Index)];
		// GetNameByIndex returns the scoped name, so the table's short name gets the enum's name
		// and two colons in front before the comparison.
		EXPECT_EQ(Enum->GetNameByIndex(Index).ToString().ToStdString(), Expected.Name + "::" + Name);
		EXPECT_EQ(Enum->GetValueByIndex(Index), Value);
		// Fills in an empty list where the table has no entry. For ECenterMode, with two
		// enumerators and no metadata rows, both indices 0 and 1 expect none, so a tooltip added
		// there would fail until the table lists it.
		const FMetaData WantMetaData = Index < static_cast<int32>(Expected.EnumeratorMetaData.size()) ? Expected.EnumeratorMetaData[static_cast<size_t>(Index)] : FMetaData();
		EXPECT_EQ(ToMetaData(Enum->GetEnumeratorMetaData(Index)), Sorted(WantMetaData)) << Name;
	}
}

// Enums join through ExpectedEnums(); until then the suite is allowed to be empty.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ZRIntegrations_RegisteredEnum);
// Reads the same table as the package test, so an enum added to ExpectedEnums() is checked here
// without further registration.
INSTANTIATE_TEST_SUITE_P(Enums, ZRIntegrations_RegisteredEnum, testing::ValuesIn(ExpectedEnums()), FZRCaseName());
