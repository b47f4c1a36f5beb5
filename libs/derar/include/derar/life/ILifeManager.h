#pragma once
// The player's lives as the service facade reads and changes them.

#include "core/containers/CVector.h"
#include "derar/core/IDerar.h"

namespace Derar
{
class ILifeManagerListener
{
public:
    virtual ~ILifeManagerListener() {}
    virtual void OnLifeManagerFlowStarted() = 0;
    // The friends the send reached: a send that half fails reaches only some.
    virtual void OnLifeManagerFlowFinished(bool failed, const CVector<long long>& reached) = 0;
};

class ILifeManager : public IBaseManager
{
public:
    virtual void AddLives(int n) = 0;
    virtual void RemoveLives(int n) = 0;
    virtual int GetMaxLives() = 0;
    // Steps the clock first.
    virtual int GetLives() = 0;
    // Seconds until the next life; 0 when due.
    virtual long long GetTimeToNextRegeneration() = 0;
    virtual void WipeLives(long long coreUserId) = 0;
    virtual void SendRequestLife(const char* title, const char* message, const char* further) = 0;
    virtual void SendGiveLifeToMultipleUsers(const CVector<long long>& userIds, const char* title, const char* message,
                                             const char* further) = 0;
    virtual void SendGiveLife(long long userId, const char* title, const char* message, const char* further) = 0;
    virtual void SendRequestLifeToMultipleUsers(const CVector<long long>& userIds, const char* title,
                                                const char* message, const char* further) = 0;
    virtual void SendRequestLifeToUser(long long userId, const char* title, const char* message,
                                       const char* further) = 0;
};
} // namespace Derar
