#pragma once
// Reads a level file within the bounds the game gives for each member of a level, token by
// token: a list longer than its bound, a number outside its range or a text longer than its
// bound stops the read at that token, so that no excess is held or walked. A first pass only
// checks and notes each entry's id; a second builds the tree of what the levels use (the
// members named in the bounds, of the levels asked for), nothing else.

#include "core/containers/CVector.h"

#include <atomic>
#include <string>

namespace Json
{
class CJsonParser;
}

namespace Derar
{
// One member of a level's description as the game uses it.
struct SLevelField
{
    enum EKind
    {
        NUMBER = 1,
        TEXT = 2,
        LIST = 4,
        OBJECT = 8,
    };
    // The index of the enclosing field in the table; -1 for a member of the level's object.
    int parent;
    // The member's name; null for the elements of the enclosing list.
    const char* name;
    // The kinds of value taken (EKind bits); a value of another kind is read as null.
    int kinds;
    // A number's range.
    long long least;
    long long most;
    // A list's most elements, an object's most members (unknown ones included), a text's most
    // bytes.
    long long count;
};

struct SLevelFileRules
{
    // The most entries "levels" may list.
    int maxEntries;
    // The most members a level's object may carry, unknown ones included.
    int maxLevelMembers;
    const SLevelField* fields;
    int fieldCount;
};

class CLevelFileReader
{
public:
    // The most members the file's object and an entry of "levels" may carry; only "levels",
    // "id" and "level" are read.
    static constexpr int MAX_ROOT_MEMBERS = 64;
    static constexpr int MAX_ENTRY_MEMBERS = 8;
    // Ids are level numbers: from 1 to the largest int.
    static constexpr long long LEAST_ID = 1;

    // The entry's id when "levels" lists an entry without one (it is not read).
    static constexpr int NO_ID = 0;

    // First pass: true when the text is a JSON object with a "levels" list within the bounds;
    // ids gets each entry's id in list order (NO_ID for one without an id or a level).
    // Otherwise false, with one line in why naming the level (or its entry) and the member and
    // quoting what the file said; why is empty when the text is no such JSON (error then holds
    // the syntax fault, if any). Without rules a level's object is taken whole.
    static bool Check(const char* text, unsigned int length, const SLevelFileRules* rules, CVector<int>& ids,
                      std::string& why, std::string& error, const std::atomic<bool>* cancelled = nullptr);
    // Second pass over a text the first passed: builds into the parser the file's object with a
    // "levels" list of the entries whose keep flag is set (in list order), each with its id and
    // the level's members the rules name. False when cancelled or out of memory.
    static bool Build(const char* text, unsigned int length, const SLevelFileRules* rules, const CVector<bool>& keep,
                      Json::CJsonParser& parser, const std::atomic<bool>* cancelled = nullptr);
};
} // namespace Derar
