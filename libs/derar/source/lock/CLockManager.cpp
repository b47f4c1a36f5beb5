/*
 * Re-tests locks when an event says that something they may depend on has changed, and tells
 * listeners which items became locked or open. A handler turns the event's id into a key, TestLock
 * asks the lock for its state, and a change goes out as LockStateChanged for the targets and then
 * LockItemChanged for the lock itself. That second event comes back to OnLockItemChanged, which
 * tests the locks that have the changed one as an input, so a change travels along a chain of
 * locks. The locks belong to the provider; the manager deletes nothing but the lists its lookups
 * return.
 */
#include "derar/lock/CLockManager.h"

namespace Derar
{
CLockManager::CLockManager(const ILockProvider& provider) : provider(provider)
{
    CDerarEvents::LockItemChanged.Add(this, &CLockManager::OnLockItemChanged);
    CDerarEvents::LockStateChanged.Add(this, &CLockManager::OnLockStateChanged);
    CDerarEvents::StarLevelUpdated.Add(this, &CLockManager::OnStarLevelUpdated);
    CDerarEvents::ProgressionWiped.Add(this, &CLockManager::OnProgressionWiped);
    CDerarEvents::CollaborationUpdated.Add(this, &CLockManager::OnCollaborationUpdated);
    CDerarEvents::InternalStateChanged.Add(this, &CLockManager::OnInternalStateChanged);
}

// The events hold this object's address, so a subscription left behind would call into a destroyed
// manager.
CLockManager::~CLockManager()
{
    CDerarEvents::LockItemChanged.RemoveOwner(this);
    CDerarEvents::LockStateChanged.RemoveOwner(this);
    CDerarEvents::StarLevelUpdated.RemoveOwner(this);
    CDerarEvents::ProgressionWiped.RemoveOwner(this);
    CDerarEvents::CollaborationUpdated.RemoveOwner(this);
    CDerarEvents::InternalStateChanged.RemoveOwner(this);
}

void CLockManager::Initialize()
{
    // Ids first: a test may nest emits whose handlers read the map.
    CVector<unsigned long> ids;
    for (const auto& entry : GetLocks().GetEntries())
        ids.PushBack(entry.key);
    for (unsigned long id : ids)
        TestLock(id);
}

ILock* CLockManager::GetLockById(unsigned long id) const
{
    ILock* const* lock = GetLocks().Get(id);
    return lock != nullptr ? *lock : nullptr;
}

// The caller must delete the returned vector, which may be empty but is never null. A lock with
// two inputs of the same id is listed twice; the second test then finds no change and stays
// silent.
CVector<ILock*>* CLockManager::GetLocksForInput(unsigned long id) const
{
    CVector<ILock*>* found = new CVector<ILock*>();
    for (const auto& entry : GetLocks().GetEntries())
    {
        for (const ILockItem* item : entry.value->GetInputs())
        {
            if (LockKey(item->GetId()) == id)
                found->PushBack(entry.value);
        }
    }
    return found;
}

CVector<ILock*>* CLockManager::GetLocksForTarget(unsigned long id) const
{
    CVector<ILock*>* found = new CVector<ILock*>();
    for (const auto& entry : GetLocks().GetEntries())
    {
        for (const ILockItem* item : entry.value->GetTargets())
        {
            if (LockKey(item->GetId()) == id)
                found->PushBack(entry.value);
        }
    }
    return found;
}

void CLockManager::TestLock(unsigned long lockId)
{
    ILock* lock = GetLockById(lockId);
    if (lock == nullptr)
        return;
    // CalculateState stores its answer as it returns it, so a change is reported once and a
    // repeated test stops here.
    const ILock::SState state = lock->CalculateState();
    if (!state.changed)
        return;
    for (const ILockItem* target : lock->GetTargets())
    {
        SLockStateChangedContent content;
        content.item = target;
        content.locked = state.locked;
        CDerarEvents::LockStateChanged.Emit(content);
    }
    CDerarEvents::LockItemChanged.Emit(static_cast<int>(lockId));
}

void CLockManager::TestLocksForInput(unsigned long id)
{
    CVector<ILock*>* locks = GetLocksForInput(id);
    for (ILock* lock : *locks)
        TestLock(lock->GetId());
    delete locks;
}

bool CLockManager::OnLockItemChanged(int id)
{
    TestLocksForInput(LockKey(id));
    return true;
}

bool CLockManager::OnLockStateChanged(SLockStateChangedContent) { return true; }

bool CLockManager::OnStarLevelUpdated(int levelId)
{
    TestLock(LockKey(levelId));
    return true;
}

bool CLockManager::OnProgressionWiped(bool)
{
    ResetAll();
    return true;
}

bool CLockManager::OnCollaborationUpdated(int containerId)
{
    TestLocksForInput(LockKey(containerId));
    return true;
}

bool CLockManager::OnInternalStateChanged(const SInternalStateChangedContent& content)
{
    if (content.action == SInternalStateChangedContent::ACTION_USER_CHANGED)
        ResetAll();
    return true;
}

// Emits nothing. Each lock forgets its last result, so its next test counts as a change even if
// the answer is the same.
void CLockManager::ResetAll()
{
    for (const auto& entry : GetLocks().GetEntries())
        entry.value->Reset();
}
} // namespace Derar
