/*
 * Turns a JSON level description into a SwitcherLevelDTO and writes such an object back to JSON.
 * ReadText parses the text and passes its root to Read, which lets a LevelReader fill an
 * SLevelParts member by member in a fixed order and stops at the first one that is unusable. Read
 * builds the level from whatever was gathered, so its return value, not the presence of a level,
 * tells whether the description was complete. Ids and score targets come from the caller and not
 * from the JSON.
 */
#include "genericswitcher/util/SwitcherLevelJson.h"

#include "core/base/CLog.h"
#include "genericswitcher/entity/TileCoordinates.h"
#include "genericswitcher/model/GameModeEnum.h"
#include "genericswitcher/model/SwitcherItemTargetDTO.h"
#include "genericswitcher/model/SwitcherLevelDTO.h"
#include "genericswitcher/model/SwitcherSpawnableItemDTO.h"
#include "json/CJsonNode.h"
#include "json/CJsonParser.h"
#include "json/CJsonReader.h"

#include <climits>
#include <cstdarg>
#include <cstdio>

namespace GenericSwitcher
{
namespace
{
// A spawnable piece given by its type alone has this weight.
const unsigned int DEFAULT_SPAWN_WEIGHT = 100;

// Everything read so far, handed to the data object whether or not the read went through.
struct SLevelParts
{
    // These defaults are what the level receives for members that were not reached.
    unsigned int numberOfTurns = 0;
    CVector<SP<const SwitcherSpawnableItemDTO>> spawnableItems;
    CVector<SP<const SwitcherItemTargetDTO>> itemTargets;
    // The outer index is the position in the JSON array; the inner list holds the type ids of that
    // cell.
    CVector<CVector<unsigned int>> boardState;
    // Stays null if reading stopped earlier or the name was not recognised.
    const GameModeEnum* gameMode = nullptr;
    SP<const ISwitcherGameModeConfiguration> gameModeConfiguration;
};

// An integer, or a real truncated toward zero, that fits an unsigned 32-bit field. Negative
// and oversized values are refused rather than wrapped.
bool ReadUnsigned(const Json::CJsonNode* value, unsigned int& out)
{
    // The output is written only on success, so a refused value leaves the caller's default in
    // place.
    if (value == nullptr)
        return false;
    if (value->GetType() == Json::CJsonNode::JSON_INTEGER)
    {
        const long long number = value->GetInteger();
        // The comparison is made in 64 bits before narrowing: 4294967295 passes, while -1 and
        // 4294967296 are refused.
        if (number < 0 || number > static_cast<long long>(UINT_MAX))
            return false;
        out = static_cast<unsigned int>(number);
        return true;
    }
    if (value->GetType() == Json::CJsonNode::JSON_DOUBLE)
    {
        // The bounds apply before truncation: -0.5 passes and becomes 0, 4294967295.9 becomes
        // 4294967295, and -1.0 is refused. Converting a value outside them would be undefined.
        const double number = value->GetDouble();
        // Also false for NaN.
        if (!(number > -1.0 && number < 4294967296.0))
            return false;
        out = static_cast<unsigned int>(number);
        return true;
    }
    return false;
}

// Supplies the words for error messages about a value that was already refused. That is why a
// number is described as out of range: a number within range would have been accepted by
// ReadUnsigned.
const char* KindName(const Json::CJsonNode* value)
{
    if (value == nullptr)
        return "missing";
    switch (value->GetType())
    {
    case Json::CJsonNode::JSON_STRING:
        return "a string";
    case Json::CJsonNode::JSON_DOUBLE:
    case Json::CJsonNode::JSON_INTEGER:
        return "a number out of range";
    case Json::CJsonNode::JSON_OBJECT:
        return "an object";
    case Json::CJsonNode::JSON_ARRAY:
        return "an array";
    case Json::CJsonNode::JSON_BOOL:
        return "a bool";
    case Json::CJsonNode::JSON_NULL:
        return "null";
    }
    return "of an unknown kind";
}

// Reads one description, one method per member. Each method logs its own failure through Fail and
// returns false, and entries stored before the failure stay in the parts. The description and the
// name are borrowed, so both must outlive the reader.
class LevelReader
{
public:
    LevelReader(const Json::CJsonNode& description, const char* name) : description(description), name(name) {}

    bool ReadNumberOfTurns(SLevelParts& parts) const
    {
        const Json::CJsonNode* value = description.GetObjectValue("numberOfTurns");
        if (!ReadUnsigned(value, parts.numberOfTurns))
        {
            parts.numberOfTurns = 0;
            return Fail("\"numberOfTurns\" is %s; a count of 0 or more is needed", KindName(value));
        }
        return true;
    }

