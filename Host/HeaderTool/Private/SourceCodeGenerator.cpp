#include "SourceCodeGenerator.h"

#include "CodeWriter.h"
#include "StringLiteral.h"

#include <set>
#include <variant>

namespace ZRHeaderTool
{
	namespace
	{
		std::string Join(const std::vector<std::string>& Items, std::string_view Separator)
		{
			std::string Result;
			for (const std::string& Item : Items)
			{
				if (!Result.empty())
				{
					Result += Separator;
				}
				Result += Item;
			}
			return Result;
		}

		std::string JoinFlags(const std::vector<std::string>& Flags, std::string_view NoFlags)
		{
			return Flags.empty() ? std::string(NoFlags) : Join(Flags, " | ");
		}

		/** The pointer and count a params struct takes for a metadata array that may be omitted. */
		std::vector<std::string> GetMetaDataFields(std::string_view ArrayName, const FMetaData& MetaData)
		{
			if (MetaData.IsEmpty())
			{
				return {"nullptr", "0"};
			}
			return {std::string(ArrayName), "UE_ARRAY_COUNT(" + std::string(ArrayName) + ")"};
		}

		void WriteMetaDataArray(FCodeWriter& Writer, std::string_view ArrayName, const FMetaData& MetaData)
		{
			Writer.OpenBlock("static constexpr UECodeGen_Private::FMetaDataPairParam " + std::string(ArrayName) + "[] = {");
			for (const FMetaDataEntry& Entry : MetaData.GetEntries())
			{
				Writer.WriteLine("{" + QuoteCppString(Entry.Key) + ", " + QuoteCppString(Entry.Value) + "},");
			}
			Writer.CloseBlock("};");
		}

		/** A member array of the Statics struct, followed by a blank line; nothing without metadata. */
		void WriteMetaDataMember(FCodeWriter& Writer, std::string_view ArrayName, const FMetaData& MetaData)
		{
			if (!MetaData.IsEmpty())
			{
				WriteMetaDataArray(Writer, ArrayName, MetaData);
				Writer.WriteBlankLine();
			}
		}

		void WriteParams(FCodeWriter& Writer, std::string_view Declaration, const std::vector<std::string>& Fields)
		{
			Writer.OpenBlock("static constexpr UECodeGen_Private::" + std::string(Declaration) + " = {");
			for (const std::string& Field : Fields)
			{
				Writer.WriteLine(Field + ",");
			}
			Writer.CloseBlock("};");
		}

		void WriteProperty(FCodeWriter& Writer, const FPropertyInfo& Property)
		{
			Writer.OpenBlock();
			if (!Property.MetaData.IsEmpty())
			{
				WriteMetaDataArray(Writer, "MetaData", Property.MetaData);
			}
			const std::vector<std::string> Fields = {
			    QuoteCppString(Property.Name),
			    QuoteCppString(Property.TypeText),
			    JoinFlags(Property.Flags, "CPF_None"),
			    "STRUCT_OFFSET(ThisType, " + Property.Name + ")",
			    Join(GetMetaDataFields("MetaData", Property.MetaData), ", "),
			};
			Writer.WriteLine("UECodeGen_Private::AddProperty<decltype(ThisType::" + Property.Name + ")>(Owner, {" + Join(Fields, ", ") + "});");
			Writer.CloseBlock();
		}

		void WriteAddProperties(FCodeWriter& Writer, const std::vector<FPropertyInfo>& Properties)
		{
			if (Properties.empty())
			{
				Writer.WriteLine("static void AddProperties(UStruct*) {}");
				return;
			}
			Writer.WriteLine("static void AddProperties(UStruct* Owner)");
			Writer.OpenBlock();
			for (const FPropertyInfo& Property : Properties)
			{
				WriteProperty(Writer, Property);
			}
			Writer.CloseBlock();
		}

		/** The body every StaticClass/StaticStruct/StaticEnum shares: build once, on first use. */
		void WriteSingletonGetter(FCodeWriter& Writer, const std::string& Signature, const std::string& ObjectType, const std::string& Construct)
		{
			Writer.WriteLine(Signature);
			Writer.OpenBlock();
			Writer.WriteLine("static " + ObjectType + "* Singleton = nullptr;");
			Writer.WriteLine("if (!Singleton)");
			Writer.OpenBlock();
			Writer.WriteLine(Construct);
			Writer.CloseBlock();
			Writer.WriteLine("return Singleton;");
			Writer.CloseBlock();
		}

		void WriteForwarder(FCodeWriter& Writer, const std::string& Signature, const std::string& Expression)
		{
			Writer.WriteLine(Signature);
			Writer.OpenBlock();
			Writer.WriteLine("return " + Expression + ";");
			Writer.CloseBlock();
		}

		void WriteRegistration(FCodeWriter& Writer, const std::string& TypeName, const FGenerationContext& Context, const std::string& Expression)
		{
			Writer.WriteLine("static const UECodeGen_Private::FRegisterCompiledInInfo Z_CompiledInDefer_" + TypeName + "(" + QuoteCppString(GetPackageName(Context)) + ", []() -> UObject* { return " + Expression + "; });");
		}

