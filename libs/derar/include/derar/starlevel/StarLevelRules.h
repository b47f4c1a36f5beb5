#pragma once
// How results from rounds, locks and the backend combine, the stars a score earns, the level
// and toplist files, and the player's place in a toplist.

#include "core/containers/CVector.h"
#include "derar/starlevel/AppToplistDto.h"
#include "derar/starlevel/CStarLevel.h"

#include <string>

namespace Derar
{
namespace StarLevelRules
{
// A higher score counts only with stars, stars only grow, and any source may unlock. Id and
// unlock time are left alone. True when anything changed.
bool Merge(CStarLevel& stored, const CStarLevel& incoming);

// i + 1 for the highest star score i reached; 0 without one or without a definition.
int ResolveStars(const CVector<CStarLevelDefinition>& definitions, int levelId, int score);

// Merges each entry into the stored level with its id. An entry naming no level (the levels
// shrank since the file was written) is logged with the file's name and left out.
void MergeFileEntries(CVector<CStarLevel>& stored, const CVector<CStarLevel>& entries, const char* fileName);

// The level files: a compact JSON array of {"id","score","stars","locked","unlockTime"}.
std::string WriteLevels(const CVector<CStarLevel>& levels);
// A text that is not a JSON array gives no entries. Absent "id" gives -1, mistyped 0;
// "score" and "stars" 0 unless integers, "locked" false unless a boolean; "unlockTime" 0.
CVector<CStarLevel> ReadLevels(const char* text, int length);

// The toplist file: a JSON array of {"userId","value"}.
std::string WriteToplist(const AppToplistDto& toplist);
// A text that is not a JSON array gives an empty toplist.
AppToplistDto ReadToplist(const char* text, int length);

// Highest value first; equal values in no fixed order. Stays O(n log n) on sorted input.
void SortToplist(CVector<AppToplistEntryDto>& entries);

// The player's new score written into a cached toplist (appended when the player is not in
// it), sorted; overtaken gets, in sorted order, the users the player has just passed.
AppToplistDto UpdatePlayerEntry(const AppToplistDto& cached, long long userId, int score,
                                CVector<long long>& overtaken);
} // namespace StarLevelRules
} // namespace Derar
