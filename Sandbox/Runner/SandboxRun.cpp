#include "SandboxRun.h"

#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "SandboxFeatureList.h"
#include "SandboxJson.h"
#include "SandboxSettings.h"
#include "SandboxText.h"
#include "SandboxTrace.h"
#include "UObject/UObjectGlobals.h"

namespace
{
	std::vector<std::string> KeysOf(const FSandboxJson& Object)
	{
		std::vector<std::string> Keys;
		for (const FSandboxJsonMember& Member : Object.Members())
		{
			Keys.push_back(Member.Key);
		}
		return Keys;
	}

	std::string WithoutFrame(const FSandboxJson& Event)
	{
		nlohmann::json Shown = Event.GetValue();
		Shown.erase("frame");
		return Shown.dump();
	}
}

FSandboxRun::FSandboxRun(std::map<std::string, std::string> InOptions)
    : Features(MakeSandboxFeatures())
    , Keys(Features)
    , World(UWorld::CreateWorld(EWorldType::Game, false))
    , Options(std::move(InOptions))
{
}

FSandboxRun::~FSandboxRun()
{
	World->DestroyWorld(false);
	CollectGarbage();
}

void FSandboxRun::Load(nlohmann::json InDocument)
{
	Document = std::move(InDocument);
	const FSandboxJson Root(Document, "");
	Keys.Check(ESandboxKeyLevel::Root, Root.RequireObject());
	LoadTiming(Root);
	for (const std::unique_ptr<ISandboxFeature>& Feature : Features)
	{
		Feature->LoadWorld(Root, *this);
	}
	const std::vector<FSandboxJson> ActorList = Root.Require("actors").Items();
	SpawnActors(ActorList);
	LoadActorFeatures(ActorList);
	LoadBrains(ActorList);
	for (const std::unique_ptr<ISandboxFeature>& Feature : Features)
	{
		Feature->OnBrainsBuilt(Brains, *this);
	}
	LoadEvents(Root);
}

void FSandboxRun::LoadTiming(const FSandboxJson& Root)
{
	if (const std::optional<FSandboxJson> Delta = Root.Find("deltaSeconds"))
	{
		DeltaSeconds = Delta->RequireNumber();
		if (DeltaSeconds <= 0.0)
		{
			Delta->Fail("expected a number of seconds above 0, found " + Delta->GetValue().dump());
		}
	}
	if (const std::optional<FSandboxJson> Frames = Root.Find("frames"))
	{
		ScenarioFrames = static_cast<int32>(Frames->RequireInteger(1, INT32_MAX));
	}
}

void FSandboxRun::SpawnActors(const std::vector<FSandboxJson>& ActorList)
{
	for (const FSandboxJson& ActorJson : ActorList)
	{
		Keys.Check(ESandboxKeyLevel::Actor, ActorJson.RequireObject());
		const FSandboxJson NameJson = ActorJson.Require("name");
		const std::string Name = NameJson.RequireString();
		if (Name.empty() || ActorsByName.count(Name) != 0)
		{
			NameJson.Fail(Name.empty() ? std::string("an actor needs a name") : "two actors are named '" + Name + "'");
		}
		ActorsByName.emplace(Name, Actors.size());
		Actors.push_back(FSandboxActor{Name, SpawnActor(ActorJson)});
	}
}

AActor* FSandboxRun::SpawnActor(const FSandboxJson& ActorJson)
{
	const std::optional<FSandboxJson> ClassName = ActorJson.Find("class");
	UClass* Class = ClassName ? SandboxSettings::FindClass(*ClassName, AActor::StaticClass()) : AActor::StaticClass();
	const std::optional<FSandboxJson> Location = ActorJson.Find("location");
	return World->SpawnActor<AActor>(Class, Location ? Location->RequireVector(3) : FVector::ZeroVector, FRotator::ZeroRotator);
}

void FSandboxRun::LoadActorFeatures(const std::vector<FSandboxJson>& ActorList)
{
	for (size_t Index = 0; Index < Actors.size(); ++Index)
	{
		for (const std::unique_ptr<ISandboxFeature>& Feature : Features)
		{
			Feature->LoadActor(ActorList[Index], Actors[Index], *this);
		}
	}
}

void FSandboxRun::LoadBrains(const std::vector<FSandboxJson>& ActorList)
{
	for (size_t Index = 0; Index < Actors.size(); ++Index)
	{
		if (const std::optional<FSandboxJson> BrainJson = ActorList[Index].Find("brain"))
		{
			Brains.push_back(FSandboxBrain::Load(*BrainJson, Actors[Index]));
		}
	}
}

void FSandboxRun::LoadEvents(const FSandboxJson& Root)
{
	if (const std::optional<FSandboxJson> EventList = Root.Find("events"))
	{
		for (const FSandboxJson& EventJson : EventList->Items())
		{
			Events.push_back(ParseEvent(EventJson));
		}
	}
}

