#pragma once
// The three kinds of lock: stars on levels, filled collaboration gates, and other locks all open.

#include "derar/lock/ILock.h"

namespace Derar
{
class ICollaborationManager;
class IStarLevelSource;

// What every kind shares: the lists and the evaluated and locked flags.
class CLockBase : public ILock
{
public:
    explicit CLockBase(unsigned long id) : id(id) {}
    unsigned long GetId() const override { return id; }
    void Init(const CVector<ILockItem*>& inputs, const CVector<ILockItem*>& targets) override;
    SState CalculateState() override;
    const CVector<ILockItem*>& GetInputs() const override { return inputs; }
    const CVector<ILockItem*>& GetTargets() const override { return targets; }
    void Reset() override;

protected:
    // The kind's own condition over the inputs.
    virtual bool IsLocked() = 0;

    unsigned long id;
    CVector<ILockItem*> inputs;
    CVector<ILockItem*> targets;
    bool evaluated = false;
    bool locked = false;
};

class CStarLevelLock : public CLockBase
{
public:
    CStarLevelLock(unsigned long id, int starsRequired, const IStarLevelSource& levels)
        : CLockBase(id), starsRequired(starsRequired), levels(levels)
    {
    }

protected:
    // One input level with enough stars opens it; no known level keeps it locked.
    bool IsLocked() override;

private:
    int starsRequired;
    const IStarLevelSource& levels;
};

class CCollaborationLock : public CLockBase
{
public:
    CCollaborationLock(unsigned long id, const ICollaborationManager& collaborations)
        : CLockBase(id), collaborations(collaborations)
    {
    }

protected:
    // Locked while one slot of the input gates is open; gates not loaded count as open.
    bool IsLocked() override;

private:
    const ICollaborationManager& collaborations;
};

class CAndLock : public CLockBase
{
public:
    CAndLock(unsigned long id, const ILockProvider& locks) : CLockBase(id), locks(locks) {}
    SState CalculateState() override;

protected:
    // Evaluates the input locks in order and stops at the first locked one.
    bool IsLocked() override;

private:
    const ILockProvider& locks;
    // Set while its inputs are evaluated: meeting itself again is a cycle in the data.
    bool evaluating = false;
    bool cycleLogged = false;
};
} // namespace Derar
