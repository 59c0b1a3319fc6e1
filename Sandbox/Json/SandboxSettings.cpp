#include "SandboxSettings.h"

#include "SandboxJson.h"
#include "SandboxScenario.h"
#include "UObject/Class.h"
#include "UObject/UnrealType.h"

#include <cctype>
#include <cstring>

namespace SandboxSettings
{
	namespace
	{
		bool NeedsQuotes(const std::string& Text)
		{
			if (Text.empty())
			{
				return true;
			}
			for (const char C : Text)
			{
				if (std::isspace(static_cast<unsigned char>(C)) || std::strchr(",()=\"\\", C) != nullptr)
				{
					return true;
				}
			}
			return false;
		}

		/** Inside a list, a string that holds a delimiter must be quoted to stay one item. */
		std::string QuoteIfNeeded(const std::string& Text)
		{
			if (!NeedsQuotes(Text))
			{
				return Text;
			}
			std::string Quoted = "\"";
			for (const char C : Text)
			{
				if (C == '"' || C == '\\')
				{
					Quoted += '\\';
				}
				Quoted += C;
			}
			return Quoted + "\"";
		}

		std::string ToText(const nlohmann::json& Value, bool bDelimited);

		std::string ListToText(const nlohmann::json& Array)
		{
			std::string Text = "(";
			for (size_t Index = 0; Index < Array.size(); ++Index)
			{
				Text += (Index > 0 ? "," : "") + ToText(Array[Index], true);
			}
			return Text + ")";
		}

		std::string MembersToText(const nlohmann::json& Object)
		{
			std::string Text = "(";
			for (const auto& [Key, Member] : Object.items())
			{
				Text += (Text.size() > 1 ? "," : "") + Key + "=" + ToText(Member, true);
			}
			return Text + ")";
		}

		std::string ToText(const nlohmann::json& Value, bool bDelimited)
		{
			if (Value.is_string())
			{
				const std::string& Text = Value.get_ref<const std::string&>();
				return bDelimited ? QuoteIfNeeded(Text) : Text;
			}
			if (Value.is_boolean())
			{
				return Value.get<bool>() ? "True" : "False";
			}
			if (Value.is_array())
			{
				return ListToText(Value);
			}
			if (Value.is_object())
			{
				return MembersToText(Value);
			}
			return Value.is_null() ? "None" : Value.dump();
		}

		const TCHAR* SkipSpaces(const TCHAR* Text)
		{
			while (*Text && std::isspace(static_cast<unsigned char>(*Text)))
			{
				++Text;
			}
			return Text;
		}

		std::string DesignerSettingsOf(const UClass* Class)
		{
			std::string Names;
			for (TFieldIterator<FProperty> It(Class); It; ++It)
			{
				if (IsDesignerSetting(**It))
				{
					Names += (Names.empty() ? "" : ", ") + It->GetName().ToStdString();
				}
			}
			return Names.empty() ? "none" : Names;
		}

		/** FName lookup ignores case, as the engine's does; a setting must be spelt as declared. */
		const FProperty* FindSetting(const UClass* Class, const std::string& Name, const std::string& Path)
		{
			const FProperty* Property = Class->FindPropertyByName(FName(Name.c_str()));
			const std::string ClassName = Class->GetName().ToStdString();
			if (!Property)
			{
				throw FSandboxError(Path, ClassName + " has no setting '" + Name + "'; its settings are: " + DesignerSettingsOf(Class));
			}
			const std::string Declared = Property->GetName().ToStdString();
			if (Declared != Name)
			{
				throw FSandboxError(Path, ClassName + " has no setting '" + Name + "'; did you mean '" + Declared + "'?");
			}
			if (!IsDesignerSetting(*Property))
			{
				throw FSandboxError(Path, "'" + Name + "' of " + ClassName + " is not editable by designers; its settings are: " + DesignerSettingsOf(Class));
			}
			return Property;
		}

		void ApplyOne(UObject* Object, const std::string& Name, const nlohmann::json& Value, const std::string& Path)
		{
			const FProperty* Property = FindSetting(Object->GetClass(), Name, Path);
			const FString Text(ToImportText(Value));
			const std::string TypeName = Property->GetCPPType().ToStdString();
			const TCHAR* Rest = Property->ImportText_InContainer(*Text, Object, Object, PPF_None);
			if (!Rest)
			{
				throw FSandboxError(Path, "'" + Text.ToStdString() + "' is not a value of " + Name + " (" + TypeName + ")");
			}
			if (*SkipSpaces(Rest) != '\0')
			{
				throw FSandboxError(Path, "unexpected text '" + std::string(SkipSpaces(Rest)) + "' after the value of " + Name + " (" + TypeName + ")");
			}
		}
	}

	FString ToImportText(const nlohmann::json& Value)
	{
		return FString(ToText(Value, false));
	}

	bool IsDesignerSetting(const FProperty& Property)
	{
		return Property.HasAnyPropertyFlags(CPF_Edit) && !Property.HasAnyPropertyFlags(CPF_EditConst);
	}

	void Apply(UObject* Object, const nlohmann::json& Settings, const std::string& Path)
	{
		for (const auto& [Name, Value] : SandboxJson::RequireObject(Settings, Path).items())
		{
			ApplyOne(Object, Name, Value, SandboxJson::Child(Path, Name));
		}
	}
}
