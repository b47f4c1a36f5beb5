/*
 * Keeps one record per appointment id known to the provider and stores the list as JSON for the
 * current core user. A record waits until its due time, in seconds since 1970, then gains one
 * item; using up the last item starts the next wait. Waiting records pay out only once unlocked,
 * which happens when the answer to a server request arrives. Initialize must run first, since it
 * subscribes to the lock and user events and fills the list. Adding, using and unlocking each save
 * the list before the listener is told.
 */
#include "appointment/AppointmentManager.h"

#include "appointment/IAppointmentManagerListener.h"
#include "appointment/IAppointmentProvider.h"
#include "core/base/CLog.h"
#include "core/platform/CTime.h"
#include "derar/lock/ILockItem.h"
#include "json/CJsonEncoder.h"
#include "json/CJsonNode.h"
#include "json/CJsonParser.h"
#include "json/CJsonReader.h"
#include "vedozorari-common/persistence/IPersistenceManager.h"
#include "vedozorari/connection/SignIn.h"

#include <cstring>

const char* const AppointmentManager::mFileName = "appointments.dat";

AppointmentManager::AppointmentManager(IAppointmentProvider& provider, IAppointmentManagerListener& listener,
                                       const Vedozorari::IPersistenceManager& persistence,
                                       const Vedozorari::SRpcData& rpcData, Vedozorari::SApiInitData& apiInitData,
                                       Vedozorari::IInstallIdProvider& installIds,
                                       Vedozorari::ISignInSourceProvider& signInSources,
                                       Vedozorari::ICoreUserIdProvider& users)
    : provider(provider)
    , installIds(installIds)
    , signInSources(signInSources)
    , users(users)
    , persistence(persistence)
    , rpcData(rpcData)
    , api(apiInitData)
    , listener(listener)
{
}

AppointmentManager::~AppointmentManager()
{
    // The events hold this object as an owner, so both subscriptions are dropped before it goes
    // away; otherwise a later event would call into a destroyed manager.
    Derar::CDerarEvents::LockStateChanged.RemoveOwner(this);
    Derar::CDerarEvents::InternalStateChanged.RemoveOwner(this);
}

void AppointmentManager::Initialize()
{
    Derar::CDerarEvents::LockStateChanged.Add(this, &AppointmentManager::OnLockStateChanged);
    Derar::CDerarEvents::InternalStateChanged.Add(this, &AppointmentManager::OnInternalStateChanged);
    // The list has to be built before loading, because ReadState only overwrites records that are
    // already there and never adds any.
    BuildList();
    Load();
}

// Replaces the list with defaults: each id is locked and due one full regeneration interval from
// now. Pointers obtained earlier from FindAppointment are no longer valid afterwards.
void AppointmentManager::BuildList()
{
    appointments.Clear();
    const long long now = CTime::GetSecsSince1970();
    for (long long id : provider.GetAppointmentIds())
    {
        Appointment record;
        record.itemTypeId = id;
        record.appointmentTime = now + provider.GetRegenerationIntervalForAppointment(id);
        record.avail = Appointment::AVAILABILITY_LOCKED;
        appointments.PushBack(record);
    }
}

// Gives a pointer into the list itself, so callers change the stored record directly, or null when
// the type is unknown.
Appointment* AppointmentManager::FindAppointment(Vedozorari::ItemType type)
{
    for (Appointment& record : appointments)
    {
        if (static_cast<int>(record.itemTypeId) == type)
            return &record;
    }
    return nullptr;
}

const Appointment* AppointmentManager::FindAppointment(Vedozorari::ItemType type) const
{
    return const_cast<AppointmentManager*>(this)->FindAppointment(type);
}

AppAppointmentItemDto AppointmentManager::MakeItem(const Appointment& record) const
{
    // Remaining time counts only while nothing is held. With amount 0, due time 1000 and a clock
    // of 940 it is 60; with amount 2 it is 0 whatever the due time.
    const long long remain = record.amount != 0 ? 0 : record.appointmentTime - CTime::GetSecsSince1970();
    const long long total =
        const_cast<IAppointmentProvider&>(provider).GetRegenerationIntervalForAppointment(record.itemTypeId);
    // Building an item also stamps the time at which it was read, even from the const getters.
    // GetLastUpdateTime returns this stamp.
    lastUpdateTimes[record.itemTypeId] = CTime::GetSecs();
    return AppAppointmentItemDto(record.itemTypeId, record.amount, remain, total, record.avail);
}

AppAppointmentItemDto AppointmentManager::GetAppointment(Vedozorari::ItemType type) const
{
    const Appointment* record = FindAppointment(type);
    // An unknown type is answered with an item made from a default record, so callers should
    // compare the item id, as UseAppointment does.
    return MakeItem(record != nullptr ? *record : Appointment());
}

