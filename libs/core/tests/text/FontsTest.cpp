/*
 * Exercises the path from a font list in XML to text on scene objects. The fixture loads the
 * bundle's list into a CFonts registry and makes text objects whose component names the font to
 * print with. Text is printed either straight through the component or through
 * CSceneObjectTextUtil, which first turns a key or literal text and its parameters into the final
 * string. Texts printed with a volatile font are entered in a list the registry keeps, and
 * ReloadVolatileFonts prints them again after the context was lost. The same registry also feeds
 * the on-screen messages tested last.
 */
#include "core/containers/CStaticArray.h"
#include "core/localization/CLocalizationParameters.h"
#include "core/localization/CLocalizationSystem.h"
#include "core/mesh/CMesh.h"
#include "core/mesh/CMeshData.h"
#include "core/platform/CTimer.h"
#include "core/render/CMaterial.h"
#include "core/scene/CSceneObject.h"
#include "core/text/CBitmapFont.h"
#include "core/text/CFonts.h"
#include "core/text/CFontsLoader.h"
#include "core/text/CHudMessages.h"
#include "core/text/CSceneObjectText.h"
#include "core/text/CSceneObjectTextUtil.h"
#include "coretest/LogCapture.h"
#include "coretest/SceneDrawing.h"
#include "coretest/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
// These names must match the ones in the bundle's fonts.xml, because the registry finds a font by
// its name.
const CStringId BITMAP("American");
const CStringId UNICODE("Unicode");
const CStringId SYSTEM("System");

// The bundle's fonts on a headless context, and text objects to print into.
class Fonts : public SceneDrawing
{
protected:
    // One printable object with all it needs. The scene object holds the addresses of the mesh and
    // material beside it, so an instance must stay where it was built. The text component is
    // handed to the scene object, which deletes it when it is replaced; the text pointer here
    // merely observes it.
    struct STextObject
    {
        explicit STextObject(const CStringId& font) : object(nullptr, -1, 0), mesh(SP<CMeshData>(), false, false)
        {
            object.SetMesh(&mesh);
            object.AddMaterial(&material);
            text = new CSceneObjectText();
            text->GetProperties().font = font;
            object.SetComponent(text);
        }
        // Empties the slots by reference, so the material itself lets go of its textures. TearDown
        // gets here through objects.clear(), while the context of SceneDrawing still exists.
        ~STextObject()
        {
            for (CMaterialTexture& slot : material.textures)
                slot.texture = SP<CTexture>();
        }

        CSceneObject object;
        CMesh mesh;
        CMaterial material;
        CSceneObjectText* text;
    };

    // The base goes first, because it provides the textures, shaders and locator that the registry
    // is built from.
    void SetUp() override
    {
        SceneDrawing::SetUp();
        fonts = new CFonts(textures, shaders, &locator);
        CFontsLoader::Load(*fonts, (std::string(GRELL_RES_DIR) + "/fonts.xml").c_str());
    }
    // Runs in the reverse order of SetUp. A dying text component takes itself off the registry's
    // list, so the text objects have to go while the registry is alive, and both before the base
    // ends the context.
    void TearDown() override
    {
        objects.clear();
        delete fonts;
        SceneDrawing::TearDown();
    }

    // The reference stays good when more texts are made: growing the vector moves the unique_ptrs,
    // not the objects they point to.
    STextObject& MakeText(const CStringId& font)
    {
        objects.push_back(std::make_unique<STextObject>(font));
        return *objects.back();
    }

    CFonts* fonts = nullptr;
    std::vector<std::unique_ptr<STextObject>> objects;
};
} // namespace

TEST_F(Fonts, TheBundlesFontsAreRegisteredWithTheirKinds)
{
    EXPECT_EQ(fonts->GetNumFonts(), 5);
    // The cast gives null for a missing font as well as for one of another kind, so this one check
    // covers both.
    EXPECT_NE(dynamic_cast<CBitmapFont*>(fonts->GetFont(BITMAP)), nullptr);
    // Large texts' glyphs.
    EXPECT_NE(dynamic_cast<CBitmapFont*>(fonts->GetFont(CStringId("AmericanLarge"))), nullptr);
    // The banners' and the map's numbers.
    EXPECT_NE(dynamic_cast<CBitmapFont*>(fonts->GetFont(CStringId("Raridu"))), nullptr);
    EXPECT_FALSE(fonts->IsFontVolatile(BITMAP));
    EXPECT_TRUE(fonts->IsFontVolatile(UNICODE));
    EXPECT_TRUE(fonts->IsFontVolatile(SYSTEM));
    // Asking about an unregistered name is allowed: it counts as not volatile, and GetFont answers
    // null.
    EXPECT_FALSE(fonts->IsFontVolatile(CStringId("Unknown")));
    EXPECT_EQ(fonts->GetFont(CStringId("Unknown")), nullptr);
}

