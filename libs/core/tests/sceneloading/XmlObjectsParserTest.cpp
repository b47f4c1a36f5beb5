/*
 * Checks how XML attributes and child elements turn into vectors, colours, transformations,
 * texture filters and materials. Most checks build a small document in memory, call one static
 * parse function on its root and compare both the returned flag and the object written through the
 * reference. That object often starts with values of its own, so a field that was kept can be told
 * from one that was reset. The material tests share a fixture that supplies the texture manager
 * the parser loads through.
 */
#include "core/gl/COglContext.h"
#include "core/math/CColorf.h"
#include "core/math/CTransformation.h"
#include "core/math/CVector2f.h"
#include "core/math/CVector3f.h"
#include "core/render/CMaterial.h"
#include "core/sceneloading/CXmlObjectsParser.h"
#include "core/texture/CTextureFilters.h"
#include "core/texture/CTextureManager.h"
#include "coretest/GLCallRecorder.h"
#include "coretest/LogCapture.h"
#include "coretest/XmlText.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(XmlObjectsParser, VectorsApplyTheShorthandFirstAndKeepWhatIsNotGiven)
{
    struct SCase
    {
        const char* xml;
        // Value before the parse. A component that no attribute sets must come out with this
        // value, not with 0.
        Math::CVector3f start;
        Math::CVector3f expected;
    };
    // The attribute xyx fills x and y together: xyx=3 with z=4 turns (0, 0, 0) into (3, 3, 4). In
    // the last row "oops" leaves x and y alone, then x=-1.5 replaces x, giving (-1.5, 2, 3).
    const SCase cases[] = {
        {"<V y=\"5\"/>", {1, 2, 3}, {1, 5, 3}},
        {"<V xyx=\"3\" z=\"4\"/>", {0, 0, 0}, {3, 3, 4}},
        // The letters x, y, z name no attribute.
        {"<V xyz=\"9\"/>", {1, 2, 3}, {1, 2, 3}},
        // A number that does not parse keeps the value.
        {"<V x=\"1e3\" y=\"abc\"/>", {1, 2, 3}, {1, 2, 3}},
        {"<V xyx=\"oops\" x=\"-1.5\"/>", {1, 2, 3}, {-1.5f, 2, 3}},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.xml);
        XmlText xml(c.xml);
        Math::CVector3f v = c.start;
        // The result is true even for rows whose numbers do not parse or whose attribute is
        // unknown, so only the vector shows that nothing was taken.
        EXPECT_TRUE(CXmlObjectsParser::ParseVector3f(xml.Root(), v));
        EXPECT_EQ(v.x, c.expected.x);
        EXPECT_EQ(v.y, c.expected.y);
        EXPECT_EQ(v.z, c.expected.z);
    }

    // For two components the shorthand is xy. It puts 7 into both, then y=2 overrides its half,
    // which leaves (7, 2).
    XmlText two("<V xy=\"7\" y=\"2\"/>");
    Math::CVector2f v(0, 0);
    EXPECT_TRUE(CXmlObjectsParser::ParseVector2f(two.Root(), v));
    EXPECT_EQ(v.x, 7.0f);
    EXPECT_EQ(v.y, 2.0f);
    // A default-constructed node holds no element, and that does make the parse fail.
    EXPECT_FALSE(CXmlObjectsParser::ParseVector2f(Xml::CXmlNode(), v));
}

TEST(XmlObjectsParser, ColoursAreClampedChannelsWithMissingOnesZero)
{
    // 300 ends at 1 and -5 at 0. The missing b and a become 0 and do not keep the 0.5 the colour
    // starts with, unlike the components of a vector.
    XmlText xml("<Color r=\"300\" g=\"-5\"/>");
    CColorf colour(0.5f, 0.5f, 0.5f, 0.5f);
    EXPECT_TRUE(CXmlObjectsParser::ParseColor255(xml.Root(), colour));
    EXPECT_EQ(colour, CColorf(1, 0, 0, 0));

    // 51 / 255 is 0.2 and 102 / 255 is 0.4, neither exact in binary, so they are compared with a
    // tolerance. 255 has to give exactly 1.
    XmlText half("<Color r=\"51\" g=\"102\" b=\"255\" a=\"255\"/>");
    EXPECT_TRUE(CXmlObjectsParser::ParseColor255(half.Root(), colour));
    EXPECT_FLOAT_EQ(colour.r, 0.2f);
    EXPECT_FLOAT_EQ(colour.g, 0.4f);
    EXPECT_EQ(colour.b, 1.0f);
}

