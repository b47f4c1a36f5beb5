#pragma once
// The answer to one call as its listener sees it: this call's element of the answer array, or
// why there is none.

namespace Json
{
class CJsonNode;
}

namespace JsonRpc
{
class CResponse
{
public:
    enum EStatus
    {
        // The node is this call's element.
        STATUS_ANSWERED = 0,
        STATUS_ERROR = 1,
        STATUS_TIMED_OUT = 2,
        STATUS_CANCELLED = 3,
    };

    CResponse(const Json::CJsonNode* node, EStatus status) : node(node), status(status) {}

    // Null unless answered; belongs to the sender and lives only during the listener call.
    const Json::CJsonNode* GetNode() const { return node; }
    EStatus GetStatus() const { return status; }

private:
    const Json::CJsonNode* node;
    EStatus status;
};
} // namespace JsonRpc
