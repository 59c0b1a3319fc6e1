#pragma once

class FSandboxLint;

/**
 * The lint of what walks pawns: a move-to-key action without a key to follow or a pawn to move, and
 * moves that look for a path in a scenario that lays out no navigation.
 */
void LintPawnMoves(bool bHasNavigation, FSandboxLint& Lint);
