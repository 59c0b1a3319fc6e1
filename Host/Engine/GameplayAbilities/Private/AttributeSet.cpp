/*
 * Names one attribute of an attribute set by its reflected property and reads or converts it.
 * SetUProperty is the gate: it accepts attribute data declared on an attribute set class and
 * resets the attribute for anything else, so later calls need only IsValid. Values are reached by
 * applying the property's offset to a given set. Text takes the form "SetClass.Attribute" or
 * "None", written by ExportTextItem and resolved by ImportTextItem through the class and property
 * names.
 */
#include "AttributeSet.h"

#include "AbilitySystemBlueprintLibrary.h"
#include "GameFramework/Actor.h"
#include "UObject/UnrealType.h"

#include <cctype>

namespace
{
	const TCHAR* SkipSpaces(const TCHAR* Buffer)
	{
		// The cast is needed because isspace is undefined for negative values other than EOF.
		while (*Buffer && std::isspace(static_cast<unsigned char>(*Buffer)))
		{
			++Buffer;
		}
		return Buffer;
	}

	bool IsPathCharacter(TCHAR C)
	{
		// A comma, quote, bracket or terminator ends the path, so an attribute can be read out of
		// longer text.
		return std::isalnum(static_cast<unsigned char>(C)) || C == '_' || C == '.' || C == '/';
	}

	/** The attribute a "SetClass.Attribute" path names, or an invalid attribute. */
	FGameplayAttribute FindAttributeByPath(const FString& Path)
	{
		const std::string& Text = Path.ToStdString();
		// The last dot splits the text, since a class path may hold dots itself:
		// "/Script/Game.MySet.Health" gives the class "/Script/Game.MySet" and the property
		// "Health". "Health", ".Health" and "MySet." are refused below.
		const size_t Dot = Text.rfind('.');
		if (Dot == std::string::npos || Dot == 0 || Dot + 1 == Text.size())
		{
			return FGameplayAttribute();
		}
		const FString ClassName(Text.substr(0, Dot));
		const UClass* SetClass = static_cast<UClass*>(StaticFindObject(UClass::StaticClass(), nullptr, *ClassName));
		if (!SetClass || !SetClass->IsChildOf(UAttributeSet::StaticClass()))
		{
			return FGameplayAttribute();
		}
		// An unknown name gives a null property, which the constructor turns into an invalid
		// attribute.
		return FGameplayAttribute(SetClass->FindPropertyByName(FName(Text.substr(Dot + 1).c_str())));
	}
}

FGameplayAttribute::FGameplayAttribute(FProperty* NewProperty)
{
	SetUProperty(NewProperty);
}

void FGameplayAttribute::SetUProperty(FProperty* NewProperty)
{
	const UStruct* Owner = NewProperty ? NewProperty->GetOwnerStruct() : nullptr;
	if (!IsGameplayAttributeDataProperty(NewProperty) || !Owner || !Owner->IsChildOf(UAttributeSet::StaticClass()))
	{
		*this = FGameplayAttribute();
		return;
	}
	Attribute = NewProperty;
	// This is the class that declares the property, which may be a base of the set class it was
	// looked up on.
	AttributeOwner = const_cast<UStruct*>(Owner);
	AttributeName = NewProperty->GetName();
}

bool FGameplayAttribute::IsValid() const
{
	return GetUProperty() != nullptr;
}

FProperty* FGameplayAttribute::GetUProperty() const
{
	// Attribute is a raw pointer into its class, so the weak owner is tested first; once the class
	// is gone the property must not be touched.
	return Attribute && AttributeOwner.IsValid() ? Attribute : nullptr;
}

UClass* FGameplayAttribute::GetAttributeSetClass() const
{
	// The downcast holds because SetUProperty admits only owners derived from UAttributeSet, and
	// those are classes.
	return IsValid() ? static_cast<UClass*>(AttributeOwner.Get()) : nullptr;
}

FString FGameplayAttribute::GetName() const
{
	const FProperty* Property = GetUProperty();
	// The stored name wins, so an attribute whose class has gone can still be named.
	return AttributeName.IsEmpty() && Property ? Property->GetName() : AttributeName;
}

bool FGameplayAttribute::IsGameplayAttributeDataProperty(const FProperty* Property)
{
	const FStructProperty* StructProperty = CastField<FStructProperty>(Property);
	// Structs derived from FGameplayAttributeData qualify too.
	return StructProperty && StructProperty->Struct && StructProperty->Struct->IsChildOf(FGameplayAttributeData::StaticStruct());
}

float FGameplayAttribute::GetNumericValue(const UAttributeSet* Src) const
{
	const FGameplayAttributeData* Data = GetGameplayAttributeData(Src);
	return Data ? Data->GetCurrentValue() : 0.0f;
}

FGameplayAttributeData* FGameplayAttribute::GetGameplayAttributeData(UAttributeSet* Src) const
{
	// The cast to const selects the other overload; without it this one would call itself forever.
	return const_cast<FGameplayAttributeData*>(GetGameplayAttributeData(static_cast<const UAttributeSet*>(Src)));
}

const FGameplayAttributeData* FGameplayAttribute::GetGameplayAttributeData(const UAttributeSet* Src) const
{
	const FProperty* Property = GetUProperty();
	// The offset only means something inside an instance of the class that declares the property.
	if (!Property || !Src || !Src->IsA(GetAttributeSetClass()))
	{
		return nullptr;
	}
	return Property->ContainerPtrToValuePtr<FGameplayAttributeData>(Src);
}

bool FGameplayAttribute::ExportTextItem(FString& ValueStr, const FGameplayAttribute& /*DefaultValue*/, UObject* /*Parent*/, int32 /*PortFlags*/, UObject* /*ExportRootScope*/) const
{
	const FProperty* Property = GetUProperty();
	ValueStr += Property ? GetAttributeSetClass()->GetName() + "." + Property->GetName() : FString("None");
	return true;
}

bool FGameplayAttribute::ImportTextItem(const TCHAR*& Buffer, int32 /*PortFlags*/, UObject* /*Parent*/, FOutputDevice* /*ErrorText*/)
{
	const TCHAR* Cursor = SkipSpaces(Buffer);
	FString Path;
	while (IsPathCharacter(*Cursor))
	{
		// Text is read through Cursor, and Buffer moves only on success, so a failed import leaves
		// both the caller's position and this attribute as they were.
		Path += *Cursor++;
	}
	if (Path.Equals("None", false))
	{
		*this = FGameplayAttribute();
		Buffer = Cursor;
		return true;
	}
	const FGameplayAttribute Found = FindAttributeByPath(Path);
	if (!Found.IsValid())
	{
		return false;
	}
	*this = Found;
	Buffer = Cursor;
	return true;
}

UAttributeSet::UAttributeSet() = default;

AActor* UAttributeSet::GetOwningActor() const
{
	return GetTypedOuter<AActor>();
}

UAbilitySystemComponent* UAttributeSet::GetOwningAbilitySystemComponent() const
{
	// Relies on the set having an actor among its outers; without one the look-up gets null and
	// returns null.
	return UAbilitySystemBlueprintLibrary::GetAbilitySystemComponent(GetOwningActor());
}

#include UE_INLINE_GENERATED_CPP_BY_NAME(AttributeSet)
