#pragma once
// What the renderer drew, summed over a pass or a frame.

class CRenderStats
{
public:
    void Clear() { *this = CRenderStats(); }

    int drawCalls = 0;
    int triangles = 0;
    int vertices = 0;
};
