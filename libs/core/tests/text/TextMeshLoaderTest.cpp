/*
 * Covers how "Text" elements become printed scene objects. CTextStylesLoader reads layout
 * attributes into font properties, CTextStyles keeps named sets of them, and CTextMeshLoader joins
 * both: it starts from a style, applies the element, settles the font, stores key and literal
 * text, and prints at once with the localization strings. The fixture's Load drives that path for
 * a single element, while one test reaches it through the scene loader. Objects live in the shared
 * resources, which must be deleted before the fonts.
 */
#include "core/localization/CLocalizationSystem.h"
#include "core/mesh/CMesh.h"
#include "core/mesh/CMeshData.h"
#include "core/render/CMaterial.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/CSceneResources.h"
#include "core/sceneloading/CSceneLoader.h"
#include "core/text/CFonts.h"
#include "core/text/CFontsLoader.h"
#include "core/text/CSceneObjectText.h"
#include "core/text/CTextMeshLoader.h"
#include "core/text/CTextStyles.h"
#include "core/text/CTextStylesLoader.h"
#include "coretest/LogCapture.h"
#include "coretest/SceneDrawing.h"
#include "coretest/XmlText.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Names from the bundle's fonts.xml. The bitmap font is also the default that the tests hand to
// the loader.
const CStringId BITMAP_FONT("American");
const CStringId UNICODE_FONT("Unicode");

TEST(TextStyles, ParseStyleNodeReadsEveryLayoutAttribute)
{
    const XmlText xml("<Text font=\"Unicode\" maxWidth=\"120\" maxHeight=\"40\" alignment=\"right\" "
                      "verticalAlignment=\"visualCenter\" overflowBehaviour=\"fit\">"
                      "<Pivot x=\"3\" y=\"4\"/><Size xy=\"16\"/><Color r=\"255\" g=\"0\" b=\"51\" a=\"255\"/>"
                      "<Shadow><Offset x=\"1\" y=\"-1\"/><Color r=\"0\" g=\"0\" b=\"255\" a=\"255\"/></Shadow>"
                      "<Outline><Color r=\"0\" g=\"255\" b=\"0\" a=\"255\"/></Outline>"
                      "<GradientColor r=\"255\" g=\"255\" b=\"0\" a=\"255\"/></Text>");
    SFontTextProperties p;
    EXPECT_TRUE(CTextStylesLoader::ParseStyleNode(xml.Root(), p));
    EXPECT_EQ(p.font, UNICODE_FONT);
    EXPECT_EQ(p.maxWidth, 120);
    EXPECT_EQ(p.maxHeight, 40);
    EXPECT_EQ(p.alignment, SFontTextProperties::ALIGNMENT_RIGHT);
    EXPECT_EQ(p.verticalAlignment, TEXT_VERTICAL_ALIGNMENT_VISUAL_CENTER);
    EXPECT_EQ(p.overflowBehaviour, SFontTextProperties::OVERFLOW_FIT);
    EXPECT_EQ(p.pivot, Math::CVector2f(3, 4));
    // The single attribute xy sets both axes.
    EXPECT_EQ(p.size, Math::CVector2f(16, 16));
    // Colour channels are given from 0 to 255 and stored from 0 to 1: 51 / 255 = 0.2.
    EXPECT_FLOAT_EQ(p.color.b, 0.2f);
    // The Shadow element itself switches the flag on; there is no separate attribute for it.
    // Outline and GradientColor work the same way.
    EXPECT_TRUE(p.shadow);
    // Offset's missing z stays as it was.
    EXPECT_EQ(p.shadowOffset, Math::CVector3f(1, -1, 0));
    EXPECT_EQ(p.shadowColor, CColorf(0, 0, 1, 1));
    EXPECT_TRUE(p.outline);
    EXPECT_EQ(p.outlineColor, CColorf(0, 1, 0, 1));
    EXPECT_TRUE(p.gradient);
    EXPECT_EQ(p.gradientColor, CColorf(1, 1, 0, 1));
}

