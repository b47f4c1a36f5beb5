/*
 * Reads a level's JSON description into plain data and judges whether the level can be played.
 * FromJsonObject runs the Populate steps in order, keeps the first problem met and marks the level
 * as read only at the end. IsPlayable reports that problem or tests moves, pieces, board and
 * targets, giving one reason in words. CheckPlayable does both on a temporary object, while
 * AreTargetsReachableOn tests the targets against a finished board. The steps append to their
 * lists without clearing them, so reading needs a fresh object.
 */
#include "shell/model/level/LevelDTO.h"

#include "boss/model/BossDifficultySelectionEnum.h"
#include "json/CJsonNode.h"
#include "switcher/GrellSwitcherContext.h"
#include "switcher/model/GrellGameModeEnum.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>

namespace
{
// An integer as it stands, a real truncated toward zero; false for anything else.
bool ReadNumber(const Json::CJsonNode* node, long long& out)
{
    if (node == nullptr)
        return false;
    if (node->GetType() == Json::CJsonNode::JSON_INTEGER)
    {
        out = node->GetInteger();
        return true;
    }
    if (node->GetType() == Json::CJsonNode::JSON_DOUBLE)
    {
        // A NaN fails both comparisons below, so it reads as 0 with success, just as a real beyond
        // the bounds does.
        const double value = node->GetDouble();
        // Out-of-range reals would be undefined as integers.
        out = value > -9.0e18 && value < 9.0e18 ? static_cast<long long>(value) : 0;
        return true;
    }
    return false;
}

// The value as an unsigned field holds it. One that had to be wrapped (a negative count, a type
// past 32 bits) is kept as the first problem, if none came before it.
unsigned int ToUnsigned(long long value, const char* what, std::string* problem)
{
    // With 32-bit fields, a weight of -1 is returned as 4294967295 and the problem reads "a spawn
    // weight is -1". Reading goes on; IsPlayable refuses the level later because the problem is
    // set.
    if ((value < 0 || value > static_cast<long long>(UINT_MAX)) && problem != nullptr && problem->empty())
        *problem = std::string(what) + " is " + std::to_string(value);
    return static_cast<unsigned int>(value);
}

// On failure out keeps its value, so a caller can put a default there beforehand.
bool ReadMember(const Json::CJsonNode& object, const char* key, long long& out)
{
    return ReadNumber(object.GetObjectValue(key), out);
}

// A missing member and one of another type both give null; callers cannot tell them apart.
const Json::CJsonNode* Array(const Json::CJsonNode& object, const char* key)
{
    const Json::CJsonNode* node = object.GetObjectValue(key);
    return node != nullptr && node->GetType() == Json::CJsonNode::JSON_ARRAY ? node : nullptr;
}

const char* Text(const Json::CJsonNode& object, const char* key)
{
    const Json::CJsonNode* node = object.GetObjectValue(key);
    return node != nullptr && node->GetType() == Json::CJsonNode::JSON_STRING && node->GetString() != nullptr
               ? node->GetString()
               : nullptr;
}

// A missing list counts as read and adds nothing. An element that is no number fails the call,
// with the earlier ones already appended. Values are converted without noting a problem, unlike in
// ToUnsigned.
bool ReadNumbers(const Json::CJsonNode& object, const char* key, CVector<unsigned int>& out)
{
    const Json::CJsonNode* list = Array(object, key);
    if (list == nullptr)
        return true;
    for (const Json::CJsonNode* element : *list->GetArray())
    {
        long long value = 0;
        if (!ReadNumber(element, value))
            return false;
        out.PushBack(static_cast<unsigned int>(value));
    }
    return true;
}

// Accepts two forms: a bare number is a type with weight 100 and no bounds given, an object needs
// "type" and "weight". Anything else gives null, which makes PopulateSpawnableItems fail.
SP<SpawnableItemDTO> MakeSpawnableItemFromJSON(const Json::CJsonNode* node, std::string* problem)
{
    long long type = 0;
    if (node != nullptr && node->GetType() != Json::CJsonNode::JSON_OBJECT)
    {
        if (!ReadNumber(node, type))
            return SP<SpawnableItemDTO>();
        return SP<SpawnableItemDTO>(new SpawnableItemDTO(ToUnsigned(type, "a spawnable type", problem), 100, 0, 0));
    }
    long long weight = 0;
    long long minimum = 0;
    long long maximum = 0;
    if (node == nullptr || !ReadMember(*node, "type", type) || !ReadMember(*node, "weight", weight))
        return SP<SpawnableItemDTO>();
    // The results are not checked: a bound that is missing or no number leaves the 0 set above.
    ReadMember(*node, "minOnBoard", minimum);
    ReadMember(*node, "maxOnBoard", maximum);
    return SP<SpawnableItemDTO>(new SpawnableItemDTO(ToUnsigned(type, "a spawnable type", problem),
                                                     ToUnsigned(weight, "a spawn weight", problem),
                                                     static_cast<int>(minimum), static_cast<int>(maximum)));
}

SP<ItemTargetDTO> MakeItemTargetFromJSON(const Json::CJsonNode* node, std::string* problem)
{
    long long type = 0;
    long long amount = 0;
    if (node == nullptr || node->GetType() != Json::CJsonNode::JSON_OBJECT || !ReadMember(*node, "type", type) ||
        !ReadMember(*node, "amount", amount))
        return SP<ItemTargetDTO>();
    // The amount goes before the type here, while SpawnableItemDTO takes its type first; swapped
    // numbers would still compile.
    return SP<ItemTargetDTO>(
        new ItemTargetDTO(ToUnsigned(amount, "a target amount", problem), ToUnsigned(type, "a target kind", problem)));
}
} // namespace

