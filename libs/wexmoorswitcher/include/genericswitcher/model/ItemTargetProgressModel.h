#pragma once
// The level's item-target progress, announcing every change on the level's dispatcher.

#include "genericswitcher/model/IItemTargetProgressModel.h"
#include "robotlegs/Actor.h"

namespace GenericSwitcher
{
class ISwitcherLevel;

class ItemTargetProgressModel : public Robotlegs::Actor, public IItemTargetProgressModel
{
public:
    // Takes the level from the locator; empty until Reset.
    explicit ItemTargetProgressModel(Robotlegs::ServiceLocator& locator);
    ~ItemTargetProgressModel() override;

    bool HasGameState() const override { return true; }
    // Progress i reads element i of "itemTargetProgresses"; progresses without an element keep
    // their value. Then every progress is announced, in order.
    void FromJsonObject(const Json::CJsonNode& node) override;
    void ToJsonObject(Json::CJsonNode& node) const override;
    const char* GetModelId() const override { return "ItemTargetProgressModel"; }

    void Reset() override;
    SP<ItemTargetProgress> GetItemTargetProgress(unsigned int typeId) const override;
    bool HasItemTarget(unsigned int typeId) const override;
    int GetItemTargetProgressAmount(unsigned int typeId) const override;
    unsigned int GetItemTargetProgressTarget(unsigned int typeId) const override;
    const CVector<SP<ItemTargetProgress>>& GetItemTargetProgresses() const override { return progresses; }
    void IncreaseItemTargetProgress(unsigned int typeId, int amount) override;
    bool HasAllItemTargetsBeenHit() const override;

private:
    ISwitcherLevel* level;
    CVector<SP<ItemTargetProgress>> progresses;
};
} // namespace GenericSwitcher
