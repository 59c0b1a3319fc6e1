/*
 * Builds a world from a scenario document, plays it frame by frame and reports it as a trace, a
 * summary, JSON or a drawing. Load checks the document and sets up actors, brains, events and
 * expectations; Play then runs the frames and calls back after each, the moment at which
 * PrintFrame can show it. At each step the features are asked in the order of one list. Name maps
 * hold indices into Actors, and the events hold pointers into the document, so neither may be
 * rearranged once Load is done.
 */
#include "SandboxRun.h"

#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "SandboxFeatureList.h"
#include "SandboxJson.h"
#include "SandboxSettings.h"
#include "SandboxText.h"
#include "SandboxTrace.h"
#include "SandboxWorldBudget.h"
#include "UObject/UObjectGlobals.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>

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
		// A copy is edited, since the document itself must keep its frame; PrintFrame shows the
		// text under a heading that already gives it.
		nlohmann::json Shown = Event.GetValue();
		Shown.erase("frame");
		return Shown.dump();
	}
}

FSandboxRun::FSandboxRun()
    : Features(MakeSandboxFeatures())
    , Keys(Features)
    , World(UWorld::CreateWorld(EWorldType::Game, false))
{
}

FSandboxRun::~FSandboxRun()
{
	World->DestroyWorld(false);
	// The features let go of what they made outside the world (the scenario's ability classes), so
	// that one collection takes everything the run made.
	Features.clear();
	CollectGarbage();
}

void FSandboxRun::Load(nlohmann::json InDocument, std::optional<int32> FramesOverride)
{
	Document = std::move(InDocument);
	// Spans the whole load; Lint later warns about each use held in ClassRedirects.
	const FSandboxClassRedirects::FScope RedirectScope(ClassRedirects);
	const FSandboxJson Root(Document, "");
	Keys.Check(ESandboxKeyLevel::Root, Root.RequireObject());
	LoadTiming(Root);
	// Needs LoadTiming done, since the scenario's own frame count is the fallback.
	FramesToPlay = FramesOverride.value_or(ScenarioFrames);
	const std::vector<FSandboxJson> Entries = Root.Require("actors").Items();
	// Comes before any actor is spawned, so that a huge scenario is refused at the cost of reading
	// it.
	CheckWorldBudget(Entries);
	for (const std::unique_ptr<ISandboxFeature>& Feature : Features)
	{
		Feature->LoadWorld(Root, *this);
	}
	// One entry per actor, a copied actor's written once for each of its copies.
	const std::vector<FSandboxJson> ActorList = SpawnActors(Entries);
	// All actors stand before a feature loads any of them, so one entry's settings can find an
	// actor that comes later in the list.
	LoadActorFeatures(ActorList);
	LoadBrains(ActorList);
	for (const std::unique_ptr<ISandboxFeature>& Feature : Features)
	{
		// Told only when Brains is full, because adding a brain could move the others.
		Feature->OnBrainsBuilt(Brains, *this);
	}
	LoadEvents(Root);
	// The last argument is the last frame to reckon with: 60 scenario frames give 59 when 20 are
	// played, and 199 when 200 are.
	Expectations.Load(Root, {*this, Features, Brains, std::max(ScenarioFrames, FramesToPlay) - 1});
}