bool ClassicGameModeConfigurationDTO::FromJsonObject(const Json::CJsonNode& node)
{
    if (!ReadNumbers(node, "outputs", outputAmounts))
        return false;
    // A negative amount reads wrapped past the bound.
    for (unsigned int amount : outputAmounts)
    {
        // The bound itself is allowed. One amount past it fails the whole configuration, which
        // PopulateGameModeConfiguration turns into a problem.
        if (amount > LevelDTO::MAX_STAR_OUTPUT)
            return false;
    }
    return true;
}

bool CollectionGameModeConfigurationDTO::FromJsonObject(const Json::CJsonNode& node)
{
    return ReadNumbers(node, "collectibleRewardIds", collectibleRewardIds);
}

// A missing list passes. A bad entry stops the reading with the earlier ones kept; the caller
// records nothing for that result itself, as ReadBossDifficulties goes through the same list and
// words the problem.
bool BossGameModeConfigurationDTO::FromJsonObject(const Json::CJsonNode& node)
{
    const Json::CJsonNode* list = Array(node, "levelSoftCurrencyInfos");
    if (list == nullptr)
        return true;
    for (const Json::CJsonNode* element : *list->GetArray())
    {
        long long multiplier = 0;
        long long input = 0;
        const char* id =
            element != nullptr && element->GetType() == Json::CJsonNode::JSON_OBJECT ? Text(*element, "id") : nullptr;
        // The id is tested first because it is null when the element is null or no object, and the
        // reads after it dereference the element.
        if (id == nullptr || !ReadMember(*element, "multiplier", multiplier) || !ReadMember(*element, "input", input))
            return false;
        infos.PushBack(SP<BossLevelSoftCurrencyInfoDTO>(
            new BossLevelSoftCurrencyInfoDTO(BossDifficultySelectionEnum::GetGameModeById(id),
                                             static_cast<unsigned int>(input), static_cast<unsigned int>(multiplier))));
    }
    return true;
}

// Builds a new info from each one in the DTO, so the two lists do not share their objects.
BossGameModeConfiguration::BossGameModeConfiguration(const BossGameModeConfigurationDTO& dto)
{
    for (const SP<BossLevelSoftCurrencyInfoDTO>& info : dto.GetInfos())
        infos.PushBack(SP<BossLevelSoftCurrencyInfo>(new BossLevelSoftCurrencyInfo(*info)));
}

// Names match exactly, case included: "Hunter" gives 3, while "hunter" or null gives the fallback.
// Ids 2 to 5 are the ones the booster lessons ask BoostersModel for.
unsigned int LevelDTO::BoosterIdFromName(const char* name, unsigned int fallback)
{
    struct SName
    {
        const char* name;
        unsigned int id;
    };
    static const SName names[] = {{"PlusOne", 2}, {"Hunter", 3}, {"Tractor", 4}, {"Shovel", 5}, {"CleanGrumpy", 7}};
    if (name == nullptr)
        return fallback;
    for (const SName& entry : names)
    {
        if (std::strcmp(entry.name, name) == 0)
            return entry.id;
    }
    return fallback;
}

