/*
 * Builds a world from a JSON scenario, steps it by a fixed delta and writes a text trace of every
 * frame. Load has to come before Play, because it fills the actors, brains and events that the
 * frames use. Features take part through optional callbacks in a shared registry, and an unset
 * callback is skipped. The actor list and its JSON array share one index, which ties each spawned
 * actor to its features and brain. Bad input is thrown as FSandboxError with the JSON path at
 * fault.
 */
#include "SandboxRun.h"

#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "SandboxBrainLoader.h"
#include "SandboxClasses.h"
#include "SandboxFeatureRegistry.h"
#include "SandboxJson.h"
#include "SandboxSettings.h"
#include "SandboxTrace.h"
#include "UObject/UObjectGlobals.h"

#include <algorithm>

using SandboxJson::Child;

namespace
{
	FVector ReadLocation(const nlohmann::json& Value, const std::string& Path)
	{
		const nlohmann::json& Array = SandboxJson::RequireArray(Value, Path);
		// Checked before indexing, since reading past the end of a const JSON array is undefined.
		if (Array.size() != 3)
		{
			throw FSandboxError(Path, "expected [x, y, z], found " + std::to_string(Array.size()) + " numbers");
		}
		return FVector(SandboxJson::RequireNumber(Array[0], Child(Path, 0)), SandboxJson::RequireNumber(Array[1], Child(Path, 1)), SandboxJson::RequireNumber(Array[2], Child(Path, 2)));
	}

	/** The event as the trace prints it: without its frame, which the heading already says. */
	std::string DescribeEvent(const nlohmann::json& Event)
	{
		// Works on a copy, because the scheduled event keeps its frame: {"actor":"A","frame":3}
		// prints as {"actor":"A"}.
		nlohmann::json Shown = Event;
		Shown.erase("frame");
		return Shown.dump();
	}

	// Lists the keys for an error message. The JSON object holds them sorted, so
	// {"frame":3,"actor":"A"} gives "actor, frame" whatever the file's order.
	std::string KeysOf(const nlohmann::json& Object)
	{
		std::string Keys;
		for (const auto& [Key, Value] : Object.items())
		{
			Keys += (Keys.empty() ? "" : ", ") + Key;
		}
		return Keys;
	}
}

FSandboxRun::FSandboxRun(std::map<std::string, std::string> InOptions)
    : World(UWorld::CreateWorld(EWorldType::Game, false))
    , Options(std::move(InOptions))
{
}

FSandboxRun::~FSandboxRun()
{
	World->DestroyWorld(false);
	// Collects after the world is destroyed, when it no longer keeps its actors alive.
	CollectGarbage();
}

void FSandboxRun::Load(const nlohmann::json& Root)
{
	SandboxJson::RequireObject(Root, "");
	LoadTiming(Root);
	// World callbacks run before any actor is spawned, so they cannot look one up by name.
	for (const FSandboxFeature& Feature : GetSandboxFeatures())
	{
		if (Feature.LoadWorld)
		{
			Feature.LoadWorld(Root, *this);
		}
	}
	const nlohmann::json& ActorList = SandboxJson::RequireArray(SandboxJson::Require(Root, "", "actors"), "/actors");
	// Every actor is spawned before features and brains load, so the JSON of one actor can refer
	// to another that comes later in the list.
	SpawnActors(ActorList);
	LoadActorFeatures(ActorList);
	LoadBrains(ActorList);
	// Events come last because validating them may need the actors and whatever the features have
	// loaded.
	LoadEvents(Root);
}

void FSandboxRun::LoadTiming(const nlohmann::json& Root)
{
	if (const nlohmann::json* Delta = SandboxJson::Find(Root, "deltaSeconds"))
	{
		DeltaSeconds = SandboxJson::RequireNumber(*Delta, "/deltaSeconds");
		if (DeltaSeconds <= 0.0)
		{
			throw FSandboxError("/deltaSeconds", "expected a number of seconds above 0, found " + Delta->dump());
		}
	}
	if (const nlohmann::json* Frames = SandboxJson::Find(Root, "frames"))
	{
		// Clamped before narrowing, so 3000000000 becomes 2147483647 instead of wrapping to a
		// negative count.
		ScenarioFrames = static_cast<int32>(std::min<int64>(SandboxJson::RequireInteger(*Frames, "/frames", 1), INT32_MAX));
	}
}

