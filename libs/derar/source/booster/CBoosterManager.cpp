/*
 * Keeps one record per booster type, with its amount and availability, and stores the whole list
 * together with the delivered purchases in one file per user. The types the game lists are laid
 * down first and the saved file is then laid over them, both at construction and when the user
 * changes. Spending and adding replace a record, save the file and then emit BoosterUpdated, so a
 * handler of a changed amount finds the file up to date. Unlocking asks the backend first, but
 * both of its answers end in the same local unlock.
 */
#include "derar/booster/CBoosterManager.h"

#include "core/base/CLog.h"
#include "derar/lock/ILockItem.h"
#include "json/CJsonEncoder.h"
#include "json/CJsonNode.h"
#include "json/CJsonParser.h"
#include "json/CJsonReader.h"
#include "vedozorari-common/persistence/IPersistenceManager.h"
#include "vedozorari/connection/SignIn.h"
#include "vedozorari/install/ITimeProvider.h"

#include <cstring>

namespace Derar
{
const char* const CBoosterManager::mFileName = "boosters.dat";

namespace
{
// The track call's transaction type and sub-type of a booster used in play.
const long long TRANSACTION_BOOSTER_USED = 10214;
const long long TRANSACTION_SUB_TYPE = 0;

// The name and the category are derived from the type id, so a caller supplies numbers alone.
AppBoosterDto NewRecord(long long typeId, long long amount, int availability)
{
    const Vedozorari::ItemType type = static_cast<Vedozorari::ItemType>(typeId);
    return AppBoosterDto(Vedozorari::getNameFromItemType(type), typeId, amount,
                         Vedozorari::getItemCategoryNameFromItemType(type), availability);
}

// A record is changed by putting a rebuilt copy in its place; this one carries over everything but
// the amount.
AppBoosterDto WithAmount(const AppBoosterDto& record, long long amount)
{
    return AppBoosterDto(record.GetType(), record.GetTypeId(), amount, record.GetCategory(), record.GetAvailability());
}

AppBoosterDto WithAvailability(const AppBoosterDto& record, int availability)
{
    return AppBoosterDto(record.GetType(), record.GetTypeId(), record.GetAmount(), record.GetCategory(), availability);
}
} // namespace

// Both handlers are registered under this object as owner, which is the key the destructor removes
// them by.
CBoosterManager::CBoosterManager(const IBoosterProvider& provider, const Vedozorari::IPersistenceManager& persistence,
                                 const Vedozorari::SRpcData& rpcData, const Vedozorari::SApiInitData& init,
                                 Vedozorari::IInstallIdProvider& installIds, Vedozorari::ISignInSourceProvider& sources,
                                 Vedozorari::ICoreUserIdProvider& users, Vedozorari::ITimeProvider& time,
                                 IBoosterManagerListener& listener)
    : provider(provider)
    , installIds(installIds)
    , sources(sources)
    , users(users)
    , time(time)
    , persistence(persistence)
    , rpcData(rpcData)
    , api(init)
    , listener(listener)
{
    CDerarEvents::LockStateChanged.Add(this, &CBoosterManager::OnLockStateChanged);
    CDerarEvents::InternalStateChanged.Add(this, &CBoosterManager::OnInternalStateChanged);
    // The order matters: Load overlays records on the listed types, and BuildList begins by
    // clearing the list, so the other way round the saved amounts would be lost.
    BuildList();
    Load();
}

// Without the removal a later lock or user event would call into a destroyed object.
CBoosterManager::~CBoosterManager()
{
    CDerarEvents::LockStateChanged.RemoveOwner(this);
    CDerarEvents::InternalStateChanged.RemoveOwner(this);
}

int CBoosterManager::FindIndex(long long typeId) const
{
    for (int i = 0; i < boosters.GetSize(); ++i)
    {
        if (boosters[i].GetTypeId() == typeId)
            return i;
    }
    return -1;
}

// The pointer leads into the list itself, so do not keep it across a call that adds to the list or
// rebuilds it. It is null for a type that is not listed.
const AppBoosterDto* CBoosterManager::GetBooster(Vedozorari::ItemType type) const
{
    const int index = FindIndex(type);
    return index >= 0 ? &boosters[index] : nullptr;
}

bool CBoosterManager::IsUnlockedFromStart(long long typeId) const
{
    for (long long id : provider.GetUnlockedBoosterIds())
    {
        if (id == typeId)
            return true;
    }
    return false;
}

// Each listed type starts with amount 0, unlocked only if the provider names it as unlocked from
// the start. Saved amounts come back through Load alone.
void CBoosterManager::BuildList()
{
    boosters.Clear();
    for (long long id : provider.GetBoosterIds())
        boosters.PushBack(NewRecord(id, 0, IsUnlockedFromStart(id) ? AVAILABILITY_UNLOCKED : AVAILABILITY_LOCKED));
}

// False means there was no text at all. A text that cannot be used is logged and still gives true,
// with the list and the delivered purchases left as they were.
bool CBoosterManager::ReadRecords(const char* text, int length, CVector<AppBoosterDto>& list,
                                  CDeliveredPurchases* delivered)
{
    if (text == nullptr || length <= 0)
        return false;
    Json::CJsonParser parser;
    // The checks run left to right, so the root's type is asked only once a root is known to
    // exist.
    const bool read = Json::CJsonReader::Read(parser, reinterpret_cast<const unsigned char*>(text), length) &&
                      parser.IsValid() && parser.GetRoot() != nullptr &&
                      parser.GetRoot()->GetType() == Json::CJsonNode::JSON_OBJECT;
    const Json::CJsonNode* state = read ? parser.GetRoot()->GetObjectValue("localState") : nullptr;
    if (state == nullptr || state->GetType() != Json::CJsonNode::JSON_ARRAY)
    {
        CLog::Error("Boosters: \"%s\" holds no \"localState\" array; the boosters stay as listed", mFileName);
        return true;
    }
    if (delivered != nullptr)
        delivered->FromJsonObject(parser.GetRoot());
    // Saved records win over listed ones by type id. With types 1 and 2 listed and 2 and 7 in the
    // file, type 1 stays as listed, 2 is replaced and 7 is appended.
    for (const Json::CJsonNode* element : *state->GetArray())
    {
        AppBoosterDto record;
        record.FromJsonObject(element);
        bool replaced = false;
        for (int i = 0; i < list.GetSize() && !replaced; ++i)
        {
            if (list[i].GetTypeId() == record.GetTypeId())
            {
                list[i] = record;
                replaced = true;
            }
        }
        if (!replaced)
            list.PushBack(record);
    }
    return true;
}

// The list and the delivered purchases go into the same root object, so one write stores both.
// Without a purchases object only "localState" is written.
std::string CBoosterManager::WriteRecords(const CVector<AppBoosterDto>& list, const CDeliveredPurchases* delivered)
{
    Json::CJsonNode root(Json::CJsonNode::JSON_OBJECT);
    Json::CJsonNode* state = root.AddObjectValue("localState", Json::CJsonNode::JSON_ARRAY);
    for (const AppBoosterDto& record : list)
        record.AddToJsonNode(*state->AddArrayValue(Json::CJsonNode::JSON_OBJECT));
    if (delivered != nullptr)
        delivered->AddToJsonNode(root);
    return Json::CJsonEncoder::Encode(root);
}

bool CBoosterManager::Load()
{
    std::string text;
    persistence.LoadText(mFileName, text, users.GetCoreUserId());
    // An empty file is no missing one: it reads as a cut text does.
    if (text.empty() && persistence.Exists(mFileName, users.GetCoreUserId()))
        CLog::Error("Boosters: \"%s\" holds no \"localState\" array; the boosters stay as listed", mFileName);
    // ReadRecords returns early on an empty text without touching the purchases, so those of the
    // previous user would otherwise stay and be saved under the new one.
    delivered.Clear();
    const bool read = ReadRecords(text.data(), static_cast<int>(text.size()), boosters, &delivered);
    // A file written before such a type was unlocked from the start holds it locked: held
    // boosters of it would never be used up.
    for (int i = 0; i < boosters.GetSize(); ++i)
    {
        if (boosters[i].GetAvailability() != AVAILABILITY_UNLOCKED && IsUnlockedFromStart(boosters[i].GetTypeId()))
            boosters[i] = WithAvailability(boosters[i], AVAILABILITY_UNLOCKED);
    }
    return read;
}

// The user id is asked for at the moment of writing, so the file belongs to whoever is current
// then, not to the user the list was loaded for.
void CBoosterManager::Save()
{
    const std::string text = WriteRecords(boosters, &delivered);
    persistence.SaveText(mFileName, text.c_str(), static_cast<unsigned int>(text.size()), users.GetCoreUserId());
}

// Each request is judged on its own and a refused one does not stop the rest. With 3 held and two
// requests for 2, the first leaves 1 and the second is skipped. The returned records carry the
// amounts left, not the amounts used.
CVector<AppBoosterDto> CBoosterManager::UseBoosters(CVector<AppBoosterAmountDto>& requests, const char* data)
{
    CVector<AppBoosterDto> used;
    for (const AppBoosterAmountDto& request : requests)
    {
        const int index = FindIndex(request.GetBoosterTypeId());
        // A type not listed, a negative amount, more than is held, or a type still locked is
        // passed over without a log line. An amount of 0 passes and is tracked like any other.
        if (index < 0 || request.GetAmount() < 0 || request.GetAmount() > boosters[index].GetAmount() ||
            boosters[index].GetAvailability() != AVAILABILITY_UNLOCKED)
            continue;
        boosters[index] = WithAmount(boosters[index], boosters[index].GetAmount() - request.GetAmount());
        used.PushBack(boosters[index]);
        api.trackBoosterUsed(rpcData, sources.GetSignInSource(), users.GetCoreUserId(), installIds.GetInstallId(),
                             time.GetSecsSince1970(), request.GetBoosterTypeId(), TRANSACTION_BOOSTER_USED,
                             TRANSACTION_SUB_TYPE, request.GetAmount(), data != nullptr ? data : "");
    }
    // One write covers all the requests, and it comes before the events.
    Save();
    // This walks the copied records rather than the list, so a handler that changes the boosters
    // does not disturb the loop.
    for (const AppBoosterDto& record : used)
    {
        SBoosterEventContent content;
        content.event = 1;
        content.typeId = record.GetTypeId();
        CDerarEvents::BoosterUpdated.Emit(content);
    }
    return used;
}

// A type not yet listed enters unlocked with amount 0 and is announced with event 0 before the
// amount is added. Event 1 then reports the new amount.
void CBoosterManager::AddBooster(Vedozorari::ItemType type, long long amount)
{
    int index = FindIndex(type);
    if (index < 0)
    {
        index = boosters.PushBack(NewRecord(type, 0, AVAILABILITY_UNLOCKED));
        SBoosterEventContent listed;
        listed.event = 0;
        listed.typeId = type;
        CDerarEvents::BoosterUpdated.Emit(listed);
        // The event's handlers may have changed the list, so the position from PushBack is not
        // relied on.
        index = FindIndex(type);
    }
    boosters[index] = WithAmount(boosters[index], boosters[index].GetAmount() + amount);
    Save();
    // Zero or a negative amount is still added and saved, but not announced.
    if (amount > 0)
    {
        SBoosterEventContent changed;
        changed.event = 1;
        changed.typeId = type;
        CDerarEvents::BoosterUpdated.Emit(changed);
    }
}

void CBoosterManager::AddBoosterForPurchase(Vedozorari::ItemType type, long long amount,
                                            const SDeliveredPurchase& purchase)
{
    // The purchase is noted before the boosters are added because AddBooster saves both in one
    // file. Noted afterwards, it would miss that write, and a run ended there would keep the
    // boosters with no sign that the purchase was delivered.
    delivered.Add(purchase);
    AddBooster(type, amount);
}

void CBoosterManager::UnlockBooster(Vedozorari::ItemType type)
{
    const AppBoosterDto* record = GetBooster(type);
    // A type the game does not list has nothing to unlock.
    if (record == nullptr || record->GetAvailability() == AVAILABILITY_UNLOCKED)
        return;
    // One request per type is enough; a second call while the first is unanswered does nothing.
    for (const SUnlockBoosterRequestData& request : unlocks)
    {
        if (request.typeId == type)
            return;
    }
    // The entry ties the request id to the type, since UnlockAnswer works from the id alone.
    SUnlockBoosterRequestData request;
    request.typeId = type;
    request.requestId = api.unlockBooster(rpcData, type, *this);
    unlocks.PushBack(request);
}

// The backend's record is ignored; the answer serves only to find the waiting request.
void CBoosterManager::onUnlockBoosterSuccess(int requestId, const AppBoosterDto&) { UnlockAnswer(requestId); }

// Unlocking does not wait for the backend: a failed call unlocks locally as well.
void CBoosterManager::onUnlockBoosterFailed(int requestId, const Vedozorari::SRpcError&) { UnlockAnswer(requestId); }

// An id without a waiting request is ignored. If the type has left the list since the request was
// made, as a user change can cause, only the request is dropped.
void CBoosterManager::UnlockAnswer(int requestId)
{
    int pendingIndex = -1;
    for (int i = 0; i < unlocks.GetSize() && pendingIndex < 0; ++i)
    {
        if (unlocks[i].requestId == requestId)
            pendingIndex = i;
    }
    if (pendingIndex < 0)
        return;
    const long long typeId = unlocks[pendingIndex].typeId;
    const int index = FindIndex(typeId);
    if (index >= 0)
    {
        boosters[index] = WithAvailability(boosters[index], AVAILABILITY_UNLOCKED);
        Save();
        // A copy, because the listener may change the list while it holds the record.
        const AppBoosterDto record = boosters[index];
        listener.OnBoosterUnlocked(record);
        SBoosterEventContent content;
        content.event = 0;
        content.typeId = typeId;
        CDerarEvents::BoosterUpdated.Emit(content);
    }
    // Found again: the listener or the event may have started other requests.
    for (int i = 0; i < unlocks.GetSize(); ++i)
    {
        if (unlocks[i].requestId == requestId)
        {
            unlocks.RemoveElement(i);
            break;
        }
    }
}

// Writes a valid file with no records rather than an empty text, which Load would log as a bad
// file, and then puts the listed types back at amount 0.
void CBoosterManager::WipeBoosters(long long coreUserId)
{
    const char* wiped = "{\"localState\": []}";
    persistence.SaveText(mFileName, wiped, static_cast<unsigned int>(std::strlen(wiped)), coreUserId);
    BuildList();
}

// Only the opening of a booster lock whose id is a listed type leads to an unlock; a lock that
// closes changes nothing here.
bool CBoosterManager::OnLockStateChanged(SLockStateChangedContent content)
{
    const ILockItem* item = static_cast<const ILockItem*>(content.item);
    if (item != nullptr && item->GetType() == ILockItem::TYPE_BOOSTER && !content.locked &&
        GetBooster(item->GetId()) != nullptr)
        UnlockBooster(item->GetId());
    return true;
}

// An updated user keeps the boosters in memory, which are written under the current id. A changed
// user discards them and reads that user's own file.
bool CBoosterManager::OnInternalStateChanged(const SInternalStateChangedContent& content)
{
    if (content.action == SInternalStateChangedContent::ACTION_USER_UPDATED)
    {
        Save();
    }
    else if (content.action == SInternalStateChangedContent::ACTION_USER_CHANGED)
    {
        // The list is rebuilt first because Load replaces only the types found in the file; the
        // previous user's amounts would survive for the others.
        BuildList();
        Load();
    }
    return true;
}
} // namespace Derar
