/*
 * Describes the shape of a level's JSON as one flat constant table. Each row holds the index of
 * its parent row, a member name, the accepted kinds of value, a number range and a size bound. A
 * parent of -1 marks a top-level member, and a null name stands for the elements of the parent
 * list. The enum names the row positions so that rows can point at their parents, and the getter
 * hands out the table together with the limits for the whole file.
 */
#include "shell/model/level/LevelFileRules.h"

#include "shell/model/LevelOutputCalculator.h"
#include "shell/model/level/LevelDTO.h"
#include "switcher/GrellSwitcherContext.h"

#include <climits>

namespace
{
using Derar::SLevelField;

// Bounds both the on-board spawn counts and the length of boardState, so these limits follow the
// grid size together.
const long long CELLS = GrellSwitcherContext::NUMBER_OF_COLUMNS * GrellSwitcherContext::NUMBER_OF_ROWS;
// Kinds, weights, amounts and collectible ids are unsigned ints where the game keeps them.
const long long KIND = UINT_MAX;
const int NAME = LevelFileRules::MAX_NAME_BYTES;
// An object's members beyond those named here are skipped, and count towards its bound.
const long long MEMBERS = 8;

// Each value is the position of a row in FIELDS, so a new row needs its enumerator at the same
// place in this list.
enum EField
{
    TURNS,
    SPAWNS,
    SPAWN,
    SPAWN_TYPE,
    SPAWN_WEIGHT,
    SPAWN_MIN,
    SPAWN_MAX,
    TARGETS,
    TARGET,
    TARGET_TYPE,
    TARGET_AMOUNT,
    BOARD,
    CELL,
    LAYER,
    MODE,
    CONFIGURATION,
    OUTPUTS,
    OUTPUT,
    REWARDS,
    REWARD,
    DIFFICULTIES,
    DIFFICULTY,
    DIFFICULTY_ID,
    DIFFICULTY_MULTIPLIER,
    DIFFICULTY_INPUT,
    SUGGESTED_BOOSTER,
    STEAL_TYPE,
    CONTEXTUAL_BOOSTER,
};

// Nesting is followed through the parent index: LAYER (13) points to CELL (12), which points to
// BOARD (11), whose parent is -1. So boardState is a list of cells, each a list of numbers.
const SLevelField FIELDS[] = {
    {-1, "numberOfTurns", SLevelField::NUMBER, 1, LevelDTO::MAX_NUMBER_OF_TURNS, 0},
    {-1, "spawnableItems", SLevelField::LIST, 0, 0, LevelDTO::MAX_SPAWNABLE_ITEMS},
    // A bare number is the kind, spawned with the default weight.
    {SPAWNS, nullptr, SLevelField::NUMBER | SLevelField::OBJECT, 0, KIND, MEMBERS},
    {SPAWN, "type", SLevelField::NUMBER, 0, KIND, 0},
    {SPAWN, "weight", SLevelField::NUMBER, 0, KIND, 0},
    // Pieces on the board: no more than it has cells.
    {SPAWN, "minOnBoard", SLevelField::NUMBER, 0, CELLS, 0},
    {SPAWN, "maxOnBoard", SLevelField::NUMBER, 0, CELLS, 0},
    {-1, "itemTargets", SLevelField::LIST, 0, 0, LevelDTO::MAX_ITEM_TARGETS},
    {TARGETS, nullptr, SLevelField::OBJECT, 0, 0, MEMBERS},
    {TARGET, "type", SLevelField::NUMBER, 0, KIND, 0},
    {TARGET, "amount", SLevelField::NUMBER, 0, KIND, 0},
    {-1, "boardState", SLevelField::LIST, 0, 0, CELLS},
    {BOARD, nullptr, SLevelField::LIST, 0, 0, LevelDTO::MAX_CELL_LAYERS},
    {CELL, nullptr, SLevelField::NUMBER, 0, KIND, 0},
    {-1, "gameMode", SLevelField::TEXT, 0, 0, NAME},
    {-1, "gameModeConfiguration", SLevelField::OBJECT, 0, 0, MEMBERS},
    // One payout and one reward per star.
    {CONFIGURATION, "outputs", SLevelField::LIST, 0, 0, LevelOutputCalculator::NUMBER_OF_STARS},
    {OUTPUTS, nullptr, SLevelField::NUMBER, 0, LevelDTO::MAX_STAR_OUTPUT, 0},
    {CONFIGURATION, "collectibleRewardIds", SLevelField::LIST, 0, 0, LevelOutputCalculator::NUMBER_OF_STARS},
    {REWARDS, nullptr, SLevelField::NUMBER, 0, KIND, 0},
    // Hard, medium and easy.
    {CONFIGURATION, "levelSoftCurrencyInfos", SLevelField::LIST, 0, 0, 3},
    {DIFFICULTIES, nullptr, SLevelField::OBJECT, 0, 0, MEMBERS},
    {DIFFICULTY, "id", SLevelField::TEXT, 0, 0, NAME},
    {DIFFICULTY, "multiplier", SLevelField::NUMBER, 1, LevelDTO::MAX_MATCH_BONUS, 0},
    {DIFFICULTY, "input", SLevelField::NUMBER, 0, KIND, 0},
    {-1, "suggestedBooster", SLevelField::TEXT, 0, 0, NAME},
    {-1, "stealType", SLevelField::TEXT, 0, 0, NAME},
    {-1, "contextualBooster", SLevelField::TEXT, 0, 0, NAME},
};
// Compares the count only, here 27 + 1 = 28 rows. Two swapped rows would still compile, and their
// children would then hang under the wrong parent.
static_assert(sizeof(FIELDS) / sizeof(FIELDS[0]) == CONTEXTUAL_BOOSTER + 1, "one field per name");

const Derar::SLevelFileRules RULES = {LevelFileRules::MAX_LEVEL_ENTRIES, LevelFileRules::MAX_LEVEL_MEMBERS, FIELDS,
                                      static_cast<int>(sizeof(FIELDS) / sizeof(FIELDS[0]))};
} // namespace

const Derar::SLevelFileRules& LevelFileRules::Get() { return RULES; }