void FSandboxRun::SpawnActors(const nlohmann::json& ActorList)
{
	for (size_t Index = 0; Index < ActorList.size(); ++Index)
	{
		const std::string Path = Child("/actors", Index);
		const nlohmann::json& ActorJson = SandboxJson::RequireObject(ActorList[Index], Path);
		const std::string NamePath = Child(Path, "name");
		const std::string Name = SandboxJson::RequireString(SandboxJson::Require(ActorJson, Path, "name"), NamePath);
		// Names identify actors in lookups and error messages, so an empty or repeated one stops
		// the load. Throwing instead of skipping the entry also keeps Actors in step with
		// ActorList.
		if (Name.empty() || FindActor(Name))
		{
			throw FSandboxError(NamePath, Name.empty() ? std::string("an actor needs a name") : "two actors are named '" + Name + "'");
		}
		Actors.emplace_back(Name, SpawnActor(ActorJson, Path));
	}
}

AActor* FSandboxRun::SpawnActor(const nlohmann::json& ActorJson, const std::string& Path)
{
	UClass* Class = AActor::StaticClass();
	if (const nlohmann::json* ClassName = SandboxJson::Find(ActorJson, "class"))
	{
		Class = FindSandboxClass(*ClassName, AActor::StaticClass(), Child(Path, "class"));
	}
	const nlohmann::json* Location = SandboxJson::Find(ActorJson, "location");
	// An actor without a location stands at the origin.
	const FVector Where = Location ? ReadLocation(*Location, Child(Path, "location")) : FVector::ZeroVector;
	AActor* Actor = World->SpawnActor<AActor>(Class, Where, FRotator::ZeroRotator);
	// A scenario actor stands somewhere even when its class makes no root, as a Blueprint actor does.
	if (Actor && !Actor->GetRootComponent())
	{
		Actor->AddDefaultSceneRoot();
		// The location given to the spawn has no component to hold it while there is no root, so
		// it is set again on the new one.
		Actor->SetActorLocation(Where);
	}
	return Actor;
}

void FSandboxRun::LoadActorFeatures(const nlohmann::json& ActorList)
{
	// Goes actor by actor, giving one actor to all features before moving to the next.
	// Actors[Index] was spawned from ActorList[Index], so the two must not be reordered
	// separately.
	for (size_t Index = 0; Index < Actors.size(); ++Index)
	{
		for (const FSandboxFeature& Feature : GetSandboxFeatures())
		{
			if (Feature.LoadActor)
			{
				Feature.LoadActor(ActorList[Index], Child("/actors", Index), Actors[Index].second, *this);
			}
		}
	}
}

void FSandboxRun::LoadBrains(const nlohmann::json& ActorList)
{
	for (size_t Index = 0; Index < Actors.size(); ++Index)
	{
		// An actor without a "brain" key gets no entry, so indices in Brains do not match those in
		// Actors.
		if (const nlohmann::json* BrainJson = SandboxJson::Find(ActorList[Index], "brain"))
		{
			const auto& [Name, Actor] = Actors[Index];
			Brains.push_back(LoadSandboxBrain(*BrainJson, Child(Child("/actors", Index), "brain"), Name, Actor));
		}
	}
}

void FSandboxRun::LoadEvents(const nlohmann::json& Root)
{
	const nlohmann::json* EventList = SandboxJson::Find(Root, "events");
	if (!EventList)
	{
		return;
	}
	SandboxJson::RequireArray(*EventList, "/events");
	for (size_t Index = 0; Index < EventList->size(); ++Index)
	{
		FScheduledEvent Event;
		Event.Path = Child("/events", Index);
		Event.Json = SandboxJson::RequireObject((*EventList)[Index], Event.Path);
		Event.Frame = SandboxJson::RequireInteger(SandboxJson::Require(Event.Json, Event.Path, "frame"), Child(Event.Path, "frame"), 0);
		// A dry run through the same callbacks that play the event later, so an event nobody
		// understands is refused before the first frame.
		if (!ApplyEvent(Event, true))
		{
			throw FSandboxError(Event.Path, "no part of the sandbox understands this event (keys: " + KeysOf(Event.Json) + ")");
		}
		Events.push_back(std::move(Event));
	}
}

// Offers the event to every feature without stopping at the first that accepts it, so several can
// react to one event. The result is true when at least one did; bValidateOnly tells them to check
// without acting.
bool FSandboxRun::ApplyEvent(const FScheduledEvent& Event, bool bValidateOnly)
{
	bool bUnderstood = false;
	for (const FSandboxFeature& Feature : GetSandboxFeatures())
	{
		if (Feature.ApplyEvent && Feature.ApplyEvent(Event.Json, Event.Path, *this, bValidateOnly))
		{
			bUnderstood = true;
		}
	}
	return bUnderstood;
}