    // Accepts two forms of element: a bare number 3 means type 3 with the default weight of 100,
    // while an object has to name both its type and its weight. The first bad element ends the
    // read, with the items before it kept.
    bool ReadSpawnableItems(SLevelParts& parts) const
    {
        const CVector<Json::CJsonNode*>* elements = GetArray("spawnableItems");
        if (elements == nullptr)
            return false;
        // Summed in 64 bits, since weights of 4294967295 and 1 would wrap to 0 in 32 bits and set
        // off the warning below.
        unsigned long long totalWeight = 0;
        for (int i = 0; i < elements->GetSize(); ++i)
        {
            const Json::CJsonNode& element = *(*elements)[i];
            unsigned int typeId = 0;
            unsigned int weight = DEFAULT_SPAWN_WEIGHT;
            unsigned int minOnBoard = 0;
            unsigned int maxOnBoard = 0;
            if (element.GetType() == Json::CJsonNode::JSON_OBJECT)
            {
                if (!ReadUnsigned(element.GetObjectValue("type"), typeId) ||
                    !ReadUnsigned(element.GetObjectValue("weight"), weight) ||
                    !ReadOptionalUnsigned(element, "minOnBoard", minOnBoard) ||
                    !ReadOptionalUnsigned(element, "maxOnBoard", maxOnBoard))
                    return Fail("spawnable item %d needs a \"type\" and a \"weight\" of 0 or more", i);
            }
            else if (!ReadUnsigned(&element, typeId))
            {
                return Fail("spawnable item %d is neither an object nor a type id", i);
            }
            // A maximum of 0, which is also what a missing member gives, is left out of the
            // comparison. A minimum of 3 with a maximum of 2 is logged, but the item is still
            // added.
            if (maxOnBoard != 0 && minOnBoard > maxOnBoard)
                CLog::Warning(
                    "SwitcherLevelJson: level %s: spawnable type %u wants at least %u but at most %u on the board",
                    name, typeId, minOnBoard, maxOnBoard);
            totalWeight += weight;
            parts.spawnableItems.PushBack(SP<const SwitcherSpawnableItemDTO>(
                new SwitcherSpawnableItemDTO(typeId, weight, minOnBoard, maxOnBoard)));
        }
        // An empty array ends up here as well. This is only a warning, and the member counts as
        // read.
        if (totalWeight == 0)
            CLog::Warning("SwitcherLevelJson: level %s: no spawnable item has any weight; the board cannot be filled",
                          name);
        return true;
    }

    bool ReadItemTargets(SLevelParts& parts) const
    {
        const CVector<Json::CJsonNode*>* elements = GetArray("itemTargets");
        if (elements == nullptr)
            return false;
        for (int i = 0; i < elements->GetSize(); ++i)
        {
            const Json::CJsonNode& element = *(*elements)[i];
            unsigned int typeId = 0;
            unsigned int amount = 0;
            // The number in the message is the position in the JSON array, which can differ from
            // the position in the parts because targets without an amount are skipped.
            if (!ReadUnsigned(element.GetObjectValue("type"), typeId) ||
                !ReadUnsigned(element.GetObjectValue("amount"), amount))
                return Fail("item target %d needs a \"type\" and an \"amount\" of 0 or more", i);
            // A goal of nothing is no goal.
            if (amount == 0)
                continue;
            // An amount of 0.5 never gets this far: it is truncated to 0 and skipped.
            parts.itemTargets.PushBack(SP<const SwitcherItemTargetDTO>(new SwitcherItemTargetDTO(typeId, amount)));
        }
        if (parts.itemTargets.GetSize() == 0)
            CLog::Warning("SwitcherLevelJson: level %s: no item target with an amount; every target counts as reached",
                          name);
        return true;
    }

    bool ReadBoardState(SLevelParts& parts) const
    {
        const CVector<Json::CJsonNode*>* elements = GetArray("boardState");
        if (elements == nullptr)
            return false;
        for (int i = 0; i < elements->GetSize(); ++i)
        {
            const Json::CJsonNode& element = *(*elements)[i];
            // The cell is added before its content is examined, which keeps cell positions equal
            // to array positions: [[1, 2], null, [3]] gives a cell with 1 and 2, an empty cell and
            // a cell with 3.
            const int index = parts.boardState.PushBack(CVector<unsigned int>());
            // A cell that is not a list stays empty, for the generator to fill.
            if (element.GetType() != Json::CJsonNode::JSON_ARRAY)
                continue;
            for (const Json::CJsonNode* entry : *element.GetArray())
            {
                unsigned int typeId = 0;
                if (!ReadUnsigned(entry, typeId))
                    return Fail("board state entry %d holds %s instead of a type id", i, KindName(entry));
                parts.boardState[index].PushBack(typeId);
            }
        }
        return true;
    }

