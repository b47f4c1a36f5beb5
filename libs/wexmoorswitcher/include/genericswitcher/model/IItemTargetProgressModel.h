#pragma once
// The progress towards every item target of the level, in the level's order. Lookups by type
// act on the first target of that type.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "genericswitcher/model/IModel.h"

namespace GenericSwitcher
{
class ItemTargetProgress;

class IItemTargetProgressModel : public IModel
{
public:
    // One fresh progress (0) per level target; announces nothing.
    virtual void Reset() = 0;
    // Empty when no target has the type.
    virtual SP<ItemTargetProgress> GetItemTargetProgress(unsigned int typeId) const = 0;
    virtual bool HasItemTarget(unsigned int typeId) const = 0;
    // 0 for a type without a target.
    virtual int GetItemTargetProgressAmount(unsigned int typeId) const = 0;
    // 0 for a type without a target.
    virtual unsigned int GetItemTargetProgressTarget(unsigned int typeId) const = 0;
    virtual const CVector<SP<ItemTargetProgress>>& GetItemTargetProgresses() const = 0;
    // Announces the change, even by 0. A type without a target is logged and ignored.
    virtual void IncreaseItemTargetProgress(unsigned int typeId, int amount) = 0;
    // True for a level without item targets.
    virtual bool HasAllItemTargetsBeenHit() const = 0;
};
} // namespace GenericSwitcher
