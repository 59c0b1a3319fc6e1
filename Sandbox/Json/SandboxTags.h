#pragma once

#include "CoreMinimal.h"
#include "GameplayTagContainer.h"

#include <optional>

class FSandboxJson;

/** Gameplay tags, tag lists and tag queries as a scenario writes them. */
namespace SandboxTags
{
	/** A dot-separated tag name such as "Status.Stunned". */
	FGameplayTag RequireTag(const FSandboxJson& Value);
	/** An array of tag names; an absent value is no tags. */
	FGameplayTagContainer RequireTags(const std::optional<FSandboxJson>& Value);

	/**
	 * A query as an object of one operator over a list: {"any": [...]}, {"all": [...]} or
	 * {"none": [...]}, each item a tag name or a query of the same form, so that queries nest
	 * ({"all": ["Seat.Bench", {"none": ["Seat.Broken"]}]}). Built with the engine's query
	 * expressions, as a query made in code would be.
	 */
	FGameplayTagQuery RequireTagQuery(const FSandboxJson& Value);

	/** Refuses at Place a query (a setting's import text, say) nested deeper than the engine evaluates: it could match nothing. */
	void CheckQueryDepth(const FGameplayTagQuery& Query, const FSandboxJson& Place);
}
