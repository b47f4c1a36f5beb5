#pragma once
// Renews a session the backend has declared expired (it restarted, or forgot it): signs in
// again through the connection manager and has the JSON-RPC sender send the calls that were
// refused for it once more under the new session, or fail them when no sign-in comes. A storm
// of expiries makes one sign-in at a time, each later one after a longer wait.

#include "jsonrpc/rpc/CSender.h"
#include "vedozorari/connection/CVornConnectionManager.h"

namespace Vedozorari
{
struct SRpcData;

class CSessionRenewal : public JsonRpc::ISessionRenewal, public IVornConnectionListener
{
public:
    // The first renewal of a storm starts at once, each later one waits twice as long as the
    // one before, from FIRST_WAIT_MS up to MAX_WAIT_MS; a storm ends after QUIET_MS without one.
    static const unsigned int FIRST_WAIT_MS = 2000;
    static const unsigned int MAX_WAIT_MS = 120000;
    static const unsigned int QUIET_MS = 300000;
    // A sign-in that has not ended by then fails what waits.
    static const unsigned int SIGN_IN_LIMIT_MS = 30000;

    // Registers with the sender and the connection manager, which must outlive it.
    CSessionRenewal(JsonRpc::CSender& sender, IVornConnectionManager& connections, const SRpcData& rpcData);
    ~CSessionRenewal() override;
    CSessionRenewal(const CSessionRenewal&) = delete;
    CSessionRenewal& operator=(const CSessionRenewal&) = delete;

    // Once a frame, with the program's clock in milliseconds.
    void Update(unsigned int nowMs);
    bool IsRenewing() const { return state != STATE_IDLE; }
    int GetRenewalCount() const { return renewals; }

    void OnSessionExpired() override;
    void OnConnectionStateChange(EVornConnectionState) override {}
    void OnConnectDone(SVornConnectionResult& result) override;

private:
    enum EState
    {
        STATE_IDLE,
        // Waiting for its turn in the back-off.
        STATE_DUE,
        STATE_SIGNING_IN,
    };

    JsonRpc::CSender& sender;
    IVornConnectionManager& connections;
    const SRpcData& rpcData;
    EState state = STATE_IDLE;
    unsigned int now = 0;
    unsigned int dueAt = 0;
    unsigned int signInStart = 0;
    unsigned int lastRenewal = 0;
    unsigned int wait = 0;
    int renewals = 0;
};
} // namespace Vedozorari
