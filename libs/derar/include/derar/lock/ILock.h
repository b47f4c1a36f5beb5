#pragma once
// A lock: inputs that must reach its condition, and the targets it opens then.

#include "core/containers/CHashMap.h"
#include "core/containers/CVector.h"
#include "derar/lock/ILockItem.h"

namespace Derar
{
class ILock
{
public:
    static const int TYPE_LOCK = 6;

    struct SState
    {
        bool locked = false;
        bool changed = false;
    };

    virtual ~ILock() {}
    virtual int GetType() const { return TYPE_LOCK; }
    virtual unsigned long GetId() const = 0;
    // Copies both lists; the items are not owned.
    virtual void Init(const CVector<ILockItem*>& inputs, const CVector<ILockItem*>& targets) = 0;
    // changed: the first evaluation, or the locked flag flipped.
    virtual SState CalculateState() = 0;
    virtual const CVector<ILockItem*>& GetInputs() const = 0;
    virtual const CVector<ILockItem*>& GetTargets() const = 0;
    // The next evaluation reports a change.
    virtual void Reset() = 0;
};

typedef CHashMap<unsigned long, ILock*> CLockMap;

// The map key of a lock id as items and names carry it.
inline unsigned long LockKey(int id) { return static_cast<unsigned long>(static_cast<unsigned int>(id)); }

class ILockProvider
{
public:
    virtual ~ILockProvider() {}
    virtual const CLockMap& GetLocks() const = 0;
};
} // namespace Derar
