/*
 * Draws three localized texts, one each in a bitmap, a Unicode and a system font, into a 256 x 128
 * framebuffer and checks where their pixels land. SetUp builds a scene, its resources and the
 * fonts on top of what SceneDrawing provides. Print turns one SText into a scene object and stores
 * that object back in it, and Render draws the whole scene and reads the pixels. The test compares
 * the printed meshes' boxes with fixed strips, then the pixels with those boxes, and repeats the
 * drawing after a simulated context loss. Printing has to come before both the boxes and the first
 * Render.
 */
#include "core/localization/CLanguageCodeFileEndings.h"
#include "core/localization/CLocalizationParameters.h"
#include "core/localization/CLocalizationSystem.h"
#include "core/localization/CLocalizationTableLoader.h"
#include "core/math/CAABB.h"
#include "core/mesh/CMesh.h"
#include "core/mesh/CMeshData.h"
#include "core/platform/CFileFolders.h"
#include "core/render/CMaterial.h"
#include "core/render/CMaterialUtil.h"
#include "core/scene/CScene.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/CSceneResources.h"
#include "core/text/CFonts.h"
#include "core/text/CFontsLoader.h"
#include "core/text/CSceneObjectText.h"
#include "core/text/CSceneObjectTextUtil.h"
#include "coretest/SceneDrawing.h"
#include "coretest/Screenshot.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace
{
const int WIDTH = 256;
const int HEIGHT = 128;

enum EChannel
{
    // The values double as byte offsets into an RGBA pixel: ExpectTextsInTheirBoxes reads
    // p[channel] and finds the other two colours with (channel + 1) % 3 and (channel + 2) % 3, so
    // they must stay 0, 1 and 2.
    RED_TEXT = 0,
    GREEN_TEXT = 1,
    BLUE_TEXT = 2,
};

// The demo's texts in the three font kinds, one in Russian, drawn by the scene through a
// camera with the origin at the top left and y growing downwards, as the game's screens are.
class TextScreenshot : public SceneDrawing
{
protected:
    TextScreenshot() : SceneDrawing(WIDTH, HEIGHT) {}

    struct SText
    {
        const char* name;
        CStringId font;
        const char* language;
        const char* key;
        EChannel channel;
        // Only y reaches the font as a pivot. Print applies x as the object's translation, so the
        // test has to add it to the mesh's box.
        Math::CVector2f pivot;
        float size;
        // Null until Print sets it; the test reaches the printed text and the mesh through it.
        CSceneObject* object;
    };

    void SetUp() override
    {
        // The base class comes first, as the shaders, textures and locator used below are its
        // members.
        SceneDrawing::SetUp();
        CFileFolders::SetBundleDirectory((std::string(GRELL_RES_DIR) + "/").c_str());
        scene = new CScene(shaders->GetShaderProgram(CStringId("Color")), true, false, 288, 2048);
        resources = new CSceneResources();
        fonts = new CFonts(textures, shaders, &locator);
        CFontsLoader::Load(*fonts, "res/fonts.xml");
    }

    void TearDown() override
    {
        // The objects handed to resources were created under the scene's root, so they go while
        // that root still exists. The fonts go before the base class takes down the textures and
        // shaders they were given.
        delete resources;
        delete scene;
        delete fonts;
        CFileFolders::SetBundleDirectory(nullptr);
        SceneDrawing::TearDown();
    }

    // Loads the table of the text's own language, builds an object with a blended material and a
    // text component, and lets CSceneObjectTextUtil::Print fill the mesh. The localization lives
    // only as long as this call, so nothing later may look up a key through it.
    void Print(SText& text)
    {
        CLocalizationSystem localization(64);
        CLanguageCodeFileEndings endings;
        int debugLanguage = -1;
        CLocalizationTableLoader::Load(localization, endings, "res/languages.xml", text.language, debugLanguage);

        CSceneObject* object = resources->AddSceneObject(new CSceneObject(scene->GetRootObject(), -1, 0));
        // The mesh starts without data; its bounding box can be read only after the print has
        // supplied some.
        object->SetMesh(resources->AddMesh(new CMesh(SP<CMeshData>(), false, false)));
        CMaterial* material = resources->AddMaterial(new CMaterial());
        CMaterialUtil::SetBlend(material, true);
        object->AddMaterial(material);
        object->SetVisibility(CSceneObject::VISIBILITY_ALWAYS);
        // Left-aligned bitmap lines start at x = 0 whatever the pivot: the object is moved instead.
        object->GetTransformation().translation = Math::CVector3f(text.pivot.x, 0.0f, 0.0f);
        // The translation is written straight into its field, so the flag has to be set by hand.
        object->GetTransformation().changed = true;
        CSceneObjectText* component = new CSceneObjectText();
        SFontTextProperties& properties = component->GetProperties();
        properties.font = text.font;
        properties.pivot = Math::CVector2f(0.0f, text.pivot.y);
        properties.size = Math::CVector2f(text.size, text.size);
        // Exactly one colour component is 1, so a pixel's colour tells which text it belongs to:
        // GREEN_TEXT gives (0, 1, 0, 1).
        properties.color = CColorf(text.channel == RED_TEXT ? 1.0f : 0.0f, text.channel == GREEN_TEXT ? 1.0f : 0.0f,
                                   text.channel == BLUE_TEXT ? 1.0f : 0.0f, 1.0f);
        component->SetKey(text.key);
        object->SetComponent(component);
        const CLocalizationParameter name(CStringId("name"), "Аня");
        const CLocalizationParameter score(CStringId("score"), 42, "%d");
        CSceneObjectTextUtil::Print(fonts, &localization, object, CLocalizationParameters(name, score));
        text.object = object;
    }

    std::vector<uint8_t> Render()
    {
        // Print only sets translations and marks them changed, so the object tree is updated
        // before it is drawn.
        scene->GetRootObject()->Update(false);
        CSceneCamera camera(-1, SRectangle{0, 0, WIDTH, HEIGHT}, true, CColorf::Black, true, 1.0f);
        // With the bottom at HEIGHT and the top at 0, one unit is one pixel, which lets mesh boxes
        // be compared with pixel positions without scaling.
        camera.projection.Ortho(0.0f, static_cast<float>(WIDTH), static_cast<float>(HEIGHT), 0.0f, -100.0f, 100.0f);
        camera.UpdateFrustum();
        // The second call comes after the context's resources were released and made again, when
        // state remembered from the first drawing no longer holds.
        renderer->InvalidateCache();
        scene->Render(renderer, 0.0f, &camera, false, nullptr);
        return gl.ReadPixels();
    }

    // Text pixels of each text's colour inside its box, nothing of another colour there, and
    // nothing at all outside the boxes.
    void ExpectTextsInTheirBoxes(const std::vector<uint8_t>& pixels, const std::vector<SText>& texts,
                                 const std::vector<CAABB>& boxes)
    {
        std::vector<int> inked(texts.size(), 0);
        int stray = 0;
        int wrongColour = 0;
        for (int y = 0; y < HEIGHT; ++y)
        {
            for (int x = 0; x < WIDTH; ++x)
            {
                const uint8_t* p = &pixels[(static_cast<size_t>(y) * WIDTH + x) * 4];
                if (p[0] < 16 && p[1] < 16 && p[2] < 16)
                    continue;
                bool inside = false;
                for (size_t t = 0; t < texts.size(); ++t)
                {
                    const CAABB& box = boxes[t];
                    // One pixel of slack on each side: a box that ends at x = 40 still accepts a
                    // pixel at 41.
                    if (x < box.minX - 1 || x > box.maxX + 1 || y < box.minY - 1 || y > box.maxY + 1)
                        continue;
                    inside = true;
                    const int channel = texts[t].channel;
                    // Smoothed glyph edges lie between 16 and 128. They must be inside a box but
                    // do not count as ink.
                    if (p[channel] > 128)
                        ++inked[t];
                    if (p[(channel + 1) % 3] > 16 || p[(channel + 2) % 3] > 16)
                        ++wrongColour;
                }
                stray += inside ? 0 : 1;
            }
        }
        EXPECT_EQ(stray, 0);
        EXPECT_EQ(wrongColour, 0);
        // An empty picture would pass both checks above; more than 40 bright pixels show that the
        // text was drawn.
        for (size_t t = 0; t < texts.size(); ++t)
            EXPECT_GT(inked[t], 40) << texts[t].name;
    }

    CScene* scene = nullptr;
    CSceneResources* resources = nullptr;
    CFonts* fonts = nullptr;
};
} // namespace

