/*
 * Checks how text reaches a scene object's text component, both through the SceneObjectUtil calls
 * and through TextFactory. The fixture puts a font registry and a localization table into a
 * CoreSystems, then attaches a text component to an object that has a mesh and a material. The
 * tests call the helpers on that object, or let the factory build its own, and read back the
 * printed string, the key, the mesh and the material.
 */
#include "shared/util/SceneObjectUtil.h"

#include "app/CoreSystems.h"
#include "app/TextFactory.h"
#include "core/localization/CLocalizationSystem.h"
#include "core/mesh/CMesh.h"
#include "core/render/CMaterial.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/CSceneResources.h"
#include "core/text/CFonts.h"
#include "core/text/CSceneObjectText.h"
#include "coretest/SceneDrawing.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// A text object printed with the system font, whose printed string the font registry keeps.
class SceneObjectUtilTest : public SceneDrawing
{
protected:
    void SetUp() override
    {
        // The textures and shaders are inherited, so the base set-up runs before the font registry
        // is built on them.
        SceneDrawing::SetUp();
        fonts = new CFonts(textures, shaders, nullptr);
        fonts->AddSystemFont(CStringId("System"), "DejaVu Sans", CStringId(), Math::CVector2f(0, 0),
                             Math::CVector2f(1, 1));
        localization.AddString(CStringId("loading_text"), "Loading...");
        CoreSystems::SSystems systems;
        systems.fonts = fonts;
        systems.localizationSystem = &localization;
        core = new CoreSystems(systems);
        object = resources->AddSceneObject(new CSceneObject(nullptr, -1, 0));
        object->SetMesh(resources->AddMesh(new CMesh(SP<CMeshData>(), false, false)));
        object->AddMaterial(resources->AddMaterial(new CMaterial()));
        text = new CSceneObjectText();
        SFontTextProperties properties;
        properties.font = CStringId("System");
        text->SetProperties(properties);
        object->SetComponent(text);
    }
    void TearDown() override
    {
        // Users go before what they use: the text on the object works with the fonts and the core
        // systems, and the fonts were built on the base fixture's textures and shaders.
        delete resources;
        delete core;
        delete fonts;
        SceneDrawing::TearDown();
    }

    // A null printed text reads as "", since a std::string must not be built from a null pointer.
    // A test therefore cannot tell null from empty.
    std::string Printed() const { return text->GetPrintedText() != nullptr ? text->GetPrintedText() : ""; }

    CFonts* fonts = nullptr;
    CLocalizationSystem localization{16};
    CoreSystems* core = nullptr;
    CSceneResources* resources = new CSceneResources();
    CSceneObject* object = nullptr;
    // Owned by the object.
    CSceneObjectText* text = nullptr;
};
} // namespace

TEST_F(SceneObjectUtilTest, FormattedTextsAreCutAt31CharactersAndZeroCanPrintNothing)
{
    struct SCase
    {
        const char* name;
        bool emptyForZero;
        const char* format;
        int value;
        std::string printed;
    };
    // The cases share one text object, so each must overwrite the last: "zero as nothing" follows
    // a printed "0" and shows that the old text is cleared. The long result has 36 characters and
    // keeps 31, ending in the space after "more".
    const SCase cases[] = {
        {"a number", false, "%d", 7, "7"},
        {"a long result", false, "%d points and then some more words", 1234,
         std::string("1234 points and then some more words").substr(0, 31)},
        {"zero printed", false, "%d", 0, "0"},
        {"zero as nothing", true, "%d", 0, ""},
        {"seven even so", true, "%d", 7, "7"},
    };
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        if (test.emptyForZero)
            SceneObjectUtil::SetTextOrEmptyIfNillValue(*object, test.format, test.value, *core);
        else
            SceneObjectUtil::SetText(*object, test.format, test.value, *core);
        EXPECT_EQ(Printed(), test.printed);
        // Formatted text is not a localized one, so it has no key.
        EXPECT_EQ(text->GetKeyId(), CStringId());
    }
}

TEST_F(SceneObjectUtilTest, LocalizingStoresTheKeyAndPrintsItsText)
{
    SceneObjectUtil::LocalizeFromKey(*object, "loading_text", *core);
    EXPECT_STREQ(text->GetKey(), "loading_text");
    EXPECT_EQ(text->GetKeyId(), CStringId("loading_text"));
    EXPECT_EQ(Printed(), "Loading...");

    // An object without a text component is left alone.
    CSceneObject plain(nullptr, -1, 0);
    // The calls must not add the component they fail to find.
    SceneObjectUtil::LocalizeFromKey(plain, "loading_text", *core);
    SceneObjectUtil::SetText(plain, "%d", 3, *core);
    EXPECT_EQ(plain.GetComponent<CSceneObjectText>(), nullptr);
}

TEST_F(SceneObjectUtilTest, TheTextFactoryNeedsFontsAndLeavesAnUnknownFontsMeshEmpty)
{
    SFontTextProperties properties;
    // Taken first to show that a refused call adds no object to the resources.
    const int before = resources->GetSceneObjects().GetSize();
    EXPECT_EQ(TextFactory::Create(resources, nullptr, CStringId("System"), properties, "Hi"), nullptr);
    EXPECT_EQ(resources->GetSceneObjects().GetSize(), before);

    CSceneObject* unknown = TextFactory::Create(resources, fonts, CStringId("NoSuchFont"), properties, "Hi");
    ASSERT_NE(unknown, nullptr);
    ASSERT_NE(unknown->GetComponent<CSceneObjectText>(), nullptr);
    EXPECT_STREQ(unknown->GetComponent<CSceneObjectText>()->GetSourceText(), "Hi");
    // With an unknown font the object, its source text and its blended material still exist; just
    // the mesh has no data to draw.
    EXPECT_TRUE(unknown->GetMesh()->GetData().IsNull());
    EXPECT_TRUE(unknown->GetMaterial(0)->blend.IsEnabled());

    CSceneObject* shown = TextFactory::Create(resources, fonts, CStringId("System"), properties, "Hi");
    ASSERT_NE(shown, nullptr);
    EXPECT_FALSE(shown->GetMesh()->GetData().IsNull());
    EXPECT_EQ(shown->GetParent(), nullptr);
}
