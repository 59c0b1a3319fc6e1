#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

/**
 * A setting of an option's action, "Patron.Claim.SearchRadius", or of one of its considerations,
 * "Patron.Claim.NoSeat.bInvert", by the names the scenario gives them (an option or consideration
 * without a "name" goes by its class); a name holding a dot is written in double quotes:
 * Patron."Claim.Near".SearchRadius.
 */
struct FSandboxSettingPath
{
	std::string Actor;
	std::string Option;
	/** Empty for a setting of the action. */
	std::string Consideration;
	std::string Setting;
	/** As written. */
	std::string Text;

	/** std::invalid_argument when Text is not two dots' or three dots' worth of names. */
	static FSandboxSettingPath Parse(const std::string& Text);
	/** Sets it in the scenario's document, before the scenario loads; std::invalid_argument for a name it lacks. */
	void Apply(nlohmann::json& Document, const nlohmann::json& Value) const;
};

/** "PATH=VALUE", split at the first "=" outside quotes; std::invalid_argument without one. */
std::pair<FSandboxSettingPath, std::string> SplitSettingAssignment(const std::string& Text);

/** A value as written on the command line: JSON when it reads as JSON (100, true, "text", [1, 2]), else the text itself. */
nlohmann::json ReadSettingValue(const std::string& Text);
