#pragma once
// Keeps every collaboration gate with its slots: fills slots when help arrives or is bought,
// keeps the gates and the changes the backend has not confirmed in two per-user files, merges
// the backend's view into its own and sends requests for help to friends.

#include "derar/collaboration/AppCollaborationApi.h"
#include "derar/collaboration/CCollaborationProvider.h"
#include "derar/collaboration/ICollaborationManager.h"
#include "vedozorari/message/CSocialMessageHelper.h"

#include <string>

namespace Vedozorari
{
class CSocialMessageHelperFactory;
class ICoreUserIdProvider;
class IPersistenceManager;
struct SApiInitData;
struct SRpcData;
} // namespace Vedozorari

namespace Derar
{
class CCollaborationManager : public ICollaborationManager,
                              private IAppCollaborationApiGetCollaborationContainersResponseListener,
                              private IAppCollaborationApiSynchronizeCollaborationContainersResponseListener,
                              public Vedozorari::ISocialMessageHelperListener
{
public:
    static const char* const mContainersFileName;
    static const char* const mPendingFileName;
    static const char* const mMessageTypeRequestCollaboration;
    static const char* const mMessageTypeSendCollaboration;
    static const char* const mTrackingTypeRequestCollaboration;
    static const char* const mTrackingTypeRequestCollaborationFromUser;
    static const char* const mTrackingTypeSendCollaboration;

    CCollaborationManager(const Vedozorari::SRpcData& rpcData, const Vedozorari::SApiInitData& init,
                          const ICollaborationProvider& provider, const Vedozorari::IPersistenceManager& persistence,
                          Vedozorari::ICoreUserIdProvider& users, Vedozorari::CSocialMessageHelperFactory& helpers,
                          ICollaborationManagerListener& listener);
    ~CCollaborationManager() override;
    CCollaborationManager(const CCollaborationManager&) = delete;
    CCollaborationManager& operator=(const CCollaborationManager&) = delete;

    void Initialize() override { Reset(); }
    void AddPurchasedCollaboration(int containerId) override { AddFriendCollaboration(containerId, -1); }
    void AddFriendCollaboration(int containerId, long long friendId) override;
    bool HasFriendCollaboration(int containerId, long long friendId) const override;
    const CCollaborationContainer* GetCollaborationContainer(int containerId) const override;
    const CCollaborationContainerMap& GetCollaborationContainers() const override { return containers; }
    const CCollaborationContainerMap& GetPendingSynchronizations() const { return pending; }
    void ForceSyncWithServer() override;
    // Reads the gates anew, for a state that must be told by a read sent from now on: the
    // listener's OnCollaborationReadBack hears its answer.
    void ReadBack();
    void RemoveLocalCollaborations(long long coreUserId) override;
    void SendRequestCollaboration(int containerId, const char* title, const char* message,
                                  const char* further) override;
    void SendRequestCollaborationToUser(int containerId, long long userId, const char* title, const char* message,
                                        const char* further) override;
    void SendRequestCollaborationToMultipleUsers(int containerId, const CVector<long long>& userIds, const char* title,
                                                 const char* message, const char* further) override;
    void SendResponseCollaboration(int containerId, long long userId, const char* title, const char* message,
                                   const char* further) override;
    void SendResponseCollaborationToMultipleUsers(int containerId, const CVector<long long>& userIds, const char* title,
                                                  const char* message, const char* further) override;

    void OnMessageFlowStarted() override;
    void OnMessageFlowCompleted(bool success, const CVector<long long>& reached) override;

    bool HasMessageHelper() const { return helper != nullptr; }

    // Fills the target's open slots from the source's filled ones, in order, skipping friends
    // the target already holds; true when the target changed.
    static bool Merge(CCollaborationContainer& target, const CCollaborationContainer& source);
    // The file form of the map, and its reading into a map (stored slots win).
    static std::string WriteContainers(const CCollaborationContainerMap& map);
    static void ReadContainers(const char* text, int length, CCollaborationContainerMap& map, const char* fileName);
    static unsigned long HashId(int id) { return static_cast<unsigned long>(static_cast<unsigned int>(id)); }

private:
    void onGetCollaborationContainersSuccess(int requestId,
                                             const CVector<AppCollaborationContainerDto>& result) override;
    void onGetCollaborationContainersFailed(int requestId, const Vedozorari::SRpcError& error) override;
    void onSynchronizeCollaborationContainersSuccess(int requestId) override;
    void onSynchronizeCollaborationContainersFailed(int requestId, const Vedozorari::SRpcError& error) override;

    bool OnInternalStateChanged(const SInternalStateChangedContent& content);
    bool OnConnectionStateChanged(EConnectionState state);
    bool OnSocialNetworkConnected(SSocialNetworkConnectedContent& content);

    // Whether the answer to that read is the one a read-back waits for; it waits no more then.
    bool TakeReadBack(int requestId);
    void Reset();
    void Load(const char* name, CCollaborationContainerMap& map);
    void Save(const char* name, const CCollaborationContainerMap& map, long long userId) const;
    void Synchronize(const CCollaborationContainer& container);
    // How a message finds its recipients.
    enum ERoute
    {
        // The one user named.
        ROUTE_ONE_USER,
        // The users named; with none, the player picks them.
        ROUTE_NAMED_OR_PICKED,
        // The users named, also when there are none.
        ROUTE_MULTIPLE_USERS,
    };
    void Send(int containerId, const CVector<long long>& userIds, ERoute route, const char* title, const char* message,
              const char* further, const char* messageType, const char* trackingType);

    const Vedozorari::SRpcData& rpcData;
    Vedozorari::ICoreUserIdProvider& users;
    const ICollaborationProvider& provider;
    AppCollaborationApi api;
    const Vedozorari::IPersistenceManager& persistence;
    Vedozorari::CSocialMessageHelperFactory& helpers;
    Vedozorari::CSocialMessageHelper* helper = nullptr;
    CCollaborationContainerMap containers;
    CCollaborationContainerMap pending;
    ICollaborationManagerListener& listener;
    bool synchronizing = false;
    bool fetching = false;
    // The request id of the latest read sent; that of the read a read-back waits for (0: none
    // waits, -1: its read is being sent).
    int lastFetch = 0;
    int readBackFetch = 0;
};
} // namespace Derar
