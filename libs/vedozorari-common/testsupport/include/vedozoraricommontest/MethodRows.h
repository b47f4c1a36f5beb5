#pragma once
// One table row per remote method for the stub tests: the call, the "params" the backend
// must log for it, and whether it goes to the sender with a listener or to the tracker.

#include "vedozorari-common/rpc/SRpcError.h"
#include "vedozoraricommontest/StubBackend.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

struct SMethodRow
{
    const char* method;
    // Compact JSON, as the backend logged it.
    const char* params;
    // The tracker's priority of a fire-and-forget call; -1 for a call with a listener.
    int priority;
    std::function<int()> call;
    // Hears the listener calls; null for fire-and-forget rows.
    CallbackRecorder* recorder;
    // The backend refuses the call by its rules (a message to no friend of the sender's, say):
    // it is heard as a failure with the backend's error.
    bool refused = false;
};

// Each method once, on a fresh backend: its body exactly as logged (the envelope's members in
// order, the shared id), listener calls answered with the backend's default null result and
// heard once under their id (as a success without a result, a failure where a result is read), tracked calls kept once
// with their priority and never queued.
inline void CheckMethodRows(StubBackend& stubs, const std::vector<SMethodRow>& rows)
{
    for (const SMethodRow& row : rows)
    {
        SCOPED_TRACE(row.method);
        const int queued = stubs.counting.added;
        const size_t tracked = stubs.tracker.calls.size();
        const size_t heard = row.recorder != nullptr ? row.recorder->records.size() : 0;
        // The calls of the method logged before this row's (a sign-in's, say).
        const std::string before = stubs.backend.Calls(row.method);
        const int requestId = row.call();
        const int envelopeId = stubs.ids.Get();
        if (row.priority >= 0)
        {
            EXPECT_EQ(requestId, 0);
            EXPECT_EQ(stubs.counting.added, queued);
            ASSERT_EQ(stubs.tracker.calls.size(), tracked + 1);
            EXPECT_EQ(stubs.tracker.calls.back().priority, row.priority);
            ASSERT_TRUE(stubs.PostTracked(stubs.tracker.calls.back()));
        }
        else
        {
            ASSERT_NE(row.recorder, nullptr);
            EXPECT_EQ(stubs.counting.added, queued + 1);
            EXPECT_EQ(stubs.tracker.calls.size(), tracked);
            ASSERT_TRUE(stubs.Deliver(*row.recorder, heard + 1));
            ASSERT_EQ(row.recorder->records.size(), heard + 1);
            EXPECT_EQ(row.recorder->records.back().requestId, requestId);
            const int code = row.recorder->records.back().errorCode;
            if (row.refused)
                EXPECT_TRUE(code != -1 && code != Vedozorari::SRpcError::CODE_WRONG_RESULT)
                    << row.recorder->records.back().callback;
            else
                EXPECT_TRUE(code == -1 || code == Vedozorari::SRpcError::CODE_WRONG_RESULT)
                    << row.recorder->records.back().callback;
        }
        const std::string call = std::string("{\"jsonrpc\":\"2.0\",\"method\":\"") + row.method +
                                 "\",\"params\":" + row.params + ",\"id\":" + std::to_string(envelopeId) + "}";
        const bool none = before.size() < 2 || before == "[]";
        EXPECT_EQ(stubs.backend.Calls(row.method),
                  (none ? std::string("[") : before.substr(0, before.size() - 1) + ",") + call + "]");
    }
}
