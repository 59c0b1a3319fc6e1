/*
 * Collects actor locations over repeated Record calls and draws them as SVG lines with start and
 * end markers. Paths are matched to actors by index, so the actor list has to keep its order
 * between calls.
 */
#include "SandboxActorPaths.h"

#include "GameFramework/Actor.h"
#include "SandboxScenario.h"
#include "SandboxSvg.h"

namespace
{
	constexpr double MarkerRadius = 25.0;
	constexpr double LabelSize = 40.0;
	constexpr const char* Colours[] = {"#1f77b4", "#d62728", "#2ca02c", "#9467bd", "#ff7f0e", "#17becf"};

	const char* ColourOf(size_t Index)
	{
		// Colours repeat after six paths: index 6 gets the first one again.
		return Colours[Index % UE_ARRAY_COUNT(Colours)];
	}
}

void FSandboxActorPaths::Record(const std::vector<FSandboxActor>& Actors)
{
	Paths.resize(Actors.size());
	for (size_t Index = 0; Index < Actors.size(); ++Index)
	{
		const auto& [Name, Actor] = Actors[Index];
		Paths[Index].Name = Name;
		// An actor that is no longer valid adds no point, so its line ends where it was last
		// recorded.
		if (IsValid(Actor))
		{
			Paths[Index].Points.push_back(Actor->GetActorLocation());
		}
	}
}

void FSandboxActorPaths::Draw(FSandboxSvg& Svg) const
{
	for (size_t Index = 0; Index < Paths.size(); ++Index)
	{
		const FPath& Path = Paths[Index];
		// The markers below need a first and a last point, which an empty path does not have.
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
		Out << "<circle cx=\"" << Start.X << "\" cy=\"" << Start.Y << "\" r=\"" << MarkerRadius << "\" fill=\"none\" stroke=\"" << Colour << "\" vector-effect=\"non-scaling-stroke\"/>\n";
		Out << "<circle cx=\"" << End.X << "\" cy=\"" << End.Y << "\" r=\"" << MarkerRadius << "\" fill=\"" << Colour << "\"/>\n";
		// The label starts 37.5 units right of the end point, clear of the marker's radius of 25.
		// The name is escaped because it is placed inside markup.
		Out << "<text x=\"" << End.X + MarkerRadius * 1.5 << "\" y=\"" << End.Y << "\" font-size=\"" << LabelSize << "\" font-family=\"sans-serif\" fill=\"" << Colour << "\">" << FSandboxSvg::Escape(Path.Name) << "</text>\n";
	}
}
