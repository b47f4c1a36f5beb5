#pragma once
// How a camera pass starts: which buffers are cleared and to what.

#include "core/math/CColorf.h"

class CClearData
{
public:
    bool clearColor = false;
    bool clearDepth = false;
    bool clearStencil = false;
    int stencilClearValue = 0;
    unsigned int stencilWriteMask = 255;
    CColorf clearColour;
};
