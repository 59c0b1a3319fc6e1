// Who owns which key: a key that several features fill is checked member by member, two owners of
// one key are a programming error, and the key reference in --help and Sandbox/README.md is the
// features' own help text. A change to the keys on purpose: rerun with ZR_SANDBOX_UPDATE_GOLDEN=1
// to rewrite the README's list.

#include "SandboxFeatureList.h"
#include "SandboxJson.h"
#include "SandboxKeys.h"
#include "SandboxTestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <iostream>
#include <memory>
#include <span>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
	// Stands in for a real feature where only key ownership matters: it hands the checker a key
	// table and leaves the rest of ISandboxFeature at its defaults.
	class FKeysOnlyFeature final : public ISandboxFeature
	{
	public:
		explicit FKeysOnlyFeature(std::span<const FSandboxKey> InKeys)
		    : Keys(InKeys)
		{
		}
		const char* GetName() const override { return "keys only"; }
		std::span<const FSandboxKey> GetKeys() const override { return Keys; }

	private:
		// A view, not a copy: the array behind it must outlive the feature, which the constexpr
		// tables below do.
		std::span<const FSandboxKey> Keys;
	};

	// Makes one feature per key set, so passing the same table twice means two owners of the same
	// keys. An empty list gives no features, which leaves the checker with the runner's own keys.
	std::vector<std::unique_ptr<ISandboxFeature>> FeaturesWith(std::initializer_list<std::span<const FSandboxKey>> KeySets)
	{
		std::vector<std::unique_ptr<ISandboxFeature>> Features;
		for (const std::span<const FSandboxKey> Keys : KeySets)
		{
			Features.push_back(std::make_unique<FKeysOnlyFeature>(Keys));
		}
		return Features;
	}

	// GearA and GearB each own a different member of "gear", so together they fill one object
	// without a clash. GearB also has an event key, to show that levels are kept apart.
	constexpr FSandboxKey GearA[] = {{ESandboxKeyLevel::Actor, "gear/spring", "1", "A spring in the shared gear."}};
	constexpr FSandboxKey GearB[] = {{ESandboxKeyLevel::Actor, "gear/cog", "2", "A cog in the shared gear."}, {ESandboxKeyLevel::Event, "poke", "true", "Pokes."}};
	// Claims "gear" without a slash, that is, the whole object rather than one member of it.
	constexpr FSandboxKey WholeGear[] = {{ESandboxKeyLevel::Actor, "gear", "{}", "The gear, all of it."}};
	constexpr FSandboxKey AnotherName[] = {{ESandboxKeyLevel::Actor, "name", "\"Bob\"", "A second owner of the runner's key."}};

	/** The FSandboxError the check throws, as "path: message", or empty when it passes. */
	std::string CheckActor(const FSandboxKeyChecker& Checker, const char* ActorJson)
	{
		const nlohmann::json Actor = nlohmann::json::parse(ActorJson);
		try
		{
			// "/actors/0" is the path the checked object pretends to have, and reported paths
			// extend it: a bad "sprung" inside "gear" comes back as /actors/0/gear/sprung.
			Checker.Check(ESandboxKeyLevel::Actor, FSandboxJson(Actor, "/actors/0"));
		}
		catch (const FSandboxError& Error)
		{
			return Error.GetPath() + ": " + Error.what();
		}
		return "";
	}

	// Built from the same feature list the sandbox runs with, so the --help and README tests
	// compare against one source.
	std::string KeyReference()
	{
		std::ostringstream Reference;
		PrintSandboxKeyReference(MakeSandboxFeatures(), Reference);
		return Reference.str();
	}

	// The markers take in the code fence and its line break, so the text between them is exactly
	// the key list and can be replaced without touching the fence.
	constexpr const char* ReadmeBegin = "<!-- keys:begin -->\n```text\n";
	constexpr const char* ReadmeEnd = "```\n<!-- keys:end -->";
}

TEST(ZRSandbox_Keys, SharedObjectAcceptsEachOwnersMembers)
{
	const FSandboxKeyChecker Checker(FeaturesWith({GearA, GearB}));
	EXPECT_EQ(CheckActor(Checker, R"({"name": "A", "gear": {"spring": 1, "cog": 2}})"), "");
	// Owning a member does not make it required: an actor may leave out the shared object
	// altogether.
	EXPECT_EQ(CheckActor(Checker, R"({"name": "A"})"), "");
}

