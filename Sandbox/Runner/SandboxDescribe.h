#pragma once

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

class ISandboxFeature;
class UClass;

/**
 * The registry of one package ("/Script/ZRIntegrations", or "/Game/Firebolt" of a scenario's class)
 * as JSON: its classes and enums sorted by name; per class its super class, flags, metadata and own
 * properties in declaration order with their type, flags, metadata, the default exported from the
 * class default object and, for a setting that takes one of a list (an enum, a class, an attribute),
 * its choices; for a class made at run time, which has no properties of its own, "defaults": each
 * setting its default object holds otherwise than its super class's. Per enum its metadata and
 * enumerators with values and metadata.
 */
nlohmann::ordered_json DescribePackage(const std::string& PackageName);

/** Every loaded "/Script/..." package, and the package of each class made at run time, sorted. */
std::vector<std::string> GetTypePackageNames();

/**
 * The names a scenario may use: actor, action and consideration classes, brain deactivations, and
 * what each feature adds (ability classes, attribute sets, blackboard key types, ...).
 */
nlohmann::ordered_json DescribeSandbox(const std::vector<std::unique_ptr<ISandboxFeature>>& Features);

/**
 * One class as JSON: its name, path, super classes, flags and metadata, and "settings": every
 * property a designer may set on it (editable, not read-only, not transient), inherited ones
 * included, each with the class that declares it and its default in this class's default object;
 * for a class made at run time also its own "defaults", as DescribePackage gives them.
 */
nlohmann::ordered_json DescribeOneClass(const UClass& Class);

/**
 * What --describe prints. Empty: the module's package with the sandbox's names under "sandbox";
 * "all": {"packages": [every package], "sandbox"}; otherwise the package named, with or without
 * "/Script/", or by its whole name when it starts with '/'; or the class named, by name or path
 * (DescribeOneClass). std::invalid_argument for a name of both a package and a class, naming both,
 * and for a name of neither, listing the packages.
 */
nlohmann::ordered_json DescribeRegistry(const std::string& What, const std::vector<std::unique_ptr<ISandboxFeature>>& Features);
