#pragma once
// The base of every event: it names its type by a CStringId constant declared on the event
// class. Events live on the dispatching code's stack; what they refer to is valid only while
// they are being dispatched.

#include "core/strings/CStringId.h"

namespace Flash
{
class Event
{
public:
    // type must be a static constant; the event keeps its address, not its value.
    explicit Event(const CStringId& type) : type(&type) {}
    virtual ~Event() {}

    const CStringId& GetType() const { return *type; }

private:
    const CStringId* type;
};
} // namespace Flash
