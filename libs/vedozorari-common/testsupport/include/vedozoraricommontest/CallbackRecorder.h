#pragma once
// The record of every callback a stub's listener objects made, for the generated recording
// listeners of the API tests and the answer fuzzer.

#include "jsonrpc/rpc/CResponse.h"

#include <string>
#include <vector>

struct SCallbackRecord
{
    std::string callback;
    int requestId;
    // -1 for a success callback.
    int errorCode;
};

class CallbackRecorder
{
public:
    void Record(const char* callback, int requestId, int errorCode)
    {
        records.push_back(SCallbackRecord{callback, requestId, errorCode});
    }

    std::vector<SCallbackRecord> records;
};

// Hands one answer to a fresh listener object of class TObject with the listener set; true
// when it made exactly one callback, with the call's id, and kept no id.
template <typename TObject>
bool DriveListenerObject(CallbackRecorder& recorder, typename TObject::Listener* listener,
                         const JsonRpc::CResponse& response)
{
    const int requestId = 41;
    TObject object;
    object.SetListener(listener);
    object.SetRequestId(requestId);
    const size_t before = recorder.records.size();
    object.OnResponse(response, requestId);
    return recorder.records.size() == before + 1 && recorder.records.back().requestId == requestId &&
           object.GetRequestIds().GetSize() == 0;
}
