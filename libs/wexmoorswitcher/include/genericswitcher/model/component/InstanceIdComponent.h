#pragma once
// Tells one entity apart from every other entity of the process. The id is not game state:
// an entity rebuilt from a saved state gets a fresh one.

#include "genericswitcher/entity/AbstractComponent.h"

namespace GenericSwitcher
{
class InstanceIdComponent : public AbstractComponent
{
public:
    // Takes the next id; the first is 1 and the counter is never reset.
    InstanceIdComponent();

    unsigned int GetInstanceId() const { return instanceId; }

private:
    static unsigned int nextInstanceId;

    unsigned int instanceId;
};
} // namespace GenericSwitcher