// The kinds a target may ask for; IsPlayable refuses a level that names another.
const unsigned int LevelDTO::ITEM_TARGET_KINDS[] = {1, 2, 3, 4, 5, 6, 704};
// Taken from the table's size, so a kind added above is counted without a change here.
const int LevelDTO::NUMBER_OF_ITEM_TARGET_KINDS = sizeof(ITEM_TARGET_KINDS) / sizeof(ITEM_TARGET_KINDS[0]);

namespace
{
// The spawner, the lock, grass, antigrass and fount water; 0 is nothing.
const unsigned int TILE_SHARING_KINDS[] = {0, 502, 705, 707, 708, 901};

// Whether a piece of the kind becomes one of the target kind: itself, and a chick hatches from
// an egg, whole or cracked.
bool BecomesTarget(unsigned int kind, unsigned int targetKind)
{
    // Works one way only: an egg of kind 702 counts for target 704, but a chick of kind 704 does
    // not count for target 702.
    return kind == targetKind || (targetKind == 704 && (kind == 702 || kind == 703));
}
} // namespace

// Kind 0 is in the table too, so a cell holding only zeros still counts as free.
bool LevelDTO::SharesTile(unsigned int kind)
{
    for (unsigned int sharing : TILE_SHARING_KINDS)
    {
        if (sharing == kind)
            return true;
    }
    return false;
}

// For target 704 a listed 702 or 703 is enough. Weight 0 with a minimum of 2 counts as spawnable;
// weight 0 with minimum 0 does not.
bool LevelDTO::IsSpawnable(unsigned int targetKind) const
{
    for (const SP<SpawnableItemDTO>& item : spawnableItems)
    {
        // A minimum is placed whatever the weight.
        if (BecomesTarget(item->GetTypeId(), targetKind) && (item->GetWeight() > 0 || item->GetMinOnBoard() != 0))
            return true;
    }
    return false;
}

// With asTarget set, pieces that become the kind count as well: a board with one 702 and one 704
// gives 2 for kind 704, and 1 without it.
unsigned long long LevelDTO::CountOnBoard(unsigned int kind, bool asTarget) const
{
    unsigned long long count = 0;
    for (const CVector<unsigned int>& cell : boardState)
    {
        for (unsigned int held : cell)
            count += (asTarget ? BecomesTarget(held, kind) : held == kind) ? 1 : 0;
    }
    return count;
}

// Fails if every cell is empty space, or if the minimums still to be placed outnumber the free
// cells. The reason is written only on failure, which IsPlayable relies on.
bool LevelDTO::IsBoardPlayable(char* reason, size_t size) const
{
    unsigned int holding = 0;
    const unsigned int free = CountFreeCells();
    for (const CVector<unsigned int>& cell : boardState)
    {
        bool empty = false;
        for (unsigned int kind : cell)
            empty = empty || kind == EMPTY_SPACE_KIND;
        // One layer of EMPTY_SPACE_KIND rules the cell out, whatever else it lists.
        holding += empty ? 0 : 1;
    }
    if (holding == 0)
    {
        std::snprintf(reason, size, "no cell of the board can hold a piece");
        return false;
    }
    // The generator places the minimums on free cells before it fills the rest; the minimum of a
    // kind listed twice is its last one, and the pieces on the board count towards it.
    unsigned long long wanted = 0;
    for (int i = 0; i < spawnableItems.GetSize(); ++i)
    {
        bool later = false;
        for (int j = i + 1; j < spawnableItems.GetSize(); ++j)
            later = later || spawnableItems[j]->GetTypeId() == spawnableItems[i]->GetTypeId();
        // A negative minimum is read by the board as a huge one.
        const unsigned long long minimum = static_cast<unsigned int>(spawnableItems[i]->GetMinOnBoard());
        // Counted as the exact kind: an egg on the board does not help to meet a minimum of
        // chicks.
        const unsigned long long placed = CountOnBoard(spawnableItems[i]->GetTypeId(), false);
        // Take a kind listed with minimum 4 and again with 6, two of it on the board: the first
        // entry is skipped and the second adds 4. The comparison also keeps the unsigned
        // subtraction from wrapping when enough are already there.
        if (!later && minimum > placed)
            wanted += minimum - placed;
    }
    if (wanted > free)
    {
        std::snprintf(reason, size, "the minimums on the board ask for %llu pieces, %u cells are free", wanted, free);
        return false;
    }
    return true;
}

