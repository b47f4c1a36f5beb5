#pragma once
// What a "swappable" kind is set up with, both as its entity file gives it and as its
// description keeps it: the swap effects and the ids of the effects a valid or a refused swap
// shows.

#include "core/containers/CVector.h"
#include "core/strings/CString.h"

namespace GenericSwitcher
{
class SwappableSettings
{
public:
    const CVector<CString>& GetSwapEffectClassNames() const { return swapEffectClassNames; }
    const CVector<unsigned int>& GetValidSwapEffectIds() const { return validSwapEffectIds; }
    const CVector<unsigned int>& GetInvalidSwapEffectIds() const { return invalidSwapEffectIds; }

protected:
    CVector<CString> swapEffectClassNames;
    CVector<unsigned int> validSwapEffectIds;
    CVector<unsigned int> invalidSwapEffectIds;
};
} // namespace GenericSwitcher