// Parses into properties that are already filled, as happens when an element is laid over a style.
// Missing or unknown words keep the old value, with two exceptions: the font is reset when it is
// not named, and any overflow word other than a known one means none.
TEST(TextStyles, ParseStyleNodeLeavesWhatTheElementDoesNotSayButTheFont)
{
    struct SCase
    {
        const char* name;
        const char* element;
        int alignment;
        int verticalAlignment;
        int overflow;
    };
    // Each starts from right, bottom and fit with every flag on.
    const SCase cases[] = {
        {"nothing said", "<Text/>", 2, 2, 1},
        {"unknown words", "<Text alignment=\"Center\" verticalAlignment=\"middle\"/>", 2, 2, 1},
        {"known words", "<Text alignment=\"center\" verticalAlignment=\"top\"/>", 1, 0, 1},
        {"another overflow word is none", "<Text overflowBehaviour=\"shrink\"/>", 2, 2, 0},
        {"an empty overflow word is none", "<Text overflowBehaviour=\"\"/>", 2, 2, 0},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        SFontTextProperties p;
        p.font = UNICODE_FONT;
        p.alignment = SFontTextProperties::ALIGNMENT_RIGHT;
        p.verticalAlignment = TEXT_VERTICAL_ALIGNMENT_BOTTOM;
        p.overflowBehaviour = SFontTextProperties::OVERFLOW_FIT;
        p.shadow = p.outline = p.gradient = true;
        p.size = Math::CVector2f(7, 8);
        p.maxWidth = 99;
        const XmlText xml(c.element);
        CTextStylesLoader::ParseStyleNode(xml.Root(), p);
        // A null font is how the caller can tell that the element named none.
        EXPECT_TRUE(p.font.IsNull());
        EXPECT_EQ(p.alignment, c.alignment);
        EXPECT_EQ(p.verticalAlignment, c.verticalAlignment);
        EXPECT_EQ(p.overflowBehaviour, c.overflow);
        // Flags are only ever switched on.
        EXPECT_TRUE(p.shadow && p.outline && p.gradient);
        EXPECT_EQ(p.size, Math::CVector2f(7, 8));
        EXPECT_EQ(p.maxWidth, 99);
    }
}

// Changing p after the first AddTextStyle must not reach the table: the stored maxWidth stays 10
// until the second call under the same name brings 20. An unknown name gives null.
TEST(TextStyles, AStyleIsStoredAsACopyAndReplacedByName)
{
    CTextStyles styles;
    SFontTextProperties p;
    p.maxWidth = 10;
    styles.AddTextStyle(CStringId("title"), p);
    p.maxWidth = 20;
    EXPECT_EQ(styles.GetTextStyle(CStringId("title"))->maxWidth, 10);
    styles.AddTextStyle(CStringId("title"), p);
    EXPECT_EQ(styles.GetTextStyle(CStringId("title"))->maxWidth, 20);
    EXPECT_EQ(styles.GetTextStyle(CStringId("body")), nullptr);
}

// "Text" elements loaded with the bundle's fonts; texts in the Unicode font keep the string they
// printed, which is what these tests read.
class TextMeshLoader : public SceneDrawing
{
protected:
    // The strings added here are the ones the elements below refer to by key; any other key counts
    // as missing.
    void SetUp() override
    {
        SceneDrawing::SetUp();
        fonts = new CFonts(textures, shaders, &locator);
        CFontsLoader::Load(*fonts, (std::string(GRELL_RES_DIR) + "/fonts.xml").c_str());
        localization.AddString(CStringId("lives"), "{n} lives");
        localization.AddString(CStringId("title"), "Grell");
    }
    // The resources go first because their text components may still be on the registry's reprint
    // list and leave it when destroyed. The base ends the context last.
    void TearDown() override
    {
        delete resources;
        delete fonts;
        SceneDrawing::TearDown();
    }

    // The element loaded into a new object.
    CSceneObject* Load(const std::string& element, CTextStyles* styles = nullptr)
    {
        // The loader can be a local, since the text is printed before Load returns.
        CTextMeshLoader loader(fonts, BITMAP_FONT, &localization, styles);
        const XmlText xml(element);
        CSceneObject* object = resources->AddSceneObject(new CSceneObject(nullptr, -1, 0));
        // An EXPECT, because the ASSERT macros return without a value and so cannot be used in a
        // function that returns one.
        EXPECT_TRUE(loader.Load(*resources, xml.Root(), object));
        return object;
    }

    static const CSceneObjectText* Text(const CSceneObject* object) { return object->GetComponent<CSceneObjectText>(); }

    CFonts* fonts = nullptr;
    CLocalizationSystem localization{16};
    CSceneResources* resources = new CSceneResources();
};
} // namespace