// Compares each layer with the ones before it in its cell. A cell may hold one piece at most, plus
// any tile-sharing kinds that differ from each other.
bool LevelDTO::AreCellsDrawable(char* reason, size_t size) const
{
    for (int i = 0; i < boardState.GetSize(); ++i)
    {
        const CVector<unsigned int>& cell = boardState[i];
        for (int j = 0; j < cell.GetSize(); ++j)
        {
            // 0 is nothing; a kind that shares its tile lies under the piece, once.
            const unsigned int kind = cell[j];
            for (int k = 0; kind != 0 && k < j; ++k)
            {
                const unsigned int earlier = cell[k];
                // By these rules {705, 3} passes, {705, 705} fails as a repeated kind, and both
                // {3, 4} and {3, 3} fail as two pieces.
                if (earlier == kind && SharesTile(kind))
                    std::snprintf(reason, size, "cell %d of \"boardState\" holds kind %u twice", i, kind);
                else if (earlier != 0 && !SharesTile(earlier) && !SharesTile(kind))
                    std::snprintf(reason, size, "cell %d of \"boardState\" holds the pieces %u and %u, not one", i,
                                  earlier, kind);
                else
                    continue;
                // Reached only after one of the two failures above has written its reason; a pair
                // that fits goes on with the loop.
                return false;
            }
        }
    }
    return true;
}

// A spawner in a cell that is also empty space does not count. Both flags are gathered before the
// test, so the order of the layers makes no difference.
bool LevelDTO::HasUsableSpawner() const
{
    for (const CVector<unsigned int>& cell : boardState)
    {
        bool spawner = false;
        bool empty = false;
        for (unsigned int kind : cell)
        {
            spawner = spawner || kind == SPAWNER_KIND;
            empty = empty || kind == EMPTY_SPACE_KIND;
        }
        if (spawner && !empty)
            return true;
    }
    return false;
}

// For such a kind the target checks do not compare the amount with a count of pieces, since more
// can arrive during play.
bool LevelDTO::Comes(unsigned int targetKind) const
{
    // Pieces enter the board only through its spawner cells once the board is made.
    return IsSpawnable(targetKind) && HasUsableSpawner();
}

// With 10 pieces and a freeMatchBonus of 2 the result is 10 + 3 * 2 = 16. The division comes
// first, so the piece left over from three matches earns no bonus.
unsigned long long LevelDTO::MostCollected(unsigned long long pieces) const
{
    // A match takes three pieces at least, and on a boss level each adds the bonus of the free
    // difficulty: a level only a paid difficulty can win would sell its win.
    return pieces + pieces / 3 * freeMatchBonus;
}

// A cell is free if all its layers share their tile: {502, 705} is free, {705, 3} is not. A cell
// with no layers is free too, as the flag starts true.
unsigned int LevelDTO::CountFreeCells() const
{
    unsigned int free = 0;
    for (const CVector<unsigned int>& cell : boardState)
    {
        bool shared = true;
        for (unsigned int kind : cell)
            shared = shared && SharesTile(kind);
        free += shared ? 1 : 0;
    }
    return free;
}

// Stops at the first target that cannot be met and writes why. For kinds that do not keep coming
// it uses an upper limit, so passing does not promise that the board finally made has enough;
// AreTargetsReachableOn settles that.
bool LevelDTO::AreTargetsReachable(char* reason, size_t size) const
{
    const unsigned int free = CountFreeCells();
    for (int i = 0; i < itemTargets.GetSize(); ++i)
    {
        const unsigned int kind = itemTargets[i]->GetType();
        const unsigned int amount = itemTargets[i]->GetAmount();
        bool twice = false;
        for (int j = 0; j < i; ++j)
            twice = twice || itemTargets[j]->GetType() == kind;
        // The fill may put a spawnable kind on every free cell; only the board made tells more.
        const unsigned long long pieces = CountOnBoard(kind, true) + (IsSpawnable(kind) ? free : 0);
        // The order of the tests matters. Repeats go first, then kinds that keep coming are held
        // only to MAX_TARGET_AMOUNT, and the rest must fit the supply: 4 on the board plus 20 free
        // cells for a spawnable kind without a usable spawner allow 24, before any match bonus.
        if (twice)
            std::snprintf(reason, size, "target kind %u is listed twice", kind);
        else if (Comes(kind) && amount > MAX_TARGET_AMOUNT)
            std::snprintf(reason, size, "target kind %u asks for %u pieces, more than %u", kind, amount,
                          MAX_TARGET_AMOUNT);
        else if (Comes(kind))
            continue;
        else if (pieces == 0)
            std::snprintf(reason, size, "target kind %u is neither on the board nor coming", kind);
        else if (amount > MostCollected(pieces))
            std::snprintf(reason, size, "target kind %u asks for %u pieces, at most %llu can be collected", kind,
                          amount, MostCollected(pieces));
        else
            continue;
        // A target that can be met has continued the loop, so the reason is filled by the time
        // this is reached.
        return false;
    }
    return true;
}