CVector<AppAppointmentItemDto> AppointmentManager::GetAppointments() const
{
    CVector<AppAppointmentItemDto> items;
    for (const Appointment& record : appointments)
        items.PushBack(MakeItem(record));
    return items;
}

// Returns 0.0 for a type that no getter has read yet, and looks it up with find so that asking
// does not create an entry.
double AppointmentManager::GetLastUpdateTime(Vedozorari::ItemType type)
{
    const auto found = lastUpdateTimes.find(type);
    return found != lastUpdateTimes.end() ? found->second : 0.0;
}

void AppointmentManager::Update(const CTimer&)
{
    const long long now = CTime::GetSecsSince1970();
    for (int i = 0; i < appointments.GetSize(); ++i)
    {
        const Appointment& record = appointments[i];
        // The amount test limits a wait to a single item: AddAppointment raises the amount to 1,
        // and the record is then passed over until it has been used up.
        if (record.avail == Appointment::AVAILABILITY_UNLOCKED && record.amount == 0 && record.appointmentTime <= now)
            AddAppointment(static_cast<Vedozorari::ItemType>(record.itemTypeId), 1);
    }
}

// Adds to a record and ends its wait. An unknown type changes nothing, yet the save and the
// listener call still take place.
void AppointmentManager::AddAppointment(Vedozorari::ItemType type, long long amount)
{
    Appointment* record = FindAppointment(type);
    if (record != nullptr)
    {
        record->amount += amount;
        record->appointmentTime = 0;
    }
    Save();
    listener.OnAppointmentAmountUpdated(type);
}

// Spends items if the record is unlocked and holds enough of them, and reports the use to the
// server. A refused use leaves the record as it was but still notifies the listener, so a display
// can refresh either way.
void AppointmentManager::UseAppointment(Vedozorari::ItemType type, long long amount, const char* details)
{
    const AppAppointmentItemDto item = GetAppointment(type);
    Appointment* record = FindAppointment(type);
    if (record != nullptr && item.GetItemId() == type && item.GetAmount() >= amount &&
        item.GetAvail() == Appointment::AVAILABILITY_UNLOCKED)
    {
        const long long now = CTime::GetSecsSince1970();
        // The comparison needs the amount from before the subtraction. Using 1 of 1 at time 1000
        // with an interval of 3600 sets the due time to 4600, whereas using 1 of 3 sets it to 0,
        // since items are still held and no wait runs.
        record->appointmentTime =
            record->amount == amount ? now + provider.GetRegenerationIntervalForAppointment(type) : 0;
        record->amount -= amount;
        const AppointmentItemUsedTrackerDto tracker(
            signInSources.GetSignInSource(), users.GetCoreUserId(), installIds.GetInstallId(), now, type,
            TRANSACTION_TYPE_APPOINTMENT_USED, 0, amount, details != nullptr ? details : "");
        api.trackAppointmentBoosterUsed(rpcData, tracker, *this);
    }
    Save();
    listener.OnAppointmentAmountUpdated(type);
}

// Asks the server to unlock a type unless it is already unlocked or a request for it is pending,
// so repeated lock events do not send repeated requests.
void AppointmentManager::UnlockAppointment(Vedozorari::ItemType type)
{
    const Appointment* record = FindAppointment(type);
    if (record != nullptr && record->avail == Appointment::AVAILABILITY_UNLOCKED)
        return;
    for (const SUnlockAppointmentRequestData& pending : pendingUnlocks)
    {
        if (pending.itemTypeId == type)
            return;
    }
    const int requestId = api.unlockItem(rpcData, static_cast<long long>(type), *this);
    // The request id is known only once unlockItem has returned, so the answer is expected to
    // arrive after this entry has been added.
    pendingUnlocks.PushBack(SUnlockAppointmentRequestData{requestId, type});
}

// The item sent by the server is ignored; the request id alone decides which record opens.
void AppointmentManager::onUnlockItemSuccess(int requestId, const AppAppointmentItemDto&) { OnUnlockAnswer(requestId); }

// A failed unlock opens the appointment locally all the same: the lock that asked has opened.
void AppointmentManager::onUnlockItemFailed(int requestId, const Vedozorari::SRpcError&) { OnUnlockAnswer(requestId); }

