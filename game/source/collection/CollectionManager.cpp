/*
 * Keeps the player's collectibles and collection states, and holds each change in a saved queue
 * until the backend accepts it. Adding a collectible, completing a collection and redeeming a
 * reward follow one path: enqueue, save the file, send the request. A success removes the entry
 * and rewrites the file; a failure leaves it for the next CheckPendingCollectionReceipt, which
 * reloads the files and sends everything again. Serials tie a request's answer to its entry, and
 * the files are stored under the current core user id.
 */
#include "collection/CollectionManager.h"

#include "collection/CollectionManagerEvent.h"
#include "core/base/CLog.h"
#include "json/CJsonEncoder.h"
#include "json/CJsonNode.h"
#include "json/CJsonParser.h"
#include "json/CJsonReader.h"
#include "vedozorari-common/persistence/IPersistenceManager.h"
#include "vedozorari-common/rpc/RpcJson.h"
#include "vedozorari/connection/SignIn.h"
#include "wexmoorcommon/flash/IEventDispatcher.h"

#include <cstring>

// Entries not yet delivered live under these names between runs, so renaming a file would leave
// what was saved under the old name unread.
const char* const CollectionManager::PENDING_COLLECTIBLES_FILENAME = "PendingCollectibles.dat";
const char* const CollectionManager::PENDING_COMPLETED_FILENAME = "PendingCompletedCollections.dat";
const char* const CollectionManager::PENDING_REDEEM_FILENAME = "PendingRedeemCollections.dat";

namespace
{
// The completed and redeem files share COLLECTIONS_ROOT although their entries have different
// shapes; only the file name tells them apart.
const char* const COLLECTIBLES_ROOT = "collectibles_root";
const char* const COLLECTIONS_ROOT = "collections_root";

// The array under the root key, or null (logged) when the text holds none.
template <typename F>
bool ReadQueueArray(const char* text, size_t length, const char* rootKey, const char* fileName, F readElement)
{
    // No text means no queue was loaded, which is not an error, so nothing is logged.
    if (text == nullptr || length == 0)
        return false;
    Json::CJsonParser parser;
    const bool parsed =
        Json::CJsonReader::Read(parser, reinterpret_cast<const unsigned char*>(text), static_cast<int>(length)) &&
        parser.IsValid() && parser.GetRoot() != nullptr && parser.GetRoot()->GetType() == Json::CJsonNode::JSON_OBJECT;
    if (!parsed)
    {
        CLog::Error("Collections: \"%s\" does not parse; nothing queued", fileName);
        return false;
    }
    // The root was checked to be an object above, which this lookup by key relies on.
    const Json::CJsonNode* list = parser.GetRoot()->GetObjectValue(rootKey);
    // "{}" is the file of a delivered queue.
    if (list == nullptr)
        return false;
    if (list->GetType() != Json::CJsonNode::JSON_ARRAY)
    {
        CLog::Error("Collections: \"%s\" holds no array under \"%s\"; nothing queued", fileName, rootKey);
        return false;
    }
    // One bad entry rejects the whole file. Entries read before it may already be in the caller's
    // list, so the callers clear that list when this returns false.
    for (const Json::CJsonNode* element : *list->GetArray())
    {
        if (element == nullptr || element->GetType() != Json::CJsonNode::JSON_OBJECT || !readElement(element))
        {
            CLog::Error("Collections: \"%s\" holds a malformed entry; nothing queued", fileName);
            return false;
        }
    }
    return true;
}

template <typename T>
std::string WriteQueueArray(const CVector<T>& list, const char* rootKey)
{
    // Builds an object with one array under the root key, for example
    // {"collectibles_root":[{...},{...}]} for two entries, which is the shape ReadQueueArray
    // expects.
    Json::CJsonNode root(Json::CJsonNode::JSON_OBJECT);
    Json::CJsonNode* array = root.AddObjectValue(rootKey, Json::CJsonNode::JSON_ARRAY);
    for (const T& value : list)
        value.AddToJsonNode(*array->AddArrayValue(Json::CJsonNode::JSON_OBJECT));
    return Json::CJsonEncoder::Encode(root);
}

// Each id once, in the order first met.
void AddMissing(CVector<long long>& owned, const CVector<long long>& ids)
{
    // The comparison runs against the growing list, so repeats within ids are dropped too: owned
    // 3, 7 with ids 7, 9, 9 gives 3, 7, 9.
    for (long long id : ids)
    {
        bool held = false;
        for (long long ownedId : owned)
            held = held || ownedId == id;
        if (!held)
            owned.PushBack(id);
    }
}
} // namespace

