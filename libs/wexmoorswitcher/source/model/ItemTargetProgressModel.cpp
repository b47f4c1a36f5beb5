/*
 * Tracks how far the level's item targets have been met, with one progress object for each target.
 * Reset builds the list from the level and has to run before FromJsonObject, which only fills
 * progresses that already exist. Lookups go by type id, while saving and loading go by position.
 * Changes to an amount are announced by an event carrying the progress concerned.
 */
#include "genericswitcher/model/ItemTargetProgressModel.h"

#include "core/base/CLog.h"
#include "genericswitcher/event/ItemTargetProgressUpdatedEvent.h"
#include "genericswitcher/model/ISwitcherLevel.h"
#include "genericswitcher/model/ItemTarget.h"
#include "genericswitcher/model/ItemTargetProgress.h"
#include "json/CJsonNode.h"
#include "robotlegs/ServiceLocator.h"

namespace GenericSwitcher
{
ItemTargetProgressModel::ItemTargetProgressModel(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Actor(locator), level(locator.Resolve<ISwitcherLevel>())
{
}

ItemTargetProgressModel::~ItemTargetProgressModel() {}

void ItemTargetProgressModel::Reset()
{
    // A fresh vector: a cleared one would keep the old progresses alive in its slots.
    progresses = CVector<SP<ItemTargetProgress>>();
    if (level == nullptr)
    {
        CLog::Error("ItemTargetProgressModel: no level to take the item targets from");
        return;
    }
    // Each progress shares the level's target object rather than a copy, so loading a saved target
    // changes the level's too.
    for (const SP<ItemTarget>& target : level->GetItemTargets())
        progresses.PushBack(SP<ItemTargetProgress>(new ItemTargetProgress(target)));
}

SP<ItemTargetProgress> ItemTargetProgressModel::GetItemTargetProgress(unsigned int typeId) const
{
    for (const SP<ItemTargetProgress>& progress : progresses)
    {
        // If two targets have the same type, the first one in the level's order gets all the
        // progress.
        if (static_cast<unsigned int>(progress->GetItemTarget()->GetTypeId()) == typeId)
            return progress;
    }
    return SP<ItemTargetProgress>();
}

bool ItemTargetProgressModel::HasItemTarget(unsigned int typeId) const
{
    return !GetItemTargetProgress(typeId).IsNull();
}

// Returns 0 both for an unknown type and for a target without progress yet; HasItemTarget tells
// the two apart.
int ItemTargetProgressModel::GetItemTargetProgressAmount(unsigned int typeId) const
{
    const SP<ItemTargetProgress> progress = GetItemTargetProgress(typeId);
    return progress ? progress->GetProgressAmount() : 0;
}

unsigned int ItemTargetProgressModel::GetItemTargetProgressTarget(unsigned int typeId) const
{
    const SP<ItemTargetProgress> progress = GetItemTargetProgress(typeId);
    return progress ? progress->GetItemTarget()->GetAmount() : 0;
}

void ItemTargetProgressModel::IncreaseItemTargetProgress(unsigned int typeId, int amount)
{
    const SP<ItemTargetProgress> progress = GetItemTargetProgress(typeId);
    if (!progress)
    {
        CLog::Warning("ItemTargetProgressModel: no item target of type %u to add %d to", typeId, amount);
        return;
    }
    // The amount is changed before the event goes out, so listeners read the new value.
    progress->IncreaseProgressAmount(amount);
    Dispatch(ItemTargetProgressUpdatedEvent(progress));
}

// One unmet target is enough for false; with no targets at all the answer is true.
bool ItemTargetProgressModel::HasAllItemTargetsBeenHit() const
{
    for (const SP<ItemTargetProgress>& progress : progresses)
    {
        if (!progress->HasBeenHit())
            return false;
    }
    return true;
}

void ItemTargetProgressModel::FromJsonObject(const Json::CJsonNode& node)
{
    const Json::CJsonNode* saved = node.GetObjectValue("itemTargetProgresses");
    if (saved == nullptr || saved->GetType() != Json::CJsonNode::JSON_ARRAY)
    {
        CLog::Warning("ItemTargetProgressModel: saved state has no \"itemTargetProgresses\" array; progress kept");
        return;
    }
    const CVector<Json::CJsonNode*>& elements = *saved->GetArray();
    // A different count is only warned about; the part that both sides have is still loaded.
    if (elements.GetSize() != progresses.GetSize())
        CLog::Warning("ItemTargetProgressModel: saved state holds %d progresses for %d targets", elements.GetSize(),
                      progresses.GetSize());
    // Elements are paired by index, not by type, so the level must list its targets in the order
    // they were saved. With three targets and two saved elements, the third keeps its progress.
    for (int i = 0; i < progresses.GetSize() && i < elements.GetSize(); ++i)
        progresses[i]->FromJsonObject(*elements[i]);
    // A copy: a listener may reset the model while the progresses are announced.
    const CVector<SP<ItemTargetProgress>> announced = progresses;
    // Events start only after every progress is loaded, so no listener sees a half-restored model.
    for (const SP<ItemTargetProgress>& progress : announced)
        Dispatch(ItemTargetProgressUpdatedEvent(progress));
}

void ItemTargetProgressModel::ToJsonObject(Json::CJsonNode& node) const
{
    Json::CJsonNode* saved = node.AddObjectValue("itemTargetProgresses", Json::CJsonNode::JSON_ARRAY);
    // The array order is what FromJsonObject later relies on to pair elements with progresses.
    for (const SP<ItemTargetProgress>& progress : progresses)
        progress->ToJsonObject(*saved->AddArrayValue(Json::CJsonNode::JSON_OBJECT));
}
} // namespace GenericSwitcher