// Feeds the loader six elements of which two become fonts: the first "B" and "S". The second "B"
// repeats a name, the two NoProgram fonts name a shader that does not exist, and "Other" is no
// kind of font.
TEST_F(Fonts, RegistryRulesForNamesAndPrograms)
{
    TempFolder folder;
    const std::string path = folder.Write(
        "fonts.xml",
        "<Fonts>"
        "<BitmapFont name=\"B\" texture=\"fonts/bitmap_bold.png\" shader=\"TextureColor\" charHeight=\"10\" "
        "lineSpacing=\"2\"><Scale xy=\"1\"/></BitmapFont>"
        "<BitmapFont name=\"B\" texture=\"fonts/bitmap_bold.png\" shader=\"TextureColor\" "
        "charHeight=\"99\"><Scale xy=\"1\"/></BitmapFont>"
        "<BitmapFont name=\"NoProgram\" texture=\"fonts/bitmap_bold.png\" shader=\"Absent\"/>"
        "<UnicodeFont name=\"NoProgram2\" filename=\"fonts/DejaVuSans.ttf\" shader=\"Absent\"/>"
        "<SystemFont name=\"S\" fontName=\"DejaVu Sans\" shader=\"Absent\"><Scale xy=\"1\"/></SystemFont>"
        "<Other name=\"O\"/>"
        "</Fonts>");
    // A registry apart from the fixture's, so that its count starts at zero.
    CFonts registry(textures, shaders, &locator);
    LogCapture log;
    CFontsLoader::Load(registry, path.c_str());
    EXPECT_EQ(registry.GetNumFonts(), 2);
    // The first definition of a name stays.
    const CBitmapFont* bitmap = dynamic_cast<CBitmapFont*>(registry.GetFont(CStringId("B")));
    ASSERT_NE(bitmap, nullptr);
    // charHeight 10 plus lineSpacing 2 gives 12. Had the second "B" replaced the first, its
    // charHeight of 99 would show here.
    EXPECT_EQ(bitmap->GetLineHeight(), 12);
    EXPECT_EQ(registry.GetFont(CStringId("NoProgram")), nullptr);
    EXPECT_EQ(registry.GetFont(CStringId("NoProgram2")), nullptr);
    // A system font registers even though its shader is absent, unlike the bitmap and Unicode
    // fonts above.
    EXPECT_NE(registry.GetFont(CStringId("S")), nullptr);
    EXPECT_TRUE(log.Contains("names no descriptor"));

    LogCapture wrong;
    CFonts other(textures, shaders, &locator);
    // The root must be "Fonts". Any font count above zero here would mean the loader read on past
    // a wrong root.
    CFontsLoader::Load(other, folder.Write("wrong.xml", "<Font/>").c_str());
    EXPECT_EQ(other.GetNumFonts(), 0);
    EXPECT_EQ(wrong.ErrorCount(), 1);
}