// No queue is loaded here; saved entries come into memory only when CheckPendingCollectionReceipt
// runs.
CollectionManager::CollectionManager(const Vedozorari::IPersistenceManager& persistence,
                                     Vedozorari::ICoreUserIdProvider& users, const Vedozorari::SRpcData& rpcData,
                                     Vedozorari::SApiInitData& apiInitData, Flash::IEventDispatcher& dispatcher)
    : rpcData(rpcData), dispatcher(dispatcher), api(apiInitData), persistence(persistence), users(users)
{
}

// Replaces out with the file's entries in file order. False leaves it empty, which covers an
// absent text, a delivered queue and a malformed file alike.
bool CollectionManager::ReadPendingCollectibles(const char* text, size_t length, CVector<AppCollectiblesUpdateDto>& out)
{
    out.Clear();
    const bool read = ReadQueueArray(text, length, COLLECTIBLES_ROOT, PENDING_COLLECTIBLES_FILENAME,
                                     [&out](const Json::CJsonNode* element)
                                     {
                                         AppCollectiblesUpdateDto update;
                                         update.FromJsonObject(element);
                                         out.PushBack(update);
                                         // Any JSON object is accepted as an update; fields are
                                         // not checked at this point.
                                         return true;
                                     });
    if (!read)
        out.Clear();
    return read;
}

// Works like ReadPendingCollectibles, with the same empty result on false, but for the completed
// collections.
bool CollectionManager::ReadPendingCompleted(const char* text, size_t length, CVector<AppCollectionDto>& out)
{
    out.Clear();
    const bool read = ReadQueueArray(text, length, COLLECTIONS_ROOT, PENDING_COMPLETED_FILENAME,
                                     [&out](const Json::CJsonNode* element)
                                     {
                                         AppCollectionDto collection;
                                         collection.FromJsonObject(element);
                                         out.PushBack(collection);
                                         return true;
                                     });
    if (!read)
        out.Clear();
    return read;
}

// A redeem entry needs a string "placement" and an object "dto". If either is missing or of
// another type, the lambda returns false and the whole list is dropped.
bool CollectionManager::ReadPendingRedeems(const char* text, size_t length, CVector<SPendingRedeem>& out)
{
    out.Clear();
    const bool read =
        ReadQueueArray(text, length, COLLECTIONS_ROOT, PENDING_REDEEM_FILENAME,
                       [&out](const Json::CJsonNode* element)
                       {
                           const Json::CJsonNode* placement = element->GetObjectValue("placement");
                           const Json::CJsonNode* dto = element->GetObjectValue("dto");
                           if (placement == nullptr || placement->GetType() != Json::CJsonNode::JSON_STRING ||
                               dto == nullptr || dto->GetType() != Json::CJsonNode::JSON_OBJECT)
                               return false;
                           SPendingRedeem redeem;
                           redeem.dto.FromJsonObject(dto);
                           redeem.placement.Set(placement->GetString());
                           out.PushBack(redeem);
                           return true;
                       });
    // Removes the entries already pushed before a malformed one, so a caller never sends half a
    // file.
    if (!read)
        out.Clear();
    return read;
}

std::string CollectionManager::WriteCollectibles(const CVector<AppCollectiblesUpdateDto>& list)
{
    return WriteQueueArray(list, COLLECTIBLES_ROOT);
}

std::string CollectionManager::WriteCompleted(const CVector<AppCollectionDto>& list)
{
    return WriteQueueArray(list, COLLECTIONS_ROOT);
}

