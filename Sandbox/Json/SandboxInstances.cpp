#include "SandboxInstances.h"

#include "SandboxJson.h"
#include "SandboxSettings.h"
#include "UObject/Class.h"
#include "UObject/UnrealType.h"

#include <optional>
#include <string>

namespace SandboxInstances
{
	namespace
	{
		/** An Instanced object setting takes an object made for it rather than the path of one that exists. */
		const FObjectProperty* FindInstancedSetting(const UClass* Class, const std::string& Name)
		{
			const FObjectProperty* Property = CastField<FObjectProperty>(Class->FindPropertyByName(FName(Name.c_str())));
			const bool bInstanced = Property && Property->HasAnyPropertyFlags(CPF_InstancedReference) && SandboxSettings::IsDesignerSetting(*Property);
			return bInstanced && Property->GetName().ToStdString() == Name ? Property : nullptr;
		}

		void ApplySettings(UObject* Object, const FSandboxJson& Settings)
		{
			nlohmann::json Plain = nlohmann::json::object();
			for (const auto& [Name, Value] : Settings.RequireObject().Members())
			{
				const FObjectProperty* Instanced = FindInstancedSetting(Object->GetClass(), Name);
				if (Instanced && Value.GetValue().is_object())
				{
					Instanced->SetObjectPropertyValue(Instanced->ContainerPtrToValuePtr(Object), Make(Value, Instanced->PropertyClass, Object));
				}
				else
				{
					Plain[Name] = Value.GetValue();
				}
			}
			// The rest keeps its place in the file, so that a refused value is named where it stands.
			SandboxSettings::Apply(Object, FSandboxJson(Plain, Settings.GetPath()));
		}
	}

	UObject* Make(const FSandboxJson& Entry, UClass* RequiredBase, UObject* Outer)
	{
		Entry.RequireObject().AllowOnly({"class", "settings"});
		UClass* Class = SandboxSettings::FindClass(Entry.Require("class"), RequiredBase);
		UObject* Instance = NewObject<UObject>(Outer, Class);
		if (const std::optional<FSandboxJson> Settings = Entry.Find("settings"))
		{
			ApplySettings(Instance, *Settings);
		}
		return Instance;
	}
}