TEST(XmlObjectsParser, TransformationsSetTranslationScaleAndRotation)
{
    // The translation names only y, so x and z keep the 1 and 3 set below. Scale follows another
    // rule for what is missing, so the two must not share one default.
    XmlText xml("<Transformation><Translation y=\"5\"/><Scale x=\"2\"/><Rotation z=\"90\"/></Transformation>");
    CTransformation t;
    t.translation = Math::CVector3f(1, 2, 3);
    t.scale = Math::CVector3f(4, 4, 4);
    EXPECT_TRUE(CXmlObjectsParser::ParseTransformation(xml.Root(), t));
    EXPECT_TRUE(t.changed);
    EXPECT_EQ(t.translation, Math::CVector3f(1, 5, 3));
    // Missing scale components become 1, whatever the scale was.
    EXPECT_EQ(t.scale, Math::CVector3f(2, 1, 1));
    // A quarter turn about z.
    EXPECT_NEAR(t.rotation.w, std::sqrt(0.5f), 1e-6f);
    // Angles are in degrees and half of the angle goes into the quaternion: w = cos(45) and z =
    // sin(45), both about 0.7071. The positive sign of z fixes the direction of the turn.
    EXPECT_NEAR(t.rotation.z, std::sqrt(0.5f), 1e-6f);
    EXPECT_NEAR(t.rotation.x, 0.0f, 1e-6f);

    // With no child the parser knows, the call fails and the changed flag stays down.
    XmlText unknown("<Transformation><Skew/></Transformation>");
    CTransformation untouched;
    EXPECT_FALSE(CXmlObjectsParser::ParseTransformation(unknown.Root(), untouched));
    EXPECT_FALSE(untouched.changed);
}

TEST(XmlObjectsParser, FilterWordsSetTheirBits)
{
    struct SCase
    {
        const char* xml;
        unsigned char expected;
        // False as soon as one word is unknown, though the other words of the element still take
        // effect: in the "mirror" row minFilter still changes the bits to 0x38.
        bool result;
    };
    // Every row starts from 0x39. "repeat" clears 0x30, a "nearest" magFilter clears 0x08, and
    // minFilter rewrites the low bits, from 1 to 5 for linearMipmapLinear and from 1 to 0 for
    // nearest. So repeat with a nearest magFilter gives 0x39 - 0x30 - 0x08 = 0x01.
    const SCase cases[] = {
        {"<T/>", 0x39, true},
        {"<T wrap=\"repeat\"/>", 0x09, true},
        {"<T wrap=\"repeat\" magFilter=\"nearest\"/>", 0x01, true},
        {"<T magFilter=\"linear\"/>", 0x39, true},
        {"<T wrap=\"clamp\"/>", 0x39, true},
        {"<T minFilter=\"linearMipmapLinear\"/>", 0x3D, true},
        {"<T minFilter=\"nearest\"/>", 0x38, true},
        // Words are compared exactly: the filter stays and the result says so.
        {"<T minFilter=\"Linear\"/>", 0x39, false},
        {"<T wrap=\"mirror\" minFilter=\"nearest\"/>", 0x38, false},
        {"<T magFilter=\"cubic\"/>", 0x39, false},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.xml);
        XmlText xml(c.xml);
        CTextureFilters filters(0x39);
        EXPECT_EQ(CXmlObjectsParser::ParseTextureProperties(xml.Root(), filters), c.result);
        EXPECT_EQ(filters.bits, c.expected);
    }
}

namespace
{
// Texture loads are recorded, not drawn; every file here is missing and gets the placeholder.
class MaterialXml : public ::testing::Test
{
protected:
    // The order of these members matters: they are built from top to bottom and destroyed in
    // reverse. The recorder is there before the context, and the context outlives the texture
    // manager that was given its address.
    GLCallRecorder recorder;
    COglContext context{OPENGL_ES_2_0};
    CTextureManager textures{&context, CTextureManager::TEXTURE_RESOLUTION_FULL, false};
};
} // namespace

