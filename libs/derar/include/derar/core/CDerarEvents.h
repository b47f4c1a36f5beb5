#pragma once
// The process-wide events through which the game-service managers learn of each other's
// changes, and their payloads.

#include "core/strings/CString.h"
#include "derar/core/CDerarEvent.h"

namespace Social
{
class ISession;
}

namespace Derar
{
enum EConnectionState : int
{
    DISCONNECTED = 0,
    SOCIAL_NETWORK_DISCONNECTED = 1,
    CONNECTING_TO_SOCIAL_NETWORK = 2,
    CONNECTED_TO_SOCIAL_NETWORK = 3,
    SOCIAL_SESSION_OPENED = 4,
    SOCIAL_NETWORK_CONNECTION_FAILED = 5,
    CONNECTING = 6,
    CONNECTED = 7,
    CONNECTION_FAILED = 8,
};

struct SInternalStateChangedContent
{
    // Another user became active: drop state, load that user's files.
    static const int ACTION_USER_CHANGED = 0;
    // The active user's core user id changed: save under it and queue everything for upload.
    static const int ACTION_USER_UPDATED = 1;
    // A connection change; nothing to do.
    static const int ACTION_CONNECTION_CHANGED = 2;

    long long previousCoreUserId = 0;
    long long coreUserId = 0;
    long long newCoreUserId = 0;
    int previousSignInSource = 0;
    int signInSource = 0;
    CString installId;
    int action = 0;
};

struct SVersionCheckFinishedContent
{
    bool newVersionAvailable = false;
    bool updateRequired = false;
};

struct SConnectionEstablishedContent
{
    int signInSource = 0;
};

struct SSocialNetworkConnectedContent
{
    Social::ISession* session = nullptr;
    int signInNetwork = 0;
};

// The lock target whose state changed; the lock manager defines the item.
struct SLockStateChangedContent
{
    const void* item = nullptr;
    bool locked = false;
};

struct SBoosterEventContent
{
    int event = 0;
    long long typeId = 0;
};

class CDerarEvents
{
public:
    static inline CDerarEvent<bool, bool> VersionCheckStarted;
    static inline CDerarEvent<bool, SVersionCheckFinishedContent> VersionCheckFinished;
    static inline CDerarEvent<bool, EConnectionState> ConnectionStateChanged;
    static inline CDerarEvent<bool, SConnectionEstablishedContent&> ConnectionEstablished;
    static inline CDerarEvent<bool, SSocialNetworkConnectedContent&> SocialNetworkConnected;
    static inline CDerarEvent<bool, const SInternalStateChangedContent&> InternalStateChanged;
    static inline CDerarEvent<bool, int> LockItemChanged;
    static inline CDerarEvent<bool, SLockStateChangedContent> LockStateChanged;
    static inline CDerarEvent<bool, int> StarLevelUpdated;
    static inline CDerarEvent<bool, int> StarToplistUpdated;
    static inline CDerarEvent<bool, long long> UserPassed;
    static inline CDerarEvent<bool, bool> ProgressionWiped;
    static inline CDerarEvent<bool, bool> LifeManagerFlowStarted;
    static inline CDerarEvent<bool, bool> LifeManagerFlowFinished;
    static inline CDerarEvent<bool, SBoosterEventContent> BoosterUpdated;
    static inline CDerarEvent<bool, bool> CollaborationManagerFlowStarted;
    static inline CDerarEvent<bool, bool> CollaborationManagerFlowFinished;
    static inline CDerarEvent<bool, int> CollaborationUpdated;
};
} // namespace Derar
