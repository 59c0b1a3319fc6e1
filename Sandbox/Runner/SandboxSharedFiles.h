#pragma once

#include <string>
#include <vector>

/** A file the run reads or writes, and how messages name its role: "the scenario", "--svg". */
struct FSandboxNamedFile
{
	std::string Role;
	std::string Path;
};

/**
 * The first file of Files that another one before it names too, through another spelling or a link
 * ("./t.json" and "t.json"), as "--report 't.json' is the same file as the scenario './t.json'"; empty
 * when each names a file of its own. Empty paths are no file.
 */
std::string FindSharedFile(const std::vector<FSandboxNamedFile>& Files);
