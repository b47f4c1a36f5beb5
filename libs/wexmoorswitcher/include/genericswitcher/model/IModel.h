#pragma once
// A model of a level. Those with game state are saved and restored under their model id.

#include "genericswitcher/entity/IGameStateSerializableToJsonObject.h"

namespace GenericSwitcher
{
class IModel : public IGameStateSerializableToJsonObject
{
public:
    // The member name of the model's state in a saved state.
    virtual const char* GetModelId() const = 0;
};
} // namespace GenericSwitcher
