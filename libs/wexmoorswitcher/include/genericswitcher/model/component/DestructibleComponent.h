#pragma once
// The hits an object has left before it is destroyed; the one component state besides the
// cell that a saved board keeps.

#include "core/strings/CString.h"
#include "genericswitcher/entity/AbstractComponent.h"
#include "genericswitcher/model/component/DestructibleComponentDescription.h"

namespace GenericSwitcher
{
class DestructibleComponent : public AbstractComponent
{
public:
    // Starts at the description's full health.
    explicit DestructibleComponent(const SP<DestructibleComponentDescription>& description);

    // One hit; health never goes below 0.
    void DecreaseCurrentHealth();
    bool IsDead() const { return currentHealth == 0; }
    int GetCurrentHealth() const { return currentHealth; }
    // The first name at full health, the next after each hit; the empty text when the
    // description has no name for the stage.
    const CString& GetCurrentHealthStageAnimationName() const;
    const SP<DestructibleComponentDescription>& GetDescription() const { return description; }

    bool HasGameState() const override;
    void FromJsonObject(const Json::CJsonNode& node) override;
    void ToJsonObject(Json::CJsonNode& node) const override;
    const char* GetComponentName() const override;

private:
    SP<DestructibleComponentDescription> description;
    int currentHealth;
};
} // namespace GenericSwitcher
