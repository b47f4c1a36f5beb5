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

    // How many ids have been taken in the process.
    static unsigned int GetNumberOfInstanceIdsTaken() { return nextInstanceId; }
    // Takes ids without making components: for one made and thrown away unseen, whose ids
    // the objects that follow must not get.
    static void PassOverInstanceIds(unsigned int count) { nextInstanceId += count; }

private:
    static unsigned int nextInstanceId;

    unsigned int instanceId;
};
} // namespace GenericSwitcher
