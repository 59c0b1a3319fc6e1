#pragma once

#include "CoreMinimal.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <ostream>
#include <span>
#include <string>
#include <vector>

class FSandboxBrain;
class FSandboxJson;
class FSandboxLint;
class FSandboxScenario;
class FSandboxSvg;
class ISandboxPicture;
class UZRAction;
class UZRConsideration;
struct FSandboxActor;

/** Where in a scenario a key stands. */
enum class ESandboxKeyLevel : uint8
{
	Root,
	Actor,
	Event,
	/** An entry of "expect": the runner's time keys and "actor"; the statements are declared as FSandboxStatementForm. */
	Expectation,
};

/** A key of the scenario format, as its owner declares it and --help and the README show it. */
struct FSandboxKey
{
	ESandboxKeyLevel Level = ESandboxKeyLevel::Root;
	/** The key; "outer/inner" for a member of an object that several owners fill ("abilitySystem/tags"). */
	const char* Name = "";
	/** A value as a scenario writes it. */
	const char* Example = "";
	/** One sentence on what the key does. */
	const char* Help = "";
};

/** A statement an "expect" entry may make, as its owner declares it and --help and the README show it. */
struct FSandboxStatementForm
{
	/** The member that makes an entry this statement ("chose"). */
	const char* Key = "";
	/** The other members it reads, separated by spaces ("above below"); any other is refused. */
	const char* Members = "";
	/** Whether it speaks of an actor ("actor"): a base name over copies means each copy. */
	bool bTakesActor = true;
	/** A whole entry as a scenario writes it. */
	const char* Example = "";
	/** One sentence on what it checks. */
	const char* Help = "";
};

/** One statement of an expectation, of one actor (or of the world), checked after each frame it covers. */
class ISandboxStatement
{
public:
	virtual ~ISandboxStatement() = default;
	/** Whether it holds once the frame just played is done. */
	virtual bool Holds(const FSandboxScenario& Scenario) const = 0;
	/** What it expects, as "expected" goes on: "Patron to be running Sit". */
	virtual std::string Expected() const = 0;
	/** What the frame just played shows instead: "it chose Claim (Claim 1.000 = NoSeat 1.000)". */
	virtual std::string Seen(const FSandboxScenario& Scenario) const = 0;
};

/** What an event does at its frame, prepared when the scenario loads. */
using FSandboxEventAction = std::function<void()>;

/**
 * The part of the sandbox that belongs to one engine system (ability systems, influence maps, ...):
 * its keys in the scenario format, and what it does at each step of a run. Each lives in a folder of
 * its own under Features/ and is listed once in SandboxFeatureList.cpp; a run makes one object of
 * each, in that order, and calls them in that order at every step. Bad input is reported by
 * throwing FSandboxError at the value's place (FSandboxJson::Fail), before any frame runs. The
 * values handed to a feature stay valid for the whole run.
 */
class ISandboxFeature
{
public:
	virtual ~ISandboxFeature() = default;

	/** Names the feature's keys in --help and the README. */
	virtual const char* GetName() const = 0;
	/** Every key the feature reads; the runner refuses any key that neither it nor a feature declares. */
	virtual std::span<const FSandboxKey> GetKeys() const = 0;

	/**
	 * How many objects one actor of the entry makes of the feature's (components, slots, keys), for
	 * the world's budget (SandboxWorldBudget.h): counted before any check, so that a value of the
	 * wrong kind counts nothing and is refused later in its place.
	 */
	virtual int64 CountObjects(const FSandboxJson& /*ActorJson*/) const { return 0; }
	/** The statements the feature checks in "expect" entries; ParseStatement makes them. */
	virtual std::span<const FSandboxStatementForm> GetStatements() const { return {}; }
	/**
	 * An "expect" entry that makes one of the feature's statements, for one actor (null when the
	 * statement takes none), once everything is loaded: checked now, FSandboxError at the bad value.
	 */
	virtual std::unique_ptr<ISandboxStatement> ParseStatement(const FSandboxJson& /*Entry*/, const FSandboxActor* /*Actor*/, const FSandboxScenario& /*Scenario*/) const { return nullptr; }