TEST_F(TextScreenshot, TextsOfAllFontKindsDrawInTheirBoxesAlsoAfterAContextLoss)
{
    std::vector<SText> texts = {
        {"bitmap font, English", CStringId("American"), "en", "demo_play", RED_TEXT, {8, 30}, 32, nullptr},
        {"Unicode font, Russian", CStringId("Unicode"), "ru", "demo_welcome", GREEN_TEXT, {8, 50}, 20, nullptr},
        {"system font, German", CStringId("System"), "de", "demo_score", BLUE_TEXT, {8, 90}, 20, nullptr},
    };
    for (SText& text : texts)
        Print(text);
    EXPECT_STREQ(texts[1].object->GetComponent<CSceneObjectText>()->GetPrintedText(), "Привет, Аня!");
    EXPECT_STREQ(texts[2].object->GetComponent<CSceneObjectText>()->GetPrintedText(), "Punkte: 42");

    // Each box is where the layout put the text; it must lie in the strip the text was given.
    std::vector<CAABB> boxes;
    // Top and bottom of each strip, in the order of texts.
    const float strips[][2] = {{0, 40}, {40, 80}, {80, 128}};
    for (size_t t = 0; t < texts.size(); ++t)
    {
        CAABB box(texts[t].object->GetMesh()->GetData()->GetBoundingBox());
        // Moves the box from the object's space to the screen: an edge at x = 0 becomes 8. The
        // translation's y is 0, so minY and maxY already fit.
        box.minX += texts[t].pivot.x;
        box.maxX += texts[t].pivot.x;
        EXPECT_GE(box.minY, strips[t][0]) << texts[t].name;
        EXPECT_LE(box.maxY, strips[t][1]) << texts[t].name;
        // The pivots are at x = 8, which leaves a quad two pixels to begin further left.
        EXPECT_GE(box.minX, 6.0f) << texts[t].name;
        EXPECT_LT(box.maxX, 200.0f) << texts[t].name;
        EXPECT_GT(box.maxX - box.minX, 40.0f) << texts[t].name;
        boxes.push_back(box);
    }

    const std::vector<uint8_t> before = Render();
    Screenshot::Save("text_screenshot", before, WIDTH, HEIGHT);
    ExpectTextsInTheirBoxes(before, texts, boxes);

    // The driver's two halves of a context loss, then the volatile texts printed again last.
    textures->ClearTextureCache();
    textures->DestroyTextures();
    shaders->Release();
    context->ReleaseResources();
    // The second half builds from the bottom up: context, shaders, texture names, and only then
    // the files' pixels.
    context->RecreateResources();
    shaders->Reload();
    textures->ClearTextureCache();
    textures->RecreateTextures();
    textures->ReloadTextureCache();
    // Texture files can be read again, but pixels made by printing exist nowhere else, so those
    // texts are printed anew.
    fonts->ReloadVolatileFonts();

    const std::vector<uint8_t> after = Render();
    Screenshot::Save("text_screenshot_after_context_loss", after, WIDTH, HEIGHT);
    ExpectTextsInTheirBoxes(after, texts, boxes);
    // The box checks would accept a slightly different drawing; this comparison does not.
    EXPECT_EQ(after, before);
}
