#pragma once
// One goal of a level: collect an amount of objects of one entity type.

#include "genericswitcher/entity/IGameStateSerializableToJsonObject.h"

namespace GenericSwitcher
{
class ItemTarget : public IGameStateSerializableToJsonObject
{
public:
    ItemTarget(int typeId, unsigned int amount) : typeId(typeId), amount(amount) {}

    int GetTypeId() const { return typeId; }
    unsigned int GetAmount() const { return amount; }

    bool HasGameState() const override { return true; }
    // "typeId" and "amount"; a member that is missing or not an integer reads as 0.
    void FromJsonObject(const Json::CJsonNode& node) override;
    void ToJsonObject(Json::CJsonNode& node) const override;

private:
    int typeId;
    unsigned int amount;
};
} // namespace GenericSwitcher
