#include "SandboxDescribe.h"

#include "UObject/Class.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/UnrealType.h"

#include <algorithm>
#include <map>
#include <vector>

namespace
{
	/** Keys sorted, so the output does not depend on registration order. */
	nlohmann::ordered_json DescribeMetaData(const TMap<FName, FString>& MetaData)
	{
		std::map<std::string, std::string> Sorted;
		for (const auto& [Key, Value] : MetaData)
		{
			Sorted.emplace(Key.ToString().ToStdString(), Value.ToStdString());
		}
		nlohmann::ordered_json Object = nlohmann::ordered_json::object();
		for (const auto& [Key, Value] : Sorted)
		{
			Object[Key] = Value;
		}
		return Object;
	}

	nlohmann::ordered_json FlagNames(const TArray<const TCHAR*>& Names)
	{
		nlohmann::ordered_json Array = nlohmann::ordered_json::array();
		for (const TCHAR* Name : Names)
		{
			Array.push_back(Name);
		}
		return Array;
	}

	nlohmann::ordered_json DescribeProperty(const FProperty& Property, const UObject* Defaults)
	{
		FString Default;
		Property.ExportText_InContainer(Default, Defaults, nullptr, PPF_None);
		nlohmann::ordered_json Object;
		Object["name"] = Property.GetName().ToStdString();
		Object["type"] = Property.GetCPPType().ToStdString();
		Object["flags"] = FlagNames(ParsePropertyFlags(Property.GetPropertyFlags()));
		Object["metadata"] = DescribeMetaData(Property.GetMetaDataMap());
		Object["default"] = Default.ToStdString();
		return Object;
	}

	nlohmann::ordered_json DescribeClass(const UClass& Class)
	{
		const UClass* Super = Class.GetSuperClass();
		nlohmann::ordered_json Object;
		Object["name"] = Class.GetName().ToStdString();
		Object["super"] = Super ? nlohmann::ordered_json(Super->GetName().ToStdString()) : nlohmann::ordered_json();
		Object["flags"] = FlagNames(ParseClassFlags(Class.GetClassFlags()));
		Object["metadata"] = DescribeMetaData(Class.GetMetaDataMap());
		nlohmann::ordered_json Properties = nlohmann::ordered_json::array();
		const UObject* Defaults = Class.GetDefaultObject();
		for (const FProperty* Property : Class.GetOwnProperties())
		{
			Properties.push_back(DescribeProperty(*Property, Defaults));
		}
		Object["properties"] = std::move(Properties);
		return Object;
	}

	nlohmann::ordered_json DescribeEnum(const UEnum& Enum)
	{
		nlohmann::ordered_json Enumerators = nlohmann::ordered_json::array();
		for (int32 Index = 0; Index < Enum.NumEnums(); ++Index)
		{
			nlohmann::ordered_json Enumerator;
			Enumerator["name"] = Enum.GetNameByIndex(Index).ToString().ToStdString();
			Enumerator["value"] = Enum.GetValueByIndex(Index);
			Enumerator["metadata"] = DescribeMetaData(Enum.GetEnumeratorMetaData(Index));
			Enumerators.push_back(std::move(Enumerator));
		}
		nlohmann::ordered_json Object;
		Object["name"] = Enum.GetName().ToStdString();
		Object["metadata"] = DescribeMetaData(Enum.GetMetaDataMap());
		Object["enumerators"] = std::move(Enumerators);
		return Object;
	}

	/** The package's objects of exactly TypeClass (not its default objects or structs), by name. */
	template <class TType>
	std::vector<const TType*> TypesInPackage(const UPackage* Package)
	{
		std::vector<const TType*> Types;
		if (!Package)
		{
			return Types;
		}
		TArray<UObject*> Objects;
		GetObjectsWithOuter(Package, Objects, false);
		for (const UObject* Object : Objects)
		{
			if (Object->GetClass() == TType::StaticClass())
			{
				Types.push_back(static_cast<const TType*>(Object));
			}
		}
		std::sort(Types.begin(), Types.end(), [](const TType* A, const TType* B)
		          { return A->GetName() < B->GetName(); });
		return Types;
	}
}

nlohmann::ordered_json DescribePackage(const std::string& PackageName)
{
	const UPackage* Package = FindPackage(nullptr, PackageName.c_str());
	nlohmann::ordered_json Classes = nlohmann::ordered_json::array();
	for (const UClass* Class : TypesInPackage<UClass>(Package))
	{
		Classes.push_back(DescribeClass(*Class));
	}
	nlohmann::ordered_json Enums = nlohmann::ordered_json::array();
	for (const UEnum* Enum : TypesInPackage<UEnum>(Package))
	{
		Enums.push_back(DescribeEnum(*Enum));
	}
	nlohmann::ordered_json Registry;
	Registry["package"] = PackageName;
	Registry["classes"] = std::move(Classes);
	Registry["enums"] = std::move(Enums);
	return Registry;
}
