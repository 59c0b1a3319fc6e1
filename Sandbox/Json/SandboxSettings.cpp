#include "SandboxSettings.h"

#include "AttributeSet.h"
#include "SandboxJson.h"
#include "SandboxTags.h"
#include "SandboxText.h"
#include "UObject/Class.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/UnrealType.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace SandboxSettings
{
	namespace
	{
		bool NeedsQuotes(const std::string& Text)
		{
			// Unquoted, an empty string would leave nothing between two commas, so it is written
			// as "".
			if (Text.empty())
			{
				return true;
			}
			for (const char C : Text)
			{
				// The cast matters because isspace is undefined for negative values, which bytes
				// beyond ASCII have where char is signed.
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
				// A quote or backslash inside the text would otherwise end or alter the quoted
				// string: say "hi" becomes "say \"hi\"".
				if (C == '"' || C == '\\')
				{
					Quoted += '\\';
				}
				Quoted += C;
			}
			return Quoted + "\"";
		}

		// Declared ahead because ToText and the two list writers call one another, once for every
		// level of nesting.
		std::string ToText(const nlohmann::json& Value, bool bDelimited);

		std::string ListToText(const nlohmann::json& Array)
		{
			std::string Text = "(";
			for (size_t Index = 0; Index < Array.size(); ++Index)
			{
				// Items are converted as delimited, so ["a b", 2] gives ("a b",2), with the quotes
				// kept in the text.
				Text += (Index > 0 ? "," : "") + ToText(Array[Index], true);
			}
			return Text + ")";
		}

		std::string MembersToText(const nlohmann::json& Object)
		{
			std::string Text = "(";
			for (const auto& [Key, Member] : Object.items())
			{
				// A size above 1 means a member already follows the opening parenthesis, so {"X":
				// 1, "Y": 2} gives (X=1,Y=2) with no leading comma.
				Text += (Text.size() > 1 ? "," : "") + Key + "=" + ToText(Member, true);
			}
			return Text + ")";
		}

		std::string ToText(const nlohmann::json& Value, bool bDelimited)
		{
			if (Value.is_string())
			{
				const std::string& Text = Value.get_ref<const std::string&>();
				// A string that is the whole value goes out bare, since quotes would become part
				// of what a plain setting receives; inside a list or an object it has to survive
				// the delimiters.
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

		UClass* FindRegisteredClass(const std::string& Name)
		{
			// The search is restricted to UClass objects, which is what makes the downcast valid.
			return static_cast<UClass*>(StaticFindObject(UClass::StaticClass(), nullptr, Name.c_str()));
		}

		/** Designers often write the C++ name; the registry drops the prefix. */
		std::string PrefixHint(const std::string& Name)
		{
			// The hint appears when the shortened name really is registered; the size test leaves
			// at least one character to look up.
			if (Name.size() > 1 && (Name[0] == 'U' || Name[0] == 'A') && FindRegisteredClass(Name.substr(1)))
			{
				return "; classes are named without their prefix: '" + Name.substr(1) + "'";
			}
			return "";
		}

		/** The object name of a "/Script/Package.Name" path, or the name itself. */
		std::string LeafName(const std::string& Name)
		{
			const size_t Dot = Name.rfind('.');
			// The rfind from position 0 is a starts-with test.
			// "/Script/ZRIntegrations.ZRGameplayTagConsideration" yields
			// "ZRGameplayTagConsideration", while a name without the leading slash comes back
			// whole, dots included.
			return Name.rfind('/', 0) == 0 && Dot != std::string::npos ? Name.substr(Dot + 1) : Name;
		}

		const TCHAR* SkipSpaces(const TCHAR* Text)
		{
			// Stops at the terminator, so callers can test the returned character against '\0' to
			// learn whether anything but spaces was left.
			while (*Text && std::isspace(static_cast<unsigned char>(*Text)))
			{
				++Text;
			}
			return Text;
		}

		std::string DesignerSettingsOf(const UClass* Class)
		{
			std::vector<std::string> Names;
			// The iterator also walks the properties of the superclasses, so inherited settings
			// are listed too.
			for (TFieldIterator<FProperty> It(Class); It; ++It)
			{
				if (IsDesignerSetting(**It))
				{
					Names.push_back(It->GetName().ToStdString());
				}
			}
			return Names.empty() ? "none" : SandboxText::Join(Names);
		}

		/** FName lookup ignores case, as the engine's does; a setting must be spelt as declared. */
		const FProperty* FindSetting(const UClass* Class, const std::string& Name, const FSandboxJson& Place)
		{
			const FProperty* Property = Class->FindPropertyByName(FName(Name.c_str()));
			const std::string ClassName = Class->GetName().ToStdString();
			if (!Property)
			{
				Place.Fail(ClassName + " has no setting '" + Name + "'; its settings are: " + DesignerSettingsOf(Class));
			}
			const std::string Declared = Property->GetName().ToStdString();
			// This comparison is case-sensitive, unlike the lookup above: a lookup of "maxspeed"
			// that finds MaxSpeed is refused with the declared spelling as the suggestion.
			if (Declared != Name)
			{
				Place.Fail(ClassName + " has no setting '" + Name + "'; did you mean '" + Declared + "'?");
			}
			if (!IsDesignerSetting(*Property))
			{
				Place.Fail("'" + Name + "' of " + ClassName + " is not editable by designers; its settings are: " + DesignerSettingsOf(Class));
			}
			return Property;
		}

		/** A number written as text ("1e39", "nan"), read as the import will read it; nullopt when it is no number. */
		std::optional<double> NumberInText(const std::string& Text)
		{
			char* End = nullptr;
			const double Number = std::strtod(Text.c_str(), &End);
			// The whole text has to be a number: "12 " passes, "12abc" stops at the 'a' and gives
			// nullopt, and text with no digits leaves End at the start. Text such as "1e400"
			// overflows to infinity, which the caller refuses.
			return End != Text.c_str() && *SkipSpaces(End) == '\0' ? std::optional<double>(Number) : std::nullopt;
		}

		std::vector<std::string> MemberNamesOf(const UStruct& Struct)
		{
			std::vector<std::string> Names;
			for (TFieldIterator<FProperty> It(&Struct); It; ++It)
			{
				Names.push_back(It->GetName().ToStdString());
			}
			return Names;
		}

		/** As a setting, a struct's member must be spelt as declared, though the import ignores case. */
		const FProperty& FindMember(const FStructProperty& Struct, const FSandboxJsonMember& Member)
		{
			const FProperty* Inner = Struct.Struct->FindPropertyByName(FName(Member.Key.c_str()));
			if (!Inner || Inner->GetName().ToStdString() != Member.Key)
			{
				const std::vector<std::string> Names = MemberNamesOf(*Struct.Struct);
				Member.Value.Fail("F" + Struct.Struct->GetName().ToStdString() + " has no member '" + Member.Key + "'; its members are: " + SandboxText::Join(Names) + SandboxText::DidYouMean(Member.Key, Names));
			}
			return *Inner;
		}

		/**
		 * The import takes any number strtod reads and narrows it silently: a float setting given 1e39
		 * would hold infinity, and one given 1e-50 would hold 0. Numbers a setting cannot hold as
		 * written are refused here, in plain settings, in lists and in struct members given as objects,
		 * whose names are checked on the way.
		 */
		void CheckNumbers(const FProperty& Property, const FSandboxJson& Value)
		{
			const bool bFloat = CastField<FFloatProperty>(&Property) != nullptr;
			if (bFloat || CastField<FDoubleProperty>(&Property))
			{
				const nlohmann::json& Json = Value.GetValue();
				const std::optional<double> Number = Json.is_number() ? Json.get<double>() : Json.is_string() ? NumberInText(Json.get<std::string>())
				                                                                                              : std::nullopt;
				if (Number && !std::isfinite(*Number))
				{
					Value.Fail(Json.dump() + " is not a finite number; " + Property.GetName().ToStdString() + " needs one");
				}
				if (Number && bFloat)
				{
					// Read as a JSON number, it gets the same checks as every float the sandbox reads.
					FSandboxJson(nlohmann::json(*Number), Value.GetPath()).RequireFloat();
				}
			}
			else if (const FArrayProperty* Array = CastField<FArrayProperty>(&Property); Array && Value.GetValue().is_array())
			{
				for (const FSandboxJson& Item : Value.Items())
				{
					CheckNumbers(*Array->Inner, Item);
				}
			}
			else if (const FStructProperty* Struct = CastField<FStructProperty>(&Property); Struct && Value.GetValue().is_object())
			{
				for (const FSandboxJsonMember& Member : Value.Members())
				{
					CheckNumbers(FindMember(*Struct, Member), Member.Value);
				}
			}
		}

		/** The objects an object reference may name, as the scenario declared them ("InterestTemplate": "Crowd"). */
		std::vector<std::string> ObjectChoicesOf(const FProperty& Property)
		{
			const FObjectPropertyBase* Reference = CastField<FObjectPropertyBase>(&Property);
			if (!Reference || CastField<FClassProperty>(&Property))
			{
				return {};
			}
			TArray<UObject*> Objects;
			GetObjectsOfClass(Reference->PropertyClass, Objects);
			std::vector<std::string> Names{"None"};
			for (const UObject* Object : Objects)
			{
				if (!Object->HasAnyFlags(RF_ClassDefaultObject))
				{
					Names.push_back(Object->GetName().ToStdString());
				}
			}
			std::sort(Names.begin() + 1, Names.end());
			return Names;
		}

		/** What a message offers for a value that did not import: ChoicesOf, or the objects a reference may name. */
		std::vector<std::string> MessageChoicesOf(const FProperty& Property)
		{
			std::vector<std::string> Choices = ChoicesOf(Property);
			return Choices.empty() ? ObjectChoicesOf(Property) : Choices;
		}

		/** "; the values are: A, B" and the nearest of them, for a value that did not import. */
		std::string ChoicesHint(const FProperty& Property, const std::string& Text)
		{
			const std::vector<std::string> Choices = MessageChoicesOf(Property);
			return Choices.empty() ? "" : "; the values are: " + SandboxText::Join(Choices) + SandboxText::DidYouMean(Text, Choices);
		}

		bool IsTag(const FProperty& Property)
		{
			return Property.GetCPPType() == TEXT("FGameplayTag");
		}

		/** A tag container imports from a list, as an array does. */
		bool IsList(const FProperty& Property)
		{
			return CastField<FArrayProperty>(&Property) || Property.GetCPPType() == TEXT("FGameplayTagContainer");
		}

		/** A tag is names joined by dots; a space or a bracket would only show as import text that does not read. */
		void CheckTag(const FSandboxJson& Tag)
		{
			const nlohmann::json& Json = Tag.GetValue();
			if (Json.is_string() && NeedsQuotes(Json.get<std::string>()))
			{
				Tag.Fail("'" + Json.get<std::string>() + "' is not a gameplay tag: a tag is names joined by dots (Status.Stunned), without spaces, commas, brackets, '=' or quotes");
			}
		}

		/**
		 * For a setting that did not import: fails at the list item or struct member that holds the
		 * fault, so that the message names it instead of the whole setting's import text. Returns
		 * when it finds none there.
		 */
		void FailAtTheFaultInside(const FProperty& Property, const std::string& Name, const FSandboxJson& Value)
		{
			const nlohmann::json& Json = Value.GetValue();
			const std::string TypeName = Property.GetCPPType().ToStdString();
			if (IsList(Property))
			{
				// A string in brackets is import text, which a designer may write as the editor shows it.
				if (!Json.is_array() && !(Json.is_string() && Json.get<std::string>().rfind('(', 0) == 0))
				{
					Value.Fail(Name + " is a list (" + TypeName + "): write a JSON list, as [" + Json.dump() + "]");
				}
				const FArrayProperty* Array = CastField<FArrayProperty>(&Property);
				for (const FSandboxJson& Item : Json.is_array() ? Value.Items() : std::vector<FSandboxJson>())
				{
					if (Array)
					{
						FailAtTheFaultInside(*Array->Inner, Name, Item);
					}
					else
					{
						CheckTag(Item);
					}
				}
				return;
			}
			if (IsTag(Property))
			{
				CheckTag(Value);
				return;
			}
			const FStructProperty* Struct = CastField<FStructProperty>(&Property);
			if (Struct && Json.is_object())
			{
				for (const FSandboxJsonMember& Member : Value.Members())
				{
					FailAtTheFaultInside(FindMember(*Struct, Member), Member.Key, Member.Value);
				}
				return;
			}
			if (Json.is_string())
			{
				const std::string Text = Json.get<std::string>();
				const std::vector<std::string> Choices = MessageChoicesOf(Property);
				if (!Choices.empty() && std::find(Choices.begin(), Choices.end(), Text) == Choices.end())
				{
					Value.Fail("'" + Text + "' is not a value of " + Name + " (" + TypeName + ")" + ChoicesHint(Property, Text));
				}
			}
		}

		/** "; the <Base> classes are: ..." for a class name that does not fit. */
		std::string ClassChoicesHint(const UClass* Base, const std::string& Name)
		{
			const std::vector<std::string> Choices = ConcreteClassNames(Base);
			return "; the " + Base->GetName().ToStdString() + " classes are: " + (Choices.empty() ? std::string("none") : SandboxText::Join(Choices)) + SandboxText::DidYouMean(Name, Choices);
		}

		/** Every attribute of every set, as "SetClass.Attribute". */
		std::vector<std::string> AttributeNames()
		{
			std::vector<std::string> Names;
			for (const UClass* Set : ConcreteClasses(UAttributeSet::StaticClass()))
			{
				for (const std::string& Attribute : AttributeNamesOf(Set))
				{
					Names.push_back(Set->GetName().ToStdString() + "." + Attribute);
				}
			}
			return Names;
		}
	}

	UClass* FindClass(const std::string& Name, UClass* RequiredBase, const FSandboxJson& Place)
	{
		UClass* Class = FindSubclass(Name, RequiredBase, Place);
		if (Class->HasAnyClassFlags(CLASS_Abstract))
		{
			Place.Fail("class '" + Name + "' is abstract; name one of its concrete subclasses" + ClassChoicesHint(Class, ""));
		}
		return Class;
	}

	UClass* FindSubclass(const std::string& Name, UClass* RequiredBase, const FSandboxJson& Place)
	{
		UClass* Class = FindRegisteredClass(Name);
		if (!Class)
		{
			const std::string Prefix = PrefixHint(Name);
			Place.Fail("unknown class '" + Name + "'" + (Prefix.empty() ? ClassChoicesHint(RequiredBase, LeafName(Name)) : Prefix));
		}
		// Object names ignore case, as in the engine; a scenario must spell the class as registered.
		const std::string Registered = Class->GetName().ToStdString();
		if (Registered != LeafName(Name))
		{
			Place.Fail("unknown class '" + Name + "'; did you mean '" + Registered + "'?");
		}
		if (!Class->IsChildOf(RequiredBase))
		{
			Place.Fail("class '" + Name + "' is not a " + RequiredBase->GetName().ToStdString() + ClassChoicesHint(RequiredBase, ""));
		}
		return Class;
	}

	std::vector<const UClass*> ConcreteClasses(const UClass* Base)
	{
		TArray<UObject*> Objects;
		// Classes are themselves objects of type UClass, so this collects the ones registered at
		// the time of the call.
		GetObjectsOfClass(UClass::StaticClass(), Objects);
		std::vector<const UClass*> Classes;
		for (const UObject* Object : Objects)
		{
			const UClass* Class = static_cast<const UClass*>(Object);
			if (Class->IsChildOf(Base) && !Class->HasAnyClassFlags(CLASS_Abstract))
			{
				Classes.push_back(Class);
			}
		}
		// The object search promises no order; sorting keeps messages and lists the same from run
		// to run.
		std::sort(Classes.begin(), Classes.end(), [](const UClass* A, const UClass* B)
		          { return A->GetName() < B->GetName(); });
		return Classes;
	}

	std::vector<std::string> ConcreteClassNames(const UClass* Base)
	{
		std::vector<std::string> Names;
		for (const UClass* Class : ConcreteClasses(Base))
		{
			Names.push_back(Class->GetName().ToStdString());
		}
		return Names;
	}

	std::vector<std::string> AttributeNamesOf(const UClass* SetClass)
	{
		std::vector<std::string> Names;
		for (TFieldIterator<FProperty> It(SetClass); It; ++It)
		{
			if (FGameplayAttribute::IsGameplayAttributeDataProperty(*It))
			{
				Names.push_back(It->GetName().ToStdString());
			}
		}
		return Names;
	}

	std::vector<std::string> EnumValueNames(const UEnum& Enum)
	{
		std::vector<std::string> Names;
		for (int32 Index = 0; Index < Enum.NumEnums(); ++Index)
		{
			// The editor offers no hidden enumerator (a "None" or a "MAX"); neither do the sandbox's lists.
			if (!Enum.HasMetaData("Hidden", Index))
			{
				Names.push_back(Enum.GetNameStringByIndex(Index).ToStdString());
			}
		}
		return Names;
	}

	std::vector<std::string> ChoicesOf(const FProperty& Property)
	{
		const FArrayProperty* Array = CastField<FArrayProperty>(&Property);
		// An array is described by its element type, so an array of enums offers the enum's
		// values.
		const FProperty& Item = Array ? *Array->Inner : Property;
		if (const FEnumProperty* Enum = CastField<FEnumProperty>(&Item); Enum && Enum->GetEnum())
		{
			return EnumValueNames(*Enum->GetEnum());
		}
		if (const FClassProperty* Class = CastField<FClassProperty>(&Item))
		{
			std::vector<std::string> Names = ConcreteClassNames(Class->MetaClass);
			if (!Array)
			{
				// A single class reference may be left unset, and "None" is also what a JSON null
				// turns into. For an array the choices describe its items, and "None" is not
				// offered.
				Names.insert(Names.begin(), "None");
			}
			return Names;
		}
		const FStructProperty* Struct = CastField<FStructProperty>(&Item);
		if (Struct && Struct->Struct == FGameplayAttribute::StaticStruct())
		{
			return AttributeNames();
		}
		return {};
	}

	UClass* FindClass(const FSandboxJson& Name, UClass* RequiredBase)
	{
		// The JSON value supplies the name and is also the place that errors point to.
		return FindClass(Name.RequireString(), RequiredBase, Name);
	}

	UClass* FindSubclass(const FSandboxJson& Name, UClass* RequiredBase)
	{
		return FindSubclass(Name.RequireString(), RequiredBase, Name);
	}

	FString ToImportText(const nlohmann::json& Value)
	{
		// Starts undelimited: "a,b" stays a,b as a whole value, while ["a,b"] becomes ("a,b").
		return FString(ToText(Value, false));
	}

	bool IsDesignerSetting(const FProperty& Property)
	{
		// A property that is visible but read-only in the editor carries CPF_Edit as well, so
		// CPF_EditConst has to be tested too.
		return Property.HasAnyPropertyFlags(CPF_Edit) && !Property.HasAnyPropertyFlags(CPF_EditConst);
	}

	void Apply(UObject* Object, const FSandboxJson& Settings)
	{
		for (const auto& [Name, Value] : Settings.Members())
		{
			ApplySetting(Object, Name, Value);
		}
	}

	void ApplySetting(UObject* Object, const std::string& Name, const FSandboxJson& Value)
	{
		const FProperty* Property = FindSetting(Object->GetClass(), Name, Value);
		CheckNumbers(*Property, Value);
		const FString Text(ToImportText(Value.GetValue()));
		const std::string TypeName = Property->GetCPPType().ToStdString();
		const TCHAR* Rest = Property->ImportText_InContainer(*Text, Object, Object, PPF_None);
		if (!Rest)
		{
			FailAtTheFaultInside(*Property, Name, Value);
			Value.Fail("'" + Text.ToStdString() + "' is not a value of " + Name + " (" + TypeName + ")" + ChoicesHint(*Property, Text.ToStdString()));
		}
		if (*SkipSpaces(Rest) != '\0')
		{
			Value.Fail("unexpected text '" + std::string(SkipSpaces(Rest)) + "' after the value of " + Name + " (" + TypeName + ")");
		}
		if (const FStructProperty* Struct = CastField<FStructProperty>(Property); Struct && Struct->Struct == FGameplayTagQuery::StaticStruct())
		{
			SandboxTags::CheckQueryDepth(*Struct->ContainerPtrToValuePtr<FGameplayTagQuery>(Object), Value);
		}
	}

}
