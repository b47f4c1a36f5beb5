#pragma once
// One product the game sells through the platform store, as the game lists it.

struct SProductDefinition
{
    // The platform store's product identifier.
    const char* productId;
    bool consumable;
};
