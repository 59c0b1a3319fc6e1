#pragma once

#include "CoreMinimal.h"
#include "SandboxActorPaths.h"
#include "SandboxBrain.h"
#include "SandboxFeature.h"
#include "SandboxKeys.h"
#include "SandboxScenario.h"

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <unordered_map>
#include <vector>

class FSandboxSvg;

/**
 * A scenario in a world of its own, with one object of each feature. Load builds everything and
 * checks every key and event before any frame runs, so that bad input never yields half a trace;
 * Play then runs the frames.
 */
class FSandboxRun final : public FSandboxScenario
{
public:
	/** Options are the command line's --name=value pairs, for features to read. */
	explicit FSandboxRun(std::map<std::string, std::string> InOptions);
	~FSandboxRun() override;
	FSandboxRun(const FSandboxRun&) = delete;
	FSandboxRun& operator=(const FSandboxRun&) = delete;

	/**
	 * Keeps the scenario's document for the run, so that the values features read from it stay
	 * valid; spawns the actors, hands their keys to the features, builds the brains and prepares the events.
	 */
	void Load(nlohmann::json InDocument);
	/** The scenario's "frames", or the default when it names none. */
	int32 GetScenarioFrames() const { return ScenarioFrames; }
	/** Begins play, plays NumFrames frames printing the trace, then prints the summary. */
	void Play(int32 NumFrames, std::ostream& Out);
	int32 GetFramesPlayed() const { return FramesPlayed; }
	/** The actors' paths, and whatever the features draw. */
	void DrawSvg(FSandboxSvg& Svg) const;

	//~ Begin FSandboxScenario Interface
	UWorld* GetWorld() const override { return World; }
	const std::vector<FSandboxActor>& GetActors() const override { return Actors; }
	AActor* FindActor(const std::string& Name) const override;
	AActor* RequireActor(const FSandboxJson& Name) const override;
	int32 GetFrame() const override { return Frame; }
	double GetTimeSeconds() const override;
	std::string GetOption(const std::string& Name) const override;
	//~ End FSandboxScenario Interface

private:
	/** An entry of "events", with what each feature that reads it does at its frame. */
	struct FScheduledEvent
	{
		int64 Frame = 0;
		/** As the trace prints it: without its frame, which the heading already says. */
		std::string Text;
		std::vector<FSandboxEventAction> Actions;
	};

	void LoadTiming(const FSandboxJson& Root);
	void SpawnActors(const std::vector<FSandboxJson>& ActorList);
	AActor* SpawnActor(const FSandboxJson& ActorJson);
	void LoadActorFeatures(const std::vector<FSandboxJson>& ActorList);
	void LoadBrains(const std::vector<FSandboxJson>& ActorList);
	void LoadEvents(const FSandboxJson& Root);
	FScheduledEvent ParseEvent(const FSandboxJson& EventJson);
	void PlayFrame(std::ostream& Out);
	void PrintFrame(const std::vector<const FScheduledEvent*>& Applied, std::ostream& Out) const;
	void PrintSummary(std::ostream& Out) const;

	nlohmann::json Document;
	std::vector<std::unique_ptr<ISandboxFeature>> Features;
	FSandboxKeyChecker Keys;
	UWorld* World = nullptr;
	std::map<std::string, std::string> Options;
	std::vector<FSandboxActor> Actors;
	/** Each actor's place in Actors, so that events and features find actors by name in constant time. */
	std::unordered_map<std::string, size_t> ActorsByName;
	std::vector<FSandboxBrain> Brains;
	std::vector<FScheduledEvent> Events;
	FSandboxActorPaths Paths;
	double DeltaSeconds = 0.1;
	int32 ScenarioFrames = 10;
	int32 Frame = 0;
	int32 FramesPlayed = 0;
};
