#pragma once
// A level's description as read from its JSON object: moves, spawnable pieces, item targets,
// the initial board, the game mode and its settings, and the boosters it suggests. The steps
// run in key order; the first required one that fails ends the read, and later fields keep
// their defaults (no lists, no mode, 0). Whether what was read can be played on the board is
// asked apart: the read itself stays lenient.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "core/strings/CString.h"
#include "shell/model/level/GameModeConfigurations.h"
#include "shell/model/level/LevelDescriptionItems.h"

#include <cstddef>
#include <string>

class LevelDTO
{
public:
    static const unsigned int DEFAULT_SUGGESTED_BOOSTER_ID = 3;
    static const unsigned int RABBIT_STEAL_TYPE_ID = 716;
    // More moves than this is a slip of the pen, not a level: hero mode would play them all out.
    static const unsigned int MAX_NUMBER_OF_TURNS = 999;
    // The kinds a level can ask to collect: those whose pieces fly to the goal counters (the
    // entity descriptions with an item-target view).
    static const unsigned int ITEM_TARGET_KINDS[];
    static const int NUMBER_OF_ITEM_TARGET_KINDS;
    // The empty space: no piece ever stands on its cell or falls through it.
    static const unsigned int EMPTY_SPACE_KIND = 501;
    // Whether the kind shares its cell with a piece (its entity has a tile share); a cell holding
    // only such kinds is free for the board's generator.
    static bool SharesTile(unsigned int kind);
    // The most a target of a kind that spawns may ask for: a level asking more is a slip of the
    // pen that no player could finish.
    static const unsigned int MAX_TARGET_AMOUNT = 999;
    // The most a boss difficulty may add to a target per match: a counter then stays within four
    // digits.
    static const unsigned int MAX_MATCH_BONUS = 99;
    // The most magic beans a classic level may pay for a star: the shipped levels pay tens.
    static const unsigned int MAX_STAR_OUTPUT = 999;
    // The spawner: pieces enter the board through its cells.
    static const unsigned int SPAWNER_KIND = 901;
    // The most a description may list, far above what a board can use (a cell holds a piece and
    // a few tile sharers; a level spawns a handful of kinds and asks for one target per kind):
    // a longer list is refused before it is read, so that no check grows with it.
    static const int MAX_CELL_LAYERS = 16;
    static const int MAX_SPAWNABLE_ITEMS = 64;
    static const int MAX_ITEM_TARGETS = 16;
    // The goal panel has this many slots: a target more would be neither shown nor counted.
    static const int MAX_SHOWN_TARGETS = 4;

    // False when a required step failed.
    bool FromJsonObject(const Json::CJsonNode& node);
    // True when the level read whole and can be played and won, as far as its description
    // tells without making its board: moves above 0 and at most MAX_NUMBER_OF_TURNS, pieces to
    // spawn, targets of known kinds, each once, with amounts above 0, a starting board of one
    // entry per cell of the board (an entry may be empty) with a cell that is no empty space and
    // free cells for the minimums on the board, each target's kind coming (spawnable on a board
    // with a spawner on a cell that can hold pieces; then at most MAX_TARGET_AMOUNT) or else at
    // most what the board and its fill could hold and the free difficulty's bonus add, a boss's
    // hard, medium and easy difficulties once each with whole multipliers from 1 to
    // MAX_MATCH_BONUS, none giving less than a cheaper one, no list longer than its bound above,
    // at most MAX_SHOWN_TARGETS targets, each cell holding at most one piece (or empty space) over
    // tile sharers of different kinds, and no number that had to be wrapped to fit.
    // Otherwise false, with the first reason in why. Whether the board can be made is asked of
    // the board itself (LevelStartCheck).
    bool IsPlayable(std::string& why) const;
    // Whether each target whose kind does not come can be met from the pieces of the board as
    // made (their kinds); otherwise false, with the reason.
    bool AreTargetsReachableOn(const CVector<unsigned int>& kinds, std::string& why) const;
    // Whether pieces of the target's kind keep coming: spawnable, on a board with a spawner on a
    // cell that can hold pieces.
    bool Comes(unsigned int targetKind) const;
    // Reads the description and tells whether it is playable, as above.
    static bool CheckPlayable(const Json::CJsonNode& node, std::string& why);