void FSandboxRun::LoadTiming(const FSandboxJson& Root)
{
	if (const std::optional<FSandboxJson> Delta = Root.Find("deltaSeconds"))
	{
		// The world ticks in float seconds.
		Delta->RequireFloat();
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

// Returns the entries parallel to Actors: a "Guard" with three copies adds Guard1, Guard2 and
// Guard3, and its entry three times. LoadActorFeatures and LoadBrains rely on the shared index.
std::vector<FSandboxJson> FSandboxRun::SpawnActors(const std::vector<FSandboxJson>& ActorList)
{
	std::vector<FSandboxJson> ActorJsons;
	for (const FSandboxJson& ActorJson : ActorList)
	{
		Keys.Check(ESandboxKeyLevel::Actor, ActorJson.RequireObject());
		const FSandboxJson NameJson = ActorJson.Require("name");
		const std::string Name = NameJson.RequireString();
		if (Name.empty())
		{
			NameJson.Fail("an actor needs a name");
		}
		const FCopies Copies = ReadCopies(ActorJson);
		if (Copies.bCopied)
		{
			// Actors.size() is the index the first copy will get; the copies follow without a gap,
			// which lets RequireActors walk a range.
			CopiesByName.emplace(Name, std::make_pair(Actors.size(), static_cast<size_t>(Copies.Count)));
		}
		for (int32 Copy = 0; Copy < Copies.Count; ++Copy)
		{
			// The presence of "copies" decides, not the count: a single copy of Guard is still
			// named Guard1.
			const std::string CopyName = Copies.bCopied ? Name + std::to_string(Copy + 1) : Name;
			ActorNames.Claim(CopyName, NameJson);
			// Must come before the push_back, while the size is still this actor's index.
			ActorsByName.emplace(CopyName, Actors.size());
			// Row by row: the column is the remainder, the row the whole quotient.
			const int32 Column = Copy % Copies.Columns;
			const int32 Row = Copy / Copies.Columns;
			// With 3 columns and a spacing of 100 by 100, Copy 5 falls in column 2 and row 1, at
			// an offset of (200, 100, 0).
			const FVector Offset(Copies.Spacing.X * static_cast<double>(Column), Copies.Spacing.Y * static_cast<double>(Row), 0.0);
			Actors.push_back(FSandboxActor{CopyName, SpawnActor(ActorJson, Offset)});
			if (Copies.bCopied)
			{
				CopiesByBaseName[Name].push_back(CopyName);
			}
			ActorJsons.push_back(ActorJson);
		}
	}
	return ActorJsons;
}

void FSandboxRun::CheckWorldBudget(const std::vector<FSandboxJson>& ActorList) const
{
	std::vector<int64> Copies;
	std::vector<int64> PerCopy;
	int64 NumActors = 0;
	int64 NumObjects = 0;
	for (const FSandboxJson& ActorJson : ActorList)
	{
		Copies.push_back(ReadCopies(ActorJson.RequireObject()).Count);
		PerCopy.push_back(CountObjects(ActorJson));
		NumActors += Copies.back();
		NumObjects += Copies.back() * PerCopy.back();
	}
	if (NumObjects <= SandboxWorldBudget::MaxObjects)
	{
		return;
	}
	// Refused at the entry that passes the budget, with what the whole scenario would make.
	int64 SoFar = 0;
	size_t Entry = 0;
	// The total is over the budget, so the sum passes it at the last entry at the latest and the
	// index stays in range. With a budget of 100 and entries of 60, 30 and 20, the sums 60, 90 and
	// 110 stop at entry 2.
	while ((SoFar += Copies[Entry] * PerCopy[Entry]) <= SandboxWorldBudget::MaxObjects)
	{
		++Entry;
	}
	ActorList[Entry].Fail("the actors would make " + SandboxText::WithThousands(NumObjects) + " objects (" + SandboxText::WithThousands(NumActors) + " actors with their components, brains, keys and smart-object slots); a scenario may make " + SandboxText::WithThousands(SandboxWorldBudget::MaxObjects) + ", and this entry " + (Copies[Entry] == 1 ? "makes " : "makes " + SandboxText::WithThousands(Copies[Entry]) + " copies of ") + SandboxText::WithThousands(PerCopy[Entry]) + ": use fewer copies, or fewer slots, options or keys");
}

int64 FSandboxRun::CountObjects(const FSandboxJson& ActorJson) const
{
	// The 1 is the actor itself. CheckWorldBudget counts before SpawnActors has checked the
	// entry's keys, so the counting meets entries that may still be refused.
	int64 Objects = 1 + FSandboxBrain::CountObjects(ActorJson.GetValue());
	for (const std::unique_ptr<ISandboxFeature>& Feature : Features)
	{
		Objects += Feature->CountObjects(ActorJson);
	}
	return Objects;
}

FSandboxRun::FCopies FSandboxRun::ReadCopies(const FSandboxJson& ActorJson)
{
	FCopies Copies;
	const std::optional<FSandboxJson> CopiesJson = ActorJson.Find("copies");
	if (!CopiesJson)
	{
		return Copies;
	}
	CopiesJson->RequireObject().AllowOnly({"count", "columns", "spacing"});
	Copies.bCopied = true;
	Copies.Count = static_cast<int32>(CopiesJson->Require("count").RequireInteger(1, MaxCopies));
	const std::optional<FSandboxJson> Columns = CopiesJson->Find("columns");
	// The default makes the grid about square: 10 copies get 4 columns (the root 3.16 rounded up)
	// in rows of 4, 4 and 2. The lower bound of 1 also keeps SpawnActors from dividing by 0.
	Copies.Columns = Columns ? static_cast<int32>(Columns->RequireInteger(1, Copies.Count)) : static_cast<int32>(std::ceil(std::sqrt(static_cast<double>(Copies.Count))));
	const std::optional<FSandboxJson> Spacing = CopiesJson->Find("spacing");
	Copies.Spacing = Spacing ? Spacing->RequireVector(2) : FVector(100.0, 100.0, 0.0);
	return Copies;
}

AActor* FSandboxRun::SpawnActor(const FSandboxJson& ActorJson, const FVector& Offset)
{
	const std::optional<FSandboxJson> ClassName = ActorJson.Find("class");
	UClass* Class = ClassName ? SandboxSettings::FindClass(*ClassName, AActor::StaticClass()) : AActor::StaticClass();
	const std::optional<FSandboxJson> Location = ActorJson.Find("location");
	const FVector Where = (Location ? Location->RequireVector(3) : FVector::ZeroVector) + Offset;
	AActor* Actor = World->SpawnActor<AActor>(Class, Where, FRotator::ZeroRotator);
	// A scenario actor stands somewhere even when its class makes no root, as a Blueprint actor does.
	if (Actor && !Actor->GetRootComponent())
	{
		Actor->AddDefaultSceneRoot();
		// An actor without a root had nothing to hold the spawn location, so it is set again on
		// the new root.
		Actor->SetActorLocation(Where);
	}
	return Actor;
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
		// Actors without a brain are skipped, so an index into Brains is not an index into Actors.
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

FSandboxScheduledEvent FSandboxRun::ParseEvent(const FSandboxJson& EventJson)
{
	Keys.Check(ESandboxKeyLevel::Event, EventJson.RequireObject());
	FSandboxScheduledEvent Event;
	const FSandboxJson FrameJson = EventJson.Require("frame");
	Event.Frame = FrameJson.RequireInteger(0);
	// A shorter run (--frames) leaves the later events out; an event no run of the file reaches is a mistake.
	const int32 LastFrame = std::max(ScenarioFrames, FramesToPlay) - 1;
	// With 60 scenario frames and --frames 20, an event at frame 40 is accepted but not played,
	// and one at frame 60 is refused.
	if (Event.Frame > LastFrame)
	{
		FrameJson.Fail("frame " + std::to_string(Event.Frame) + " never comes: the scenario plays frames 0 to " + std::to_string(LastFrame));
	}
	Event.Value = &EventJson.GetValue();
	Event.Text = WithoutFrame(EventJson);
	// An "actor" that is no string leaves Event.Actor empty, and PrintFrame then shows the event
	// under every trace filter.
	if (const std::optional<FSandboxJson> Actor = EventJson.Find("actor"); Actor && Actor->GetValue().is_string())
	{
		Event.Actor = Actor->RequireString();
	}
	for (const std::unique_ptr<ISandboxFeature>& Feature : Features)
	{
		if (!OwnsMemberOf(*Feature, ESandboxKeyLevel::Event, EventJson))
		{
			continue;
		}
		// A feature may own a key and still return no action; the event is refused only when no
		// feature gives one.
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

std::vector<FSandboxWarning> FSandboxRun::Lint() const
{
	FSandboxLint Checks(Brains);
	for (const FSandboxClassRedirects::FUse& Use : ClassRedirects.GetUses())
	{
		Checks.Warn(Use.Path, "'" + Use.OldName + "' is the old name of " + Use.NewName + ", which it still loads; write '" + Use.NewName + "'");
	}
	for (const std::unique_ptr<ISandboxFeature>& Feature : Features)
	{
		Feature->Lint(*this, Checks);
	}
	return Checks.Finish();
}

// Needs a loaded scenario, as the names are looked up. An exact actor name wins over a base name;
// "Guard" with two copies traces Guard1 and Guard2. An empty list traces everyone, see IsTraced.
void FSandboxRun::SetTraceFilter(const std::vector<std::string>& InTracedActors, bool bInChangesOnly)
{
	TracedActors.clear();
	for (const std::string& Name : InTracedActors)
	{
		if (FindActor(Name))
		{
			TracedActors.insert(Name);
		}
		else if (const auto Copies = CopiesByBaseName.find(Name); Copies != CopiesByBaseName.end())
		{
			TracedActors.insert(Copies->second.begin(), Copies->second.end());
		}
		else
		{
			throw FSandboxError("", "--actor: " + NoActorNamed(Name));
		}
	}
	bChangesOnly = bInChangesOnly;
}

void FSandboxRun::Play(const std::function<void()>& OnFramePlayed)
{
	World->BeginPlay();
	// The paths are the picture's alone.
	if (bPictured)
	{
		// The starting place goes in before the first frame, so one more record is made than
		// frames are played.
		Paths.Record(Actors);
	}
	for (Frame = 0; Frame < FramesToPlay; ++Frame)
	{
		PlayFrame();
		// Judged before the callback, so that FrameFailures already holds this frame's result when
		// it runs.
		FrameFailures = Expectations.CheckFrame(*this, Frame);
		OnFramePlayed();
	}
	FrameFailures.clear();
	Expectations.Finish(FramesPlayed);
}

void FSandboxRun::PlayFrame()
{
	for (const std::unique_ptr<ISandboxFeature>& Feature : Features)
	{
		Feature->StepBeforeTick(*this);
	}
	// Events change the world before the frame's tick, so the brains see them this frame.
	FrameEvents.clear();
	// Events of one frame run in the scenario's order, and the actions of each in the order of the
	// features.
	for (const FSandboxScheduledEvent& Event : Events)
	{
		if (Event.Frame == Frame)
		{
			for (const FSandboxEventAction& Action : Event.Actions)
			{
				Action();
			}
			FrameEvents.push_back(&Event);
		}
	}
	World->Tick(LEVELTICK_All, static_cast<float>(DeltaSeconds));
	for (const std::unique_ptr<ISandboxFeature>& Feature : Features)
	{
		Feature->StepAfterTick(*this);
	}
	++FramesPlayed;
	if (bPictured)
	{
		Paths.Record(Actors);
	}
	for (FSandboxBrain& Brain : Brains)
	{
		Brain.CaptureFrame();
	}
}

void FSandboxRun::PrintFrame(std::ostream& Out)
{
	if (!bTracePrinted)
	{
		// The features kept nothing of what the considerations found: the trace would say wrong things.
		throw std::logic_error("FSandboxRun::PrintFrame without SetTracePrinted(true) before Play");
	}
	// Buffered, because the changes filter may leave nothing, and then the frame gets no heading
	// either.
	std::ostringstream Body;
	for (const FSandboxScheduledEvent* Event : FrameEvents)
	{
		if (Event->Actor.empty() || IsTraced(Event->Actor))
		{
			Body << "  event: " << Event->Text << "\n";
		}
	}
	const FSandboxFindingReader Findings = [this](const UZRConsideration& Consideration)
	{ return DescribeFinding(Consideration); };
	const FSandboxDeedReader Deeds = [this](const UZRAction& Action)
	{ return FirstSaid([&Action, this](const ISandboxFeature& Feature)
		               { return Feature.GetDeed(Action, *this); }); };
	for (const FSandboxBrain& Brain : Brains)
	{
		if (IsTraced(Brain.GetActorName()))
		{
			SandboxTrace::PrintBrainFrame(Brain, Findings, Deeds, Body);
		}
	}
	std::ostringstream WorldLines;
	for (const std::unique_ptr<ISandboxFeature>& Feature : Features)
	{
		Feature->PrintFrame(*this, WorldLines);
	}
	if (const std::string AfterTick = WorldLines.str(); !AfterTick.empty())
	{
		Body << SandboxTrace::AfterTickHeading << "\n"
		     << AfterTick;
	}
	// The heading stays out of the filtered text, since its frame and time differ from frame to
	// frame.
	const std::string Shown = bChangesOnly ? Changes.Filter(Body.str()) : Body.str();
	if (bChangesOnly && Shown.empty())
	{
		return;
	}
	SandboxTrace::PrintFrameHeading(Frame, World->GetTimeSeconds(), Out);
	Out << Shown;
}

std::string FSandboxRun::DescribeFinding(const UZRConsideration& Consideration) const
{
	return FirstSaid([&Consideration, this](const ISandboxFeature& Feature)
	                 { return Feature.GetFinding(Consideration, *this); });
}

std::string FSandboxRun::FirstSaid(const std::function<std::string(const ISandboxFeature&)>& Say) const
{
	// The first non-empty answer wins and the later features are not asked.
	for (const std::unique_ptr<ISandboxFeature>& Feature : Features)
	{
		if (std::string Said = Say(*Feature); !Said.empty())
		{
			return Said;
		}
	}
	return {};
}

void FSandboxRun::PrintSummary(std::ostream& Out) const
{
	Out << "\nSummary after " << FramesPlayed << " frames (" << SandboxTrace::FormatNumber(World->GetTimeSeconds()) << "s)\n";
	for (const FSandboxBrain& Brain : Brains)
	{
		if (IsTraced(Brain.GetActorName()))
		{
			SandboxTrace::PrintBrainSummary(Brain, FramesPlayed, Out);
		}
	}
	for (const std::unique_ptr<ISandboxFeature>& Feature : Features)
	{
		Feature->PrintSummary(*this, Out);
	}
	Expectations.PrintSummary(Out);
}

nlohmann::ordered_json FSandboxRun::ResultsJson(const std::string& ScenarioName) const
{
	nlohmann::ordered_json Results;
	Results["scenario"] = ScenarioName;
	Results["framesPlayed"] = FramesPlayed;
	Results["expectations"] = Expectations.GetResultsJson();
	// A reference into Results: ordered_json keeps its members in a vector, so adding another
	// member to Results while Figures is in use could leave it dangling.
	nlohmann::ordered_json& Figures = Results["figures"] = nlohmann::ordered_json::object();
	int32 Finishes = 0;
	for (const FSandboxBrain& Brain : Brains)
	{
		Finishes += Brain.GetFinishes();
	}
	Figures["finishes"] = Finishes;
	for (const std::unique_ptr<ISandboxFeature>& Feature : Features)
	{
		Feature->AddFigures(Figures);
	}
	return Results;
}

void FSandboxRun::RecordFeatures(ISandboxPicture& Picture) const
{
	for (const std::unique_ptr<ISandboxFeature>& Feature : Features)
	{
		Feature->RecordFrame(*this, Picture);
	}
}

void FSandboxRun::DrawSvg(FSandboxSvg& Svg) const
{
	// Drawn ahead of the features' own shapes. Play records paths only while bPictured is set.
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
	// Fail does not return, so no value follows. The base name of copies is refused here, as one
	// actor is wanted; RequireActors accepts it.
	Name.Fail(NoActorNamed(ActorName));
}

std::vector<const FSandboxActor*> FSandboxRun::RequireActors(const FSandboxJson& Name) const
{
	const std::string ActorName = Name.RequireString();
	// An exact name wins over a base name, as in SetTraceFilter. The pointers hold while Actors
	// does not grow, that is, once SpawnActors is done.
	if (const auto It = ActorsByName.find(ActorName); It != ActorsByName.end())
	{
		return {&Actors[It->second]};
	}
	const auto Copies = CopiesByName.find(ActorName);
	if (Copies == CopiesByName.end())
	{
		Name.Fail(NoActorNamed(ActorName));
	}
	std::vector<const FSandboxActor*> Named;
	// Three copies whose first index is 2 give the actors 2, 3 and 4.
	for (size_t Index = Copies->second.first; Index < Copies->second.first + Copies->second.second; ++Index)
	{
		Named.push_back(&Actors[Index]);
	}
	return Named;
}

std::string FSandboxRun::NoActorNamed(const std::string& Name) const
{
	std::vector<std::string> Names;
	for (const FSandboxActor& Actor : Actors)
	{
		Names.push_back(Actor.Name);
	}
	// A crowd's names would fill the screen; the nearest names the one meant.
	constexpr size_t MostListed = 20;
	const std::string Nearest = SandboxText::Nearest(Name, Names);
	const std::string Hint = Nearest.empty() ? "" : "did you mean '" + Nearest + "'? ";
	// Up to 20 actors are all listed; with 21 the first 20 are shown and an ellipsis follows.
	if (Names.size() > MostListed)
	{
		return "no actor is named '" + Name + "'; " + Hint + "there are " + std::to_string(Names.size()) + " actors, among them: " + SandboxText::Join(std::vector<std::string>(Names.begin(), Names.begin() + MostListed)) + ", ...";
	}
	return "no actor is named '" + Name + "'; the actors are: " + (Names.empty() ? std::string("none") : SandboxText::Join(Names));
}

double FSandboxRun::GetTimeSeconds() const
{
	return World->GetTimeSeconds();
}

bool FSandboxRun::IsTraced(const std::string& ActorName) const
{
	return TracedActors.empty() || TracedActors.contains(ActorName);
}

bool FSandboxRun::IsWorded(const std::string& ActorName) const
{
	// A recording words every actor whatever the filter; the printed trace needs only those it
	// shows.
	return bRecorded || (bTracePrinted && IsTraced(ActorName));
}
