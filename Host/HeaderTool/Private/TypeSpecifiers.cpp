/*
 * Turns the parsed specifiers of a reflected class, struct or enum into flags and metadata.
 * Classes are resolved through a rule table that says whether a specifier takes a value and which
 * flag it adds; structs and enums share one short path. In both, specifiers are checked and
 * applied in source order and the meta entries come last, so an explicit meta entry overrides what
 * a specifier set. An unknown specifier or a wrong use of a value stops the run with an error at
 * its line.
 */
#include "TypeSpecifiers.h"

#include "HeaderTool/HeaderToolError.h"
#include "TextUtils.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace ZRHeaderTool
{
	namespace
	{
		struct FClassSpecifierRule
		{
			std::string_view Name;
			bool bNeedsValue = false;

			/** Empty when the specifier only adds metadata or nothing at all. */
			std::string_view Flag;
		};

		// A specifier missing here is rejected as unknown. One with an empty flag is accepted, and
		// adds metadata only if ApplyClassMetaData has a branch for it; Within, for example, is
		// checked and then leaves no trace.
		constexpr auto ClassRules = std::to_array<FClassSpecifierRule>({
		    {"Abstract", false, "CLASS_Abstract"},
		    {"MinimalAPI", false, "CLASS_MinimalAPI"},
		    {"Transient", false, "CLASS_Transient"},
		    {"EditInlineNew", false, "CLASS_EditInlineNew"},
		    {"Config", true, "CLASS_Config"},
		    {"DefaultToInstanced", false, "CLASS_DefaultToInstanced"},
		    {"CollapseCategories", false, "CLASS_CollapseCategories"},
		    {"HideDropDown", false, "CLASS_HideDropDown"},
		    {"NotPlaceable", false, "CLASS_NotPlaceable"},
		    {"Blueprintable", false, {}},
		    {"NotBlueprintable", false, {}},
		    {"BlueprintType", false, {}},
		    {"NotBlueprintType", false, {}},
		    {"NotEditInlineNew", false, {}},
		    {"ClassGroup", true, {}},
		    {"HideCategories", true, {}},
		    {"ShowCategories", true, {}},
		    {"Within", true, {}},
		});

		// Ignores case, so callers should go on with the rule's own spelling. Returns null for an
		// unknown name.
		const FClassSpecifierRule* FindClassRule(std::string_view Name)
		{
			for (const FClassSpecifierRule& Rule : ClassRules)
			{
				if (EqualsIgnoreCase(Rule.Name, Name))
				{
					return &Rule;
				}
			}
			return nullptr;
		}

		std::string JoinWithSpaces(const std::vector<std::string>& Values)
		{
			std::string Result;
			for (const std::string& Value : Values)
			{
				// The separator goes in only once there is text before it: "AI" and "Combat"
				// become "AI Combat", and an empty list gives an empty string.
				Result += Result.empty() ? Value : " " + Value;
			}
			return Result;
		}

		// Compares names exactly, so it must be given the spelling from the rule table, not the
		// one in the header. Where two specifiers set the same key the later wins: Blueprintable
		// followed by NotBlueprintable leaves IsBlueprintBase at "false" but BlueprintType at
		// "true".
		void ApplyClassMetaData(std::string_view Name, const FSpecifier& Specifier, FMetaData& MetaData)
		{
			if (Name == "Blueprintable")
			{
				MetaData.Set("BlueprintType", "true");
				MetaData.Set("IsBlueprintBase", "true");
			}
			else if (Name == "NotBlueprintable")
			{
				MetaData.Set("IsBlueprintBase", "false");
			}
			else if (Name == "BlueprintType")
			{
				MetaData.Set("BlueprintType", "true");
			}
			else if (Name == "NotBlueprintType")
			{
				MetaData.Set("NotBlueprintType", "true");
			}
			else if (Name == "ClassGroup")
			{
				MetaData.Set("ClassGroupNames", JoinWithSpaces(Specifier.Values));
			}
			else if (Name == "HideCategories")
			{
				MetaData.Set("HideCategories", JoinWithSpaces(Specifier.Values));
			}
		}

		void AddFlagOnce(std::vector<std::string>& Flags, std::string_view Flag)
		{
			// Rules without a flag pass an empty one, which must not reach the list; a specifier
			// written twice adds its flag once.
			if (!Flag.empty() && std::find(Flags.begin(), Flags.end(), Flag) == Flags.end())
			{
				Flags.emplace_back(Flag);
			}
		}

		/** USTRUCT and UENUM know one specifier besides meta. */
		FMetaData ResolveBlueprintTypeSpecifiers(const FSpecifierList& List, std::string_view KindName)
		{
			FMetaData MetaData;
			for (const FSpecifier& Specifier : List.Specifiers)
			{
				if (!EqualsIgnoreCase(Specifier.Name, "BlueprintType"))
				{
					ThrowHeaderError(Specifier.Line, "unknown " + std::string(KindName) + " specifier '" + Specifier.Name + "'");
				}
				CheckSpecifierValue(Specifier, "BlueprintType", false);
				MetaData.Set("BlueprintType", "true");
			}
			// Applied after the specifiers, so a BlueprintType key in meta replaces the "true" set
			// above.
			ApplyMetaSpecifiers(List.Meta, MetaData);
			return MetaData;
		}
	}

	void CheckSpecifierValue(const FSpecifier& Specifier, std::string_view CanonicalName, bool bNeedsValue)
	{
		// A needed value must have at least one entry, while a forbidden one is detected by
		// bHasValue alone, whatever Values holds.
		if (bNeedsValue && Specifier.Values.empty())
		{
			ThrowHeaderError(Specifier.Line, "'" + std::string(CanonicalName) + "' needs a value");
		}
		if (!bNeedsValue && Specifier.bHasValue)
		{
			ThrowHeaderError(Specifier.Line, "'" + std::string(CanonicalName) + "' does not take a value");
		}
	}

	void ApplyMetaSpecifiers(const std::vector<FMetaSpecifier>& Meta, FMetaData& MetaData)
	{
		for (const FMetaSpecifier& Entry : Meta)
		{
			MetaData.Set(Entry.Key, Entry.Value);
		}
	}

	FClassTraits ResolveClassSpecifiers(const FSpecifierList& List, bool bRequiredAPI)
	{
		FClassTraits Traits;
		// These flags come first whatever the header says; flags from specifiers follow in the
		// order written.
		Traits.Flags.emplace_back("CLASS_Native");
		if (bRequiredAPI)
		{
			Traits.Flags.emplace_back("CLASS_RequiredAPI");
		}
		for (const FSpecifier& Specifier : List.Specifiers)
		{
			const FClassSpecifierRule* Rule = FindClassRule(Specifier.Name);
			if (Rule == nullptr)
			{
				ThrowHeaderError(Specifier.Line, "unknown class specifier '" + Specifier.Name + "'");
			}
			CheckSpecifierValue(Specifier, Rule->Name, Rule->bNeedsValue);
			AddFlagOnce(Traits.Flags, Rule->Flag);
			// Passes the table's spelling, so that "blueprintable" in the header still matches the
			// exact comparisons.
			ApplyClassMetaData(Rule->Name, Specifier, Traits.MetaData);
		}
		ApplyMetaSpecifiers(List.Meta, Traits.MetaData);
		return Traits;
	}

	FMetaData ResolveStructSpecifiers(const FSpecifierList& List)
	{
		return ResolveBlueprintTypeSpecifiers(List, "struct");
	}

	FMetaData ResolveEnumSpecifiers(const FSpecifierList& List)
	{
		return ResolveBlueprintTypeSpecifiers(List, "enum");
	}
}
