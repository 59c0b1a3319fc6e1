/*
 * Turns the parsed specifier list of one property into engine flag names and metadata. Each
 * specifier is looked up in a constant table, checked for a proper value, for a contradiction with
 * an earlier one and for Blueprint access to a private member, and only then adds its flags.
 * Entries from meta and the flags for the C++ access level follow once the loop is done. The first
 * violation ends the work with an error at the specifier's line.
 */
#include "PropertySpecifiers.h"

#include "HeaderTool/HeaderToolError.h"
#include "TextUtils.h"
#include "TypeSpecifiers.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace ZRHeaderTool
{
	namespace
	{
		/** Specifiers of one group say the same thing differently, so two of them contradict. */
		enum class EPropertyGroup
		{
			None,
			EditorVisibility,
			BlueprintAccess
		};

		struct FPropertySpecifierRule
		{
			std::string_view Name;
			EPropertyGroup Group = EPropertyGroup::None;
			// Rules with fewer than three flags leave the remaining slots as empty views, which
			// AddFlags skips.
			std::array<std::string_view, 3> Flags;
			bool bNeedsValue = false;
		};

		constexpr auto PropertyRules = std::to_array<FPropertySpecifierRule>({
		    {"EditAnywhere", EPropertyGroup::EditorVisibility, {"CPF_Edit"}},
		    {"EditDefaultsOnly", EPropertyGroup::EditorVisibility, {"CPF_Edit", "CPF_DisableEditOnInstance"}},
		    {"EditInstanceOnly", EPropertyGroup::EditorVisibility, {"CPF_Edit", "CPF_DisableEditOnTemplate"}},
		    {"VisibleAnywhere", EPropertyGroup::EditorVisibility, {"CPF_Edit", "CPF_EditConst"}},
		    {"VisibleDefaultsOnly", EPropertyGroup::EditorVisibility, {"CPF_Edit", "CPF_EditConst", "CPF_DisableEditOnInstance"}},
		    {"VisibleInstanceOnly", EPropertyGroup::EditorVisibility, {"CPF_Edit", "CPF_EditConst", "CPF_DisableEditOnTemplate"}},
		    {"BlueprintReadWrite", EPropertyGroup::BlueprintAccess, {"CPF_BlueprintVisible"}},
		    {"BlueprintReadOnly", EPropertyGroup::BlueprintAccess, {"CPF_BlueprintVisible", "CPF_BlueprintReadOnly"}},
		    {"Transient", EPropertyGroup::None, {"CPF_Transient"}},
		    {"Config", EPropertyGroup::None, {"CPF_Config"}},
		    {"SaveGame", EPropertyGroup::None, {"CPF_SaveGame"}},
		    {"AdvancedDisplay", EPropertyGroup::None, {"CPF_AdvancedDisplay"}},
		    {"Instanced", EPropertyGroup::None, {"CPF_InstancedReference"}},
		    {"Category", EPropertyGroup::None, {}, true},
		});

		// Ignores case, so callers should go on with Rule->Name, the table's spelling, and not
		// with what the header wrote. The pointer leads into the constant table and stays valid;
		// null means the name is unknown.
		const FPropertySpecifierRule* FindPropertyRule(std::string_view Name)
		{
			for (const FPropertySpecifierRule& Rule : PropertyRules)
			{
				if (EqualsIgnoreCase(Rule.Name, Name))
				{
					return &Rule;
				}
			}
			return nullptr;
		}

		void AddFlags(const FPropertySpecifierRule& Rule, std::vector<std::string>& Flags)
		{
			for (const std::string_view Flag : Rule.Flags)
			{
				// Flags are kept unique in order of first appearance. Writing EditAnywhere twice
				// is allowed and still gives a single CPF_Edit.
				if (!Flag.empty() && std::find(Flags.begin(), Flags.end(), Flag) == Flags.end())
				{
					Flags.emplace_back(Flag);
				}
			}
		}

		void AddAccessFlags(EAccess Access, std::vector<std::string>& Flags)
		{
			switch (Access)
			{
				case EAccess::Public:
					Flags.emplace_back("CPF_NativeAccessSpecifierPublic");
					break;
				case EAccess::Protected:
					Flags.emplace_back("CPF_Protected");
					Flags.emplace_back("CPF_NativeAccessSpecifierProtected");
					break;
				case EAccess::Private:
					Flags.emplace_back("CPF_NativeAccessSpecifierPrivate");
					break;
			}
		}

		/** Remembers the first specifier of each group to report the one a later specifier contradicts. */
		class FGroupTracker
		{
		public:
			void Claim(const FPropertySpecifierRule& Rule, const FSpecifier& Specifier)
			{
				if (Rule.Group == EPropertyGroup::None)
				{
					return;
				}
				// There is one holder per group, and anything but EditorVisibility lands in
				// BlueprintAccess. A new group needs its own holder here, or it would clash with
				// the Blueprint specifiers.
				std::string_view& Holder = Rule.Group == EPropertyGroup::EditorVisibility ? EditorVisibility : BlueprintAccess;
				// Repeating the same specifier passes; a different one of the group fails.
				// EditAnywhere followed by VisibleAnywhere is reported on the second, naming the
				// first.
				if (!Holder.empty() && Holder != Rule.Name)
				{
					ThrowHeaderError(Specifier.Line, "'" + std::string(Rule.Name) + "' cannot be combined with '" + std::string(Holder) + "'");
				}
				Holder = Rule.Name;
			}

		private:
			std::string_view EditorVisibility;
			std::string_view BlueprintAccess;
		};

		void CheckBlueprintAccessOnPrivate(const FPropertySpecifierRule& Rule, const FSpecifier& Specifier, const FSpecifierList& List, EAccess Access)
		{
			// AllowPrivateAccess is the engine's documented way to expose a private member anyway.
			if (Rule.Group == EPropertyGroup::BlueprintAccess && Access == EAccess::Private && !List.HasTrueMeta("AllowPrivateAccess"))
			{
				ThrowHeaderError(Specifier.Line, std::string(Rule.Name) + " should not be used on private members");
			}
		}
	}

	FPropertyTraits ResolvePropertySpecifiers(const FSpecifierList& List, EAccess Access)
	{
		FPropertyTraits Traits;
		FGroupTracker Groups;
		for (const FSpecifier& Specifier : List.Specifiers)
		{
			const FPropertySpecifierRule* Rule = FindPropertyRule(Specifier.Name);
			if (Rule == nullptr)
			{
				// This call must not return, because Rule is dereferenced right after it.
				ThrowHeaderError(Specifier.Line, "unknown property specifier '" + Specifier.Name + "'");
			}
			CheckSpecifierValue(Specifier, Rule->Name, Rule->bNeedsValue);
			Groups.Claim(*Rule, Specifier);
			CheckBlueprintAccessOnPrivate(*Rule, Specifier, List, Access);
			AddFlags(*Rule, Traits.Flags);
			if (Rule->Name == "Category")
			{
				// A parenthesised list can hold any number of values: "Category = ()" arrives with
				// none and "Category = (A, B)" with two. This check also makes front() below
				// valid.
				if (Specifier.Values.size() != 1)
				{
					ThrowHeaderError(Specifier.Line, "'Category' takes a single value");
				}
				Traits.MetaData.Set("Category", Specifier.Values.front());
			}
			else if (Rule->Name == "Instanced")
			{
				Traits.MetaData.Set("EditInline", "true");
			}
		}
		// Runs after the loop, so metadata set by Category and Instanced is already present when
		// the meta entries are applied.
		ApplyMetaSpecifiers(List.Meta, Traits.MetaData);
		AddAccessFlags(Access, Traits.Flags);
		return Traits;
	}
}
