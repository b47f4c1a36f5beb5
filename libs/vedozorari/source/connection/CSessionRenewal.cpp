/*
 * Renews an expired session and lets the sender finish the calls it held meanwhile. An expiry
 * makes a renewal due, Update starts the sign-in once the wait is over, and OnConnectDone has the
 * held calls resent or failed. The wait grows while renewals follow each other closely. Update
 * must run regularly, because its argument is the only clock used here.
 */
#include "vedozorari/connection/CSessionRenewal.h"

#include "core/base/CLog.h"
#include "jsonrpc/rpc/CSender.h"
#include "vedozorari-common/rpc/CRpcCall.h"
#include "vedozorari-common/rpc/SRpcData.h"

namespace Vedozorari
{
CSessionRenewal::CSessionRenewal(JsonRpc::CSender& sender, IVornConnectionManager& connections, const SRpcData& rpcData)
    : sender(sender), connections(connections), rpcData(rpcData)
{
    sender.SetSessionRenewal(this);
    connections.AddConnectionListener(this);
}

CSessionRenewal::~CSessionRenewal()
{
    sender.SetSessionRenewal(nullptr);
    connections.RemoveConnectionListener(this);
}

void CSessionRenewal::OnSessionExpired()
{
    if (state != STATE_IDLE)
        return;
    // Unsigned differences stay right when the millisecond clock wraps.
    if (renewals == 0 || now - lastRenewal > QUIET_MS)
        wait = 0;
    else
        wait = wait == 0 ? FIRST_WAIT_MS : (wait >= MAX_WAIT_MS / 2 ? MAX_WAIT_MS : wait * 2);
    state = STATE_DUE;
    dueAt = now + wait;
    // With no wait the sign-in starts inside this call, at the time of the last Update.
    Update(now);
}

void CSessionRenewal::Update(unsigned int nowMs)
{
    now = nowMs;
    if (state == STATE_SIGNING_IN && now - signInStart > SIGN_IN_LIMIT_MS)
    {
        CLog::Warning("Session renewal: no sign-in ended within %u s; %d waiting calls fail", SIGN_IN_LIMIT_MS / 1000,
                      sender.GetHeldCount());
        // Idle is set first so that an expiry reported from inside FailHeld can start a new
        // renewal.
        state = STATE_IDLE;
        sender.FailHeld();
        return;
    }
    // The signed difference survives the clock's wrap: with dueAt 5 and now 4294967290 it is -11,
    // so not yet due.
    if (state != STATE_DUE || static_cast<int>(now - dueAt) < 0)
        return;
    state = STATE_SIGNING_IN;
    signInStart = now;
    lastRenewal = now;
    ++renewals;
    // A sign-in already under way renews the session as well: its end is awaited.
    if (connections.IsSilentReconnectAllowed())
    {
        CLog::Info("Session renewal: signing in again");
        connections.SilentlyReconnect();
    }
}

void CSessionRenewal::OnConnectDone(SVornConnectionResult& result)
{
    if (state == STATE_IDLE)
        return;
    // A sign-in that ends while the renewal still waits for its turn counts as well.
    state = STATE_IDLE;
    if (result.result != 0)
    {
        CLog::Warning("Session renewal: the sign-in failed; %d waiting calls fail", sender.GetHeldCount());
        sender.FailHeld();
        return;
    }
    // The manager stores the new key in rpcData before it reports success, so it can be read here.
    SRpcData session;
    session.sessionKey = rpcData.sessionKey;
    sender.ResendHeld(CRpcCall::BuildPath(session));
}
} // namespace Vedozorari
