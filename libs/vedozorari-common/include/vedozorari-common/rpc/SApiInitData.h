#pragma once
// What every API stub is built from: the JSON-RPC sender for calls with a listener, the
// tracker for fire-and-forget calls and the shared id generator. The backend manager owns the
// three and the one record; stubs copy the pointers.

namespace JsonRpc
{
class ISender;
}

namespace Vedozorari
{
class IIdGenerator;
class ITracker;

struct SApiInitData
{
    JsonRpc::ISender* sender = nullptr;
    ITracker* tracker = nullptr;
    IIdGenerator* idGenerator = nullptr;
};
} // namespace Vedozorari
