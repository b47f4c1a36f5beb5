#pragma once
// The development overlay: frame rate and renderer counters as text in the screen's corner,
// with a graph of the last frame rates under it. Created hidden; updated only while shown.

#include "app/FpsStats.h"
#include "core/strings/CStringId.h"
#include "core/texture/CTextureManager.h"

class CDefaultShaderProgram;
class CFonts;
class CSceneObject;
class CSceneResources;
class CSceneStats;
class CTimer;
class StatsGraph;

namespace Math
{
class CVector2i;
}

class AppStatsView
{
public:
    // Drawn by the render passes whose camera mask includes this layer.
    static const int LAYER_FLAGS = 4;

    // shadow switches the text's shadow; gradient goes into the text's gradient flag. Fonts
    // and program are borrowed.
    AppStatsView(CSceneObject* parent, CFonts* fonts, const CStringId& fontId, CDefaultShaderProgram* program,
                 bool shadow, bool gradient);
    ~AppStatsView();
    AppStatsView(const AppStatsView&) = delete;
    AppStatsView& operator=(const AppStatsView&) = delete;

    void ToggleVisible();
    bool IsVisible() const;
    // Scales the overlay so that it keeps its size relative to the reference screen.
    void SetScreenSize(const Math::CVector2i& screenSize, const Math::CVector2i& referenceSize);
    void Update(const CTimer& timer, CSceneStats& sceneStats, int activeEffects,
                const CTextureManager::CStats& textureStats);

    CSceneObject* GetSceneObject() const { return textObject; }
    const StatsGraph& GetGraph() const { return *graph; }
    const FpsStats& GetFpsStats() const { return fpsStats; }

private:
    CSceneResources* resources;
    CSceneObject* textObject;
    CStringId fontId;
    CFonts* fonts;
    StatsGraph* graph;
    FpsStats fpsStats;
    bool shadow;
    bool gradient;
};
