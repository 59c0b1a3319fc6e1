#include "SandboxProgress.h"

namespace
{
	constexpr std::chrono::milliseconds ShowEvery(200);

	/** "1,234,567" */
	std::string WithThousands(int64 Number)
	{
		std::string Digits = std::to_string(Number);
		for (int Index = static_cast<int>(Digits.size()) - 3; Index > 0; Index -= 3)
		{
			Digits.insert(static_cast<size_t>(Index), ",");
		}
		return Digits;
	}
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
	std::string Line = "frame " + WithThousands(FramesDone) + " of " + WithThousands(TotalFrames) + ", " + WithThousands(AgentFrames) + " agent-frames";
	if (Seconds > 0.0)
	{
		Line += ", " + WithThousands(static_cast<int64>(static_cast<double>(AgentFrames) / Seconds)) + " agent-frames/s";
	}
	// Padded over what the line said before, which may have been longer.
	const size_t Width = Line.size();
	Line.append(ShownWidth > Width ? ShownWidth - Width : 0, ' ');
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
