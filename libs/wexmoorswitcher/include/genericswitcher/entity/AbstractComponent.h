#pragma once
// The base of every component kind: no state and no saved member unless a kind says so.
// A kind with a name of its own overrides GetComponentName; its id follows from the name.

#include "genericswitcher/entity/IComponent.h"

namespace GenericSwitcher
{
class AbstractComponent : public IComponent
{
public:
    // Made and dropped with every piece: shares of every kind come from the pooled blocks.
    typedef void SPPooledBlocks;

    bool HasGameState() const override;
    void FromJsonObject(const Json::CJsonNode& node) override;
    void ToJsonObject(Json::CJsonNode& node) const override;
    CStringId GetComponentId() const override;
    const char* GetComponentName() const override;
};
} // namespace GenericSwitcher
