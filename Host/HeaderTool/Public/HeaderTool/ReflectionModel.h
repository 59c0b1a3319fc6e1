#pragma once

#include "HeaderTool/MetaData.h"

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace ZRHeaderTool
{
	enum class EAccess
	{
		Public,
		Protected,
		Private
	};

	struct FPropertyInfo
	{
		std::string Name;

		/** The declared type, whitespace normalised and without class/struct elaboration. */
		std::string TypeText;

		/** CPF_ flag names in the order they are emitted. */
		std::vector<std::string> Flags;

		FMetaData MetaData;
		EAccess Access = EAccess::Private;

		/** UObject classes the type points at, which the generated code must be able to name. */
		std::vector<std::string> ReferencedClasses;

		int Line = 0;
	};

	struct FParameterInfo
	{
		std::string TypeText;
		std::string Name;
	};

	struct FFunctionInfo
	{
		std::string Name;
		std::string ReturnType;
		std::vector<FParameterInfo> Parameters;
		bool bConst = false;
		bool bNativeEvent = false;
		int Line = 0;
	};

	struct FClassInfo
	{
		std::string Name;
		std::string SuperName;

		/** CLASS_ flag names in the order they are emitted. */
		std::vector<std::string> Flags;

		FMetaData MetaData;
		std::vector<FPropertyInfo> Properties;
		std::vector<FFunctionInfo> Functions;
		int Line = 0;
		int GeneratedBodyLine = 0;
	};

	struct FStructInfo
	{
		std::string Name;

		/** Empty when the struct has no base. */
		std::string SuperName;

		FMetaData MetaData;
		std::vector<FPropertyInfo> Properties;
		int Line = 0;
		int GeneratedBodyLine = 0;
	};

	struct FEnumeratorInfo
	{
		std::string Name;
		int64_t Value = 0;
		FMetaData MetaData;
		int Line = 0;
	};

	struct FEnumInfo
	{
		std::string Name;
		std::string UnderlyingType;
		FMetaData MetaData;
		std::vector<FEnumeratorInfo> Enumerators;
		int Line = 0;
	};

	using FReflectedType = std::variant<FClassInfo, FStructInfo, FEnumInfo>;

	/** Everything reflected in one header, types in declaration order. */
	struct FHeaderInfo
	{
		std::vector<FReflectedType> Types;
	};
}
