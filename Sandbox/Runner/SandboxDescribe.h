#pragma once

#include <nlohmann/json.hpp>

#include <string>

/**
 * The registry of one script package ("/Script/ZRIntegrations") as JSON: its classes and enums
 * sorted by name; per class its super class, flags, metadata and own properties in declaration
 * order with their type, flags, metadata and the default exported from the class default object;
 * per enum its metadata and enumerators with values and metadata.
 */
nlohmann::ordered_json DescribePackage(const std::string& PackageName);
