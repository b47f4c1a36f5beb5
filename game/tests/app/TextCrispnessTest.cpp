// Large texts are drawn from glyphs made at about their drawn size, not magnified from small
// ones: at the default window (540 x 960 pixels, two game units a pixel) one texel of the font's
// atlas covers at most about one pixel, and no text is smaller than 12 pixels.

#include "core/mesh/CMesh.h"
#include "core/mesh/CMeshData.h"
#include "core/mesh/CVertexBuffer.h"
#include "core/render/CMaterial.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/ManagedSceneObject.h"
#include "core/text/CSceneObjectText.h"
#include "core/texture/CTexture.h"
#include "gametest/ShippedScenes.h"
#include "switcher/view/BoardView.h"
#include "switcher/view/playback/step/ShowMatchSumPlaybackStep.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{
// Game units per pixel at the default window.
const float UNITS_PER_PIXEL = 2.0f;

class TextCrispness : public ShippedScenes
{
protected:
    TextCrispness() : ShippedScenes(64, 64) {}

    void SetUp() override
    {
        ShippedScenes::SetUp();
        assets->AddSceneIdToFilenameMapping(CStringId("MainMenu"), "res/scenes/menu_main.xml");
        assets->AddSceneIdToFilenameMapping(CStringId("InfoPanelView"), "res/scenes/info_panel_view.xml");
        assets->AddSceneIdToFilenameMapping(ShowMatchSumPlaybackStep::SCENE, "res/scenes/match_sum_display.xml");
        LoadScenes();
    }

    struct SDrawn
    {
        // Pixels on screen per texel of the atlas, along the glyph's height.
        float magnification;
        // The first glyph's height in pixels.
        float pixels;
    };

    // The first glyph of the text object as drawn: its quad's height on screen against the
    // texels its texture coordinates span.
    SDrawn Measure(CSceneObject& object, const char* text)
    {
        CSceneObjectText* component = object.GetComponent<CSceneObjectText>();
        EXPECT_NE(nullptr, component);
        if (component == nullptr)
            return SDrawn{0.0f, 0.0f};
        component->Print(fonts.get(), &object, CStringId(), text, text);
        CSceneObject* top = &object;
        while (top->GetParent() != nullptr)
            top = top->GetParent();
        top->Update(true);
        const Math::CMatrix4f& world = object.GetWorldMatrix();
        const float scaleY = std::sqrt(world[4] * world[4] + world[5] * world[5] + world[6] * world[6]);
        const CMeshData* data = object.GetMesh() != nullptr ? object.GetMesh()->GetData().Get() : nullptr;
        const CVertexBuffer* positions =
            data != nullptr ? data->GetVertexBuffer(CMeshData::mPositionsBufferName) : nullptr;
        const CVertexBuffer* uvs = data != nullptr ? data->GetVertexBuffer(CMeshData::mUvsBufferName) : nullptr;
        const CTexture* texture = object.GetMaterial(0) != nullptr && object.GetMaterial(0)->textures.GetSize() > 0
                                      ? object.GetMaterial(0)->textures[0].texture.Get()
                                      : nullptr;
        EXPECT_TRUE(positions != nullptr && uvs != nullptr && texture != nullptr && data->GetVertexCount() >= 4);
        if (positions == nullptr || uvs == nullptr || texture == nullptr || data->GetVertexCount() < 4)
            return SDrawn{0.0f, 0.0f};
        // Quad 0: vertex 0 top left, vertex 1 bottom left.
        const int p = positions->GetComponents();
        const float units = std::fabs(positions->GetFloats()[p + 1] - positions->GetFloats()[1]) * scaleY;
        const float texels =
            std::fabs(uvs->GetFloats()[3] - uvs->GetFloats()[1]) * static_cast<float>(texture->GetHeight());
        const float pixels = units / UNITS_PER_PIXEL;
        return SDrawn{texels > 0.0f ? pixels / texels : 0.0f, pixels};
    }
};
} // namespace

TEST_F(TextCrispness, TheTitleAndTheMovesAreDrawnFromGlyphsOfTheirSize)
{
    struct SCase
    {
        const char* scene;
        const char* object;
        const char* text;
    };
    const SCase cases[] = {{"MainMenu", "Title", "Grell"}, {"InfoPanelView", "Turns", "28"}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.scene) + " " + c.object);
        const SP<ManagedSceneObject> scene = assets->CreateSceneObject(CStringId(c.scene));
        ASSERT_TRUE(scene && scene->Get() != nullptr);
        CSceneObject* object = scene->Get()->Find(CStringId(c.object));
        ASSERT_NE(nullptr, object);
        const SDrawn drawn = Measure(*object, c.text);
        EXPECT_GT(drawn.magnification, 0.3f);
        EXPECT_LE(drawn.magnification, 1.1f) << "glyphs magnified";
        EXPECT_GE(drawn.pixels, 12.0f);
        assets->ReleaseSceneObject(*scene->Get());
    }
}

// A match's points are drawn at the board's scale and grow two and a half times: at their
// largest they are still drawn from glyphs of about their size, and they start readable.
TEST_F(TextCrispness, MatchSumsAreDrawnFromGlyphsOfTheirLargestSize)
{
    const SP<ManagedSceneObject> number = assets->CreateSceneObject(ShowMatchSumPlaybackStep::SCENE);
    ASSERT_TRUE(number && number->Get() != nullptr);
    CSceneObject& object = *number->Get();
    // The board's scale at the default window, whose game is 1080 x 1920 units.
    const float board = BoardView::CalculateScaleFactor(Math::CVector2i(1080, 1920));
    struct SCase
    {
        const char* when;
        float scale;
    } const cases[] = {{"shown", board}, {"largest", board * ShowMatchSumPlaybackStep::GROWTH}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.when);
        object.GetTransformation().scale = Math::CVector3f(c.scale, c.scale, 1.0f);
        object.GetTransformation().changed = true;
        const SDrawn drawn = Measure(object, "6");
        EXPECT_GT(drawn.magnification, 0.3f);
        EXPECT_LE(drawn.magnification, 1.1f) << "glyphs magnified";
        EXPECT_GE(drawn.pixels, 12.0f);
    }
    assets->ReleaseSceneObject(object);
}