// The same test on the kinds of a finished board: pieces are counted exactly, with no allowance
// for free cells. The text in why is changed only on failure.
bool LevelDTO::AreTargetsReachableOn(const CVector<unsigned int>& kinds, std::string& why) const
{
    for (const SP<ItemTargetDTO>& target : itemTargets)
    {
        const unsigned int kind = target->GetType();
        if (Comes(kind))
            continue;
        unsigned long long pieces = 0;
        for (unsigned int held : kinds)
            pieces += BecomesTarget(held, kind) ? 1 : 0;
        // A board with one each of 702, 703 and 704 meets a target of three 704, as all three
        // count.
        if (target->GetAmount() <= MostCollected(pieces))
            continue;
        why = "target kind " + std::to_string(kind) + " asks for " + std::to_string(target->GetAmount()) +
              " pieces, the board made holds " + std::to_string(pieces) + " and none come";
        return false;
    }
    return true;
}

// False means a step failed and the problem says why. True is not yet a verdict: a wrapped number
// may have left a problem behind, so IsPlayable has to be asked too.
bool LevelDTO::FromJsonObject(const Json::CJsonNode& node)
{
    // Cleared first, so that each early return leaves the level marked as not read.
    readWhole = false;
    long long turns = 0;
    if (node.GetType() != Json::CJsonNode::JSON_OBJECT)
    {
        problem = "the description is no object";
        return false;
    }
    if (!ReadMember(node, "numberOfTurns", turns))
    {
        problem = "\"numberOfTurns\" is no number";
        return false;
    }
    // A negative count does not stop the reading; it leaves a problem that the later steps will
    // not overwrite.
    numberOfTurns = ToUnsigned(turns, "\"numberOfTurns\"", &problem);
    // Each step names its member when it fails, unless a problem came before it.
    const struct
    {
        bool (LevelDTO::*populate)(const Json::CJsonNode&);
        const char* failure;
    } steps[] = {
        {&LevelDTO::PopulateSpawnableItems, "\"spawnableItems\" does not read as a list of pieces"},
        {&LevelDTO::PopulateItemTargets, "\"itemTargets\" does not read as a list of targets"},
        {&LevelDTO::PopulateBoardState, "\"boardState\" does not read as a list of cells"},
        {&LevelDTO::PopulateGameMode, "\"gameMode\" is no text"},
        {&LevelDTO::PopulateGameModeConfiguration, "the game mode is unknown"},
    };
    // The steps run in table order, and PopulateGameMode must stay ahead of
    // PopulateGameModeConfiguration, which picks its class from the stored mode.
    for (const auto& step : steps)
    {
        if (!(this->*step.populate)(node))
        {
            if (problem.empty())
                problem = step.failure;
            return false;
        }
    }
    // These three cannot fail: a missing or unknown name falls back to a default, so their results
    // are not looked at.
    PopulateSuggestedBoosterId(node);
    PopulateStealTypeId(node);
    PopulateContextualBoosterId(node);
    readWhole = true;
    return true;
}

