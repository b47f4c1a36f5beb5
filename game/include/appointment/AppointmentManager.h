#pragma once
// Appointments: boosters that refill over time. Keeps per item type the amount held, whether it
// is unlocked and when the next item is due, in "appointments.dat" per user; unlocks on the
// backend's word (or a booster lock opening), hands items out on use and reports each use.
// Every change is saved before the listener hears of it.

#include "appointment/AppAppointmentApi.h"
#include "appointment/Appointment.h"
#include "core/containers/CVector.h"
#include "derar/core/CDerarEvents.h"
#include "derar/core/IDerar.h"
#include "vedozorari-common/items/ItemType.h"

#include <cstddef>
#include <string>
#include <unordered_map>

class CTimer;
class IAppointmentManagerListener;
class IAppointmentProvider;

namespace Vedozorari
{
class ICoreUserIdProvider;
class IInstallIdProvider;
class IPersistenceManager;
class ISignInSourceProvider;
struct SApiInitData;
struct SRpcData;
} // namespace Vedozorari

class IAppointmentManager : public Derar::IBaseManager
{
public:
    virtual AppAppointmentItemDto GetAppointment(Vedozorari::ItemType type) const = 0;
    virtual CVector<AppAppointmentItemDto> GetAppointments() const = 0;
    virtual void UnlockAppointment(Vedozorari::ItemType type) = 0;
    virtual void UseAppointment(Vedozorari::ItemType type, long long amount, const char* details) = 0;
    virtual void AddAppointment(Vedozorari::ItemType type, long long amount) = 0;
    virtual void WipeAppointments(long long coreUserId) = 0;
    virtual double GetLastUpdateTime(Vedozorari::ItemType type) = 0;
};

class AppointmentManager : public IAppointmentManager,
                           public IAppAppointmentApiTrackAppointmentBoosterUsedResponseListener,
                           public IAppAppointmentApiUnlockItemResponseListener
{
public:
    static const char* const mFileName;
    static constexpr long long TRANSACTION_TYPE_APPOINTMENT_USED = 10214;

    struct SUnlockAppointmentRequestData
    {
        int requestId;
        long long itemTypeId;
    };

    AppointmentManager(IAppointmentProvider& provider, IAppointmentManagerListener& listener,
                       const Vedozorari::IPersistenceManager& persistence, const Vedozorari::SRpcData& rpcData,
                       Vedozorari::SApiInitData& apiInitData, Vedozorari::IInstallIdProvider& installIds,
                       Vedozorari::ISignInSourceProvider& signInSources, Vedozorari::ICoreUserIdProvider& users);
    ~AppointmentManager() override;
    AppointmentManager(const AppointmentManager&) = delete;
    AppointmentManager& operator=(const AppointmentManager&) = delete;

    void Initialize() override;
    AppAppointmentItemDto GetAppointment(Vedozorari::ItemType type) const override;
    CVector<AppAppointmentItemDto> GetAppointments() const override;
    void UnlockAppointment(Vedozorari::ItemType type) override;
    void UseAppointment(Vedozorari::ItemType type, long long amount, const char* details) override;
    void AddAppointment(Vedozorari::ItemType type, long long amount) override;
    void WipeAppointments(long long coreUserId) override;
    double GetLastUpdateTime(Vedozorari::ItemType type) override;
    // Gives one item to every unlocked, empty appointment whose time has come.
    void Update(const CTimer& timer);

    void onTrackAppointmentBoosterUsedSuccess(int) override {}
    void onTrackAppointmentBoosterUsedFailed(int, const Vedozorari::SRpcError&) override {}
    void onUnlockItemSuccess(int requestId, const AppAppointmentItemDto& result) override;
    void onUnlockItemFailed(int requestId, const Vedozorari::SRpcError& error) override;

    int GetPendingUnlockCount() const { return pendingUnlocks.GetSize(); }

    // Reads the text of "appointments.dat" into the list: records of configured types take the
    // stored fields, others are ignored. False, logged, when the text is not a stored state
    // (the list is left as it was). Exposed for fuzzing.
    static bool ReadState(const char* text, size_t length, CVector<Appointment>& list);
    static std::string WriteState(const CVector<Appointment>& list);

private:
    Appointment* FindAppointment(Vedozorari::ItemType type);
    const Appointment* FindAppointment(Vedozorari::ItemType type) const;
    AppAppointmentItemDto MakeItem(const Appointment& record) const;
    void BuildList();
    bool Load();
    void Save();
    void OnUnlockAnswer(int requestId);
    bool OnLockStateChanged(Derar::SLockStateChangedContent content);
    bool OnInternalStateChanged(const Derar::SInternalStateChangedContent& content);

    IAppointmentProvider& provider;
    Vedozorari::IInstallIdProvider& installIds;
    Vedozorari::ISignInSourceProvider& signInSources;
    Vedozorari::ICoreUserIdProvider& users;
    const Vedozorari::IPersistenceManager& persistence;
    const Vedozorari::SRpcData& rpcData;
    AppAppointmentApi api;
    CVector<Appointment> appointments;
    CVector<SUnlockAppointmentRequestData> pendingUnlocks;
    IAppointmentManagerListener& listener;
    // CTime::GetSecs at which each type's item was last built for a caller.
    mutable std::unordered_map<long long, double> lastUpdateTimes;
};