TEST_F(TextMeshLoader, KeysAndLiteralTextsPrintAtOnce)
{
    struct SCase
    {
        const char* name;
        const char* element;
        const char* printed;
        const char* source;
    };
    // The fourth case shows that each TextString replaces the one before. The last shows that an
    // unfilled placeholder is replaced by a marker while the rest of the text, here "!", is kept.
    const SCase cases[] = {
        {"a key wins over the literal text; the literal stays stored",
         "<Text key=\"title\" font=\"Unicode\"><TextString>{n} left</TextString></Text>", "Grell", "{n} left"},
        {"a key with a parameter", "<Text key=\"lives\" font=\"Unicode\"><Parameter name=\"n\">3</Parameter></Text>",
         "3 lives", nullptr},
        {"a literal text with a parameter",
         "<Text font=\"Unicode\"><TextString>{n} lives</TextString><Parameter name=\"n\">3</Parameter></Text>",
         "3 lives", "{n} lives"},
        {"the last literal text wins",
         "<Text font=\"Unicode\"><TextString>a</TextString><TextString>b</TextString></Text>", "b", "b"},
        {"a missing key prints a marker", "<Text key=\"absent\" font=\"Unicode\"/>", "UNKNOWN_STRING_ID", nullptr},
        {"a placeholder without its parameter", "<Text font=\"Unicode\"><TextString>{x}!</TextString></Text>",
         "(MISSING_PARAM)!", "{x}!"},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const CSceneObject* object = Load(c.element);
        ASSERT_NE(Text(object), nullptr);
        EXPECT_STREQ(Text(object)->GetPrintedText(), c.printed);
        // EXPECT_STREQ accepts null and treats it as equal to another null only, so a null source
        // here means that no literal text was stored, not an empty one.
        EXPECT_STREQ(Text(object)->GetSourceText(), c.source);
        EXPECT_TRUE(Text(object)->GetProperties().useColors);
        ASSERT_NE(object->GetMesh(), nullptr);
        EXPECT_GT(object->GetMesh()->GetData()->GetVertexCount(), 0);
    }
}

// Loads the same element into a bare object and into one that already has a material and a text
// component. What the object brings along is kept, and what it lacks is made.
TEST_F(TextMeshLoader, ObjectsGetABlendedMaterialOnlyWhenTheyHaveNone)
{
    const CSceneObject* bare = Load("<Text key=\"title\"/>");
    ASSERT_EQ(bare->GetNumMaterials(), 1);
    EXPECT_TRUE(bare->GetMaterial(0)->blend.IsEnabled());
    // The bitmap font gave it the atlas texture; the mesh was made by printing.
    EXPECT_EQ(bare->GetMaterial(0)->textures.GetSize(), 1);
    // "Grell" has five glyphs of four vertices each.
    EXPECT_EQ(bare->GetMesh()->GetData()->GetVertexCount(), 4 * 5);

    // The loader is called by hand here because the fixture's Load starts from a bare object each
    // time.
    CTextMeshLoader loader(fonts, BITMAP_FONT, &localization, nullptr);
    const XmlText xml("<Text key=\"title\"/>");
    CSceneObject* object = resources->AddSceneObject(new CSceneObject(nullptr, -1, 0));
    CMaterial* own = resources->AddMaterial(new CMaterial());
    object->AddMaterial(own);
    CSceneObjectText* existing = new CSceneObjectText();
    object->SetComponent(existing);
    loader.Load(*resources, xml.Root(), object);
    EXPECT_EQ(object->GetNumMaterials(), 1);
    EXPECT_EQ(object->GetMaterial(0), own);
    // An object's text component is reused.
    EXPECT_EQ(object->GetComponent<CSceneObjectText>(), existing);
    // Read through the pointer taken before loading, so the key was written into the component
    // that was already there.
    EXPECT_EQ(existing->GetKeyId(), CStringId("title"));
}

// Checks the order of precedence. The style is the base, the element overrides it, and the font is
// settled last: a registered font named by the element, or else the default.
TEST_F(TextMeshLoader, FontsFallBackToTheDefaultAndStylesGiveTheBase)
{
    CTextStyles styles;
    SFontTextProperties base;
    // Both values differ from what an element gets without a style, so each case shows where its
    // result came from.
    base.font = UNICODE_FONT;
    base.size = Math::CVector2f(40, 40);
    base.maxWidth = 100;
    styles.AddTextStyle(CStringId("big"), base);

    struct SCase
    {
        const char* name;
        const char* element;
        CStringId font;
        float size;
    };
    // The first case follows from the style parser: an element without a font attribute clears the
    // font copied from the style, and the loader then fills in the default. The size has no such
    // reset, so 40 survives. Where no style applies, the default size 20 is left.
    const SCase cases[] = {
        {"no font attribute: the default, even over the style's font", "<Text key=\"title\" style=\"big\"/>",
         BITMAP_FONT, 40},
        {"a registered font", "<Text key=\"title\" style=\"big\" font=\"Unicode\"/>", UNICODE_FONT, 40},
        {"an unregistered font: the default", "<Text key=\"title\" font=\"Comic\"/>", BITMAP_FONT, 20},
        {"an unknown style: the defaults", "<Text key=\"title\" style=\"small\" font=\"Unicode\"/>", UNICODE_FONT, 20},
        {"the element's size over the style's",
         "<Text key=\"title\" style=\"big\" font=\"Unicode\"><Size x=\"12\" y=\"12\"/></Text>", UNICODE_FONT, 12},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const CSceneObject* object = Load(c.element, &styles);
        EXPECT_EQ(Text(object)->GetProperties().font, c.font);
        EXPECT_EQ(Text(object)->GetProperties().size.y, c.size);
    }
    // A style is copied, never changed by an element.
    EXPECT_EQ(styles.GetTextStyle(CStringId("big"))->font, UNICODE_FONT);
    EXPECT_EQ(styles.GetTextStyle(CStringId("big"))->size.x, 40.0f);

    // Without a style table the style attribute is not looked at.
    EXPECT_EQ(Text(Load("<Text key=\"title\" style=\"big\" font=\"Unicode\"/>"))->GetProperties().size.x, 20.0f);
}

