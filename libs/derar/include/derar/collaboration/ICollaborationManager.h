/*
 * Splits the work on collaboration gates into calls made on a manager and callbacks it makes on a
 * listener. Calls name a gate by its id, which is also the key of the map of containers.
 * Synchronising and sending messages return nothing; how they went is told through the listener.
 */
#pragma once
// The collaboration gates as the service facade and the level locks see them.

#include "core/containers/CHashMap.h"
#include "derar/collaboration/CCollaborationContainer.h"
#include "derar/core/IDerar.h"

namespace Derar
{
typedef CHashMap<int, CCollaborationContainer> CCollaborationContainerMap;

// Only the read-back callback has an empty body, so a listener that never needs one can leave it
// out; the others must be implemented.
class ICollaborationManagerListener
{
public:
    enum ESynchronizationEvent
    {
        SYNCHRONIZATION_STARTED = 0,
        SYNCHRONIZATION_COMPLETE = 1,
        SYNCHRONIZATION_FAILED = 2,
    };
    virtual ~ICollaborationManagerListener() {}
    virtual void OnCollaborationUnlocked(const CCollaborationContainer& container) = 0;
    virtual void OnCollaborationSynchronizationEvent(ESynchronizationEvent event) = 0;
    virtual void OnCollaborationFlowStarted() = 0;
    // True means failure, the opposite sense of the success flag in the manager's
    // OnMessageFlowCompleted.
    virtual void OnCollaborationFlowFinished(bool failed) = 0;
    // The answer to the read ReadBack sent (or to one sent after it): read is false when it
    // failed. An answer to a read sent before ReadBack never comes here.
    virtual void OnCollaborationReadBack(bool /*read*/) {}
};

class ICollaborationManager : public IBaseManager
{
public:
    // A bought slot stores a negative number made from its index, so index 2 holds -3. Index 0
    // holds -1, the same id as an empty slot, so only the slot's filled flag tells the two apart.
    virtual void AddPurchasedCollaboration(int containerId) = 0;
    virtual void AddFriendCollaboration(int containerId, long long friendId) = 0;
    virtual bool HasFriendCollaboration(int containerId, long long friendId) const = 0;
    virtual const CCollaborationContainer* GetCollaborationContainer(int containerId) const = 0;
    // CCollaborationManager returns its own map here, not a copy, so later changes to the gates
    // show through the reference.
    virtual const CCollaborationContainerMap& GetCollaborationContainers() const = 0;
    virtual void ForceSyncWithServer() = 0;
    virtual void RemoveLocalCollaborations(long long coreUserId) = 0;
    virtual void SendRequestCollaboration(int containerId, const char* title, const char* message,
                                          const char* further) = 0;
    virtual void SendRequestCollaborationToUser(int containerId, long long userId, const char* title,
                                                const char* message, const char* further) = 0;
    virtual void SendRequestCollaborationToMultipleUsers(int containerId, const CVector<long long>& userIds,
                                                         const char* title, const char* message,
                                                         const char* further) = 0;
    virtual void SendResponseCollaboration(int containerId, long long userId, const char* title, const char* message,
                                           const char* further) = 0;
    virtual void SendResponseCollaborationToMultipleUsers(int containerId, const CVector<long long>& userIds,
                                                          const char* title, const char* message,
                                                          const char* further) = 0;
};
} // namespace Derar