TEST_F(MaterialXml, StatesShaderAndLightApplyOnTopOfTheGivenMaterial)
{
    // Light comes after the Shader element that fails, so its values below show that parsing goes
    // on past a failure and only the result remembers it.
    XmlText xml("<Material name=\"glass\">"
                "<Color r=\"255\" g=\"0\" b=\"0\" a=\"128\"/>"
                "<Cull enabled=\"true\" face=\"back\"/>"
                "<Blend enabled=\"true\"/>"
                "<Depth/>"
                "<Shader program=\"NoSuchProgram\"/>"
                "<Light enabled=\"true\" shininess=\"500\"><Ambient r=\"255\" a=\"255\"/></Light>"
                "</Material>");
    CMaterial material;
    // Both factors differ from what Blend resets them to, so the reset can be seen below.
    material.blend.SetFactors(CBlendState::FACTOR_ONE, CBlendState::FACTOR_ONE);
    // An unknown shader program keeps the default program and reports false.
    EXPECT_FALSE(CXmlObjectsParser::ParseMaterial(xml.Root(), material, &textures, nullptr, nullptr));
    EXPECT_EQ(material.name, CStringId("glass"));
    EXPECT_EQ(material.color, CColorf(1, 0, 0, 128.0f / 255.0f));
    EXPECT_TRUE(material.cull.IsEnabled());
    EXPECT_EQ(material.cull.GetFace(), CCullState::FACE_BACK);
    EXPECT_TRUE(material.blend.IsEnabled());
    // "Blend" without a destination word always resets both factors.
    EXPECT_EQ(material.blend.GetSource(), CBlendState::FACTOR_SRC_ALPHA);
    EXPECT_EQ(material.blend.GetDestination(), CBlendState::FACTOR_ONE_MINUS_SRC_ALPHA);
    // Depth is given without attributes, and that ends with both the test and the writes off.
    EXPECT_FALSE(material.depth.IsTestEnabled());
    EXPECT_FALSE(material.depth.IsWriteEnabled());
    EXPECT_EQ(material.program, nullptr);
    EXPECT_TRUE(material.lightState.enabled);
    // 500 is cut down to the upper limit of 128.
    EXPECT_EQ(material.lightState.shininess, 128.0f);
    EXPECT_EQ(material.lightState.ambient, CColorf(1, 0, 0, 1));

    // The same material is parsed into again, so whatever this document leaves out carries over
    // from the first one. The destination word is applied even though the element disables
    // blending.
    XmlText additive("<Material><Blend enabled=\"false\" blendFuncDestinationFactor=\"One\"/></Material>");
    EXPECT_TRUE(CXmlObjectsParser::ParseMaterial(additive.Root(), material, &textures, nullptr, nullptr));
    EXPECT_FALSE(material.blend.IsEnabled());
    EXPECT_EQ(material.blend.GetDestination(), CBlendState::FACTOR_ONE);
    // An absent name keeps the one the material had.
    EXPECT_EQ(material.name, CStringId("glass"));
}

TEST_F(MaterialXml, TexturesAreNamedByTheirPathAndAFifthIsIgnoredWithAWarning)
{
    // Six Texture elements for four slots. The second has no filename and takes no slot, so a to d
    // fill all four and only e is left over, which is the 1 in the warning.
    XmlText xml("<Material><Textures>"
                "<Texture filename=\"a.png\" wrap=\"repeat\"/>"
                "<Texture/>"
                "<Texture filename=\"b.png\"/><Texture filename=\"c.png\"/><Texture filename=\"d.png\"/>"
                "<Texture filename=\"e.png\"/>"
                "</Textures></Material>",
                "materials.xml");
    CMaterial material;
    // The capture has to exist before the parse, because the warning is logged during it.
    LogCapture log;
    CXmlObjectsParser::ParseMaterial(xml.Root(), material, &textures, nullptr, nullptr);
    ASSERT_EQ(material.textures.GetSize(), 4);
    EXPECT_EQ(material.textures[0].name, CStringId("a.png"));
    // wrap="repeat" takes 0x30 away from 0x39. The d.png entry names no words and stays at 0x39,
    // so one texture's filters do not leak into the next.
    EXPECT_EQ(material.textures[0].filters.bits, 0x09);
    EXPECT_TRUE(material.textures[0].texture);
    EXPECT_EQ(material.textures[3].name, CStringId("d.png"));
    EXPECT_EQ(material.textures[3].filters.bits, 0x39);
    // The second argument of XmlText names the document, and the warning repeats that name.
    EXPECT_TRUE(log.Contains("materials.xml"));
    EXPECT_TRUE(log.Contains("1 more were ignored"));
}
