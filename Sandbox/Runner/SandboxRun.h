#pragma once

#include "CoreMinimal.h"
#include "SandboxActorPaths.h"
#include "SandboxBrain.h"
#include "SandboxChanges.h"
#include "SandboxClassRedirects.h"
#include "SandboxExpectations.h"
#include "SandboxFeature.h"
#include "SandboxKeys.h"
#include "SandboxLint.h"
#include "SandboxNames.h"
#include "SandboxScenario.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class FSandboxSvg;
class ISandboxPicture;

/** An entry of "events", with what each feature that reads it does at its frame. */
struct FSandboxScheduledEvent
{
	int64 Frame = 0;
	/** The entry as the scenario writes it. */
	const nlohmann::json* Value = nullptr;
	/** As the trace prints it: without its frame, which the heading already says. */
	std::string Text;
	/** The actor it names, for --actor; empty for none. */
	std::string Actor;
	std::vector<FSandboxEventAction> Actions;
};

/**
 * A scenario in a world of its own, with one object of each feature. Load builds everything and
 * checks every key and event before any frame runs, so that bad input never yields half a trace;
 * Play then runs the frames.
 */
class FSandboxRun final : public FSandboxScenario
{
public:
	FSandboxRun();
	~FSandboxRun() override;
	FSandboxRun(const FSandboxRun&) = delete;
	FSandboxRun& operator=(const FSandboxRun&) = delete;

	/**
	 * Keeps the scenario's document for the run, so that the values features read from it stay
	 * valid; spawns the actors, hands their keys to the features, builds the brains and prepares the
	 * events. FramesOverride (--frames) replaces the scenario's "frames".
	 */
	void Load(nlohmann::json InDocument, std::optional<int32> FramesOverride = std::nullopt);
	/** The frames Play plays: the override, or the scenario's "frames", or the default when it names none. */
	int32 GetFramesToPlay() const { return FramesToPlay; }
	/** Begins play and plays GetFramesToPlay() frames, calling OnFramePlayed after each. */
	void Play(const std::function<void()>& OnFramePlayed);
	/**
	 * What the trace shows: only the lines of these actors (all when empty; the base name of copies
	 * stands for every copy), and only the lines that changed since the frame before. After Load;
	 * FSandboxError naming --actor for an unknown actor.
	 */
	void SetTraceFilter(const std::vector<std::string>& InTracedActors, bool bInChangesOnly);
	/**
	 * Whether PrintFrame is called after each frame; before Play. Without it the features keep
	 * nothing only the trace shows, and PrintFrame refuses to print.
	 */
	void SetTracePrinted(bool bInTracePrinted) { bTracePrinted = bInTracePrinted; }
	/** Whether the run is recorded (--report, --trace-json), so that every finding is worded; before Play. */
	void SetRecorded(bool bInRecorded) { bRecorded = bInRecorded; }
	/** Whether the run's picture is drawn (--svg), so that what it shows (the actors' paths among it) is kept; before Play. */
	void SetPictured(bool bInPictured) { bPictured = bInPictured; }
	/** The designer's lint of the loaded scenario: the runner's checks, then each feature's, then the options'. */
	std::vector<FSandboxWarning> Lint() const;
	int32 GetFramesPlayed() const { return FramesPlayed; }
	/**
	 * The trace of the frame just played: its heading and events, each brain's scores and deeds,
	 * each feature's lines, as the trace filter lets them through (it keeps the frame's lines).
	 * std::logic_error unless SetTracePrinted(true) came before Play.
	 */
	void PrintFrame(std::ostream& Out);
	/** The scenario's "expect" entries, checked after each frame Play plays. */
	const FSandboxExpectations& GetExpectations() const { return Expectations; }
	/** The expectations that failed in the frame just played. */
	const std::vector<const FSandboxExpectationResult*>& GetFrameFailures() const { return FrameFailures; }
	/**
	 * What --results writes after the last frame: the frames played, each expectation's outcome, and
	 * the run's figures (the brains' finishes, then each feature's).
	 */
	nlohmann::ordered_json ResultsJson(const std::string& ScenarioName) const;
	/** What each brain chose over the frames played, then each feature's summary, then the expectations. */
	void PrintSummary(std::ostream& Out) const;
	const std::vector<FSandboxBrain>& GetBrains() const { return Brains; }
	/** The events of the frame just played, in file order. */
	const std::vector<const FSandboxScheduledEvent*>& GetFrameEvents() const { return FrameEvents; }
	double GetDeltaSeconds() const override { return DeltaSeconds; }
	/** Each feature's part of the frame's world picture, for a recorded run. */
	void RecordFeatures(ISandboxPicture& Picture) const;
	/** The first thing a feature can say of what the consideration found in the frame just played; empty for nothing. */
	std::string DescribeFinding(const UZRConsideration& Consideration) const;
	/** The actors' paths, and whatever the features draw. */
	void DrawSvg(FSandboxSvg& Svg) const;

