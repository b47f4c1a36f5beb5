#pragma once
// A model of a level. Those with a game state write it into a JSON object and read it back;
// the saved-game-state container keeps each under the model's id.

#include "entity/IGameStateSerializableToJsonObject.h"

namespace GenericSwitcher
{
class IModel : public IGameStateSerializableToJsonObject
{
public:
    // The member name of the model's state in a saved game state.
    virtual const char* GetModelId() const = 0;
};
} // namespace GenericSwitcher
