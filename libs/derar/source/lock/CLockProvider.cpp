/*
 * Builds the locks from the "lock" object of the provider JSON and owns both them and the items
 * they refer to. A member's name is the lock id and its value an array: the kind, the parameters,
 * the inputs and, except for collaboration locks, the targets. Malformed entries are skipped one
 * at a time, so a bad lock does not cost the others. Loading again frees the earlier locks and
 * items, so pointers handed out before then must not be kept.
 */
#include "derar/lock/CLockProvider.h"

#include "core/base/CLog.h"
#include "derar/core/ProviderJson.h"
#include "derar/lock/CLocks.h"
#include "json/CJsonNamedNode.h"
#include "json/CJsonNode.h"
#include "json/CJsonParser.h"

#include <cstdlib>
#include <cstring>

namespace Derar
{
namespace
{
unsigned long IdentityHash(unsigned long key) { return key; }

int IntegerOf(const Json::CJsonNode* value)
{
    return value != nullptr && value->GetType() == Json::CJsonNode::JSON_INTEGER ? static_cast<int>(value->GetInteger())
                                                                                 : 0;
}

// Gives null both for an entry that is too short and for a slot of another type, so the caller has
// one case to handle.
const Json::CJsonNode* ArrayAt(const CVector<Json::CJsonNode*>& entry, int index)
{
    if (index >= entry.GetSize() || entry[index]->GetType() != Json::CJsonNode::JSON_ARRAY)
        return nullptr;
    return entry[index];
}
} // namespace

CLockProvider::CLockProvider(const IStarLevelSource& levels, const ICollaborationManager& collaborations)
    : locks(IdentityHash, 20, true), levels(levels), collaborations(collaborations)
{
}

CLockProvider::~CLockProvider() { Clear(); }

// Locks hold plain pointers to items, and the items list is what owns them. Both containers are
// emptied after their contents are deleted, so a later Clear or load does not meet dead pointers.
void CLockProvider::Clear()
{
    for (ILockItem* item : items)
        delete item;
    items.Clear();
    for (const auto& entry : locks.GetEntries())
        delete entry.value;
    locks.Clear();
}

// The item is recorded in the owning list at once, so it is freed by Clear whatever becomes of the
// lock it was made for. A type that is neither star level nor collaboration gives a booster item.
ILockItem* CLockProvider::MakeItem(int type, int id)
{
    ILockItem* item = nullptr;
    if (type == ILockItem::TYPE_STAR_LEVEL)
        item = new CStarLevelLockItem(id);
    else if (type == ILockItem::TYPE_COLLABORATION)
        item = new CCollaborationLockItem(id);
    else
        item = new CBoosterLockItem(id);
    items.PushBack(item);
    return item;
}

void CLockProvider::InitFromJson(const char* text)
{
    Clear();
    // Set before parsing, so it also holds when the text has no usable "lock" object and the map
    // stays empty.
    initialized = true;
    Json::CJsonParser parser;
    const Json::CJsonNode* all = FindProviderMember(parser, text, "lock", Json::CJsonNode::JSON_OBJECT);
    if (all == nullptr)
        return;
    for (const Json::CJsonNamedNode* member : *all->GetObject())
    {
        const Json::CJsonNode* value = member->GetValue();
        if (member->GetName() == nullptr || value == nullptr || value->GetType() != Json::CJsonNode::JSON_ARRAY)
            continue;
        const CVector<Json::CJsonNode*>& entry = *value->GetArray();
        if (entry.GetSize() == 0 || entry[0]->GetType() != Json::CJsonNode::JSON_STRING)
            continue;
        const int id = std::atoi(member->GetName());
        const char* kind = entry[0]->GetString();
        const bool star = std::strcmp(kind, "starlock") == 0;
        const bool collaboration = std::strcmp(kind, "collaborationlock") == 0;
        const bool andLock = std::strcmp(kind, "andlock") == 0;
        if (!star && !collaboration && !andLock)
            continue;
        // For example, ["starlock", {"stars": 5}, [{"starlevel": 3}], [{"booster": 7}]] needs 5
        // stars on level 3 and has booster 7 as its target.
        const Json::CJsonNode* inputList = ArrayAt(entry, 2);
        const Json::CJsonNode* targetList = collaboration ? nullptr : ArrayAt(entry, 3);
        if (inputList == nullptr || (!collaboration && targetList == nullptr))
        {
            CLog::Error("Locks: lock %d has no input or target list; skipped", id);
            continue;
        }
        const char* inputMember = star ? "starlevel" : collaboration ? "collaboration" : "lock";
        // The inputs of an AND lock share the collaboration item type; CAndLock reads nothing from
        // them but the id, which it takes as a lock id.
        const int inputType = star ? ILockItem::TYPE_STAR_LEVEL : ILockItem::TYPE_COLLABORATION;
        CVector<ILockItem*> inputs;
        for (const Json::CJsonNode* input : *inputList->GetArray())
        {
            const Json::CJsonNode* idValue = input->GetObjectValue(inputMember);
            if (idValue != nullptr)
                inputs.PushBack(MakeItem(inputType, IntegerOf(idValue)));
        }
        CVector<ILockItem*> targets;
        if (targetList != nullptr)
        {
            for (const Json::CJsonNode* target : *targetList->GetArray())
            {
                // A target is described by the first member of its object; further members are
                // ignored. Names other than those tested below are dropped without a message.
                const Json::CJsonObject* members =
                    target->GetType() == Json::CJsonNode::JSON_OBJECT ? target->GetObject() : nullptr;
                if (members == nullptr || members->GetSize() == 0 || (*members)[0]->GetName() == nullptr)
                    continue;
                const char* name = (*members)[0]->GetName();
                if (std::strcmp(name, "starlevel") == 0)
                    targets.PushBack(MakeItem(ILockItem::TYPE_STAR_LEVEL, IntegerOf((*members)[0]->GetValue())));
                else if (star && std::strcmp(name, "booster") == 0)
                    targets.PushBack(MakeItem(ILockItem::TYPE_BOOSTER, IntegerOf((*members)[0]->GetValue())));
            }
        }
        ILock* lock = nullptr;
        if (star)
        {
            const Json::CJsonNode* parameters = entry.GetSize() > 1 ? entry[1] : nullptr;
            // A missing or non-integer "stars" gives 0, which a level with a record and 0 stars
            // already meets.
            const int stars = parameters != nullptr ? IntegerOf(parameters->GetObjectValue("stars")) : 0;
            lock = new CStarLevelLock(LockKey(id), stars, levels);
        }
        else if (collaboration)
        {
            lock = new CCollaborationLock(LockKey(id), collaborations);
        }
        else
        {
            // An AND lock gets the provider rather than its input locks and looks them up when
            // tested, so it may come before them in the JSON.
            lock = new CAndLock(LockKey(id), *this);
        }
        lock->Init(inputs, targets);
        // Two names can give the same id, such as "7" and "07". The later lock replaces the
        // earlier one, whose items stay in the owning list until Clear.
        ILock** previous = locks.Get(LockKey(id));
        if (previous != nullptr)
        {
            delete *previous;
            *previous = lock;
        }
        else
        {
            locks.Set(LockKey(id), lock);
        }
    }
}
} // namespace Derar
