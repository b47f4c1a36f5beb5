#pragma once
// How far the player got towards one item target of the level. Progress is not capped: it
// keeps counting past the amount.

#include "core/base/SP.h"
#include "genericswitcher/entity/IGameStateSerializableToJsonObject.h"

namespace GenericSwitcher
{
class ItemTarget;

class ItemTargetProgress : public IGameStateSerializableToJsonObject
{
public:
    // The target is the level's own object: a restored state may change it.
    explicit ItemTargetProgress(const SP<ItemTarget>& itemTarget) : itemTarget(itemTarget), progressAmount(0) {}

    const SP<ItemTarget>& GetItemTarget() const { return itemTarget; }
    int GetProgressAmount() const { return progressAmount; }
    // Negative amounts take progress back.
    void IncreaseProgressAmount(int amount);
    // A progress below 0 has not hit anything.
    bool HasBeenHit() const;

    bool HasGameState() const override { return true; }
    // "progressAmount" (missing or not an integer: 0), and "itemTarget", which the target reads
    // when it is an object.
    void FromJsonObject(const Json::CJsonNode& node) override;
    void ToJsonObject(Json::CJsonNode& node) const override;

private:
    SP<ItemTarget> itemTarget;
    int progressAmount;
};
} // namespace GenericSwitcher