TEST(ZRSandbox_Keys, SharedObjectRefusesAMemberNobodyOwns)
{
	const FSandboxKeyChecker Checker(FeaturesWith({GearA, GearB}));
	// The expected names are gear's members only, gathered from both owners in feature order.
	EXPECT_EQ(CheckActor(Checker, R"({"name": "A", "gear": {"sprung": 1}})"), "/actors/0/gear/sprung: unknown key 'sprung'; expected one of: spring, cog; did you mean 'spring'?");
	EXPECT_EQ(CheckActor(Checker, R"({"name": "A", "gear": 3})"), "/actors/0/gear: expected an object, found a number");
	// "gear" is listed once although two features fill it, after the keys the runner owns itself.
	EXPECT_EQ(CheckActor(Checker, R"({"name": "A", "poke": true})"), "/actors/0/poke: unknown key 'poke'; expected one of: name, class, location, copies, brain, gear") << "an event key is no actor key";
}

TEST(ZRSandbox_Keys, KeyOwnedWholeIsNotLookedInto)
{
	const FSandboxKeyChecker Checker(FeaturesWith({WholeGear}));
	EXPECT_EQ(CheckActor(Checker, R"({"name": "A", "gear": {"anything": [1]}})"), "") << "its owner checks what is inside";
}

TEST(ZRSandbox_Keys, TwoOwnersOfOneKeyAreRefused)
{
	// Constructing the checker is the whole test: ownership is settled there, before any scenario
	// is read, and a clash surfaces as std::logic_error rather than as the FSandboxError given for
	// bad input.
	const auto Clashes = [](std::initializer_list<std::span<const FSandboxKey>> KeySets)
	{
		try
		{
			const FSandboxKeyChecker Checker(FeaturesWith(KeySets));
		}
		catch (const std::logic_error&)
		{
			return true;
		}
		return false;
	};
	EXPECT_TRUE(Clashes({GearA, GearA}));
	// Tried in both orders, since a clash must be found whichever of the two features comes first.
	EXPECT_TRUE(Clashes({WholeGear, GearA})) << "a member of a key another owns whole";
	EXPECT_TRUE(Clashes({GearA, WholeGear})) << "a key whole that others fill member by member";
	EXPECT_TRUE(Clashes({AnotherName})) << "a key of the runner's";
	EXPECT_FALSE(Clashes({GearA, GearB}));
	EXPECT_FALSE(Clashes({})) << "the runner's keys alone";
}

TEST(ZRSandbox_Keys, TheSandboxsFeaturesOwnDistinctKeys)
{
	// Runs the same construction check over the real features, so a new feature that takes an
	// owned key fails here.
	EXPECT_NO_THROW(const FSandboxKeyChecker Checker(MakeSandboxFeatures()));
}

TEST(ZRSandbox_Keys, HelpListsEveryKey)
{
	const FSandboxResult Result = RunSandbox({"--help"});
	ASSERT_EQ(Result.Exit, ESandboxExit::Success);
	EXPECT_NE(Result.Out.find(KeyReference()), std::string::npos) << Result.Out;
}

TEST(ZRSandbox_Keys, ReadmeListsEveryKeyAsTheFeaturesDeclareThem)
{
	const std::string ReadmePath = ZR_SANDBOX_README;
	std::string Readme = ReadTextFile(ReadmePath);
	const size_t Begin = Readme.find(ReadmeBegin);
	const size_t End = Readme.find(ReadmeEnd);
	// Has to stop the test on failure: the lengths below are unsigned subtractions, which would
	// wrap if a marker were missing or the two were swapped.
	ASSERT_TRUE(Begin != std::string::npos && End != std::string::npos && Begin < End) << ReadmePath << " needs the key list between " << ReadmeBegin << " and " << ReadmeEnd;
	// The list starts after the marker, not at it: with Begin at 100 and a marker of 28
	// characters, it starts at 128.
	const size_t ListStart = Begin + std::string(ReadmeBegin).size();
	const std::string Listed = Readme.substr(ListStart, End - ListStart);
	if (IsUpdatingGoldenFiles())
	{
		// Opening the file truncates it, which loses nothing because the whole README is already
		// in memory. Binary mode keeps line ends as they are in the string.
		std::ofstream(ReadmePath, std::ios::binary | std::ios::trunc) << Readme.replace(ListStart, End - ListStart, KeyReference());
		std::cout << "rewrote the key list of " << ReadmePath << "\n";
		return;
	}
	EXPECT_EQ(FirstDifference(KeyReference(), Listed), "") << "the key list of " << ReadmePath << " differs from the features' keys; rewrite it with ZR_SANDBOX_UPDATE_GOLDEN=1";
}