// Gives the first reason against the level, or an empty text if there is none; the result is
// simply whether that text is empty.
bool LevelDTO::IsPlayable(std::string& why) const
{
    const unsigned int cells = GrellSwitcherContext::NUMBER_OF_COLUMNS * GrellSwitcherContext::NUMBER_OF_ROWS;
    // Starts empty, and stays so unless a check fails. Longer texts are cut to 127 characters by
    // snprintf.
    char reason[128] = {};
    // One positive weight is enough. A minimum alone does not count here, though it does in
    // IsSpawnable.
    bool spawns = false;
    for (const SP<SpawnableItemDTO>& item : spawnableItems)
        spawns = spawns || item->GetWeight() > 0;
    // Holds the first target whose kind is not in the table, so the message can name it.
    const ItemTargetDTO* unknown = nullptr;
    for (const SP<ItemTargetDTO>& target : itemTargets)
    {
        bool known = false;
        for (int i = 0; i < NUMBER_OF_ITEM_TARGET_KINDS; ++i)
            known = known || ITEM_TARGET_KINDS[i] == target->GetType();
        if (!known && unknown == nullptr)
            unknown = target.Get();
    }
    // Reading problems go first, since a failed read may have left the members below half filled.
    // The cell checks come last, once the board is known to have the right number of cells.
    if (!problem.empty() || !readWhole)
        std::snprintf(reason, sizeof(reason), "%s",
                      !problem.empty() ? problem.c_str() : "the description was not read");
    else if (numberOfTurns == 0 || numberOfTurns > MAX_NUMBER_OF_TURNS)
        std::snprintf(reason, sizeof(reason), "%u moves, not 1 to %u", numberOfTurns, MAX_NUMBER_OF_TURNS);
    else if (!spawns)
        std::snprintf(reason, sizeof(reason), "no piece to spawn");
    else if (itemTargets.GetSize() == 0)
        std::snprintf(reason, sizeof(reason), "no target to collect");
    else if (unknown != nullptr)
        std::snprintf(reason, sizeof(reason), "target kind %u is unknown", unknown->GetType());
    else if (itemTargets.GetSize() > MAX_SHOWN_TARGETS)
        std::snprintf(reason, sizeof(reason), "%d targets, more than the %d the goal panel shows",
                      itemTargets.GetSize(), MAX_SHOWN_TARGETS);
    else if (static_cast<unsigned int>(boardState.GetSize()) != cells)
        std::snprintf(reason, sizeof(reason), "a board of %d cells, not %u", boardState.GetSize(), cells);
    else if (AreCellsDrawable(reason, sizeof(reason)) && IsBoardPlayable(reason, sizeof(reason)))
        AreTargetsReachable(reason, sizeof(reason));
    // The result of AreTargetsReachable needs no test: if it failed it has filled the reason.
    why = reason;
    return why.empty();
}

// The result of reading is not needed, as a failure leaves a problem or an unread level, and
// IsPlayable turns either into words.
bool LevelDTO::CheckPlayable(const Json::CJsonNode& node, std::string& why)
{
    LevelDTO dto;
    dto.FromJsonObject(node);
    return dto.IsPlayable(why);
}

// The list is required, yet an empty one passes here and is refused by IsPlayable as having no
// piece to spawn.
bool LevelDTO::PopulateSpawnableItems(const Json::CJsonNode& node)
{
    const Json::CJsonNode* list = Array(node, "spawnableItems");
    if (list == nullptr)
        return false;
    // Tested before any item is built. The more exact problem set here is kept, as FromJsonObject
    // fills in its general text only when none is there.
    if (list->GetArray()->GetSize() > MAX_SPAWNABLE_ITEMS)
    {
        if (problem.empty())
            problem = "\"spawnableItems\" lists " + std::to_string(list->GetArray()->GetSize()) +
                      " pieces, more than " + std::to_string(MAX_SPAWNABLE_ITEMS);
        return false;
    }
    for (const Json::CJsonNode* element : *list->GetArray())
    {
        const SP<SpawnableItemDTO> item = MakeSpawnableItemFromJSON(element, &problem);
        // One entry that does not read refuses the whole list rather than being left out.
        if (!item)
            return false;
        spawnableItems.PushBack(item);
    }
    return true;
}

bool LevelDTO::PopulateItemTargets(const Json::CJsonNode& node)
{
    const Json::CJsonNode* list = Array(node, "itemTargets");
    if (list == nullptr)
        return false;
    // Targets with amount 0 count towards this limit, as they are dropped only later.
    if (list->GetArray()->GetSize() > MAX_ITEM_TARGETS)
    {
        if (problem.empty())
            problem = "\"itemTargets\" lists " + std::to_string(list->GetArray()->GetSize()) + " targets, more than " +
                      std::to_string(MAX_ITEM_TARGETS);
        return false;
    }
    for (const Json::CJsonNode* element : *list->GetArray())
    {
        const SP<ItemTargetDTO> target = MakeItemTargetFromJSON(element, &problem);
        if (!target)
            return false;
        // A target asking for nothing is left out. If all of them do, the list ends up empty and
        // IsPlayable reports that there is no target.
        if (target->GetAmount() != 0)
            itemTargets.PushBack(target);
    }
    return true;
}

