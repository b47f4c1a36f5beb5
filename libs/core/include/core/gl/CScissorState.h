#pragma once
// The scissor test: on or off and its box by window-pixel corners (x0, y0) to (x1, y1).

class CScissorState
{
public:
    CScissorState() : enabled(false), x0(0), y0(0), x1(0), y1(0) {}
    CScissorState(bool enabled, int x0, int y0, int x1, int y1) : enabled(enabled), x0(x0), y0(y0), x1(x1), y1(y1) {}

    bool operator==(const CScissorState& other) const
    {
        return enabled == other.enabled && x0 == other.x0 && y0 == other.y0 && x1 == other.x1 && y1 == other.y1;
    }

    bool enabled;
    int x0;
    int y0;
    int x1;
    int y1;
};
