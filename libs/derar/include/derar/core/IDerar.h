#pragma once
// The game-service core's interfaces: its managers, its listener (the game's service facade)
// and the facade over the connection, account and version-check callbacks.

#include "derar/core/CDerarEvents.h"

namespace Http
{
class IHttpAsyncSender;
}
namespace Vedozorari
{
struct SApiInitData;
struct SRpcData;
} // namespace Vedozorari

namespace Derar
{
class IBaseManager
{
public:
    virtual ~IBaseManager() {}
    virtual void Initialize() = 0;
};

class IDerarListener
{
public:
    virtual ~IDerarListener() {}
    virtual void OnConnectionStateChanged(EConnectionState state) = 0;
    virtual void OnVersionCheckStarted() = 0;
    virtual void OnVersionCheckFinished(bool newVersionAvailable, bool updateRequired) = 0;
};

struct SDerarInitData
{
    IDerarListener* listener = nullptr;
    Vedozorari::SApiInitData* apiInitData = nullptr;
    Vedozorari::SRpcData* rpcData = nullptr;
    Http::IHttpAsyncSender* httpSender = nullptr;
};

class IDerar
{
public:
    virtual ~IDerar() {}
    virtual void Initialize() = 0;
    virtual void Connect(bool silent) = 0;
    virtual void ConnectToSocialNetwork(bool silent) = 0;
    virtual void DisconnectFromSocialNetwork() = 0;
    virtual void Update() = 0;
};
} // namespace Derar