// Each entry of the list is one cell, itself a list of layers. Whether the number of cells is
// right is left to IsPlayable.
bool LevelDTO::PopulateBoardState(const Json::CJsonNode& node)
{
    const Json::CJsonNode* rows = Array(node, "boardState");
    if (rows == nullptr)
        return false;
    for (const Json::CJsonNode* row : *rows->GetArray())
    {
        // The cell is added before its entry is checked, so an entry that is no list still takes
        // its place, with no layers, and later cells keep their index.
        boardState.PushBack(CVector<unsigned int>());
        if (row == nullptr || row->GetType() != Json::CJsonNode::JSON_ARRAY)
            continue;
        // The size is checked before any layer is copied.
        if (row->GetArray()->GetSize() > MAX_CELL_LAYERS)
        {
            if (problem.empty())
                problem = "cell " + std::to_string(boardState.GetSize() - 1) + " of \"boardState\" holds " +
                          std::to_string(row->GetArray()->GetSize()) + " layers, more than " +
                          std::to_string(MAX_CELL_LAYERS);
            return false;
        }
        for (const Json::CJsonNode* cell : *row->GetArray())
        {
            long long value = 0;
            if (!ReadNumber(cell, value))
                return false;
            boardState[boardState.GetSize() - 1].PushBack(ToUnsigned(value, "a board cell's piece", &problem));
        }
    }
    return true;
}

// Any text is accepted at this point; a mode that does not exist is refused by the next step.
bool LevelDTO::PopulateGameMode(const Json::CJsonNode& node)
{
    const char* mode = Text(node, "gameMode");
    if (mode == nullptr)
        return false;
    gameMode.Set(mode);
    return true;
}

bool LevelDTO::PopulateGameModeConfiguration(const Json::CJsonNode& node)
{
    const char* mode = GetGameMode();
    // The mode decides which configuration class is made. It exists even if the file gives no
    // "gameModeConfiguration", in which case it keeps its initial values.
    if (std::strcmp(mode, GrellGameModeEnum::GRELL_CLASSIC.GetName()) == 0)
        gameModeConfiguration = SP<IGameModeConfigurationDTO>(new ClassicGameModeConfigurationDTO());
    else if (std::strcmp(mode, GrellGameModeEnum::GRELL_BOSS.GetName()) == 0)
        gameModeConfiguration = SP<IGameModeConfigurationDTO>(new BossGameModeConfigurationDTO());
    else if (std::strcmp(mode, GrellGameModeEnum::GRELL_COLLECTION.GetName()) == 0)
        gameModeConfiguration = SP<IGameModeConfigurationDTO>(new CollectionGameModeConfigurationDTO());
    else
        return false;
    const Json::CJsonNode* configuration = node.GetObjectValue("gameModeConfiguration");
    // A star's beans are paid as the file says: an amount the game cannot pay is refused.
    if (configuration != nullptr && configuration->GetType() == Json::CJsonNode::JSON_OBJECT &&
        !gameModeConfiguration->FromJsonObject(*configuration) &&
        std::strcmp(mode, GrellGameModeEnum::GRELL_CLASSIC.GetName()) == 0 && problem.empty())
        problem = "\"outputs\" are not numbers from 0 to " + std::to_string(MAX_STAR_OUTPUT);
    // Called even when the configuration is missing: the list then counts as having 0
    // difficulties, which is recorded as a problem.
    if (std::strcmp(mode, GrellGameModeEnum::GRELL_BOSS.GetName()) == 0)
        ReadBossDifficulties(configuration);
    return true;
}

