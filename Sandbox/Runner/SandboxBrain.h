#pragma once

#include "CoreMinimal.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

class FSandboxJson;
class UZRBrainComponent;
class UZRConsideration;
struct FSandboxActor;
struct FZRBrainEvent;
struct FZRBrainFrameRecord;

/** One thing a brain did in a frame, tied to the option it happened to. */
struct FSandboxBrainEvent
{
	/** INDEX_NONE for an event that names no option the trace knows. */
	int32 Option = INDEX_NONE;
	/** "activate", "finished" or "deactivate". */
	std::string Verb;
	/** Why a deactivation happened ("switched", "finished"). */
	std::string Detail;
	/** An activation: the trace adds what its action did. */
	bool bActivation = false;
};

/** An option as the scenario names it, where it stands in the scenario, and what it did so far. */
struct FSandboxBrainOption
{
	std::string Name;
	std::vector<std::string> ConsiderationNames;
	/** JSON pointers of the option, its action and its considerations, for the lint's warnings. */
	std::string Path;
	std::string ActionPath;
	std::vector<std::string> ConsiderationPaths;
	int32 FramesChosen = 0;
	/** Frames in which nothing scored above 0 and the brain let this option's running action go on. */
	int32 FramesKeptRunning = 0;
	int32 Activations = 0;
};

/** A brain of the scenario, with the names the trace prints. */
class FSandboxBrain
{
public:
	FSandboxBrain(std::string InActorName, UZRBrainComponent* InComponent);

	/**
	 * Builds an actor's "brain": {"deactivation", "options": [{"name", "action", "considerations"}]},
	 * each action and consideration {"class", "settings"}; FSandboxError at the value it refuses.
	 */
	static FSandboxBrain Load(const FSandboxJson& BrainJson, const FSandboxActor& Actor);
	/** The objects an actor's "brain" makes, for the world's budget: the component, and each option's action and considerations. */
	static int64 CountObjects(const nlohmann::json& ActorJson);

	void AddOption(FSandboxBrainOption Option) { Options.push_back(std::move(Option)); }
	/** After a frame: reads the brain's record of it, ties its events to options and counts them, and notes what runs on. */
	void CaptureFrame();

	const std::string& GetActorName() const { return ActorName; }
	UZRBrainComponent* GetComponent() const { return Component; }
	const std::vector<FSandboxBrainOption>& GetOptions() const { return Options; }
	/** What the brain scored and chose in the last frame. */
	const FZRBrainFrameRecord& GetFrame() const;
	const std::vector<FSandboxBrainEvent>& GetFrameEvents() const { return FrameEvents; }
	/** How many of its actions finished over the frames played. */
	int32 GetFinishes() const { return Finishes; }
	/** The option whose action is still active after the last frame, or INDEX_NONE. */
	int32 GetRunningOption() const { return RunningOption; }
	/** The consideration of an option, in the order the scenario lists them; null when there is none. */
	const UZRConsideration* GetConsideration(int32 Option, int32 Index) const;

private:
	FSandboxBrainEvent ReadEvent(const FZRBrainEvent& BrainEvent) const;

	std::string ActorName;
	UZRBrainComponent* Component = nullptr;
	std::vector<FSandboxBrainOption> Options;
	std::vector<FSandboxBrainEvent> FrameEvents;
	int32 RunningOption = INDEX_NONE;
	int32 Finishes = 0;
};