std::string CollectionManager::WriteRedeems(const CVector<SPendingRedeem>& list)
{
    // WriteQueueArray does not fit here, because each entry nests the collection under "dto"
    // beside its "placement". The keys and types must match what ReadPendingRedeems demands, or
    // the next load rejects the file.
    Json::CJsonNode root(Json::CJsonNode::JSON_OBJECT);
    Json::CJsonNode* array = root.AddObjectValue(COLLECTIONS_ROOT, Json::CJsonNode::JSON_ARRAY);
    for (const SPendingRedeem& redeem : list)
    {
        Json::CJsonNode* entry = array->AddArrayValue(Json::CJsonNode::JSON_OBJECT);
        entry->AddObjectValue("placement", Vedozorari::RpcJson::Text(redeem.placement));
        redeem.dto.AddToJsonNode(*entry->AddObjectValue("dto", Json::CJsonNode::JSON_OBJECT));
    }
    return Json::CJsonEncoder::Encode(root);
}

template <typename T>
int CollectionManager::Enqueue(SQueue<T>& queue, const T& value)
{
    // One counter serves all three queues, and a serial stays with its entry while others come and
    // go. Serials live only in memory; reloaded entries get new ones.
    const int serial = nextSerial++;
    queue.entries.PushBack(typename SQueue<T>::SEntry{serial, value});
    return serial;
}

template <typename T>
void CollectionManager::SaveQueue(const SQueue<T>& queue, const char* fileName,
                                  std::string (*write)(const CVector<T>&)) const
{
    // An empty queue is written as "{}" so that the old content is overwritten. ReadQueueArray
    // finds no root key in it and returns without logging an error.
    std::string text = "{}";
    if (queue.entries.GetSize() > 0)
    {
        // Only the values go to the file, without their serials. The whole queue is written each
        // time, not just the change.
        CVector<T> values;
        for (const typename SQueue<T>::SEntry& entry : queue.entries)
            values.PushBack(entry.value);
        text = write(values);
    }
    persistence.SaveText(fileName, text.c_str(), static_cast<unsigned int>(text.size()), users.GetCoreUserId());
}

// A success removes the entry its request carried and rewrites the file; a failure keeps it,
// already in the file, for the next synchronisation.
template <typename T>
void CollectionManager::Answered(SQueue<T>& queue, int requestId, bool success, const char* fileName,
                                 std::string (*write)(const CVector<T>&))
{
    // A request id is unknown when the queue was replaced after the request went out; such an
    // answer changes neither queue nor file.
    const auto found = queue.serialByRequest.find(requestId);
    if (found == queue.serialByRequest.end())
        return;
    const int serial = found->second;
    // The request is over whichever way it ended, so its link goes before success is looked at. A
    // retry gets a new request id.
    queue.serialByRequest.erase(found);
    if (!success)
        return;
    // The entry is looked up by serial because positions shift. With serials 4, 5, 6 queued, an
    // answer for 4 moves 5 to index 0, and a later answer for 5 still finds it there.
    for (int i = 0; i < queue.entries.GetSize(); ++i)
    {
        if (queue.entries[i].serial == serial)
        {
            queue.entries.RemoveElement(i);
            break;
        }
    }
    SaveQueue(queue, fileName, write);
}

std::string CollectionManager::LoadFile(const char* fileName) const
{
    std::string text;
    // The result is not checked: if text stays empty, the readers treat it as no queue.
    persistence.LoadText(fileName, text, users.GetCoreUserId());
    return text;
}

void CollectionManager::SendCollectibles(int serial, const AppCollectiblesUpdateDto& update)
{
    // The request id is known only when the call returns, so the answer has to arrive after that
    // for Answered to find the serial.
    const int requestId = api.addToCollection(rpcData, update, *this);
    pendingCollectibles.serialByRequest[requestId] = serial;
}

void CollectionManager::SendCompleted(int serial, const AppCollectionDto& collection)
{
    const int requestId = api.unlockReward(rpcData, collection, *this);
    pendingCompleted.serialByRequest[requestId] = serial;
}