	//~ Begin FSandboxScenario Interface
	UWorld* GetWorld() const override { return World; }
	const std::vector<FSandboxActor>& GetActors() const override { return Actors; }
	AActor* FindActor(const std::string& Name) const override;
	AActor* RequireActor(const FSandboxJson& Name) const override;
	std::vector<const FSandboxActor*> RequireActors(const FSandboxJson& Name) const override;
	int32 GetFrame() const override { return Frame; }
	double GetTimeSeconds() const override;
	bool IsTraced(const std::string& ActorName) const override;
	bool IsWorded(const std::string& ActorName) const override;
	bool IsPictured() const override { return bPictured; }
	//~ End FSandboxScenario Interface

private:
	void LoadTiming(const FSandboxJson& Root);
	/** How many copies of an actor "copies" asks for, and where they stand from its location. */
	struct FCopies
	{
		bool bCopied = false;
		int32 Count = 1;
		int32 Columns = 1;
		FVector Spacing = FVector::ZeroVector;
	};

	/** The most copies of one actor: a crowd, not a memory test. */
	static constexpr int64 MaxCopies = 100000;

	/** Refuses actors that would make more objects than the world's budget, before any is spawned. */
	void CheckWorldBudget(const std::vector<FSandboxJson>& ActorList) const;
	/** What one actor of the entry makes: itself, its brain's parts and each feature's objects. */
	int64 CountObjects(const FSandboxJson& ActorJson) const;

	/** Spawns every actor and its copies; the JSON of each actor spawned, in the order of Actors. */
	std::vector<FSandboxJson> SpawnActors(const std::vector<FSandboxJson>& ActorList);
	static FCopies ReadCopies(const FSandboxJson& ActorJson);
	AActor* SpawnActor(const FSandboxJson& ActorJson, const FVector& Offset);
	void LoadActorFeatures(const std::vector<FSandboxJson>& ActorList);
	void LoadBrains(const std::vector<FSandboxJson>& ActorList);
	void LoadEvents(const FSandboxJson& Root);
	FSandboxScheduledEvent ParseEvent(const FSandboxJson& EventJson);
	void PlayFrame();
	/** "no actor is named 'X'; the actors are: ..." */
	std::string NoActorNamed(const std::string& Name) const;
	/** The first thing a feature says, in the features' order: what a consideration found, what an action did. */
	std::string FirstSaid(const std::function<std::string(const ISandboxFeature&)>& Say) const;

	nlohmann::json Document;
	/** The old class names the scenario used, for the lint. */
	FSandboxClassRedirects ClassRedirects;
	std::vector<std::unique_ptr<ISandboxFeature>> Features;
	FSandboxKeyChecker Keys;
	UWorld* World = nullptr;
	std::vector<FSandboxActor> Actors;
	/** Each actor's place in Actors, so that events and features find actors by name in constant time. */
	std::unordered_map<std::string, size_t> ActorsByName;
	FSandboxNameSet ActorNames{"actor", "actors"};
	/** A copied actor's first copy in Actors and how many there are, by the name written once. */
	std::unordered_map<std::string, std::pair<size_t, size_t>> CopiesByName;
	std::vector<FSandboxBrain> Brains;
	std::vector<FSandboxScheduledEvent> Events;
	/** The events of the frame just played, in file order. */
	std::vector<const FSandboxScheduledEvent*> FrameEvents;
	FSandboxExpectations Expectations;
	std::vector<const FSandboxExpectationResult*> FrameFailures;
	FSandboxActorPaths Paths;
	std::unordered_set<std::string> TracedActors;
	/** The names of each copied actor's copies, by the name the scenario gives it. */
	std::unordered_map<std::string, std::vector<std::string>> CopiesByBaseName;
	bool bChangesOnly = false;
	bool bTracePrinted = false;
	bool bRecorded = false;
	bool bPictured = false;
	FSandboxChangeFilter Changes;
	double DeltaSeconds = 0.1;
	int32 ScenarioFrames = 10;
	int32 FramesToPlay = 10;
	int32 Frame = 0;
	int32 FramesPlayed = 0;
};
