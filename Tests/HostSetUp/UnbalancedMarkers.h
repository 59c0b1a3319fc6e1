#pragma once

// A block that is never closed: stripping it must fail rather than drop the rest of the header.
//~ Begin Host Set-up
inline int HostOnly()
{
	return 1;
}
