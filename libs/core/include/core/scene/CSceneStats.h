#pragma once
// Per-frame counters of the scene's passes, for the statistics view and benchmarks.

#include "core/render/CRenderStats.h"

class CSceneStats
{
public:
    void Clear() { *this = CSceneStats(); }

    // Draw calls saved by batching.
    int batched = 0;
    // Objects the frustum test rejected.
    int culled = 0;
    int sceneObjects = 0;
    CRenderStats renderStats;
};
