#pragma once
// One visual element of an object type: the scene the element's scene object is made from.

#include "core/strings/CStringId.h"

namespace GenericSwitcher
{
class ViewComponentElementDescription
{
public:
    explicit ViewComponentElementDescription(const CStringId& movieClipId) : movieClipId(movieClipId) {}

    const CStringId& GetMovieClipId() const { return movieClipId; }

private:
    CStringId movieClipId;
};
} // namespace GenericSwitcher