void CollectionManager::SendRedeem(int serial, const SPendingRedeem& redeem)
{
    // Only the redeem request carries the placement as an argument of its own, next to the
    // collection.
    const int requestId = api.redeemReward(rpcData, redeem.dto, Vedozorari::RpcJson::Text(redeem.placement), *this);
    pendingRedeems.serialByRequest[requestId] = serial;
}

void CollectionManager::AddCollectible(const CVector<long long>& ids, unsigned int levelId, const CString& placement)
{
    // The new ids count as owned at once, before the backend answers. The update below still
    // carries the ids as given, including those already held.
    CVector<long long> owned = collectibles.GetCollectibles();
    AddMissing(owned, ids);
    collectibles.Initialize(owned);

    const AppCollectiblesUpdateDto update(ids, static_cast<int>(levelId), Vedozorari::RpcJson::Text(placement));
    const int serial = Enqueue(pendingCollectibles, update);
    // Saved before sending, so that an update whose answer never arrives is still in the file for
    // the next synchronisation.
    SaveQueue(pendingCollectibles, PENDING_COLLECTIBLES_FILENAME, &CollectionManager::WriteCollectibles);
    SendCollectibles(serial, update);
}

// The local collection states do not change here; they are replaced when the backend's answer
// arrives. The entry is saved before it is sent, as in AddCollectible.
void CollectionManager::CompleteCollection(unsigned int collectionId)
{
    const AppCollectionDto collection(collectionId);
    const int serial = Enqueue(pendingCompleted, collection);
    SaveQueue(pendingCompleted, PENDING_COMPLETED_FILENAME, &CollectionManager::WriteCompleted);
    SendCompleted(serial, collection);
}

void CollectionManager::RedeemCollectionReward(unsigned int collectionId, const CString& placement)
{
    SPendingRedeem redeem;
    redeem.dto = AppCollectionDto(collectionId);
    // The placement is kept with the entry, so a redemption sent again after a reload carries the
    // same placement as the first attempt.
    redeem.placement.Set(Vedozorari::RpcJson::Text(placement));
    const int serial = Enqueue(pendingRedeems, redeem);
    SaveQueue(pendingRedeems, PENDING_REDEEM_FILENAME, &CollectionManager::WriteRedeems);
    SendRedeem(serial, redeem);
}

// Completions are sent first, then redemptions, then collectibles. Nothing is saved here, since
// the files already hold what is being sent; each success later rewrites its own file.
void CollectionManager::CheckPendingCollectionReceipt()
{
    // Each load replaces the queue in memory: the file holds every entry not yet delivered.
    CVector<AppCollectionDto> completedList;
    std::string text = LoadFile(PENDING_COMPLETED_FILENAME);
    ReadPendingCompleted(text.data(), text.size(), completedList);
    // The new queue also has an empty request map. Answers to requests sent before this point are
    // no longer matched, and the requests sent below settle the entries instead.
    pendingCompleted = SQueue<AppCollectionDto>();
    // The loop runs over the local list while Enqueue fills the queue, so the container being
    // walked does not change.
    for (const AppCollectionDto& collection : completedList)
        SendCompleted(Enqueue(pendingCompleted, collection), collection);

    CVector<SPendingRedeem> redeemList;
    text = LoadFile(PENDING_REDEEM_FILENAME);
    ReadPendingRedeems(text.data(), text.size(), redeemList);
    pendingRedeems = SQueue<SPendingRedeem>();
    for (const SPendingRedeem& redeem : redeemList)
        SendRedeem(Enqueue(pendingRedeems, redeem), redeem);

    CVector<AppCollectiblesUpdateDto> collectiblesList;
    text = LoadFile(PENDING_COLLECTIBLES_FILENAME);
    ReadPendingCollectibles(text.data(), text.size(), collectiblesList);
    pendingCollectibles = SQueue<AppCollectiblesUpdateDto>();
    for (const AppCollectiblesUpdateDto& update : collectiblesList)
        SendCollectibles(Enqueue(pendingCollectibles, update), update);
}