// Finds the type that belongs to the request id and opens its record. An id that is not pending is
// ignored, so a second answer to the same request has no effect.
void AppointmentManager::OnUnlockAnswer(int requestId)
{
    int index = -1;
    for (int i = 0; i < pendingUnlocks.GetSize() && index < 0; ++i)
    {
        if (pendingUnlocks[i].requestId == requestId)
            index = i;
    }
    if (index < 0)
        return;
    const Vedozorari::ItemType type = static_cast<Vedozorari::ItemType>(pendingUnlocks[index].itemTypeId);
    Appointment* record = FindAppointment(type);
    if (record != nullptr)
    {
        record->avail = Appointment::AVAILABILITY_UNLOCKED;
        // The wait starts afresh at the moment of unlocking, so time that passed while the record
        // was locked does not count.
        record->appointmentTime = CTime::GetSecsSince1970() + provider.GetRegenerationIntervalForAppointment(type);
    }
    Save();
    listener.OnAppointmentUnlocked(type);
    // The entry is removed last. Requests that the listener adds meanwhile go to the end of the
    // list and leave this index correct.
    pendingUnlocks.RemoveElement(index);
}

bool AppointmentManager::OnLockStateChanged(Derar::SLockStateChangedContent content)
{
    const Derar::ILockItem* item = static_cast<const Derar::ILockItem*>(content.item);
    // Only a booster lock that has just opened is of interest; other lock types and closing locks
    // are passed over.
    if (item == nullptr || item->GetType() != Derar::ILockItem::TYPE_BOOSTER || content.locked)
        return true;
    // A booster that the provider does not list has no record here, so no unlock request is sent
    // for it.
    for (long long id : provider.GetAppointmentIds())
    {
        if (id == item->GetId())
        {
            UnlockAppointment(item->GetId());
            break;
        }
    }
    return true;
}

bool AppointmentManager::OnInternalStateChanged(const Derar::SInternalStateChangedContent& content)
{
    if (content.action == Derar::SInternalStateChangedContent::ACTION_USER_UPDATED)
        Save();
    else if (content.action == Derar::SInternalStateChangedContent::ACTION_USER_CHANGED)
    {
        // Rebuilding first clears the previous user's values, which would otherwise survive for
        // every id that the new user's saved state does not mention.
        BuildList();
        Load();
    }
    return true;
}

// Stores an empty state for the given user and resets the list in memory. The empty array is valid
// input for ReadState, so a later load leaves the defaults as built.
void AppointmentManager::WipeAppointments(long long coreUserId)
{
    static const char wiped[] = "{\"localState\": []}";
    persistence.SaveText(mFileName, wiped, static_cast<unsigned int>(std::strlen(wiped)), coreUserId);
    BuildList();
}

// Overlays saved records on the given list. A saved id that is not in the list is dropped, and a
// listed id that was not saved keeps its built values, so the provider alone decides which
// appointments exist. Returns false, with the list untouched, when the text has no usable array.
bool AppointmentManager::ReadState(const char* text, size_t length, CVector<Appointment>& list)
{
    if (text == nullptr || length == 0)
        return false;
    Json::CJsonParser parser;
    const bool parsed =
        Json::CJsonReader::Read(parser, reinterpret_cast<const unsigned char*>(text), static_cast<int>(length)) &&
        parser.IsValid() && parser.GetRoot() != nullptr && parser.GetRoot()->GetType() == Json::CJsonNode::JSON_OBJECT;
    const Json::CJsonNode* state = parsed ? parser.GetRoot()->GetObjectValue("localState") : nullptr;
    if (state == nullptr || state->GetType() != Json::CJsonNode::JSON_ARRAY)
    {
        CLog::Error("Appointments: \"%s\" holds no \"localState\" array; the appointments stay as built", mFileName);
        return false;
    }
    for (const Json::CJsonNode* element : *state->GetArray())
    {
        Appointment stored;
        stored.FromJsonObject(element);
        for (Appointment& record : list)
        {
            if (static_cast<int>(record.itemTypeId) == static_cast<int>(stored.itemTypeId))
            {
                // The whole record is replaced, so amount, due time and availability all come from
                // the saved state.
                record = stored;
                break;
            }
        }
    }
    return true;
}

std::string AppointmentManager::WriteState(const CVector<Appointment>& list)
{
    Json::CJsonNode root(Json::CJsonNode::JSON_OBJECT);
    Json::CJsonNode* state = root.AddObjectValue("localState", Json::CJsonNode::JSON_ARRAY);
    for (const Appointment& record : list)
        record.AddToJsonNode(*state->AddArrayValue(Json::CJsonNode::JSON_OBJECT));
    return Json::CJsonEncoder::Encode(root);
}

// Returns true as soon as saved text was found, even if ReadState then rejects it and the records
// stay at their defaults.
bool AppointmentManager::Load()
{
    std::string text;
    persistence.LoadText(mFileName, text, users.GetCoreUserId());
    if (text.empty())
        return false;
    ReadState(text.data(), text.size(), appointments);
    return true;
}

// Writes the complete list each time, under whichever core user is current at the moment of the
// call.
void AppointmentManager::Save()
{
    const std::string text = WriteState(appointments);
    persistence.SaveText(mFileName, text.c_str(), static_cast<unsigned int>(text.size()), users.GetCoreUserId());
}
