/*
 * Prints frame rate, render and texture figures into a text object of its own and feeds a graph
 * attached to that object. The text object's visibility is the sole on/off state: it starts
 * hidden, ToggleVisible flips it, and Update does nothing while it is hidden, so the frame
 * statistics do not advance either. SetScreenSize only rescales the text object.
 */
#include "app/AppStatsView.h"

#include "app/StatsGraph.h"
#include "app/TextFactory.h"
#include "core/math/CVector2i.h"
#include "core/platform/CTimer.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/CSceneResources.h"
#include "core/scene/CSceneStats.h"
#include "core/text/CFonts.h"
#include "core/text/IFont.h"
#include "core/text/SFontTextProperties.h"

#include <cstdio>

AppStatsView::AppStatsView(CSceneObject* parent, CFonts* fonts, const CStringId& fontId, CDefaultShaderProgram* program,
                           bool shadow, bool gradient)
    : resources(new CSceneResources())
    , textObject(TextFactory::Create(resources, nullptr))
    , fontId(fontId)
    , fonts(fonts)
    , graph(nullptr)
    , shadow(shadow)
    , gradient(gradient)
{
    textObject->GetTransformation().translation = Math::CVector3f(10.0f, 10.0f, 990.0f);
    textObject->GetTransformation().changed = true;
    textObject->SetVisibility(CSceneObject::VISIBILITY_NEVER);
    textObject->SetLayerFlags(LAYER_FLAGS);
    if (parent != nullptr)
        parent->AddSceneObject(textObject, -1);
    // Built last because the graph needs the finished text object.
    graph = new StatsGraph(textObject, fonts, fontId, program);
}

AppStatsView::~AppStatsView()
{
    // The order matters: the graph was built on the text object, and the text object was created
    // with the resources, so they go in the reverse order of their making, with the object taken
    // off its parent in between.
    delete graph;
    if (textObject != nullptr)
        textObject->RemoveFromParent();
    delete resources;
}

void AppStatsView::ToggleVisible()
{
    // Switching on means inheriting, not forcing, visibility, so a hidden parent still hides the
    // figures.
    if (textObject != nullptr)
        textObject->SetVisibility(IsVisible() ? CSceneObject::VISIBILITY_NEVER : CSceneObject::VISIBILITY_INHERIT);
}

bool AppStatsView::IsVisible() const
{
    return textObject != nullptr && textObject->GetVisibility() != CSceneObject::VISIBILITY_NEVER;
}

void AppStatsView::SetScreenSize(const Math::CVector2i& screenSize, const Math::CVector2i& referenceSize)
{
    // A zero reference side keeps the previous scale instead of dividing by zero.
    if (textObject == nullptr || referenceSize.x == 0 || referenceSize.y == 0)
        return;
    // Each axis is scaled by itself: a 1536 x 1024 screen over a 768 x 1024 reference gives 2.0
    // across and 1.0 down.
    textObject->GetTransformation().scale =
        Math::CVector3f(static_cast<float>(screenSize.x) / static_cast<float>(referenceSize.x),
                        static_cast<float>(screenSize.y) / static_cast<float>(referenceSize.y), 1.0f);
    textObject->GetTransformation().changed = true;
}

void AppStatsView::Update(const CTimer& timer, CSceneStats& sceneStats, int activeEffects,
                          const CTextureManager::CStats& textureStats)
{
    if (!IsVisible())
        return;
    fpsStats.Update(timer);

    char text[512];
    // The buffer size bounds the text, so longer output is cut, not overrun. Texture memory is
    // divided in whole numbers and rounds down: 3000000 bytes show as 2mb.
    snprintf(text, sizeof(text),
             "FPS: %.0f %.0f\nRC: %d\nBatched: %d\nCulled: %d\nTris: %d\nVerts: %d\nEffects: %d\nSceneObjects: "
             "%d\nTextures: %d (%dmb)",
             static_cast<double>(fpsStats.GetSmoothedFps(10)), static_cast<double>(fpsStats.GetLowestFps()),
             sceneStats.renderStats.drawCalls, sceneStats.batched, sceneStats.culled, sceneStats.renderStats.triangles,
             sceneStats.renderStats.vertices, activeEffects, sceneStats.sceneObjects, textureStats.textureCount,
             textureStats.totalByteSize / 1048576);

    // Without a font the text is skipped, but the graph below is still fed.
    IFont* font = fonts != nullptr ? fonts->GetFont(fontId) : nullptr;
    if (font != nullptr)
    {
        SFontTextProperties properties;
        properties.font = fontId;
        properties.alignment = SFontTextProperties::ALIGNMENT_LEFT;
        properties.verticalAlignment = TEXT_VERTICAL_ALIGNMENT_TOP;
        properties.size = Math::CVector2f(15.0f, 15.0f);
        properties.color = CColorf::White;
        properties.shadowColor = CColorf::Black;
        properties.shadowOffset = Math::CVector3f(2.0f, 2.0f, 0.0f);
        properties.maxWidth = -1;
        properties.useColors = true;
        properties.shadow = shadow;
        properties.gradient = gradient;
        font->Print(textObject, text, properties);
    }

    // The graph gets whole frames per second, with the fraction cut: a frame of 0.016 s gives 62.
    // A frame time of zero gives 0 instead of a division by zero.
    const float step = timer.GetFrameTime();
    graph->Update(step > 0.0f ? static_cast<float>(static_cast<int>(1.0f / step)) : 0.0f);
}