// Returns nothing: it either sets freeMatchBonus from the hard difficulty or leaves a problem for
// IsPlayable to report.
void LevelDTO::ReadBossDifficulties(const Json::CJsonNode* configuration)
{
    // The dialog offers hard, medium and easy, each priced from the catalogue; a file that names
    // others, or one twice, would leave a difficulty free or without its bonus.
    const Json::CJsonNode* list = configuration != nullptr && configuration->GetType() == Json::CJsonNode::JSON_OBJECT
                                      ? Array(*configuration, "levelSoftCurrencyInfos")
                                      : nullptr;
    // The positions matter: seen and multipliers use the same index, the price comparison below
    // expects cheapest first, and index 0 supplies the free bonus.
    const BossDifficultySelectionEnum* const known[] = {
        &BossDifficultySelectionEnum::HARD, &BossDifficultySelectionEnum::MEDIUM, &BossDifficultySelectionEnum::EASY};
    bool seen[3] = {false, false, false};
    long long multipliers[3] = {0, 0, 0};
    std::string found;
    int count = 0;
    // With no list the loop runs over an empty temporary, and count stays 0.
    for (const Json::CJsonNode* element : list != nullptr ? *list->GetArray() : CVector<Json::CJsonNode*>())
    {
        ++count;
        const char* id =
            element != nullptr && element->GetType() == Json::CJsonNode::JSON_OBJECT ? Text(*element, "id") : nullptr;
        const BossDifficultySelectionEnum* difficulty = BossDifficultySelectionEnum::GetGameModeById(id);
        int index = -1;
        for (int i = 0; i < 3; ++i)
            index = known[i] == difficulty ? i : index;
        long long multiplier = 0;
        long long input = 0;
        // Must come before the other branches: an index of -1 would write outside the arrays, and
        // a repeat would replace a multiplier already read.
        if (index < 0 || seen[index])
        {
            found = "the boss's difficulties are not hard, medium and easy, once each";
        }
        else if (!ReadMember(*element, "multiplier", multiplier) || !ReadMember(*element, "input", input))
        {
            found = std::string("the boss's difficulty \"") + id + "\" lacks a multiplier or an input";
        }
        else if (const Json::CJsonNode* given = element->GetObjectValue("multiplier");
                 given->GetType() == Json::CJsonNode::JSON_DOUBLE &&
                 given->GetDouble() != static_cast<double>(multiplier))
        {
            // Truncated, 99.9 would pay 99: the file means something the game cannot pay.
            char value[32] = {};
            std::snprintf(value, sizeof(value), "%g", given->GetDouble());
            found = "the boss's multiplier of \"" + std::string(id) + "\" is " + value + ", not a whole number";
        }
        else if (multiplier < 1 || multiplier > MAX_MATCH_BONUS)
        {
            found = "the boss's multiplier of \"" + std::string(id) + "\" is " + std::to_string(multiplier) +
                    ", not 1 to " + std::to_string(MAX_MATCH_BONUS);
        }
        else
        {
            seen[index] = true;
            multipliers[index] = multiplier;
        }
        if (!found.empty())
            break;
    }
    // When nothing has been found wrong, the ids are known and differ from each other, so a count
    // of 3 means that each difficulty is there.
    if (found.empty() && count != 3)
        found = "the boss has " + std::to_string(count) + " difficulties, not hard, medium and easy";
    // Hard is free, medium and easy are bought, easy dearest (the catalogue prices each boss's
    // medium power-up below its easy one): paying more must never give less.
    for (int i = 1; found.empty() && i < 3; ++i)
    {
        // Equal amounts are allowed: 2, 2, 5 for hard, medium and easy passes, while 3, 2, 5 fails
        // at medium.
        if (multipliers[i] < multipliers[i - 1])
            found = std::string("the boss's \"") + known[i]->GetName() + "\" difficulty gives " +
                    std::to_string(multipliers[i]) + " per match, less than the cheaper \"" + known[i - 1]->GetName() +
                    "\" gives (" + std::to_string(multipliers[i - 1]) + ")";
    }
    // This is the bonus MostCollected adds for every three pieces; it is left as it was if the
    // difficulties are refused.
    if (found.empty())
        freeMatchBonus = static_cast<unsigned int>(multipliers[0]);
    if (!found.empty() && problem.empty())
        problem = found;
}

// A missing or unknown name gives the default booster, while PopulateContextualBoosterId gives 0
// in that case.
bool LevelDTO::PopulateSuggestedBoosterId(const Json::CJsonNode& node)
{
    suggestedBoosterId = BoosterIdFromName(Text(node, "suggestedBooster"), DEFAULT_SUGGESTED_BOOSTER_ID);
    return true;
}

bool LevelDTO::PopulateStealTypeId(const Json::CJsonNode& node)
{
    const char* steal = Text(node, "stealType");
    // Only the exact text "rabbit" selects a steal type; a missing member, another type or another
    // spelling gives 0.
    stealTypeId = steal != nullptr && std::strcmp(steal, "rabbit") == 0 ? RABBIT_STEAL_TYPE_ID : 0;
    return true;
}

bool LevelDTO::PopulateContextualBoosterId(const Json::CJsonNode& node)
{
    // The fallback 0 is none of the ids in the name table, so it cannot be mistaken for a named
    // booster.
    contextualBoosterId = BoosterIdFromName(Text(node, "contextualBooster"), 0);
    return true;
}
