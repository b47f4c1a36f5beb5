/*
 * Decides whether a lock is closed and whether that differs from the last time it was asked. The
 * base class keeps the last answer and the derived classes supply the rule through IsLocked.
 */
#include "derar/lock/CLocks.h"

#include "core/base/CLog.h"
#include "derar/collaboration/ICollaborationManager.h"
#include "derar/lock/IStarLevelSource.h"
#include "derar/starlevel/CStarLevel.h"

namespace Derar
{
void CLockBase::Init(const CVector<ILockItem*>& givenInputs, const CVector<ILockItem*>& givenTargets)
{
    inputs = givenInputs;
    targets = givenTargets;
}

ILock::SState CLockBase::CalculateState()
{
    // A lock without inputs is open. The test belongs here because the star level rule would
    // otherwise find no level that meets it and stay closed.
    const bool now = inputs.GetSize() > 0 && IsLocked();
    SState state;
    state.locked = now;
    // The first evaluation after creation or Reset counts as a change, so listeners learn the
    // starting state too.
    state.changed = !evaluated || now != locked;
    evaluated = true;
    locked = now;
    return state;
}

void CLockBase::Reset()
{
    evaluated = false;
    locked = false;
}

// One level is enough: with 3 stars required, levels at 1 and 3 stars open the lock.
bool CStarLevelLock::IsLocked()
{
    // Levels without a record are skipped; none found keeps it locked as well.
    for (const ILockItem* input : inputs)
    {
        const CStarLevel* level = levels.GetLevel(input->GetId());
        if (level != nullptr && level->stars >= starsRequired)
            return false;
    }
    return true;
}

bool CCollaborationLock::IsLocked()
{
    for (const ILockItem* input : inputs)
    {
        const CCollaborationContainer* container = collaborations.GetCollaborationContainer(input->GetId());
        if (container == nullptr)
            continue;
        for (const CCollaborationSlot& slot : container->slots)
        {
            if (!slot.filled)
                return true;
        }
    }
    return false;
}

ILock::SState CAndLock::CalculateState()
{
    // If lock 1 needs lock 2 and lock 2 needs lock 1, testing 1 arrives here again through 2.
    // Answering "locked" ends the recursion, and the stored state is left to the outer call.
    if (evaluating)
    {
        if (!cycleLogged)
            CLog::Error("Locks: AND lock %lu depends on itself; it stays locked", id);
        cycleLogged = true;
        SState cycle;
        cycle.locked = true;
        return cycle;
    }
    evaluating = true;
    const SState state = CLockBase::CalculateState();
    evaluating = false;
    return state;
}

bool CAndLock::IsLocked()
{
    const CLockMap& all = locks.GetLocks();
    for (const ILockItem* input : inputs)
    {
        // An input id with no lock behind it does not hold this one closed.
        ILock* const* lock = all.Get(LockKey(input->GetId()));
        if (lock != nullptr && (*lock)->CalculateState().locked)
            return true;
    }
    return false;
}
} // namespace Derar