    // Resolves the mode name first, because the configuration reader takes the mode by reference
    // and needs one that exists. An unknown name therefore ends the read before any configuration
    // is looked at.
    bool ReadGameMode(SLevelParts& parts, const SwitcherLevelJson::GameModeLookup& lookup,
                      const SwitcherLevelJson::ConfigurationReader& configurationReader) const
    {
        const Json::CJsonNode* value = description.GetObjectValue("gameMode");
        // A string node can lack text. It is reported as empty, since KindName would call it a
        // string and hide what is wrong.
        if (value == nullptr || value->GetType() != Json::CJsonNode::JSON_STRING || value->GetString() == nullptr)
            return Fail("\"gameMode\" is %s; a mode name is needed",
                        value != nullptr && value->GetType() == Json::CJsonNode::JSON_STRING ? "empty"
                                                                                             : KindName(value));
        // Without a lookup function each name is treated as unknown.
        parts.gameMode = lookup ? lookup(value->GetString()) : nullptr;
        if (parts.gameMode == nullptr)
            return Fail("game mode \"%s\" is unknown", value->GetString());
        // The reader is optional, and without one the configuration stays null. The node it
        // receives is a null pointer when the member is missing, so a supplied reader has to
        // handle that.
        if (configurationReader)
            parts.gameModeConfiguration =
                configurationReader(*parts.gameMode, description.GetObjectValue("gameModeConfiguration"));
        return true;
    }

private:
    // A missing member succeeds and leaves the caller's default, whereas a member that is present
    // but unusable fails.
    bool ReadOptionalUnsigned(const Json::CJsonNode& element, const char* member, unsigned int& out) const
    {
        const Json::CJsonNode* value = element.GetObjectValue(member);
        return value == nullptr || ReadUnsigned(value, out);
    }

    // Logs the failure itself, so callers only have to return false on a null result.
    const CVector<Json::CJsonNode*>* GetArray(const char* member) const
    {
        const Json::CJsonNode* value = description.GetObjectValue(member);
        if (value == nullptr || value->GetType() != Json::CJsonNode::JSON_ARRAY)
        {
            Fail("\"%s\" is %s; an array is needed", member, KindName(value));
            return nullptr;
        }
        return value->GetArray();
    }

    // Returns false in every case, which lets callers log and leave in one statement. The
    // attribute counts the implicit object as argument 1, so the format is number 2 and the values
    // start at 3.
    [[gnu::format(printf, 2, 3)]] bool Fail(const char* format, ...) const
    {
        char message[256];
        va_list arguments;
        va_start(arguments, format);
        // Text beyond 255 characters, for example from a very long mode name, is cut off and still
        // terminated.
        std::vsnprintf(message, sizeof(message), format, arguments);
        va_end(arguments);
        CLog::Error("SwitcherLevelJson: level %s: %s; the rest of the level is left empty", name, message);
        return false;
    }

