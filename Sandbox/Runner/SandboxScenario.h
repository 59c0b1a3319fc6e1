#pragma once

#include "CoreMinimal.h"

#include <string>
#include <vector>

class AActor;
class FSandboxJson;
class UWorld;

/** An actor of the scenario under the name the scenario gives it. */
struct FSandboxActor
{
	std::string Name;
	AActor* Actor = nullptr;
};

/** What the features see of the running scenario. */
class FSandboxScenario
{
public:
	virtual ~FSandboxScenario() = default;

	virtual UWorld* GetWorld() const = 0;
	/** Actors in the order the scenario names them. */
	virtual const std::vector<FSandboxActor>& GetActors() const = 0;
	virtual AActor* FindActor(const std::string& Name) const = 0;
	/** The actor a JSON string names; FSandboxError at the string when there is none. */
	virtual AActor* RequireActor(const FSandboxJson& Name) const = 0;
	/**
	 * The actors a JSON string names: the one of that name, or every copy of an actor written with
	 * "copies" ("Villager" for Villager1 to VillagerN); FSandboxError at the string when none.
	 */
	virtual std::vector<const FSandboxActor*> RequireActors(const FSandboxJson& Name) const = 0;
	virtual int32 GetFrame() const = 0;
	virtual double GetTimeSeconds() const = 0;
	/** The time each frame's tick lasts. */
	virtual double GetDeltaSeconds() const = 0;
	/** Whether the trace shows the actor's lines (--actor picks some; all by default). */
	virtual bool IsTraced(const std::string& ActorName) const = 0;
	/**
	 * Whether what the actor's considerations find is put into words: each frame's trace is printed
	 * and shows the actor's lines, or the run is recorded (--report, --trace-json). What only those
	 * say need be kept for these actors alone. The same over a whole run.
	 */
	virtual bool IsWorded(const std::string& ActorName) const = 0;
	/** Whether the run draws its picture (--svg), which shows what every actor's considerations found. The same over a whole run. */
	virtual bool IsPictured() const = 0;
};