    unsigned int GetNumberOfTurns() const { return numberOfTurns; }
    const CVector<SP<SpawnableItemDTO>>& GetSpawnableItems() const { return spawnableItems; }
    const CVector<SP<ItemTargetDTO>>& GetItemTargets() const { return itemTargets; }
    const CVector<CVector<unsigned int>>& GetBoardState() const { return boardState; }
    const char* GetGameMode() const { return gameMode.Get() != nullptr ? gameMode.Get() : ""; }
    SP<IGameModeConfigurationDTO> GetGameModeConfiguration() const { return gameModeConfiguration; }
    unsigned int GetSuggestedBoosterId() const { return suggestedBoosterId; }
    unsigned int GetStealTypeId() const { return stealTypeId; }
    unsigned int GetContextualBoosterId() const { return contextualBoosterId; }

    // "PlusOne" 2, "Hunter" 3, "Tractor" 4, "Shovel" 5, "CleanGrumpy" 7; otherwise fallback.
    static unsigned int BoosterIdFromName(const char* name, unsigned int fallback);

private:
    // Whether pieces of the target's kind spawn.
    bool IsSpawnable(unsigned int targetKind) const;
    // How many pieces of the kind the starting board holds; as a target, with those that become
    // it.
    unsigned long long CountOnBoard(unsigned int kind, bool asTarget) const;
    // False, with the reason, when no piece can stand on the board or its minimums do not fit.
    bool IsBoardPlayable(char* reason, size_t size) const;
    // False, with the reason, for the first target no play can meet.
    bool AreTargetsReachable(char* reason, size_t size) const;
    // The cells holding only kinds that share their tile, which the generator fills.
    unsigned int CountFreeCells() const;
    // The most a target can reach from that many pieces that do not come.
    unsigned long long MostCollected(unsigned long long pieces) const;
    // False, with the reason, for the first cell the board cannot draw and play: two pieces, or
    // a tile sharer twice.
    bool AreCellsDrawable(char* reason, size_t size) const;
    // Whether a spawner stands on a cell that is no empty space: one on an empty space feeds
    // nothing, since the empty space blocks its column.
    bool HasUsableSpawner() const;
    // Reads a boss's difficulties: the first fault becomes the problem, the free (hard)
    // difficulty's multiplier the match bonus.
    void ReadBossDifficulties(const Json::CJsonNode* configuration);
    bool PopulateSpawnableItems(const Json::CJsonNode& node);
    bool PopulateItemTargets(const Json::CJsonNode& node);
    bool PopulateBoardState(const Json::CJsonNode& node);
    bool PopulateGameMode(const Json::CJsonNode& node);
    bool PopulateGameModeConfiguration(const Json::CJsonNode& node);
    bool PopulateSuggestedBoosterId(const Json::CJsonNode& node);
    bool PopulateStealTypeId(const Json::CJsonNode& node);
    bool PopulateContextualBoosterId(const Json::CJsonNode& node);

    unsigned int numberOfTurns = 0;
    CVector<SP<SpawnableItemDTO>> spawnableItems;
    CVector<SP<ItemTargetDTO>> itemTargets;
    CVector<CVector<unsigned int>> boardState;
    CString gameMode;
    SP<IGameModeConfigurationDTO> gameModeConfiguration;
    unsigned int suggestedBoosterId = DEFAULT_SUGGESTED_BOOSTER_ID;
    unsigned int stealTypeId = 0;
    unsigned int contextualBoosterId = 0;
    bool readWhole = false;
    // The multiplier of a boss's free difficulty, the one every player can win with; 0 for other
    // modes.
    unsigned int freeMatchBonus = 0;
    // The first thing the read met that a board cannot play (a failed step, a number that had
    // to be wrapped); empty while none.
    std::string problem;
};
