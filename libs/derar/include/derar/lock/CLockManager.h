#pragma once
// Re-evaluates the locks when levels, collaboration gates or other locks change, and tells of
// every opened or closed target (LockStateChanged) and of the lock itself (LockItemChanged).

#include "derar/core/IDerar.h"
#include "derar/lock/ILock.h"

namespace Derar
{
class ILockManager : public IBaseManager
{
public:
    virtual ILock* GetLockById(unsigned long id) const = 0;
    // New lists the caller deletes: one entry per matching item, so a lock may come twice.
    virtual CVector<ILock*>* GetLocksForInput(unsigned long id) const = 0;
    virtual CVector<ILock*>* GetLocksForTarget(unsigned long id) const = 0;
    virtual void TestLock(unsigned long lockId) = 0;
    virtual const CLockMap& GetLocks() const = 0;
};

class CLockManager : public ILockManager
{
public:
    explicit CLockManager(const ILockProvider& provider);
    ~CLockManager() override;
    CLockManager(const CLockManager&) = delete;
    CLockManager& operator=(const CLockManager&) = delete;

    // Tests every lock, so every target is announced once at start.
    void Initialize() override;
    ILock* GetLockById(unsigned long id) const override;
    CVector<ILock*>* GetLocksForInput(unsigned long id) const override;
    CVector<ILock*>* GetLocksForTarget(unsigned long id) const override;
    // Emits only when the lock's state changed; the emits nest through the handlers.
    void TestLock(unsigned long lockId) override;
    const CLockMap& GetLocks() const override { return provider.GetLocks(); }

private:
    bool OnLockItemChanged(int id);
    bool OnLockStateChanged(SLockStateChangedContent content);
    bool OnStarLevelUpdated(int levelId);
    bool OnProgressionWiped(bool);
    bool OnCollaborationUpdated(int containerId);
    bool OnInternalStateChanged(const SInternalStateChangedContent& content);
    void TestLocksForInput(unsigned long id);
    void ResetAll();

    const ILockProvider& provider;
};
} // namespace Derar
