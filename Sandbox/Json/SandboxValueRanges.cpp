/*
 * Judges a float setting by what the object holds once the setting has been applied. Check walks a
 * table of classes, setting names and bounds, and a value outside a matching row's bounds fails at
 * the JSON that wrote it. Properties of other types, and settings without a row for the object's
 * class, pass unjudged.
 */
#include "SandboxValueRanges.h"

#include "SandboxJson.h"
#include "UObject/Class.h"
#include "UObject/UnrealType.h"
#include "ZRFixedConsideration.h"
#include "ZRSandboxAbilities.h"
#include "ZRTimedGameplayBehavior.h"

#include <limits>
#include <string>

namespace SandboxValueRanges
{
	namespace
	{
		/** A float setting of a class and its subclasses, the values it takes, and what it means. */
		struct FRange
		{
			// A function rather than a class pointer, so that StaticClass is called in Check and
			// not while the table is being initialised.
			UClass* (*Class)();
			const char* Setting;
			float Min;
			float Max;
			const char* Expected;
		};

		// The largest finite float, so an infinite value still falls outside the range.
		constexpr float Unbounded = std::numeric_limits<float>::max();

		const FRange Ranges[] = {
		    {&UZRFixedConsideration::StaticClass, "Value", 0.0f, 1.0f, "a score from 0 to 1, as every consideration's"},
		    {&UZRSandboxAbility::StaticClass, "Duration", 0.0f, Unbounded, "the seconds an activation lasts, 0 or more (0 ends it inside its activation); an ability that runs until cancelled derives from ZRSandboxAbility and leaves Duration out"},
		    {&UZRSandboxAbility::StaticClass, "CostAmount", 0.0f, Unbounded, "an amount to pay, 0 or more (0 for no cost)"},
		    {&UZRSandboxAbility::StaticClass, "CooldownDuration", 0.0f, Unbounded, "the seconds of cooldown, 0 or more (0 for none)"},
		    {&UZRTimedBehaviorConfig::StaticClass, "Duration", 0.0f, Unbounded, "the seconds the behavior runs, 0 or more (0 ends it as it is triggered)"},
		};
	}

	void Check(const UObject& Object, const FProperty& Property, const FSandboxJson& Value)
	{
		const FFloatProperty* Float = CastField<FFloatProperty>(&Property);
		if (!Float)
		{
			return;
		}
		const std::string Name = Property.GetName().ToStdString();
		for (const FRange& Range : Ranges)
		{
			// Both must match, since "Duration" has a row for two classes; IsA lets subclasses
			// share their parent's range.
			if (Name != Range.Setting || !Object.IsA(Range.Class()))
			{
				continue;
			}
			const float Held = Float->GetPropertyValue(Property.ContainerPtrToValuePtr<void>(&Object));
			if (Held < Range.Min || Held > Range.Max)
			{
				// A string is quoted as its bare text, since dump would add JSON quotes and
				// escapes.
				const nlohmann::json& Written = Value.GetValue();
				Value.Fail(Name + " " + (Written.is_string() ? Written.get<std::string>() : Written.dump()) + " of " + Object.GetClass()->GetName().ToStdString() + " cannot be meant: expected " + Range.Expected);
			}
		}
	}
}