	/** The scenario's root object, before any actor is spawned. */
	virtual void LoadWorld(const FSandboxJson& /*Root*/, FSandboxScenario& /*Scenario*/) {}
	/** One actor's object, after every actor is spawned and before the brains are built. */
	virtual void LoadActor(const FSandboxJson& /*ActorJson*/, const FSandboxActor& /*Actor*/, FSandboxScenario& /*Scenario*/) {}
	/** Every brain is built (options, actions, considerations with their settings); play has not begun. */
	virtual void OnBrainsBuilt(const std::vector<FSandboxBrain>& /*Brains*/, FSandboxScenario& /*Scenario*/) {}
	/**
	 * The designer's lint of the feature's classes and keys, once everything is loaded and before
	 * play: what their settings name that the world lacks, through FSandboxLint (see SandboxLint.h).
	 * Only reads.
	 */
	virtual void Lint(const FSandboxScenario& /*Scenario*/, FSandboxLint& /*Lint*/) const {}
	/**
	 * An entry of "events" that holds at least one of the feature's event keys: checked now, and
	 * turned into what runs at its frame, so that a bad event stops the run before it starts.
	 */
	virtual FSandboxEventAction ParseEvent(const FSandboxJson& /*Event*/, FSandboxScenario& /*Scenario*/) { return {}; }

	/** Each frame, before the frame's events and the world's tick: the world moves on (movement goes here). */
	virtual void StepBeforeTick(FSandboxScenario& /*Scenario*/) {}
	/**
	 * Each frame, after the world's tick and before the trace: what the frame did, kept as data for
	 * printing and the picture. Words nothing: the trace's lines are made when it prints them, so
	 * that a run without a trace costs no text.
	 */
	virtual void StepAfterTick(FSandboxScenario& /*Scenario*/) {}

	/**
	 * The feature's trace lines for the frame just played, after the brains' lines, for the actors
	 * the trace shows (FSandboxScenario::IsTraced). Printing changes nothing.
	 */
	virtual void PrintFrame(const FSandboxScenario& /*Scenario*/, std::ostream& /*Out*/) const {}
	/**
	 * What a consideration of the feature's system found in the frame just played (the cell, slot or
	 * claim its search came to, and where it put it), printed under its option's line; empty for a
	 * consideration the feature does not know. Called only for a line the trace prints: the finding
	 * is worded now (counted by SandboxDescriptions), looked up in constant time.
	 */
	virtual std::string GetFinding(const UZRConsideration& /*Consideration*/, const FSandboxScenario& /*Scenario*/) const { return {}; }
	/**
	 * What an action of the feature's system did in its activation in the frame just played (what it
	 * claimed and where it wrote it, or why it did nothing), printed beside the activation's line;
	 * empty for an action the feature does not know. Worded now, as a finding is.
	 */
	virtual std::string GetDeed(const UZRAction& /*Action*/, const FSandboxScenario& /*Scenario*/) const { return {}; }
	/** The feature's lines of the summary after the last frame. */
	virtual void PrintSummary(const FSandboxScenario& /*Scenario*/, std::ostream& /*Out*/) const {}
	/** The feature's part of the picture (--svg), after the last frame; see SandboxSvg.h. */
	virtual void DrawSvg(const FSandboxScenario& /*Scenario*/, FSandboxSvg& /*Svg*/) const {}
	/**
	 * When the run is recorded (--report, --trace-json), after each frame's StepAfterTick: the
	 * feature's part of the frame's world picture; see SandboxPicture.h. Recording changes nothing.
	 */
	virtual void RecordFrame(const FSandboxScenario& /*Scenario*/, ISandboxPicture& /*Picture*/) const {}

	/** After the last frame: the feature's figures of the run by name (claims made, ...), for --results and a sweep's table. */
	virtual void AddFigures(nlohmann::ordered_json& /*Figures*/) const {}

	/** Adds the names its keys accept (classes, key types, ...) to --describe's "sandbox" object, as lists. */
	virtual void Describe(nlohmann::ordered_json& /*Sandbox*/) const {}
};
