#pragma once

#include <string>
#include <vector>

class FSandboxJson;

/**
 * Old class names that a scenario still uses, resolved through the engine's class redirects (a
 * module registers its classes' former names), each kept with the first place it stood so that
 * the lint can ask for the new name. A run collects them while it loads: FScope makes a log the
 * one that lookups note into.
 */
class FSandboxClassRedirects
{
public:
	/** An old class name (without its path), the class it stands for now, and the JSON pointer where the scenario first wrote it. */
	struct FUse
	{
		std::string OldName;
		std::string NewName;
		std::string Path;
	};

	/** Makes Log the current log until the scope ends. */
	class FScope
	{
	public:
		explicit FScope(FSandboxClassRedirects& Log);
		~FScope();
		FScope(const FScope&) = delete;
		FScope& operator=(const FScope&) = delete;

	private:
		FSandboxClassRedirects* Previous;
	};

	/**
	 * The name to find a class by: Name itself when a class has it; otherwise the class a redirect
	 * makes of it, in the form Name was written (a path stays a path), noted at Place; otherwise
	 * Name, left for the lookup to refuse.
	 */
	static std::string Resolve(const std::string& Name, const FSandboxJson& Place);
	/** "SetClass.Attribute" with its set's class resolved as Resolve does. */
	static std::string ResolveAttribute(const std::string& Text, const FSandboxJson& Place);

	/** Each old name once, whether written alone or as a path, at its first place, in the order they were met. */
	const std::vector<FUse>& GetUses() const { return Uses; }

private:
	void Note(const std::string& OldName, const std::string& NewName, const FSandboxJson& Place);

	std::vector<FUse> Uses;
};
