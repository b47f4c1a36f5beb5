#pragma once
// Keeps the player's lives, the upper limit and the countdown to the next life that comes by
// itself, per user in "lifedto.dat", and sends friends requests for lives and gifts of lives.

#include "derar/core/CDeliveredPurchases.h"
#include "derar/life/ILifeManager.h"
#include "vedozorari/message/CSocialMessageHelper.h"

#include <string>

namespace Vedozorari
{
class CSocialMessageHelperFactory;
class ICoreUserIdProvider;
class IPersistenceManager;
class ITimeProvider;
} // namespace Vedozorari

namespace Derar
{
// The stored lives, read from either form of "lifedto.dat".
struct SLifeState
{
    int lives = 0;
    long long timeToNextRegeneration = 0;
    bool immortal = false;
    long long lastUpdated = 0;
    CDeliveredPurchases delivered;
};

class CLifeManager : public ILifeManager, public Vedozorari::ISocialMessageHelperListener
{
public:
    static const char* const mFileName;

    // A regeneration interval of 0 or less is refused (logged): lives then never regenerate.
    CLifeManager(int maxLives, int regenerationInterval, const Vedozorari::IPersistenceManager& persistence,
                 Vedozorari::ICoreUserIdProvider& users, Vedozorari::ITimeProvider& time,
                 Vedozorari::CSocialMessageHelperFactory& helpers, ILifeManagerListener& listener);
    ~CLifeManager() override;
    CLifeManager(const CLifeManager&) = delete;
    CLifeManager& operator=(const CLifeManager&) = delete;

    void Initialize() override {}
    void AddLives(int n) override;
    void RemoveLives(int n) override;
    // The same, with the purchase that paid for them (or for the level whose start takes them)
    // kept in the same write.
    void AddLivesForPurchase(int n, const SDeliveredPurchase& purchase);
    void RemoveLivesForPurchase(int n, const SDeliveredPurchase& purchase);
    // Null unless the kept lives hold the delivery of that purchase.
    const SDeliveredPurchase* FindDeliveredPurchase(int ticket, int package) const
    {
        return delivered.Find(ticket, package);
    }
    int GetMaxLives() override { return maxLives; }
    int GetLives() override;
    long long GetTimeToNextRegeneration() override;
    void WipeLives(long long coreUserId) override;
    void SendRequestLife(const char* title, const char* message, const char* further) override;
    void SendGiveLifeToMultipleUsers(const CVector<long long>& userIds, const char* title, const char* message,
                                     const char* further) override;
    void SendGiveLife(long long userId, const char* title, const char* message, const char* further) override;
    void SendRequestLifeToMultipleUsers(const CVector<long long>& userIds, const char* title, const char* message,
                                        const char* further) override;
    void SendRequestLifeToUser(long long userId, const char* title, const char* message, const char* further) override;

    void OnMessageFlowStarted() override;
    void OnMessageFlowCompleted(bool success, const CVector<long long>& reached) override;

    bool IsImmortal() const { return immortal; }
    bool HasMessageHelper() const { return helper != nullptr; }

    // Reads either form of the file over state; false (state unchanged) when the text is not
    // a JSON object. regenerationInterval is the countdown of the older form.
    static bool ReadState(const char* text, int length, long long regenerationInterval, SLifeState& state);
    static std::string WriteState(const SLifeState& state);

private:
    bool OnInternalStateChanged(const SInternalStateChangedContent& content);
    bool OnConnectionStateChanged(EConnectionState state);
    bool OnSocialNetworkConnected(SSocialNetworkConnectedContent& content);

    void StepClock();
    void Load(bool atConstruction);
    void Save();
    Vedozorari::SSocialMessage Message(const char* title, const char* message, const char* further,
                                       const char* messageType, const char* trackingType) const;

    int lives = 0;
    long long timeToNextRegeneration = 0;
    bool immortal = false;
    long long lastUpdated = 0;
    CDeliveredPurchases delivered;
    int maxLives;
    int regenerationInterval;
    const Vedozorari::IPersistenceManager& persistence;
    Vedozorari::ICoreUserIdProvider& users;
    Vedozorari::ITimeProvider& time;
    Vedozorari::CSocialMessageHelperFactory& helpers;
    Vedozorari::CSocialMessageHelper* helper = nullptr;
    ILifeManagerListener& listener;
};
} // namespace Derar