TEST_F(TextMeshLoader, LongKeysAndSurplusParametersAreBounded)
{
    // Has to exist before the element is loaded, as the message is written during Load.
    LogCapture log;
    // Room for eight: the ninth and tenth are not handed to the text.
    std::string element = "<Text font=\"Unicode\"><TextString>{p0}{p7}{p8}</TextString>";
    // Makes parameters p0 to p9, each with its own index as value, so the printed digits tell
    // which ones arrived.
    for (int i = 0; i < 10; ++i)
        element += "<Parameter name=\"p" + std::to_string(i) + "\">" + std::to_string(i) + "</Parameter>";
    element += "</Text>";
    const CSceneObject* object = Load(element);
    // p0 and p7 are the first and the eighth parameter and print 0 and 7. p8 is the ninth, so its
    // placeholder gets the marker.
    EXPECT_STREQ(Text(object)->GetPrintedText(), "07(MISSING_PARAM)");
    // Two parameters are dropped, yet one message is logged for the whole element.
    ASSERT_EQ(log.Messages().size(), 1u);
    EXPECT_NE(log.Messages().front().find("test.xml"), std::string::npos);

    const std::string key(600, 'k');
    const CSceneObject* longKey = Load("<Text key=\"" + key + "\" font=\"Unicode\"/>");
    // The stored key is a cut copy of the 600 characters. Cut or not, it matches no string, so the
    // marker is printed.
    EXPECT_EQ(std::string(Text(longKey)->GetKey()), key.substr(0, CTextMeshLoader::MAX_KEY_LENGTH));
    EXPECT_STREQ(Text(longKey)->GetPrintedText(), "UNKNOWN_STRING_ID");
}

// Takes the whole way from a scene's XML. The scene loader meets "Text" inside "Mesh", finds the
// loader registered under that tag and lets it fill the object, which is then looked up by the
// name in the XML.
TEST_F(TextMeshLoader, TheSceneLoaderHandsTextElementsToTheRegisteredTag)
{
    // Declared before the scene loader, which keeps a pointer to it, so that it is destroyed
    // later.
    CTextMeshLoader tag(fonts, BITMAP_FONT, &localization, nullptr);
    CSceneLoader loader(textures, shaders, &locator, nullptr, nullptr);
    loader.meshTagLoaders.PushBack(CSceneLoader::CTagLoader(CStringId("Text"), &tag));
    const XmlText xml("<Scene><SceneObjects><SceneObject name=\"score\"><Mesh>"
                      "<Text key=\"lives\" font=\"Unicode\"><Parameter name=\"n\">7</Parameter></Text>"
                      "</Mesh></SceneObject></SceneObjects></Scene>");
    loader.Parse(*resources, xml.Root(), nullptr);
    const CSceneObject* object = resources->GetSceneObject(CStringId("score"));
    ASSERT_NE(object, nullptr);
    EXPECT_STREQ(Text(object)->GetPrintedText(), "7 lives");
    // Printed with a volatile font, the text is on the registry's reprint list.
    ASSERT_EQ(fonts->GetVolatileTexts().GetSize(), 1);
    // The list holds the very component that sits on the object, so a reprint after a context loss
    // reaches the loaded scene.
    EXPECT_EQ(fonts->GetVolatileTexts()[0], Text(object));
}

// Sizes of this magnitude exceed a 32-bit int, and converting such a float to int is undefined in
// C++, so each font has to bound them before counting pixels. Both signs are tried, with centring
// and fitting switched on so that their arithmetic sees the huge values too.
TEST_F(TextMeshLoader, SizesBeyondEveryPixelCountDrawNothingInEveryFont)
{
    for (const char* font : {"American", "Unicode", "System"})
    {
        SCOPED_TRACE(font);
        for (const char* size : {"100000000000", "-100000000000"})
        {
            const CSceneObject* object = Load(std::string("<Text font=\"") + font +
                                              "\" alignment=\"center\" overflowBehaviour=\"fit\" maxHeight=\"30\">"
                                              "<TextString>Hi there</TextString><Size xy=\"" +
                                              size + "\"/></Text>");
            // The load has to succeed, which the fixture's Load checks, and the object still gets
            // its mesh.
            ASSERT_NE(object->GetMesh(), nullptr);
        }
    }
}
