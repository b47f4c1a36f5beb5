#include "vedozorari-common/rpc/CJsonResponseListenerBase.h"

#include "json/CJsonNode.h"
#include "jsonrpc/rpc/CResponse.h"
#include "jsonrpc/rpc/ISender.h"

namespace Vedozorari
{
CJsonResponseListenerBase::~CJsonResponseListenerBase()
{
    if (sender != nullptr && requestIds.GetSize() > 0)
        sender->RemoveListener(this);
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
    if (!hasResult)
        return true;
    result = element != nullptr ? element->GetObjectValue("result") : nullptr;
    if (result == nullptr)
    {
        error.code = SRpcError::CODE_FAILED;
        return false;
    }
    return true;
}
} // namespace Vedozorari
