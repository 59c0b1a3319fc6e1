/*
 * Finds two roles that name one file, comparing the files themselves when both exist and their
 * resolved paths otherwise.
 */
#include "SandboxSharedFiles.h"

#include <filesystem>
#include <system_error>

namespace
{
	/** The path with links and "." resolved as far as it exists; a file not yet written has no inode to compare. */
	std::filesystem::path Resolved(const std::string& Path)
	{
		std::error_code Error;
		const std::filesystem::path Absolute = std::filesystem::absolute(Path, Error);
		// A successful call clears Error, so the fallback depends on this call's outcome.
		const std::filesystem::path Canonical = std::filesystem::weakly_canonical(Absolute, Error);
		return Error ? Absolute.lexically_normal() : Canonical;
	}

	bool IsSameFile(const std::string& A, const std::string& B)
	{
		std::error_code Error;
		// equivalent needs files that exist; it also recognises hard links, whose paths differ.
		if (std::filesystem::exists(A, Error) && std::filesystem::exists(B, Error))
		{
			return std::filesystem::equivalent(A, B, Error);
		}
		return Resolved(A) == Resolved(B);
	}
}

std::string FindSharedFile(const std::vector<FSandboxNamedFile>& Files)
{
	// Later runs outermost, so the result is the first file in the list that repeats an earlier
	// one, and the message names the later role first.
	for (size_t Later = 1; Later < Files.size(); ++Later)
	{
		for (size_t Earlier = 0; Earlier < Later; ++Earlier)
		{
			const FSandboxNamedFile& A = Files[Earlier];
			const FSandboxNamedFile& B = Files[Later];
			if (!A.Path.empty() && !B.Path.empty() && IsSameFile(A.Path, B.Path))
			{
				return B.Role + " '" + B.Path + "' is the same file as " + A.Role + " '" + A.Path + "'";
			}
		}
	}
	return {};
}
