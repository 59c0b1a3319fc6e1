/*
 * Collects one location per actor and frame, then draws each actor's locations as a line with a
 * marker at both ends. Record ties a path to an actor by position in the list, so the list must
 * keep its order from call to call. Draw only reads what Record gathered and picks colours by that
 * same position.
 */
#include "SandboxActorPaths.h"

#include "GameFramework/Actor.h"
#include "SandboxScenario.h"
#include "SandboxSvg.h"

#include <unordered_map>

namespace
{
	/** In pixels: an actor's marker reads the same in a tavern and in a village. */
	constexpr double MarkerPixels = 5.0;
	constexpr const char* Colours[] = {"#1f77b4", "#d62728", "#2ca02c", "#9467bd", "#ff7f0e", "#17becf"};

	/** More actors than this make a crowd, whose copies go unlabelled: their names would cover the picture. */
	constexpr size_t MostLabelled = 50;

	const char* ColourOf(size_t Index)
	{
		// Colours repeat after the sixth path: index 6 takes the first one again.
		return Colours[Index % UE_ARRAY_COUNT(Colours)];
	}

	/** "Villager12" is a copy of "Villager". */
	std::string BaseName(const std::string& Name)
	{
		// A name made only of digits has no base to cut to and stays whole.
		const size_t End = Name.find_last_not_of("0123456789");
		return End == std::string::npos ? Name : Name.substr(0, End + 1);
	}
}

void FSandboxActorPaths::Record(const std::vector<FSandboxActor>& Actors)
{
	// Existing paths keep their points; an actor added at the end of the list starts an empty one.
	Paths.resize(Actors.size());
	for (size_t Index = 0; Index < Actors.size(); ++Index)
	{
		const auto& [Name, Actor] = Actors[Index];
		Paths[Index].Name = Name;
		// An actor that is no longer valid adds no point, so its path ends where it was last
		// recorded.
		if (IsValid(Actor))
		{
			Paths[Index].Points.push_back(Actor->GetActorLocation());
		}
	}
}

void FSandboxActorPaths::Draw(FSandboxSvg& Svg) const
{
	std::unordered_map<std::string, size_t> Family;
	for (const FPath& Path : Paths)
	{
		++Family[BaseName(Path.Name)];
	}
	for (size_t Index = 0; Index < Paths.size(); ++Index)
	{
		const FPath& Path = Paths[Index];
		if (Path.Points.empty())
		{
			continue;
		}
		const char* Colour = ColourOf(Index);
		std::ostream& Out = Svg.Body();
		Out << "<polyline fill=\"none\" stroke=\"" << Colour << "\" stroke-width=\"2\" vector-effect=\"non-scaling-stroke\" points=\"";
		for (const FVector& Point : Path.Points)
		{
			Svg.Include(Point.X, Point.Y);
			Out << Point.X << ',' << Point.Y << ' ';
		}
		Out << "\"/>\n";
		const FVector& Start = Path.Points.front();
		const FVector& End = Path.Points.back();
		Svg.Marker(Start.X, Start.Y, MarkerPixels, "none", Colour);
		Svg.Marker(End.X, End.Y, MarkerPixels, Colour, Colour, Path.Name);
		// In a crowd only a name whose base occurs once is labelled: among 60 paths "Guard" is,
		// while "Villager1" and "Villager2" are not.
		if (Paths.size() <= MostLabelled || Family[BaseName(Path.Name)] == 1)
		{
			Svg.Label(End.X, End.Y, Path.Name, Colour, MarkerPixels);
		}
	}
	if (!Paths.empty())
	{
		Svg.AddLegend(ESandboxSvgSwatch::Line, "#555555", "an actor's path, from its ring to its dot, where it stands at the end");
	}
}