void FSandboxRun::Play(int32 NumFrames, std::ostream& Out)
{
	World->BeginPlay();
	// Records the starting positions too, so 10 frames make 11 records per run.
	Paths.Record(Actors);
	// Frame is the member that ApplyEvent callbacks and the trace see, counted from 0. An event
	// set for frame NumFrames or later passes validation but is not applied.
	for (Frame = 0; Frame < NumFrames; ++Frame)
	{
		PlayFrame(Out);
	}
	PrintSummary(Out);
}

void FSandboxRun::PlayFrame(std::ostream& Out)
{
	// Events change the world before the frame's tick, so the brains see them this frame.
	std::vector<std::string> Applied;
	// Scans the list in file order, so events sharing a frame are applied in the order they are
	// written.
	for (const FScheduledEvent& Event : Events)
	{
		if (Event.Frame == Frame)
		{
			ApplyEvent(Event, false);
			// Kept until after the tick, because the heading that goes above these lines prints
			// the time the tick has reached.
			Applied.push_back(DescribeEvent(Event.Json));
		}
	}
	World->Tick(LEVELTICK_All, static_cast<float>(DeltaSeconds));
	++FramesPlayed;
	Paths.Record(Actors);

	SandboxTrace::PrintFrameHeading(Frame, World->GetTimeSeconds(), Out);
	for (const std::string& Event : Applied)
	{
		Out << "  event: " << Event << "\n";
	}
	for (FSandboxBrain& Brain : Brains)
	{
		// Must follow the tick and precede the printing, which reads what is captured here.
		Brain.CaptureFrame();
		SandboxTrace::PrintBrainFrame(Brain, Out);
	}
	for (const FSandboxFeature& Feature : GetSandboxFeatures())
	{
		if (Feature.PrintFrame)
		{
			Feature.PrintFrame(*this, Out);
		}
	}
}

void FSandboxRun::PrintSummary(std::ostream& Out)
{
	Out << "\nSummary after " << FramesPlayed << " frames (" << SandboxTrace::FormatNumber(World->GetTimeSeconds()) << "s)\n";
	for (const FSandboxBrain& Brain : Brains)
	{
		SandboxTrace::PrintBrainSummary(Brain, FramesPlayed, Out);
	}
	// Finish runs after the last frame, when Frame already equals the number of frames played.
	for (const FSandboxFeature& Feature : GetSandboxFeatures())
	{
		if (Feature.Finish)
		{
			Feature.Finish(*this, Out);
		}
	}
}

void FSandboxRun::DrawSvg(FSandboxSvg& Svg)
{
	Paths.Draw(Svg);
	for (const FSandboxFeature& Feature : GetSandboxFeatures())
	{
		if (Feature.DrawSvg)
		{
			Feature.DrawSvg(*this, Svg);
		}
	}
}

// Searches linearly and returns null for an unknown name, which SpawnActors relies on to detect
// duplicates.
AActor* FSandboxRun::FindActor(const std::string& Name) const
{
	for (const auto& [ActorName, Actor] : Actors)
	{
		if (ActorName == Name)
		{
			return Actor;
		}
	}
	return nullptr;
}

AActor* FSandboxRun::RequireActor(const nlohmann::json& Name, const std::string& JsonPath) const
{
	const std::string ActorName = SandboxJson::RequireString(Name, JsonPath);
	if (AActor* Actor = FindActor(ActorName))
	{
		return Actor;
	}
	// Lists the known names in the error so that a misspelt one is easy to spot.
	std::string Names;
	for (const auto& [Known, Actor] : Actors)
	{
		Names += (Names.empty() ? "" : ", ") + Known;
	}
	throw FSandboxError(JsonPath, "no actor is named '" + ActorName + "'; the actors are: " + (Names.empty() ? std::string("none") : Names));
}

double FSandboxRun::GetTimeSeconds() const
{
	return World->GetTimeSeconds();
}

// An option that was not given and one given as empty both return an empty string, so callers
// cannot tell them apart.
std::string FSandboxRun::GetOption(const std::string& Name) const
{
	const auto It = Options.find(Name);
	return It == Options.end() ? std::string() : It->second;
}

// Gives features the same class lookup that SpawnActor uses, with errors reported at their own
// JSON path.
UClass* FSandboxRun::FindClass(const nlohmann::json& Name, UClass* RequiredBase, const std::string& JsonPath) const
{
	return FindSandboxClass(Name, RequiredBase, JsonPath);
}

void FSandboxRun::ApplySettings(UObject* Object, const nlohmann::json& Settings, const std::string& JsonPath) const
{
	SandboxSettings::Apply(Object, Settings, JsonPath);
}
