/*
 * Holds the rules for star levels and toplists as free functions without state: merging results,
 * working out stars, updating a toplist, and turning both kinds of list into JSON text and back.
 * The manager calls them and does the loading, saving and sending itself.
 */
#include "derar/starlevel/StarLevelRules.h"

#include "core/base/CLog.h"
#include "json/CJsonNode.h"
#include "json/CJsonParser.h"
#include "json/CJsonReader.h"

#include <algorithm>
#include <cstdio>

namespace Derar
{
namespace StarLevelRules
{
namespace
{
// The parsed array, or null for a text that is not one.
const Json::CJsonNode* ParseArray(Json::CJsonParser& parser, const char* text, int length)
{
    if (text == nullptr || length <= 0 ||
        !Json::CJsonReader::Read(parser, reinterpret_cast<const unsigned char*>(text), length) || !parser.IsValid())
        return nullptr;
    const Json::CJsonNode* root = parser.GetRoot();
    // The node is reached through the caller's parser, which must stay alive while the array is
    // used.
    return root != nullptr && root->GetType() == Json::CJsonNode::JSON_ARRAY ? root : nullptr;
}

// Takes separate fallbacks for a missing and a mistyped value: a level without an id reads as -1,
// one with a text as its id as 0.
long long Integer(const Json::CJsonNode* object, const char* name, long long absent, long long mistyped)
{
    const Json::CJsonNode* node = object->GetObjectValue(name);
    if (node == nullptr)
        return absent;
    return node->GetType() == Json::CJsonNode::JSON_INTEGER ? node->GetInteger() : mistyped;
}
} // namespace

// Each field only improves, and the result says whether one did. Score, stars and lock are
// compared separately, so the merged level can combine the best of two results.
bool Merge(CStarLevel& stored, const CStarLevel& incoming)
{
    bool changed = false;
    // A score that earned no star is not taken over.
    if (stored.score < incoming.score && incoming.stars > 0)
    {
        stored.score = incoming.score;
        changed = true;
    }
    if (stored.stars < incoming.stars)
    {
        stored.stars = incoming.stars;
        changed = true;
    }
    if (stored.locked && !incoming.locked)
    {
        stored.locked = false;
        changed = true;
    }
    return changed;
}

// The stars are the position of the last threshold reached: with 100, 200 and 300, a score of 250
// passes the first two and gives 2. An unknown level gives 0.
int ResolveStars(const CVector<CStarLevelDefinition>& definitions, int levelId, int score)
{
    for (const CStarLevelDefinition& definition : definitions)
    {
        if (definition.id != levelId)
            continue;
        int stars = 0;
        for (int i = 0; i < definition.starScores.GetSize(); ++i)
        {
            if (definition.starScores[i] <= score)
                stars = i + 1;
        }
        return stars;
    }
    return 0;
}

// Entries for levels that are not in the list are logged and left out, so an old file cannot add
// levels to the game.
void MergeFileEntries(CVector<CStarLevel>& stored, const CVector<CStarLevel>& entries, const char* fileName)
{
    for (const CStarLevel& entry : entries)
    {
        CStarLevel* level = nullptr;
        for (CStarLevel& candidate : stored)
        {
            if (candidate.id == entry.id)
            {
                level = &candidate;
                break;
            }
        }
        if (level == nullptr)
        {
            CLog::Warning("%s: level %d is not in the game; its entry is left out", fileName, entry.id);
            continue;
        }
        Merge(*level, entry);
    }
}

std::string WriteLevels(const CVector<CStarLevel>& levels)
{
    std::string text = "[";
    // The longest entry, with 32-bit ints and a full 64-bit time, needs 108 characters and the
    // final zero.
    char entry[160];
    for (int i = 0; i < levels.GetSize(); ++i)
    {
        const CStarLevel& level = levels[i];
        std::snprintf(entry, sizeof(entry), "%s{\"id\":%d,\"score\":%d,\"stars\":%d,\"locked\":%s,\"unlockTime\":%lld}",
                      i > 0 ? "," : "", level.id, level.score, level.stars, level.locked ? "true" : "false",
                      level.unlockTime);
        text += entry;
    }
    return text + "]";
}

CVector<CStarLevel> ReadLevels(const char* text, int length)
{
    CVector<CStarLevel> levels;
    Json::CJsonParser parser;
    const Json::CJsonNode* array = ParseArray(parser, text, length);
    if (array == nullptr)
        return levels;
    for (const Json::CJsonNode* element : *array->GetArray())
    {
        CStarLevel level;
        level.id = static_cast<int>(Integer(element, "id", -1, 0));
        level.score = static_cast<int>(Integer(element, "score", 0, 0));
        level.stars = static_cast<int>(Integer(element, "stars", 0, 0));
        const Json::CJsonNode* locked = element->GetObjectValue("locked");
        // A missing or mistyped lock reads as unlocked, and merging such an entry opens the level.
        level.locked = locked != nullptr && locked->GetType() == Json::CJsonNode::JSON_BOOL && locked->GetBool();
        levels.PushBack(level);
    }
    return levels;
}

std::string WriteToplist(const AppToplistDto& toplist)
{
    std::string text = "[";
    // Two 64-bit numbers of 20 characters and the fixed text come to 61 characters.
    char entry[96];
    const CVector<AppToplistEntryDto>& entries = toplist.GetEntries();
    for (int i = 0; i < entries.GetSize(); ++i)
    {
        std::snprintf(entry, sizeof(entry), "%s{\"userId\":%lld,\"value\":%lld}", i > 0 ? "," : "",
                      entries[i].GetUserId(), entries[i].GetValue());
        text += entry;
    }
    return text + "]";
}

// A text that cannot be read gives an empty toplist, just like an empty list.
AppToplistDto ReadToplist(const char* text, int length)
{
    CVector<AppToplistEntryDto> entries;
    Json::CJsonParser parser;
    const Json::CJsonNode* array = ParseArray(parser, text, length);
    if (array != nullptr)
    {
        for (const Json::CJsonNode* element : *array->GetArray())
            entries.PushBack(AppToplistEntryDto(Integer(element, "userId", 0, 0), Integer(element, "value", 0, 0)));
    }
    return AppToplistDto(entries);
}

// Highest value first; entries with equal values come out in no fixed order.
void SortToplist(CVector<AppToplistEntryDto>& entries)
{
    // A last-element-pivot quicksort goes quadratic on a list that is already in order, which
    // a toplist nearly always is; introsort keeps n log n.
    std::sort(entries.begin(), entries.end(),
              [](const AppToplistEntryDto& a, const AppToplistEntryDto& b) { return a.GetValue() > b.GetValue(); });
}

// Returns a new toplist with the player's score set, and lists the users who fell behind the
// player. With A 500, B 400 and the player at 300, a score of 450 moves the player from position 2
// to 1, and B is overtaken.
AppToplistDto UpdatePlayerEntry(const AppToplistDto& cached, long long userId, int score, CVector<long long>& overtaken)
{
    overtaken.Clear();
    const CVector<AppToplistEntryDto>& old = cached.GetEntries();
    CVector<AppToplistEntryDto> entries(old);
    int oldPosition = -1;
    for (int i = 0; i < entries.GetSize(); ++i)
    {
        if (entries[i].GetUserId() == userId)
        {
            entries[i] = AppToplistEntryDto(userId, static_cast<long long>(score));
            oldPosition = i;
            break;
        }
    }
    if (oldPosition < 0)
        entries.PushBack(AppToplistEntryDto(userId, static_cast<long long>(score)));
    SortToplist(entries);
    // A player who is new to the list is taken to come from the last place, so everyone now below
    // counts as overtaken.
    if (oldPosition < 0)
        oldPosition = entries.GetSize() - 1;
    int newPosition = 0;
    for (int i = 0; i < entries.GetSize(); ++i)
    {
        if (entries[i].GetUserId() == userId)
        {
            newPosition = i;
            break;
        }
    }
    // The users from just after the new position up to the old one have each moved down a place.
    // If the player did not move up, the range is empty.
    for (int i = newPosition + 1; i <= oldPosition && i < entries.GetSize(); ++i)
        overtaken.PushBack(entries[i].GetUserId());
    return AppToplistDto(entries);
}
} // namespace StarLevelRules
} // namespace Derar
