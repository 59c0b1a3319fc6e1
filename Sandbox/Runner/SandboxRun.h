#pragma once

#include "CoreMinimal.h"
#include "SandboxActorPaths.h"
#include "SandboxBrain.h"
#include "SandboxScenario.h"

#include <nlohmann/json.hpp>

#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

class FSandboxSvg;

/**
 * A scenario in a world of its own. Load builds everything and checks every event before any
 * frame runs, so that bad input never yields half a trace; Play then runs the frames.
 */
class FSandboxRun final : public FSandboxScenario
{
public:
	/** Options are the command line's --name=value pairs, for features to read. */
	explicit FSandboxRun(std::map<std::string, std::string> InOptions);
	~FSandboxRun() override;
	FSandboxRun(const FSandboxRun&) = delete;
	FSandboxRun& operator=(const FSandboxRun&) = delete;

	/** Spawns the actors, hands their keys to the features, builds the brains and checks the events. */
	void Load(const nlohmann::json& Root);
	/** The scenario's "frames", or the default when it names none. */
	int32 GetScenarioFrames() const { return ScenarioFrames; }
	/** Begins play, plays NumFrames frames printing the trace, then prints the summary. */
	void Play(int32 NumFrames, std::ostream& Out);
	int32 GetFramesPlayed() const { return FramesPlayed; }
	/** The actors' paths, and whatever the features draw. */
	void DrawSvg(FSandboxSvg& Svg);

	//~ Begin FSandboxScenario Interface
	UWorld* GetWorld() const override { return World; }
	const std::vector<std::pair<std::string, AActor*>>& GetActors() const override { return Actors; }
	AActor* FindActor(const std::string& Name) const override;
	AActor* RequireActor(const nlohmann::json& Name, const std::string& JsonPath) const override;
	int32 GetFrame() const override { return Frame; }
	double GetTimeSeconds() const override;
	std::string GetOption(const std::string& Name) const override;
	UClass* FindClass(const nlohmann::json& Name, UClass* RequiredBase, const std::string& JsonPath) const override;
	void ApplySettings(UObject* Object, const nlohmann::json& Settings, const std::string& JsonPath) const override;
	//~ End FSandboxScenario Interface

private:
	struct FScheduledEvent
	{
		int64 Frame = 0;
		nlohmann::json Json;
		std::string Path;
	};

	void LoadTiming(const nlohmann::json& Root);
	void SpawnActors(const nlohmann::json& ActorList);
	AActor* SpawnActor(const nlohmann::json& ActorJson, const std::string& Path);
	void LoadActorFeatures(const nlohmann::json& ActorList);
	void LoadBrains(const nlohmann::json& ActorList);
	void LoadEvents(const nlohmann::json& Root);
	/** True when at least one feature understands the event. */
	bool ApplyEvent(const FScheduledEvent& Event, bool bValidateOnly);
	void PlayFrame(std::ostream& Out);
	void PrintSummary(std::ostream& Out);

	UWorld* World = nullptr;
	std::map<std::string, std::string> Options;
	std::vector<std::pair<std::string, AActor*>> Actors;
	std::vector<FSandboxBrain> Brains;
	std::vector<FScheduledEvent> Events;
	FSandboxActorPaths Paths;
	double DeltaSeconds = 0.1;
	int32 ScenarioFrames = 10;
	int32 Frame = 0;
	int32 FramesPlayed = 0;
};
