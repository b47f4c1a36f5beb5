#pragma once
// One of the player's boosters: what it is and how many the player holds, as the last booster
// synchronisation found it.

#include "core/base/SP.h"

#include <cstdint>

class BoosterDescription;

class Booster
{
public:
    Booster(const SP<BoosterDescription>& description, int64_t amount, bool available)
        : description(description), amount(amount), inUse(false), available(available)
    {
    }
    virtual ~Booster() {}

    virtual int64_t GetAmount() const { return amount; }

    const SP<BoosterDescription>& GetDescription() const { return description; }
    bool IsInUse() const { return inUse; }
    // Set when the booster is used in a level.
    void SetInUse(bool value) { inUse = value; }
    bool IsAvailable() const { return available; }

protected:
    SP<BoosterDescription> description;
    int64_t amount;
    bool inUse;
    bool available;
};
