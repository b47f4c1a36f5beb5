/*
 * Keeps track of the calls a listener has queued with a sender and sorts each response into a
 * success or an error code. Queue remembers the sender and the request id, and the destructor uses
 * both to withdraw the listener while calls are outstanding. Judge decides on status and envelope
 * only; the shape of the result is checked afterwards, and a mismatch is logged by
 * ReportWrongShape.
 */
#include "vedozorari-common/rpc/CJsonResponseListenerBase.h"

#include "core/base/CLog.h"
#include "json/CJsonNode.h"
#include "jsonrpc/rpc/CResponse.h"
#include "jsonrpc/rpc/ISender.h"
#include "vedozorari-common/rpc/RpcJson.h"

#include <mutex>
#include <set>
#include <string>

namespace Vedozorari
{
// With no id outstanding the sender is not touched; otherwise it must still exist here.
CJsonResponseListenerBase::~CJsonResponseListenerBase()
{
    if (sender != nullptr && requestIds.GetSize() > 0)
        sender->RemoveListener(this);
}

void CJsonResponseListenerBase::ReportWrongShape(const RpcJson::CReadCheck& check) const
{
    static std::mutex guard;
    static std::set<std::string> logged;
    const char* name = method != nullptr && method[0] != '\0' ? method : "a backend call";
    // The set is shared by all listeners and the key leaves out the path, so a second missing
    // member of the same method is not logged.
    const std::string key = std::string(name) + "/" + std::to_string(check.GetProblem());
    {
        const std::lock_guard<std::mutex> lock(guard);
        if (!logged.insert(key).second)
            return;
    }
    const char* problem = "of the wrong JSON type";
    if (check.GetProblem() == RpcJson::CReadCheck::PROBLEM_MISSING)
        problem = "missing";
    else if (check.GetProblem() == RpcJson::CReadCheck::PROBLEM_OUT_OF_RANGE)
        problem = "negative or too large";
    if (check.GetPath().empty())
        CLog::Warning("%s: the result has the wrong JSON type; the call fails and nothing is kept", name);
    else
        CLog::Warning("%s: the result's \"%.64s\" is %s; the call fails and nothing is kept", name,
                      check.GetPath().c_str(), problem);
}

void CJsonResponseListenerBase::RemoveRequestId(int requestId)
{
    for (int i = 0; i < requestIds.GetSize(); ++i)
    {
        if (requestIds[i] == requestId)
        {
            requestIds.RemoveElement(i);
            return;
        }
    }
}

int CJsonResponseListenerBase::Queue(JsonRpc::ISender& sender, const JsonRpc::CRequest& request)
{
    // Only the latest sender is remembered, so calls of one listener that are outstanding together
    // must share a sender.
    this->sender = &sender;
    const int requestId = sender.AddRequest(request, this);
    SetRequestId(requestId);
    return requestId;
}

bool CJsonResponseListenerBase::Judge(const JsonRpc::CResponse& response, bool hasResult,
                                      const Json::CJsonNode*& result, SRpcError& error)
{
    result = nullptr;
    switch (response.GetStatus())
    {
    case JsonRpc::CResponse::STATUS_ANSWERED:
        break;
    case JsonRpc::CResponse::STATUS_TIMED_OUT:
        error.code = SRpcError::CODE_TIMED_OUT;
        return false;
    default:
        error.code = SRpcError::CODE_FAILED;
        return false;
    }
    // GetObjectValue finds nothing in a node that is not an object.
    const Json::CJsonNode* element = response.GetNode();
    if (element != nullptr && element->GetObjectValue("error") != nullptr)
    {
        error.code = SRpcError::CODE_SERVER_ERROR;
        return false;
    }
    // A listener that takes no result is done here, even if the answer carries one; result stays
    // null.
    if (!hasResult)
        return true;
    result = element != nullptr ? element->GetObjectValue("result") : nullptr;
    // Only an absent "result" fails here. One of the wrong type is passed on for the reader to
    // refuse.
    if (result == nullptr)
    {
        error.code = SRpcError::CODE_FAILED;
        return false;
    }
    return true;
}
} // namespace Vedozorari