    const Json::CJsonNode& description;
    const char* name;
};
} // namespace

// The configuration reader is left empty, so levels read this way carry no mode configuration.
SwitcherLevelJson::SwitcherLevelJson() : gameModeLookup(&GameModeEnum::GetGameModeById) {}

SwitcherLevelJson::SwitcherLevelJson(const GameModeLookup& gameModeLookup,
                                     const ConfigurationReader& configurationReader)
    : gameModeLookup(gameModeLookup), configurationReader(configurationReader)
{
}

// Sets the level on failure too. If the item targets are bad, for instance, the level has its
// turns and spawnable items but an empty board and no game mode.
bool SwitcherLevelJson::Read(const Json::CJsonNode& description, unsigned int id, unsigned int episodeId,
                             const CVector<unsigned int>& scoreTargets, const char* name,
                             SP<SwitcherLevelDTO>& level) const
{
    // Declared at function level because name may point into it until the end of the call.
    char label[32];
    if (name == nullptr)
    {
        std::snprintf(label, sizeof(label), "%u", id);
        name = label;
    }
    SLevelParts parts;
    bool complete = false;
    if (description.GetType() != Json::CJsonNode::JSON_OBJECT)
    {
        CLog::Error("SwitcherLevelJson: level %s: the description is not an object; the level is left empty", name);
    }
    else
    {
        const LevelReader reader(description, name);
        // The && chain fixes the order and skips all members after the first failure.
        complete = reader.ReadNumberOfTurns(parts) && reader.ReadSpawnableItems(parts) &&
                   reader.ReadItemTargets(parts) && reader.ReadBoardState(parts) &&
                   reader.ReadGameMode(parts, gameModeLookup, configurationReader);
    }
    level = SP<SwitcherLevelDTO>(new SwitcherLevelDTO(
        id, episodeId, parts.numberOfTurns, parts.spawnableItems, scoreTargets, parts.itemTargets, parts.boardState,
        parts.gameMode, parts.gameModeConfiguration, CVector<CVector<TileCoordinates>>()));
    return complete;
}

// Unlike Read, this gives no level at all when the text does not parse to an object. Once it does,
// the result is that of Read, including a partly filled level with a return value of false.
bool SwitcherLevelJson::ReadText(const char* text, int length, unsigned int id, unsigned int episodeId,
                                 const CVector<unsigned int>& scoreTargets, const char* name,
                                 SP<SwitcherLevelDTO>& level) const
{
    // Cleared first so that a level from an earlier call is not mistaken for the result.
    level = SP<SwitcherLevelDTO>();
    Json::CJsonParser parser;
    // The order matters: the text and length are checked before parsing, and the root is checked
    // for null before its type is asked for.
    if (text == nullptr || length <= 0 ||
        !Json::CJsonReader::Read(parser, reinterpret_cast<const unsigned char*>(text), length) || !parser.IsValid() ||
        parser.GetRoot() == nullptr || parser.GetRoot()->GetType() != Json::CJsonNode::JSON_OBJECT)
    {
        CLog::Error("SwitcherLevelJson: level %s is not a JSON object; no level", name != nullptr ? name : "(unnamed)");
        return false;
    }
    return Read(*parser.GetRoot(), id, episodeId, scoreTargets, name, level);
}

// Member names have to agree with those LevelReader asks for. Values are widened to long long so
// that the full unsigned range is stored as JSON integers. Ids, score targets and the mode
// configuration are not written.
void SwitcherLevelJson::Write(const SwitcherLevelDTO& level, Json::CJsonNode& description)
{
    description.AddObjectValue("numberOfTurns", static_cast<long long>(level.GetNumberOfTurns()));
    Json::CJsonNode* spawnableItems = description.AddObjectValue("spawnableItems", Json::CJsonNode::JSON_ARRAY);
    for (const SP<const SwitcherSpawnableItemDTO>& item : level.GetSpawnableItems())
    {
        // The object form is used throughout, even for a weight equal to the default.
        Json::CJsonNode* element = spawnableItems->AddArrayValue(Json::CJsonNode::JSON_OBJECT);
        element->AddObjectValue("type", static_cast<long long>(item->GetTypeId()));
        element->AddObjectValue("weight", static_cast<long long>(item->GetWeight()));
        element->AddObjectValue("minOnBoard", static_cast<long long>(item->GetMinOnBoard()));
        element->AddObjectValue("maxOnBoard", static_cast<long long>(item->GetMaxOnBoard()));
    }
    Json::CJsonNode* itemTargets = description.AddObjectValue("itemTargets", Json::CJsonNode::JSON_ARRAY);
    for (const SP<const SwitcherItemTargetDTO>& target : level.GetItemTargets())
    {
        Json::CJsonNode* element = itemTargets->AddArrayValue(Json::CJsonNode::JSON_OBJECT);
        element->AddObjectValue("type", static_cast<long long>(target->GetTypeId()));
        element->AddObjectValue("amount", static_cast<long long>(target->GetAmount()));
    }
    Json::CJsonNode* boardState = description.AddObjectValue("boardState", Json::CJsonNode::JSON_ARRAY);
    for (const CVector<unsigned int>& cell : level.GetBoardState())
    {
        // An empty cell is written as an empty array, because dropping it would shift the cells
        // that follow.
        Json::CJsonNode* element = boardState->AddArrayValue(Json::CJsonNode::JSON_ARRAY);
        for (unsigned int typeId : cell)
            element->AddArrayValue(static_cast<long long>(typeId));
    }
    // A level without a mode gets no such member, and reading that description back stops at
    // ReadGameMode.
    if (level.GetGameMode() != nullptr)
        description.AddObjectValue("gameMode", level.GetGameMode()->GetName());
}
} // namespace GenericSwitcher
