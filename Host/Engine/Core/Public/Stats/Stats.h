#pragma once

/** Stat identifiers are only handed to the profiler; the host build has none. */
struct TStatId
{
};

#define RETURN_QUICK_DECLARE_CYCLE_STAT(StatId, GroupId) return TStatId()
