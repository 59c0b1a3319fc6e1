#pragma once

#include <string>
#include <vector>

/** Wording shared by the sandbox's messages and trace lines. */
namespace SandboxText
{
	/** "a, b, c" */
	std::string Join(const std::vector<std::string>& Items);

	/** Text with its ASCII letters in lower case. */
	std::string Lowercase(std::string Text);

	/** "1,234,567" */
	std::string WithThousands(long long Number);

	/**
	 * The candidate a misspelling of Word most likely meant: the closest by edit distance (a swap of
	 * neighbours counts as one slip), ignoring case, when at most a third of its letters differ;
	 * empty when none is that close.
	 */
	std::string Nearest(const std::string& Word, const std::vector<std::string>& Candidates);
	/** "; did you mean 'Nearest'?", or empty when no candidate is near enough. */
	std::string DidYouMean(const std::string& Word, const std::vector<std::string>& Candidates);
}
