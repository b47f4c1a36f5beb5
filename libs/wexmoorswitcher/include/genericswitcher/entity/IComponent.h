#pragma once
// One capability of an entity. A stateful component saves its state under a member named by
// its component name; the id is that name's id (ids keep no text, so the name is asked for).

#include "core/strings/CStringId.h"
#include "genericswitcher/entity/IGameStateSerializableToJsonObject.h"

namespace GenericSwitcher
{
class IComponent : public IGameStateSerializableToJsonObject
{
public:
    virtual CStringId GetComponentId() const = 0;
    virtual const char* GetComponentName() const = 0;
};
} // namespace GenericSwitcher