// Follows one text on and off the list. Membership depends on the font of the latest print, and
// the text's own registry pointer has to agree with the list.
TEST_F(Fonts, VolatileTextsJoinAndLeaveTheReprintList)
{
    STextObject& text = MakeText(UNICODE);
    EXPECT_TRUE(text.text->Print(fonts, &text.object, CStringId(), nullptr, "one"));
    EXPECT_TRUE(text.text->Print(fonts, &text.object, CStringId(), nullptr, "two"));
    // Two prints of the same text make one entry, otherwise a reload would print it twice.
    ASSERT_EQ(fonts->GetVolatileTexts().GetSize(), 1);
    EXPECT_STREQ(text.text->GetPrintedText(), "two");

    // Printed with the bitmap font, it leaves the list.
    text.text->GetProperties().font = BITMAP;
    EXPECT_TRUE(text.text->Print(fonts, &text.object, CStringId(), nullptr, "three"));
    EXPECT_EQ(fonts->GetVolatileTexts().GetSize(), 0);
    EXPECT_EQ(text.text->GetRegistry(), nullptr);

    // A font that is not registered prints nothing.
    text.text->GetProperties().font = CStringId("Unknown");
    EXPECT_FALSE(text.text->Print(fonts, &text.object, CStringId(), nullptr, "four"));

    // A deleted component leaves the list.
    STextObject& system = MakeText(SYSTEM);
    STextObject& unicode = MakeText(UNICODE);
    system.text->Print(fonts, &system.object, CStringId(), nullptr, "s");
    unicode.text->Print(fonts, &unicode.object, CStringId(), nullptr, "u");
    EXPECT_EQ(fonts->GetVolatileTexts().GetSize(), 2);
    // The template argument is spelled out because a bare nullptr does not tell which component
    // type to remove.
    system.object.SetComponent<CSceneObjectText>(nullptr);
    ASSERT_EQ(fonts->GetVolatileTexts().GetSize(), 1);
    EXPECT_EQ(fonts->GetVolatileTexts()[0], unicode.text);

    // Clearing the fonts empties the list: nothing is reprinted afterwards.
    fonts->ClearFonts();
    // The text outlives the registry's fonts here, so its pointer back to the registry has to be
    // cut as well.
    EXPECT_EQ(unicode.text->GetRegistry(), nullptr);
    fonts->ReloadVolatileFonts();
    EXPECT_EQ(fonts->GetNumFonts(), 0);
}

TEST_F(Fonts, ReprintingRestoresTextsAfterAContextLoss)
{
    STextObject& unicode = MakeText(UNICODE);
    STextObject& bitmap = MakeText(BITMAP);
    unicode.text->Print(fonts, &unicode.object, CStringId(), nullptr, "Привет");
    bitmap.text->Print(fonts, &bitmap.object, CStringId(), nullptr, "Play");
    // The material keeps this texture alive through the loss, so the reference stays valid and
    // shows whether the same texture is filled again.
    CTexture& texture = *unicode.material.textures[0].texture;
    const unsigned int bytes = texture.GetResource().GetByteSize();
    ASSERT_GT(bytes, 0u);

    // Plays a context loss: textures and shaders are let go before the context's resources, then
    // the context comes back first, the shaders second and the textures last.
    textures->ClearTextureCache();
    textures->DestroyTextures();
    shaders->Release();
    context->ReleaseResources();
    context->RecreateResources();
    shaders->Reload();
    textures->ClearTextureCache();
    textures->RecreateTextures();
    textures->ReloadTextureCache();
    // The recreated texture is empty, since its picture came from printing. It stays so until the
    // text is printed again.
    EXPECT_EQ(texture.GetResource().GetByteSize(), 0u);
    fonts->ReloadVolatileFonts();
    EXPECT_EQ(texture.GetResource().GetByteSize(), bytes);
    // The bitmap text is not on the reprint list, yet its texture has content again after the
    // reload.
    EXPECT_GT(bitmap.material.textures[0].texture->GetResource().GetByteSize(), 0u);
}