		/** Calls from the reflected function to the _Implementation the class writes. */
		void WriteNativeEventThunk(FCodeWriter& Writer, const std::string& ClassName, const FFunctionInfo& Function)
		{
			std::vector<std::string> Parameters;
			std::vector<std::string> Arguments;
			for (const FParameterInfo& Parameter : Function.Parameters)
			{
				Parameters.push_back(Parameter.TypeText + " " + Parameter.Name);
				Arguments.push_back(Parameter.Name);
			}
			const std::string Call = Function.Name + "_Implementation(" + Join(Arguments, ", ") + ");";
			Writer.WriteLine(Function.ReturnType + " " + ClassName + "::" + Function.Name + "(" + Join(Parameters, ", ") + ")" + (Function.bConst ? " const" : ""));
			Writer.OpenBlock();
			Writer.WriteLine(Function.ReturnType == "void" ? Call : "return " + Call);
			Writer.CloseBlock();
		}

		/** What the generated code of a class and of a struct differ in. */
		struct FRecordKind
		{
			std::string_view StaticsPrefix;
			std::string_view MetaDataName;
			std::string_view ParamsType;
			std::string_view ParamsName;
			std::string_view ObjectType;
			std::string_view Getter;
			std::string_view Construct;
		};

		constexpr FRecordKind ClassKind{"Z_Construct_UClass_", "ClassMetaData", "FClassParams", "ClassParams", "UClass", "StaticClass", "ConstructUClass"};
		constexpr FRecordKind StructKind{"Z_Construct_UScriptStruct_", "StructMetaData", "FStructParams", "StructParams", "UScriptStruct", "StaticStruct", "ConstructUScriptStruct"};

		/**
		 * The Statics struct, the singleton getter, its template twin and the registration of a class
		 * or a struct. Fields are the params that come before the metadata.
		 */
		void WriteRecord(FCodeWriter& Writer, const FGenerationContext& Context, const FRecordKind& Kind, const std::string& Name, const std::vector<FPropertyInfo>& Properties, const FMetaData& MetaData, std::vector<std::string> Fields)
		{
			const std::string Statics = std::string(Kind.StaticsPrefix) + Name + "_Statics";
			const std::string ObjectType(Kind.ObjectType);
			const std::string Getter(Kind.Getter);
			Writer.WriteLine("struct " + Statics);
			Writer.OpenBlock();
			Writer.WriteLine("using ThisType = " + Name + ";");
			Writer.WriteBlankLine();
			WriteAddProperties(Writer, Properties);
			Writer.WriteBlankLine();
			WriteMetaDataMember(Writer, Kind.MetaDataName, MetaData);
			for (std::string& Field : GetMetaDataFields(Kind.MetaDataName, MetaData))
			{
				Fields.push_back(std::move(Field));
			}
			Fields.emplace_back("&AddProperties");
			WriteParams(Writer, std::string(Kind.ParamsType) + " " + std::string(Kind.ParamsName), Fields);
			Writer.CloseBlock("};");
			Writer.WriteBlankLine();

			WriteSingletonGetter(Writer, ObjectType + "* " + Name + "::" + Getter + "()", ObjectType, "UECodeGen_Private::" + std::string(Kind.Construct) + "<" + Name + ">(Singleton, " + Statics + "::" + std::string(Kind.ParamsName) + ");");
			Writer.WriteBlankLine();
			WriteForwarder(Writer, "template <> " + ObjectType + "* " + Getter + "<" + Name + ">()", Name + "::" + Getter + "()");
			Writer.WriteBlankLine();
			WriteRegistration(Writer, Name, Context, Name + "::" + Getter + "()");
		}

		void WriteClass(FCodeWriter& Writer, const FGenerationContext& Context, const FClassInfo& Class)
		{
			WriteRecord(Writer, Context, ClassKind, Class.Name, Class.Properties, Class.MetaData,
			            {
			                QuoteCppString(GetRegisteredClassName(Class.Name)),
			                QuoteCppString(GetPackageName(Context)),
			                "&" + Class.SuperName + "::StaticClass",
			                JoinFlags(Class.Flags, "CLASS_None"),
			            });
			for (const FFunctionInfo& Function : Class.Functions)
			{
				if (Function.bNativeEvent)
				{
					Writer.WriteBlankLine();
					WriteNativeEventThunk(Writer, Class.Name, Function);
				}
			}
		}

		void WriteStruct(FCodeWriter& Writer, const FGenerationContext& Context, const FStructInfo& Struct)
		{
			WriteRecord(Writer, Context, StructKind, Struct.Name, Struct.Properties, Struct.MetaData,
			            {
			                QuoteCppString(GetRegisteredStructName(Struct.Name)),
			                QuoteCppString(GetPackageName(Context)),
			                Struct.SuperName.empty() ? std::string("nullptr") : "&" + Struct.SuperName + "::StaticStruct",
			            });
		}

		std::string GetEnumeratorMetaDataName(size_t Index)
		{
			return "Enumerator" + std::to_string(Index) + "MetaData";
		}

