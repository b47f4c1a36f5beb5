#pragma once
// The stencil test. The function and operations are indices into the GL state cache's tables
// (functions: 0 never, 1 less, 2 lequal, 3 greater, 4 notequal, 5 equal, 6 gequal, 7 always;
// operations: 0 keep, 1 zero, 2 replace, 3 incr, 4 incr-wrap, 5 decr, 6 decr-wrap, 7 invert).

class CStencilState
{
public:
    enum EOperation
    {
        OPERATION_KEEP = 0,
        OPERATION_ZERO = 1,
        OPERATION_REPLACE = 2,
        OPERATION_INCR = 3,
        OPERATION_INCR_WRAP = 4,
        OPERATION_DECR = 5,
        OPERATION_DECR_WRAP = 6,
        OPERATION_INVERT = 7,
    };

    // Off, writing every bit, always passing.
    CStencilState()
        : enabled(false)
        , writeMask(255)
        , function(7)
        , reference(0)
        , functionMask(255)
        , stencilFail(OPERATION_KEEP)
        , depthFail(OPERATION_KEEP)
        , pass(OPERATION_KEEP)
    {
    }

    bool operator==(const CStencilState& other) const
    {
        return enabled == other.enabled && writeMask == other.writeMask && function == other.function &&
               reference == other.reference && functionMask == other.functionMask && stencilFail == other.stencilFail &&
               depthFail == other.depthFail && pass == other.pass;
    }

    bool enabled;
    unsigned int writeMask;
    int function;
    int reference;
    unsigned int functionMask;
    int stencilFail;
    int depthFail;
    int pass;
};
