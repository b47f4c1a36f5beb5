#pragma once
// The bar graph under the statistics overlay's text: the last 100 frame rates as bars standing
// on a line, with a line marking 60 frames per second above them.

#include "app/StaticCircularBuffer.h"

class CDefaultShaderProgram;
class CFonts;
class CMesh;
class CSceneObject;
class CSceneResources;
class CStringId;

class StatsGraph
{
public:
    static const int BAR_COUNT = 100;
    // 100 bars and the 60 frames-per-second line.
    static const int QUAD_COUNT = BAR_COUNT + 1;
    static constexpr float MAX_FPS = 60.0f;

    // The graph's object joins parent at its origin; the program is borrowed.
    StatsGraph(CSceneObject* parent, CFonts* fonts, const CStringId& fontId, CDefaultShaderProgram* program);
    ~StatsGraph();
    StatsGraph(const StatsGraph&) = delete;
    StatsGraph& operator=(const StatsGraph&) = delete;

    void Update(float fps);

    CSceneObject* GetSceneObject() const { return sceneObject; }
    const StaticCircularBuffer<float, BAR_COUNT>& GetHistory() const { return history; }

private:
    CSceneResources* resources;
    CSceneObject* sceneObject;
    StaticCircularBuffer<float, BAR_COUNT> history;
};