		std::string FormatEnumeratorParam(const FEnumInfo& Enum, size_t Index)
		{
			const FEnumeratorInfo& Enumerator = Enum.Enumerators[Index];
			const std::string QualifiedName = Enum.Name + "::" + Enumerator.Name;
			const std::string MetaDataFields = Join(GetMetaDataFields(GetEnumeratorMetaDataName(Index), Enumerator.MetaData), ", ");
			return "{" + QuoteCppString(QualifiedName) + ", static_cast<int64>(" + QualifiedName + "), " + MetaDataFields + "},";
		}

		void WriteEnumerators(FCodeWriter& Writer, const FEnumInfo& Enum)
		{
			for (size_t Index = 0; Index < Enum.Enumerators.size(); ++Index)
			{
				WriteMetaDataMember(Writer, GetEnumeratorMetaDataName(Index), Enum.Enumerators[Index].MetaData);
			}
			Writer.OpenBlock("static constexpr UECodeGen_Private::FEnumeratorParam Enumerators[] = {");
			for (size_t Index = 0; Index < Enum.Enumerators.size(); ++Index)
			{
				Writer.WriteLine(FormatEnumeratorParam(Enum, Index));
			}
			Writer.CloseBlock("};");
			Writer.WriteBlankLine();
		}

		void WriteEnum(FCodeWriter& Writer, const FGenerationContext& Context, const FEnumInfo& Enum)
		{
			const std::string Statics = "Z_Construct_UEnum_" + Enum.Name + "_Statics";
			Writer.WriteLine("struct " + Statics);
			Writer.OpenBlock();
			WriteEnumerators(Writer, Enum);
			WriteMetaDataMember(Writer, "EnumMetaData", Enum.MetaData);
			std::vector<std::string> Fields = {
			    QuoteCppString(Enum.Name),
			    QuoteCppString(GetPackageName(Context)),
			    "Enumerators",
			    "UE_ARRAY_COUNT(Enumerators)",
			};
			for (std::string& Field : GetMetaDataFields("EnumMetaData", Enum.MetaData))
			{
				Fields.push_back(std::move(Field));
			}
			WriteParams(Writer, "FEnumParams EnumParams", Fields);
			Writer.CloseBlock("};");
			Writer.WriteBlankLine();

			WriteSingletonGetter(Writer, "template <> UEnum* StaticEnum<" + Enum.Name + ">()", "UEnum", "UECodeGen_Private::ConstructUEnum(Singleton, " + Statics + "::EnumParams);");
			Writer.WriteBlankLine();
			WriteRegistration(Writer, Enum.Name, Context, "StaticEnum<" + Enum.Name + ">()");
		}

		/** Every class a property points at, so the generated code can name its StaticClass. */
		std::set<std::string> CollectForwardDeclarations(const FHeaderInfo& Header)
		{
			std::set<std::string> Classes;
			const auto AddFrom = [&Classes](const std::vector<FPropertyInfo>& Properties)
			{
				for (const FPropertyInfo& Property : Properties)
				{
					Classes.insert(Property.ReferencedClasses.begin(), Property.ReferencedClasses.end());
				}
			};
			for (const FReflectedType& Type : Header.Types)
			{
				if (const FClassInfo* Class = std::get_if<FClassInfo>(&Type))
				{
					AddFrom(Class->Properties);
				}
				else if (const FStructInfo* Struct = std::get_if<FStructInfo>(&Type))
				{
					AddFrom(Struct->Properties);
				}
			}
			return Classes;
		}

		void WriteForwardDeclarations(FCodeWriter& Writer, const FHeaderInfo& Header)
		{
			const std::set<std::string> Classes = CollectForwardDeclarations(Header);
			for (const std::string& Class : Classes)
			{
				Writer.WriteLine("template <> UClass* StaticClass<class " + Class + ">();");
			}
			if (!Classes.empty())
			{
				Writer.WriteBlankLine();
			}
		}
	}

	std::string GenerateSourceCode(const FHeaderInfo& Header, const FGenerationContext& Context)
	{
		FCodeWriter Writer;
		Writer.WriteLine("// Generated by ZRHeaderTool from " + Context.HeaderStem + ".h. Do not edit.");
		Writer.WriteLine("#include \"UObject/GeneratedCppIncludes.h\"");
		Writer.WriteLine("#include \"" + Context.HeaderIncludePath + "\"");
		Writer.WriteBlankLine();
		Writer.WriteLine("ZR_GENERATED_CODE_BEGIN");
		Writer.WriteBlankLine();
		WriteForwardDeclarations(Writer, Header);
		for (const FReflectedType& Type : Header.Types)
		{
			if (const FClassInfo* Class = std::get_if<FClassInfo>(&Type))
			{
				WriteClass(Writer, Context, *Class);
			}
			else if (const FStructInfo* Struct = std::get_if<FStructInfo>(&Type))
			{
				WriteStruct(Writer, Context, *Struct);
			}
			else
			{
				WriteEnum(Writer, Context, std::get<FEnumInfo>(Type));
			}
			Writer.WriteBlankLine();
		}
		Writer.WriteLine("ZR_GENERATED_CODE_END");
		return Writer.GetText();
	}
}
