/*
 * Keeps gates whose slots are filled by friends, in memory and in two files per user: the gates
 * themselves and those queued for upload. A newly filled slot is saved, queued and sent, while the
 * backend's copy is fetched and merged in, and a merge fills open slots without emptying any. The
 * flags synchronizing and fetching follow the two kinds of call and decide when the listener hears
 * of a start or a completion. The constructor only registers for events; Reset is what fills the
 * maps, from the definitions and then the files. Messages to friends leave through a helper that
 * is remade on a social network connection.
 */
#include "derar/collaboration/CCollaborationManager.h"

#include "core/base/CLog.h"
#include "derar/core/SocialMessageHelpers.h"
#include "json/CJsonNode.h"
#include "json/CJsonParser.h"
#include "json/CJsonReader.h"
#include "vedozorari-common/persistence/IPersistenceManager.h"
#include "vedozorari/connection/SignIn.h"
#include "vedozorari/message/CSocialMessageHelperFactory.h"

#include <cstdio>

namespace Derar
{
const char* const CCollaborationManager::mContainersFileName = "collaboration-containers.dat";
const char* const CCollaborationManager::mPendingFileName = "collaboration-pending-syncronizations.dat";
const char* const CCollaborationManager::mMessageTypeRequestCollaboration = "requestCollaboration";
const char* const CCollaborationManager::mMessageTypeSendCollaboration = "sendCollaboration";
// A message carries both a message type and a tracking type. The two requestCollaboration texts
// are equal but go into different fields in Send.
const char* const CCollaborationManager::mTrackingTypeRequestCollaboration = "requestCollaboration";
const char* const CCollaborationManager::mTrackingTypeRequestCollaborationFromUser = "requestCollaborationFromUser";
const char* const CCollaborationManager::mTrackingTypeSendCollaboration = "sendCollaborationTo";

namespace
{
// An open slot is given friend id -1 whatever the answer held in it, so open slots look the same
// wherever they came from.
CCollaborationContainer FromDto(const AppCollaborationContainerDto& dto)
{
    CCollaborationContainer container;
    container.id = dto.GetId();
    for (const AppCollaborationSlotDto& slot : dto.GetSlots())
    {
        container.slots.PushBack(slot.GetFilled() ? CCollaborationSlot(slot.GetFriendId(), true)
                                                  : CCollaborationSlot(-1, false));
    }
    return container;
}

// The mirror of FromDto; a filled slot keeps its id even when it is one of the negative ones made
// up by AddFriendCollaboration.
AppCollaborationContainerDto ToDto(const CCollaborationContainer& container)
{
    CVector<AppCollaborationSlotDto> slots;
    for (const CCollaborationSlot& slot : container.slots)
        slots.PushBack(slot.filled ? AppCollaborationSlotDto(true, slot.friendId) : AppCollaborationSlotDto(false, -1));
    return AppCollaborationContainerDto(container.id, slots);
}
} // namespace

CCollaborationManager::CCollaborationManager(const Vedozorari::SRpcData& rpcData, const Vedozorari::SApiInitData& init,
                                             const ICollaborationProvider& provider,
                                             const Vedozorari::IPersistenceManager& persistence,
                                             Vedozorari::ICoreUserIdProvider& users,
                                             Vedozorari::CSocialMessageHelperFactory& helpers,
                                             ICollaborationManagerListener& listener)
    : rpcData(rpcData)
    , users(users)
    , provider(provider)
    , api(init)
    , persistence(persistence)
    , helpers(helpers)
    , containers(HashId, 20, true)
    , pending(HashId, 20, true)
    , listener(listener)
{
    CDerarEvents::InternalStateChanged.Add(this, &CCollaborationManager::OnInternalStateChanged);
    CDerarEvents::ConnectionStateChanged.Add(this, &CCollaborationManager::OnConnectionStateChanged);
    CDerarEvents::SocialNetworkConnected.Add(this, &CCollaborationManager::OnSocialNetworkConnected);
}

// The events must let go of this object before it is gone. The helper is owned here, and deleting
// it while null does nothing.
CCollaborationManager::~CCollaborationManager()
{
    CDerarEvents::InternalStateChanged.RemoveOwner(this);
    CDerarEvents::ConnectionStateChanged.RemoveOwner(this);
    CDerarEvents::SocialNetworkConnected.RemoveOwner(this);
    delete helper;
}

// Gate 4 with friend 77 in its first slot and its second slot open becomes
// [{"id":4,"slots":[{"filled":true,"friendId":77},{"filled":false,"friendId":-1}]}], which
// ReadContainers takes back unchanged.
std::string CCollaborationManager::WriteContainers(const CCollaborationContainerMap& map)
{
    std::string text = "[";
    // Large enough for one piece at a time: the longest slot, with a comma, "false" and a
    // 20-character id, takes 49 characters, and the longest gate opening takes 28. A new field has
    // to be counted against the 64.
    char part[64];
    for (int i = 0; i < map.GetSize(); ++i)
    {
        const CCollaborationContainer& container = map.GetEntry(i).value;
        std::snprintf(part, sizeof(part), "%s{\"id\":%d,\"slots\":[", i > 0 ? "," : "", container.id);
        text += part;
        for (int s = 0; s < container.slots.GetSize(); ++s)
        {
            std::snprintf(part, sizeof(part), "%s{\"filled\":%s,\"friendId\":%lld}", s > 0 ? "," : "",
                          container.slots[s].filled ? "true" : "false", container.slots[s].friendId);
            text += part;
        }
        text += "]}";
    }
    return text + "]";
}

// Lays the gates of a file over those already in the map; gates the file does not mention stay. An
// empty text is ignored silently, while a text that is not an array is logged and changes nothing.
void CCollaborationManager::ReadContainers(const char* text, int length, CCollaborationContainerMap& map,
                                           const char* fileName)
{
    if (text == nullptr || length <= 0)
        return;
    Json::CJsonParser parser;
    if (!Json::CJsonReader::Read(parser, reinterpret_cast<const unsigned char*>(text), length) || !parser.IsValid() ||
        parser.GetRoot() == nullptr || parser.GetRoot()->GetType() != Json::CJsonNode::JSON_ARRAY)
    {
        CLog::Error("Collaboration: \"%s\" is not an array of gates; ignored", fileName);
        return;
    }
    for (const Json::CJsonNode* element : *parser.GetRoot()->GetArray())
    {
        const Json::CJsonNode* id = element->GetObjectValue("id");
        const Json::CJsonNode* slots = element->GetObjectValue("slots");
        if (id == nullptr || slots == nullptr || slots->GetType() != Json::CJsonNode::JSON_ARRAY)
            continue;
        // The limit is checked before any slot is built, so a damaged file cannot bring in an
        // oversized gate.
        if (slots->GetArray()->GetSize() > CCollaborationProvider::MAX_SLOTS)
        {
            CLog::Error("Collaboration: \"%s\" holds a gate of %d slots; skipped", fileName,
                        slots->GetArray()->GetSize());
            continue;
        }
        CCollaborationContainer container;
        container.id = id->GetType() == Json::CJsonNode::JSON_INTEGER ? static_cast<int>(id->GetInteger()) : 0;
        // A slot with missing or mistyped members still takes its place, as open unless "filled"
        // is true and with id 0 unless "friendId" is an integer, so the slots after it keep their
        // positions.
        for (const Json::CJsonNode* slot : *slots->GetArray())
        {
            const Json::CJsonNode* filled = slot->GetObjectValue("filled");
            const Json::CJsonNode* friendId = slot->GetObjectValue("friendId");
            container.slots.PushBack(CCollaborationSlot(
                friendId != nullptr && friendId->GetType() == Json::CJsonNode::JSON_INTEGER ? friendId->GetInteger()
                                                                                            : 0,
                filled != nullptr && filled->GetType() == Json::CJsonNode::JSON_BOOL && filled->GetBool()));
        }
        // The saved slots replace the known ones whole, including their number, so this is no
        // merge. If an id occurs twice in the file, the later entry wins.
        CCollaborationContainer* known = map.Get(container.id);
        if (known != nullptr)
            known->slots = container.slots;
        else
            map.Set(container.id, container);
    }
}

void CCollaborationManager::Load(const char* name, CCollaborationContainerMap& map)
{
    std::string text;
    persistence.LoadText(name, text, users.GetCoreUserId());
    ReadContainers(text.data(), static_cast<int>(text.size()), map, name);
}

// The user id is a parameter here, while Load reads for the current user.
void CCollaborationManager::Save(const char* name, const CCollaborationContainerMap& map, long long userId) const
{
    const std::string text = WriteContainers(map);
    persistence.SaveText(name, text.c_str(), static_cast<unsigned int>(text.size()), userId);
}

// The definitions go in first as gates with open slots, and the file then replaces those it knows,
// so a newly defined gate appears even with an older file. The pending map gets no definitions,
// since it holds only what waits to be sent.
void CCollaborationManager::Reset()
{
    containers.Clear();
    pending.Clear();
    for (const CCollaborationContainerDefinition& definition : provider.GetCollaborationContainerDefinitions())
        containers.Set(definition.id, CCollaborationContainer(definition.id, definition.slotCount));
    Load(mContainersFileName, containers);
    Load(mPendingFileName, pending);
}

const CCollaborationContainer* CCollaborationManager::GetCollaborationContainer(int containerId) const
{
    return containers.Get(containerId);
}

// The filled flag is tested as well because an open slot still carries an id, -1 by default, that
// could match.
bool CCollaborationManager::HasFriendCollaboration(int containerId, long long friendId) const
{
    const CCollaborationContainer* container = containers.Get(containerId);
    if (container == nullptr)
        return false;
    for (const CCollaborationSlot& slot : container->slots)
    {
        if (slot.filled && slot.friendId == friendId)
            return true;
    }
    return false;
}

// Fills the first open slot of a known gate. A friend counts once per gate, but -1, which stands
// for a fill without a friend, may be used again and again. Nothing happens for an unknown gate or
// a full one.
void CCollaborationManager::AddFriendCollaboration(int containerId, long long friendId)
{
    CCollaborationContainer* container = containers.Get(containerId);
    if (container == nullptr)
        return;
    if (friendId != -1 && HasFriendCollaboration(containerId, friendId))
        return;
    int open = -1;
    for (int i = 0; i < container->slots.GetSize() && open < 0; ++i)
    {
        if (!container->slots[i].filled)
            open = i;
    }
    if (open < 0)
        return;
    // A fill without a friend takes an id made from its position: slot 0 gives -1 and slot 2 gives
    // -3. Such ids differ within the gate and stay below those of real friends.
    container->slots[open] = CCollaborationSlot(friendId != -1 ? friendId : -(open + 1), true);
    // Saved before anything is sent, so the slot survives a run that ends during the upload.
    Save(mContainersFileName, containers, users.GetCoreUserId());
    // Copied: the update event's handlers may change the map.
    const CCollaborationContainer updated = *container;
    Synchronize(updated);
    CDerarEvents::CollaborationUpdated.Emit(containerId);
    // A full gate has already returned above, so this reports the gate at the moment its last slot
    // is filled and not again on later calls.
    if (updated.IsComplete())
        listener.OnCollaborationUnlocked(updated);
}

// Only this gate is sent; others still queued go with the next ForceSyncWithServer.
void CCollaborationManager::Synchronize(const CCollaborationContainer& container)
{
    // The start is announced only if neither kind of call is running, so overlapping calls appear
    // to the listener as one synchronization.
    if (!synchronizing && !fetching)
        listener.OnCollaborationSynchronizationEvent(ICollaborationManagerListener::SYNCHRONIZATION_STARTED);
    synchronizing = true;
    // A gate already queued gains the new fills instead of being queued twice.
    CCollaborationContainer* queued = pending.Get(container.id);
    if (queued == nullptr)
        pending.Set(container.id, container);
    else
        Merge(*queued, container);
    // The queue is on disk before the call goes out, so a restart finds what was never answered.
    Save(mPendingFileName, pending, users.GetCoreUserId());
    CVector<AppCollaborationContainerDto> list;
    list.PushBack(ToDto(container));
    api.synchronizeCollaborationContainers(rpcData, list, *this);
}

// Sends the whole queue in one call, if there is any, and then asks for each gate known here. The
// upload and the fetch are answered separately, in either order.
void CCollaborationManager::ForceSyncWithServer()
{
    if (!synchronizing && !fetching)
        listener.OnCollaborationSynchronizationEvent(ICollaborationManagerListener::SYNCHRONIZATION_STARTED);
    if (pending.GetSize() > 0)
    {
        synchronizing = true;
        CVector<AppCollaborationContainerDto> list;
        for (const auto& entry : pending.GetEntries())
            list.PushBack(ToDto(entry.value));
        api.synchronizeCollaborationContainers(rpcData, list, *this);
    }
    // Set before the call, so that an answer arriving during it can clear the flag again.
    fetching = true;
    CVector<int> ids;
    for (const auto& entry : containers.GetEntries())
        ids.PushBack(entry.key);
    lastFetch = api.getCollaborationContainers(rpcData, ids, *this);
}

// Synchronizes and tells the listener, through OnCollaborationReadBack, whether the backend's
// gates were read. readBackFetch is 0 while nothing is awaited, -1 while the fetch is being sent,
// and otherwise the id of the fetch waited for.
void CCollaborationManager::ReadBack()
{
    // An answer that comes while the read is being sent is its own.
    readBackFetch = -1;
    ForceSyncWithServer();
    // Still -1 means no answer came during the call; any other value means TakeReadBack has
    // already settled it.
    if (readBackFetch != -1)
        return;
    // Not sent: nothing will answer it.
    if (lastFetch <= 0)
    {
        readBackFetch = 0;
        listener.OnCollaborationReadBack(false);
        return;
    }
    readBackFetch = lastFetch;
}

// Settles the waiting read at most once, by going back to 0. Answers to fetches sent earlier do
// not count, as they may predate the request: waiting for 12, an answer to 11 is refused, while 12
// or a later 13 is accepted. This relies on request ids that grow.
bool CCollaborationManager::TakeReadBack(int requestId)
{
    if (readBackFetch == 0 || (readBackFetch != -1 && requestId < readBackFetch))
        return false;
    readBackFetch = 0;
    return true;
}

// Fills the open slots of target with the filled slots of source and returns whether anything
// changed. Target [7, open, open] and source [7, 9, open] give [7, 9, open]: 7 is already held and
// is passed over, 9 takes the second slot, and nothing is left for the third. The number of slots
// in target stays the same, so surplus fills are dropped.
bool CCollaborationManager::Merge(CCollaborationContainer& target, const CCollaborationContainer& source)
{
    bool changed = false;
    if (target.id != source.id)
    {
        target.id = source.id;
        changed = true;
    }
    // The cursor is shared by all target slots and only moves forward, so one source slot cannot
    // fill two places.
    int cursor = 0;
    for (int t = 0; t < target.slots.GetSize(); ++t)
    {
        if (target.slots[t].filled)
            continue;
        while (cursor < source.slots.GetSize())
        {
            const CCollaborationSlot& candidate = source.slots[cursor++];
            if (!candidate.filled)
                continue;
            bool acceptable = candidate.friendId <= 0;
            if (!acceptable)
            {
                acceptable = true;
                // The search covers slots filled earlier in this same merge, so a friend listed
                // twice in source enters once.
                for (const CCollaborationSlot& held : target.slots)
                    acceptable = acceptable && !(held.filled && held.friendId == candidate.friendId);
            }
            if (acceptable)
            {
                target.slots[t] = candidate;
                changed = true;
                break;
            }
        }
    }
    return changed;
}

void CCollaborationManager::onGetCollaborationContainersSuccess(int requestId,
                                                                const CVector<AppCollaborationContainerDto>& result)
{
    for (const AppCollaborationContainerDto& dto : result)
    {
        const CCollaborationContainer remote = FromDto(dto);
        CCollaborationContainer* local = containers.Get(remote.id);
        // A gate the game data does not define enters blank: the merge gives it its id and so
        // reports it updated.
        if (local == nullptr)
            local = containers.Set(remote.id, CCollaborationContainer());
        // Noted before the merge, so the unlock is reported only when this answer closed the gate
        // and not each time a complete gate is fetched.
        const bool hadOpenSlot = !local->IsComplete();
        // A gate the answer does not change causes neither a callback nor an event.
        if (!Merge(*local, remote))
            continue;
        const CCollaborationContainer merged = *local;
        if (hadOpenSlot && merged.IsComplete())
            listener.OnCollaborationUnlocked(merged);
        CDerarEvents::CollaborationUpdated.Emit(merged.id);
    }
    // Cleared only after the loop: while it is set, an upload started by one of the handlers does
    // not announce a second start.
    fetching = false;
    Save(mContainersFileName, containers, users.GetCoreUserId());
    // If an upload is still running, its success handler reports the completion instead, so
    // whichever call ends last does so.
    if (!synchronizing)
        listener.OnCollaborationSynchronizationEvent(ICollaborationManagerListener::SYNCHRONIZATION_COMPLETE);
    // Comes last, so the listener hears of the read once the merged gates are in memory and saved.
    if (TakeReadBack(requestId))
        listener.OnCollaborationReadBack(true);
}

// The failure is reported even while an upload is running; if that one then succeeds, a completion
// follows. The local gates are left alone.
void CCollaborationManager::onGetCollaborationContainersFailed(int requestId, const Vedozorari::SRpcError&)
{
    fetching = false;
    listener.OnCollaborationSynchronizationEvent(ICollaborationManagerListener::SYNCHRONIZATION_FAILED);
    if (TakeReadBack(requestId))
        listener.OnCollaborationReadBack(false);
}

void CCollaborationManager::onSynchronizeCollaborationContainersSuccess(int)
{
    pending.Clear();
    Save(mPendingFileName, pending, users.GetCoreUserId());
    synchronizing = false;
    // With a fetch still running, the completion is left to the fetch's own answer.
    if (!fetching)
        listener.OnCollaborationSynchronizationEvent(ICollaborationManagerListener::SYNCHRONIZATION_COMPLETE);
}

// The queue is kept in memory and on disk, so the next ForceSyncWithServer sends it again.
void CCollaborationManager::onSynchronizeCollaborationContainersFailed(int, const Vedozorari::SRpcError&)
{
    synchronizing = false;
    listener.OnCollaborationSynchronizationEvent(ICollaborationManagerListener::SYNCHRONIZATION_FAILED);
}

// The files are emptied before Reset because Reset reads them. For the current user only the
// defined gates remain, all open; for another id the current user's saved gates are simply loaded
// again.
void CCollaborationManager::RemoveLocalCollaborations(long long coreUserId)
{
    persistence.SaveText(mContainersFileName, "[]", 2, coreUserId);
    persistence.SaveText(mPendingFileName, "[]", 2, coreUserId);
    Reset();
}

// The common end of all the request and response calls. Without a helper the message is dropped
// silently, and no flow callback comes from here.
void CCollaborationManager::Send(int containerId, const CVector<long long>& userIds, ERoute route, const char* title,
                                 const char* message, const char* further, const char* messageType,
                                 const char* trackingType)
{
    if (helper == nullptr)
        return;
    // The gate's id travels as text; the longest int takes 11 characters and the terminator, so 16
    // are enough.
    char data[16];
    std::snprintf(data, sizeof(data), "%d", containerId);
    Vedozorari::SSocialMessage built;
    built.data = data;
    built.title = title;
    built.message = message;
    built.further = further;
    built.messageType = messageType;
    built.trackingType = trackingType;
    // ROUTE_ONE_USER reads the first id, so its callers must pass a list that is not empty. An
    // empty list opens the choice of users only on ROUTE_NAMED_OR_PICKED; on ROUTE_MULTIPLE_USERS
    // it is handed on as it is.
    if (route == ROUTE_ONE_USER)
        helper->SendMessageToUser(userIds[0], built);
    else if (route == ROUTE_NAMED_OR_PICKED && userIds.GetSize() == 0)
        helper->SendMessageSelectUsers(built);
    else
        helper->SendMessageToMultipleUsers(userIds, built);
}

void CCollaborationManager::SendRequestCollaboration(int containerId, const char* title, const char* message,
                                                     const char* further)
{
    // The empty list is what makes Send let the player pick the receivers.
    Send(containerId, CVector<long long>(), ROUTE_NAMED_OR_PICKED, title, message, further,
         mMessageTypeRequestCollaboration, mTrackingTypeRequestCollaboration);
}

void CCollaborationManager::SendRequestCollaborationToUser(int containerId, long long userId, const char* title,
                                                           const char* message, const char* further)
{
    CVector<long long> one;
    one.PushBack(userId);
    Send(containerId, one, ROUTE_ONE_USER, title, message, further, mMessageTypeRequestCollaboration,
         mTrackingTypeRequestCollaboration);
}

void CCollaborationManager::SendRequestCollaborationToMultipleUsers(int containerId, const CVector<long long>& userIds,
                                                                    const char* title, const char* message,
                                                                    const char* further)
{
    // Requests to several named users are tracked under a type of their own, although the message
    // type is the same as for the other requests.
    Send(containerId, userIds, ROUTE_MULTIPLE_USERS, title, message, further, mMessageTypeRequestCollaboration,
         mTrackingTypeRequestCollaborationFromUser);
}

void CCollaborationManager::SendResponseCollaboration(int containerId, long long userId, const char* title,
                                                      const char* message, const char* further)
{
    CVector<long long> one;
    one.PushBack(userId);
    Send(containerId, one, ROUTE_ONE_USER, title, message, further, mMessageTypeSendCollaboration,
         mTrackingTypeSendCollaboration);
}

void CCollaborationManager::SendResponseCollaborationToMultipleUsers(int containerId, const CVector<long long>& userIds,
                                                                     const char* title, const char* message,
                                                                     const char* further)
{
    Send(containerId, userIds, ROUTE_MULTIPLE_USERS, title, message, further, mMessageTypeSendCollaboration,
         mTrackingTypeSendCollaboration);
}

void CCollaborationManager::OnMessageFlowStarted() { listener.OnCollaborationFlowStarted(); }

// The listener's flag has the opposite sense: a successful flow arrives there as false. The users
// reached are not passed on.
void CCollaborationManager::OnMessageFlowCompleted(bool success, const CVector<long long>&)
{
    listener.OnCollaborationFlowFinished(!success);
}

bool CCollaborationManager::OnInternalStateChanged(const SInternalStateChangedContent& content)
{
    if (content.action == SInternalStateChangedContent::ACTION_USER_UPDATED)
    {
        // All gates are queued, not only the unsent ones, and both files are written under the
        // current id, so the next ForceSyncWithServer uploads everything held here.
        pending = containers;
        const long long user = users.GetCoreUserId();
        Save(mContainersFileName, containers, user);
        Save(mPendingFileName, pending, user);
    }
    else if (content.action == SInternalStateChangedContent::ACTION_USER_CHANGED)
    {
        Reset();
    }
    return true;
}

// Only the disconnection is handled here; making a helper needs the content that comes with
// OnSocialNetworkConnected.
bool CCollaborationManager::OnConnectionStateChanged(EConnectionState state)
{
    if (state == SOCIAL_NETWORK_DISCONNECTED)
        DropSocialMessageHelper(helper);
    return true;
}

// A connection is also the occasion to send what was queued and to fetch the gates again.
bool CCollaborationManager::OnSocialNetworkConnected(SSocialNetworkConnectedContent& content)
{
    ForceSyncWithServer();
    RemakeSocialMessageHelper(helper, helpers, content, users, *this);
    return true;
}
} // namespace Derar
