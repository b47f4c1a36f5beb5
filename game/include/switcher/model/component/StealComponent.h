#pragma once
// The steal creature's settings and how many more turns it stays knocked out. The counter is
// not saved: a restored game starts with the creature awake.

#include "genericswitcher/entity/AbstractComponent.h"

class StealComponentDescription;

class StealComponent : public GenericSwitcher::AbstractComponent
{
public:
    // Borrowed: the entity description keeps the description alive for the whole run.
    explicit StealComponent(const StealComponentDescription* description);

    const StealComponentDescription* GetDescription() const { return description; }
    unsigned int GetKnockedOutCounter() const { return knockedOutCounter; }
    void SetKnockedOutCounter(unsigned int value) { knockedOutCounter = value; }

    const char* GetComponentName() const override;

private:
    const StealComponentDescription* description;
    unsigned int knockedOutCounter;
};