void CollectionManager::RefreshCollectionAndCollectibleStatus()
{
    // Undelivered changes go out before the two fetches. The fetched list may still lack them,
    // which onGetAllCollectiblesSuccess makes up for from the queue filled here.
    CheckPendingCollectionReceipt();
    api.getAllCollectibles(rpcData, *this);
    api.getCollections(rpcData, *this);
}

void CollectionManager::onGetAllCollectiblesSuccess(int, const AppCollectiblesDto& result)
{
    // Updates still on their way stay owned: the backend's list may predate them.
    CVector<long long> owned = result.GetCollectibles();
    for (const SQueue<AppCollectiblesUpdateDto>::SEntry& entry : pendingCollectibles.entries)
        AddMissing(owned, entry.value.GetCollectibles());
    collectibles.Initialize(owned);
    // Stays set until TakeCollectiblesFetched collects it, so a caller that polls also learns of
    // the fetch.
    collectiblesFetched = true;
    dispatcher.DispatchEvent(CollectionManagerEvent(CollectionManagerEvent::COLLECTIBLES_UPDATED));
}

// Reads and resets the flag: the first call after a fetch gives true, further calls give false
// until another fetch succeeds.
bool CollectionManager::TakeCollectiblesFetched()
{
    const bool fetched = collectiblesFetched;
    collectiblesFetched = false;
    return fetched;
}

void CollectionManager::onAddToCollectionSuccess(int requestId, const AppCollectiblesDto& result)
{
    collectibles = result;
    Answered(pendingCollectibles, requestId, true, PENDING_COLLECTIBLES_FILENAME,
             &CollectionManager::WriteCollectibles);
    // Sent last, so listeners find both the owned list and the queue already updated.
    dispatcher.DispatchEvent(CollectionManagerEvent(CollectionManagerEvent::COLLECTIBLES_UPDATED));
}

void CollectionManager::onAddToCollectionFailed(int requestId, const Vedozorari::SRpcError&)
{
    // Only the link between request and entry is dropped. The owned list stays as it is and no
    // event is sent.
    Answered(pendingCollectibles, requestId, false, PENDING_COLLECTIBLES_FILENAME,
             &CollectionManager::WriteCollectibles);
}

void CollectionManager::onGetCollectionsSuccess(int, const CVector<AppCollectionStatusDto>& result)
{
    // The backend's list replaces the local states as a whole; nothing is merged from the pending
    // queues.
    completed = result;
    dispatcher.DispatchEvent(CollectionManagerEvent(CollectionManagerEvent::COLLECTION_STATUS_CHANGED));
}

void CollectionManager::onUnlockRewardSuccess(int requestId, const CVector<AppCollectionStatusDto>& result)
{
    // The states are taken over even if Answered no longer knows the request, for example after
    // the queue was reloaded.
    completed = result;
    Answered(pendingCompleted, requestId, true, PENDING_COMPLETED_FILENAME, &CollectionManager::WriteCompleted);
    dispatcher.DispatchEvent(CollectionManagerEvent(CollectionManagerEvent::COLLECTION_STATUS_CHANGED));
}

void CollectionManager::onUnlockRewardFailed(int requestId, const Vedozorari::SRpcError&)
{
    // The completion stays queued and is not sent again until the next
    // CheckPendingCollectionReceipt.
    Answered(pendingCompleted, requestId, false, PENDING_COMPLETED_FILENAME, &CollectionManager::WriteCompleted);
}

void CollectionManager::onRedeemRewardSuccess(int requestId, const CVector<AppCollectionStatusDto>& result)
{
    completed = result;
    // Removes just the redemption this request carried; others still waiting are written back to
    // the file.
    Answered(pendingRedeems, requestId, true, PENDING_REDEEM_FILENAME, &CollectionManager::WriteRedeems);
    dispatcher.DispatchEvent(CollectionManagerEvent(CollectionManagerEvent::COLLECTION_STATUS_CHANGED));
}

void CollectionManager::onRedeemRewardFailed(int requestId, const Vedozorari::SRpcError&)
{
    // The redemption and its placement stay in the queue and the file for a later attempt.
    Answered(pendingRedeems, requestId, false, PENDING_REDEEM_FILENAME, &CollectionManager::WriteRedeems);
}
