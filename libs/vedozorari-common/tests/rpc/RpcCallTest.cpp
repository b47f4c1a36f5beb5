/*
 * Checks the request text, id, priority and path that CRpcCall produces. Without a caller
 * listener, Send hands the call to the tracker, and the recorded calls are compared with the exact
 * envelope. The second test looks at BuildPath alone, which adds the session key to the path as a
 * query.
 */
#include "vedozorari-common/rpc/CIdGenerator.h"
#include "vedozorari-common/rpc/CRpcCall.h"
#include "vedozorari-common/rpc/SRpcData.h"
#include "vedozoraricommontest/StubBackend.h"

#include <gtest/gtest.h>

#include <string>

TEST(RpcCall, TrackedCallsCarryTheEnvelopeInOrderAndDrawAnId)
{
    RecordingTracker tracker;
    Vedozorari::CIdGenerator ids;
    Vedozorari::SApiInitData api;
    api.tracker = &tracker;
    api.idGenerator = &ids;
    Vedozorari::SRpcData rpcData;
    rpcData.host = "backend";
    rpcData.path = "rpc";
    rpcData.sessionKey = "key";
    // Never used: no caller listener is given.
    struct SListenerObject
    {
        typedef CallbackRecorder Listener;
        int Send(JsonRpc::ISender&, const JsonRpc::CRequest&, Listener*) { return -1; }
    } listenerObject;
    // The first pass sends no parameters and must still write an empty array; the second adds 3.
    // Each Send draws the next id, so the bodies end in 1 and 2.
    for (int i = 1; i <= 2; ++i)
    {
        Vedozorari::CRpcCall call("AppApi.trackAppStart6");
        if (i == 2)
            call.GetParams().AddArrayValue(3);
        EXPECT_EQ(call.Send(api, rpcData, ITrackingLog::PRIORITY_HIGH, listenerObject, nullptr), 0);
    }
    ASSERT_EQ(tracker.calls.size(), 2u);
    EXPECT_EQ(tracker.calls[0].body,
              "{\"jsonrpc\":\"2.0\",\"method\":\"AppApi.trackAppStart6\",\"params\":[],\"id\":1}");
    EXPECT_EQ(tracker.calls[1].body,
              "{\"jsonrpc\":\"2.0\",\"method\":\"AppApi.trackAppStart6\",\"params\":[3],\"id\":2}");
    EXPECT_EQ(tracker.calls[1].priority, ITrackingLog::PRIORITY_HIGH);
    EXPECT_EQ(tracker.calls[1].path, "rpc?_session=key");
    // Get returns the id drawn last and does not draw another.
    EXPECT_EQ(ids.Get(), 2);
}

TEST(RpcCall, TheSessionKeyIsPercentEncodedIntoTheQuery)
{
    struct SCase
    {
        const char* key;
        const char* path;
    };
    // Encoding works on bytes, so the two bytes C3 A9 become %C3%A9. An empty key adds no query at
    // all.
    const SCase cases[] = {
        {"", "rpc"},
        {"AbZ09-._~", "rpc?_session=AbZ09-._~"},
        {"a b&_session=x#", "rpc?_session=a%20b%26_session%3Dx%23"},
        {"k\xc3\xa9/?", "rpc?_session=k%C3%A9%2F%3F"},
    };
    for (const SCase& test : cases)
    {
        Vedozorari::SRpcData rpcData;
        rpcData.path = "rpc";
        rpcData.sessionKey = test.key;
        EXPECT_EQ(Vedozorari::CRpcCall::BuildPath(rpcData), test.path);
    }
}