FSandboxRun::FScheduledEvent FSandboxRun::ParseEvent(const FSandboxJson& EventJson)
{
	Keys.Check(ESandboxKeyLevel::Event, EventJson.RequireObject());
	FScheduledEvent Event;
	Event.Frame = EventJson.Require("frame").RequireInteger(0);
	Event.Text = WithoutFrame(EventJson);
	for (const std::unique_ptr<ISandboxFeature>& Feature : Features)
	{
		if (!OwnsMemberOf(*Feature, ESandboxKeyLevel::Event, EventJson))
		{
			continue;
		}
		if (FSandboxEventAction Action = Feature->ParseEvent(EventJson, *this))
		{
			Event.Actions.push_back(std::move(Action));
		}
	}
	if (Event.Actions.empty())
	{
		EventJson.Fail("no part of the sandbox understands this event (keys: " + SandboxText::Join(KeysOf(EventJson)) + ")");
	}
	return Event;
}

void FSandboxRun::Play(int32 NumFrames, std::ostream& Out)
{
	World->BeginPlay();
	Paths.Record(Actors);
	for (Frame = 0; Frame < NumFrames; ++Frame)
	{
		PlayFrame(Out);
	}
	PrintSummary(Out);
}

void FSandboxRun::PlayFrame(std::ostream& Out)
{
	for (const std::unique_ptr<ISandboxFeature>& Feature : Features)
	{
		Feature->StepBeforeTick(*this);
	}
	// Events change the world before the frame's tick, so the brains see them this frame.
	std::vector<const FScheduledEvent*> Applied;
	for (const FScheduledEvent& Event : Events)
	{
		if (Event.Frame == Frame)
		{
			for (const FSandboxEventAction& Action : Event.Actions)
			{
				Action();
			}
			Applied.push_back(&Event);
		}
	}
	World->Tick(LEVELTICK_All, static_cast<float>(DeltaSeconds));
	for (const std::unique_ptr<ISandboxFeature>& Feature : Features)
	{
		Feature->StepAfterTick(*this);
	}
	++FramesPlayed;
	Paths.Record(Actors);
	for (FSandboxBrain& Brain : Brains)
	{
		Brain.CaptureFrame();
	}
	PrintFrame(Applied, Out);
}

void FSandboxRun::PrintFrame(const std::vector<const FScheduledEvent*>& Applied, std::ostream& Out) const
{
	SandboxTrace::PrintFrameHeading(Frame, World->GetTimeSeconds(), Out);
	for (const FScheduledEvent* Event : Applied)
	{
		Out << "  event: " << Event->Text << "\n";
	}
	for (const FSandboxBrain& Brain : Brains)
	{
		SandboxTrace::PrintBrainFrame(Brain, Out);
	}
	for (const std::unique_ptr<ISandboxFeature>& Feature : Features)
	{
		Feature->PrintFrame(*this, Out);
	}
}

void FSandboxRun::PrintSummary(std::ostream& Out) const
{
	Out << "\nSummary after " << FramesPlayed << " frames (" << SandboxTrace::FormatNumber(World->GetTimeSeconds()) << "s)\n";
	for (const FSandboxBrain& Brain : Brains)
	{
		SandboxTrace::PrintBrainSummary(Brain, FramesPlayed, Out);
	}
	for (const std::unique_ptr<ISandboxFeature>& Feature : Features)
	{
		Feature->PrintSummary(*this, Out);
	}
}

void FSandboxRun::DrawSvg(FSandboxSvg& Svg) const
{
	Paths.Draw(Svg);
	for (const std::unique_ptr<ISandboxFeature>& Feature : Features)
	{
		Feature->DrawSvg(*this, Svg);
	}
}

AActor* FSandboxRun::FindActor(const std::string& Name) const
{
	const auto It = ActorsByName.find(Name);
	return It == ActorsByName.end() ? nullptr : Actors[It->second].Actor;
}

AActor* FSandboxRun::RequireActor(const FSandboxJson& Name) const
{
	const std::string ActorName = Name.RequireString();
	if (AActor* Actor = FindActor(ActorName))
	{
		return Actor;
	}
	std::vector<std::string> Names;
	for (const FSandboxActor& Actor : Actors)
	{
		Names.push_back(Actor.Name);
	}
	Name.Fail("no actor is named '" + ActorName + "'; the actors are: " + (Names.empty() ? std::string("none") : SandboxText::Join(Names)));
}

double FSandboxRun::GetTimeSeconds() const
{
	return World->GetTimeSeconds();
}

std::string FSandboxRun::GetOption(const std::string& Name) const
{
	const auto It = Options.find(Name);
	return It == Options.end() ? std::string() : It->second;
}
