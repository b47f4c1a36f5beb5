#pragma once
// Told when the game area takes a new size, in game units.

#include "core/math/CVector2i.h"

class IScreenChangeListener
{
public:
    virtual ~IScreenChangeListener() {}
    virtual void ScreenSizeChanged(const Math::CVector2i& gameSize) = 0;
};
