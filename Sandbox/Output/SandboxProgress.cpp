/*
 * Rewrites one terminal line in place by means of a carriage return, at most every 200 ms except
 * for the first and last frame. Update keeps the width it wrote, and the next Update or Finish
 * uses it to blank out leftovers.
 */
#include "SandboxProgress.h"

#include "SandboxText.h"

namespace
{
	constexpr std::chrono::milliseconds ShowEvery(200);
}

FSandboxProgress::FSandboxProgress(std::ostream& InOut, int32 InTotalFrames, int64 InAgents)
    : Out(InOut)
    , TotalFrames(InTotalFrames)
    , Agents(InAgents)
    , Start(FClock::now())
    , LastShown(Start)
{
}

void FSandboxProgress::Update(int32 FramesDone)
{
	const FClock::time_point Now = FClock::now();
	if (FramesDone != 1 && FramesDone != TotalFrames && Now - LastShown < ShowEvery)
	{
		return;
	}
	LastShown = Now;
	const double Seconds = std::chrono::duration<double>(Now - Start).count();
	const int64 AgentFrames = Agents * FramesDone;
	std::string Line = "frame " + SandboxText::WithThousands(FramesDone) + " of " + SandboxText::WithThousands(TotalFrames) + ", " + SandboxText::WithThousands(AgentFrames) + " agent-frames";
	// Before the clock has moved on, a rate would divide by zero.
	if (Seconds > 0.0)
	{
		Line += ", " + SandboxText::WithThousands(static_cast<int64>(static_cast<double>(AgentFrames) / Seconds)) + " agent-frames/s";
	}
	// Padded over what the line said before, which may have been longer.
	const size_t Width = Line.size();
	Line.append(ShownWidth > Width ? ShownWidth - Width : 0, ' ');
	// Kept without the padding: a line of 55 characters after one of 60 gets 5 spaces, and the
	// next has to cover only 55.
	ShownWidth = Width;
	Out << '\r' << Line << std::flush;
}

void FSandboxProgress::Finish()
{
	if (ShownWidth > 0)
	{
		Out << '\r' << std::string(ShownWidth, ' ') << '\r' << std::flush;
		ShownWidth = 0;
	}
}