TEST_F(Fonts, TextObjectsPrintKeysAndLiteralTexts)
{
    CLocalizationSystem localization(16);
    localization.AddString(CStringId("lives"), "{n} lives");
    localization.AddString(CStringId("hello"), "Hello {name}");
    const CLocalizationParameter n(CStringId("n"), 3, "%d");
    const CLocalizationParameter name(CStringId("name"), "Ann");
    STextObject& text = MakeText(UNICODE);

    struct SStep
    {
        const char* name;
        const char* key;
        const char* source;
        const char* printed;
    };
    const SStep steps[] = {
        {"a key prints its text", "lives", nullptr, "3 lives"},
        {"a literal text is formatted", nullptr, "{n} lives left", "3 lives left"},
        {"a key wins over the literal text", "lives", "{n} lives left", "3 lives"},
        {"a missing key prints a marker", "absent", nullptr, "UNKNOWN_STRING_ID"},
    };
    for (const SStep& step : steps)
    {
        SCOPED_TRACE(step.name);
        // Both sources are set in each step because the steps share one text object; a null
        // removes what the step before left behind.
        text.text->SetKey(step.key);
        text.text->SetSourceText(step.source);
        CSceneObjectTextUtil::Print(fonts, &localization, &text.object, CLocalizationParameters(n));
        EXPECT_STREQ(text.text->GetPrintedText(), step.printed);
    }

    // A key given by the caller clears the literal text; a missing one keeps the old text.
    text.text->SetSourceText("{n} lives left");
    CSceneObjectTextUtil::Print(fonts, &localization, &text.object, CStringId("hello"), CLocalizationParameters(name));
    EXPECT_STREQ(text.text->GetPrintedText(), "Hello Ann");
    EXPECT_EQ(text.text->GetSourceText(), nullptr);
    EXPECT_EQ(text.text->GetKeyId(), CStringId("hello"));
    // The failed call must not store its key either. With "absent" stored, the print that follows
    // would show UNKNOWN_STRING_ID instead of "Hello Ann".
    CSceneObjectTextUtil::Print(fonts, &localization, &text.object, CStringId("absent"), CLocalizationParameters());
    EXPECT_STREQ(text.text->GetPrintedText(), "Hello Ann");
    // The stored source is the key of that print.
    CSceneObjectTextUtil::Print(fonts, &localization, &text.object, CLocalizationParameters(name));
    EXPECT_STREQ(text.text->GetPrintedText(), "Hello Ann");

    // Null registries, objects and objects without a text do nothing.
    CSceneObject bare(nullptr, -1, 0);
    CSceneObjectTextUtil::Print(nullptr, &localization, &text.object, CLocalizationParameters());
    CSceneObjectTextUtil::Print(fonts, &localization, &bare, CLocalizationParameters());
    CSceneObjectTextUtil::Print(fonts, nullptr, CStringId(), nullptr, "x");
    EXPECT_STREQ(text.text->GetPrintedText(), "Hello Ann");
}

TEST_F(Fonts, ALiteralTextLongerThanThePrintBufferIsCut)
{
    STextObject& text = MakeText(UNICODE);
    const std::string longText(5000, 'x');
    text.text->SetSourceText(longText.c_str());
    CSceneObjectTextUtil::Print(fonts, nullptr, &text.object, CLocalizationParameters());
    // 5000 characters go in and 4095 come out, which with the terminating zero makes 4096. A
    // literal text needs no localization system, hence the null.
    EXPECT_EQ(std::string(text.text->GetPrintedText()).size(), 4095u);
}

TEST_F(Fonts, HudMessagesStackAndExpire)
{
    // Declared before the messages, so it is destroyed after them.
    CSceneObject parent(nullptr, -1, 0);
    // Two slots, each showing its message for 1000 milliseconds.
    CHudMessages hud(fonts, BITMAP, 2, 1000, &parent);
    ASSERT_EQ(hud.GetRoot()->GetParent(), &parent);
    hud.AddMessage("first %d", 1);
    hud.AddMessage("%s", "second");
    EXPECT_EQ(hud.GetRoot()->GetNumChildren(), 2);
    EXPECT_GT(hud.GetSlot(0).object->GetMesh()->GetData()->GetVertexCount(), 0);

    CTimer frame;
    frame.Advance(0.016f);
    hud.Update(frame);
    // The step of 0.016 seconds takes 16 from 1000.
    EXPECT_EQ(hud.GetSlot(0).remaining, 984);
    // Oldest at 0, the next 25 below.
    EXPECT_EQ(hud.GetSlot(0).object->GetTransformation().translation.y, 0.0f);
    EXPECT_EQ(hud.GetSlot(1).object->GetTransformation().translation.y, 25.0f);

    // A third message takes the oldest slot.
    hud.AddMessage2("third");
    EXPECT_EQ(hud.GetSlot(0).remaining, 1000);
    frame.Advance(0.990f);
    hud.Update(frame);
    // Slot 1 had 984 left and the step takes about 990, so it stops at 0 and its object leaves the
    // root. Slot 0 was refilled to 1000 and keeps about 10. The step alone is subtracted: the
    // summed time of 1006 would have ended slot 0 too.
    EXPECT_EQ(hud.GetSlot(1).remaining, 0);
    EXPECT_EQ(hud.GetSlot(1).object->GetParent(), nullptr);
    EXPECT_EQ(hud.GetSlot(0).object->GetParent(), hud.GetRoot());

    // A message past the buffer is cut, not overrun.
    const std::string longText(3000, 'y');
    hud.AddMessage("%s", longText.c_str());
}
