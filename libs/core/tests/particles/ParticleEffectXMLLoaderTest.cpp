/*
 * Checks how XML text becomes a particle description, along the two ways into the loader. Parsed
 * text goes in as a node, which writes straight into a description the test supplies, so values
 * set beforehand show what the loader touches. A path goes through the file overload, which also
 * reports success, logs failures and mends values that would not work. The expectations mostly
 * concern the gaps: absent elements, absent attributes, unreadable numbers and wrong roots.
 */
#include "core/particles/CParticleEffectXMLLoader.h"
#include "core/particles/SParticleEffectData.h"
#include "coretest/LogCapture.h"
#include "coretest/TempFolder.h"
#include "xml/CXml.h"
#include "xml/CXmlDocument.h"
#include "xml/CXmlNode.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{
// Loads into a description the caller has already filled, so that a test can tell an overwritten
// value from one left alone. The length passed to the parser leaves out the terminating zero.
void Apply(const char* xml, SParticleEffectData& data)
{
    Xml::CXmlDocument document;
    Xml::CXml::Parse(document, xml, static_cast<unsigned int>(std::strlen(xml)));
    CParticleEffectXMLLoader::Load(Xml::CXmlNode(document), data);
}

// Starts from a default description, so whatever the text does not write keeps the struct's
// defaults.
SParticleEffectData Read(const char* xml)
{
    SParticleEffectData data;
    Apply(xml, data);
    return data;
}
} // namespace

TEST(ParticleXml, AnEmptyRootWritesItsOwnDefaultsAndLeavesTheRest)
{
    // Compared with a default object instead of fixed numbers, so these checks still hold if a
    // default changes.
    const SParticleEffectData defaults;
    const SParticleEffectData data = Read("<ParticleEffect/>");
    // The root element supplies its own value of 10 for an absent attribute, not the 16 of a
    // default description.
    EXPECT_EQ(data.particleCount, 10);
    EXPECT_EQ(data.timeToEmit, 10.0f);
    EXPECT_EQ(data.worldSpace, defaults.worldSpace);
    EXPECT_EQ(data.blendMode, defaults.blendMode);
    EXPECT_TRUE(data.texture.IsNull());
    EXPECT_EQ(data.emitter.emissionInterval, defaults.emitter.emissionInterval);
    EXPECT_EQ(data.emitter.velocityMax, defaults.emitter.velocityMax);
    EXPECT_EQ(data.emitter.sizeMin, defaults.emitter.sizeMin);
    EXPECT_EQ(data.emitter.startColor, defaults.emitter.startColor);
    EXPECT_EQ(data.emitter.textureAnimationFrameCount, defaults.emitter.textureAnimationFrameCount);
}

TEST(ParticleXml, PresentElementsWriteTheirAttributesOrTheirDefaults)
{
    SParticleEffectData data;
    // Both values are set beforehand to tell two rules apart: an Emitter element without a spawn
    // area resets it to zero, while a DirectionalForce element without x leaves x as it was.
    data.emitter.spawnArea = Math::CVector2f(5.0f, 5.0f);
    data.directionalForce = Math::CVector2f(1.0f, 2.0f);
    Apply("<ParticleEffect maxParticles=\"x\" space=\"Local\">"
          "<Texture filename=\"particles/star.png\" numFramesX=\"4\" numFramesY=\"2\" blend=\"Add\"/>"
          "<DirectionalForce y=\"-30\"/>"
          "<Emitter emissionRate=\"0.05\" angle=\"90\"/>"
          "<Velocity max=\"80\"/>"
          "<Size><Min xy=\"4\" y=\"6\"/><Max x=\"abc\"/></Size>"
          "<TimeToLive min=\"0.5\"/>"
          "<SizeChange><Max xy=\"-2\"/></SizeChange>"
          "<StartColor r=\"255\" g=\"128\"/>"
          "<EndColor r=\"300\" g=\"-5\" b=\"0\" a=\"255\"/>"
          "<Dampening/>"
          "<Rotation min=\"-90\" max=\"90\"/>"
          "<RotationSpeed max=\"180\"/>"
          "<TextureFrame startFrame=\"5\" textureAnimationSpeed=\"100\" numTextureAnimationFrames=\"4\"/>"
          "<Texture filename=\"second.png\"/>"
          "</ParticleEffect>",
          data);
    EXPECT_EQ(data.particleCount, 0); // read like atoi
    EXPECT_FALSE(data.worldSpace);
    EXPECT_STREQ(data.texture.Get(), "particles/star.png"); // only the first element of a name counts
    EXPECT_EQ(data.emitter.textureFramesX, 4);
    EXPECT_EQ(data.emitter.textureFramesY, 2);
    EXPECT_EQ(data.blendMode, SParticleEffectData::BLEND_MODE_ADD);
    EXPECT_EQ(data.directionalForce, Math::CVector2f(1.0f, -30.0f));
    EXPECT_EQ(data.emitter.emissionInterval, 0.05f);
    // Angles are given in degrees and stored in radians: 90 becomes pi / 2.
    EXPECT_FLOAT_EQ(data.emitter.angle, 1.5707964f);
    EXPECT_EQ(data.emitter.spread, 0.0f);
    EXPECT_EQ(data.emitter.spawnArea, Math::CVector2f(0.0f, 0.0f));
    EXPECT_EQ(data.emitter.velocityMin, 0.0f);
    EXPECT_EQ(data.emitter.velocityMax, 80.0f);
    // The xy attribute sets both axes and a single axis then overrides it: 4 for both, then 6 for
    // y.
    EXPECT_EQ(data.emitter.sizeMin, Math::CVector2f(4.0f, 6.0f));
    // Text that is not a number gives x the same 8 as the absent y, whereas the particle count
    // above turns such text into 0.
    EXPECT_EQ(data.emitter.sizeMax, Math::CVector2f(8.0f, 8.0f));
    EXPECT_EQ(data.emitter.timeToLiveMin, 0.5f);
    EXPECT_EQ(data.emitter.timeToLiveMax, 1.0f);
    // Min and Max are handled apart: the absent Min ends at 32 on both axes although its parent
    // element is present.
    EXPECT_EQ(data.emitter.sizeChangeMin, Math::CVector2f(32.0f, 32.0f));
    EXPECT_EQ(data.emitter.sizeChangeMax, Math::CVector2f(-2.0f, -2.0f));
    EXPECT_FLOAT_EQ(data.emitter.startColor.r, 1.0f);
    // Channels run from 0 to 255 and are divided by 255: 128 becomes about 0.502. Absent channels
    // become 0, alpha included, so a colour without a is fully transparent.
    EXPECT_FLOAT_EQ(data.emitter.startColor.g, 0.5019608f);
    EXPECT_EQ(data.emitter.startColor.b, 0.0f);
    EXPECT_EQ(data.emitter.startColor.a, 0.0f);
    // Channels are held in range: 300 ends at 1 and -5 at 0.
    EXPECT_EQ(data.emitter.endColor, CColorf(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(data.emitter.dampeningMin, 1.0f);
    EXPECT_EQ(data.emitter.dampeningMax, 1.0f);
    EXPECT_FLOAT_EQ(data.emitter.rotationMin, -1.5707964f);
    EXPECT_FLOAT_EQ(data.emitter.rotationMax, 1.5707964f);
    EXPECT_EQ(data.emitter.rotationSpeedMin, 0.0f);
    EXPECT_FLOAT_EQ(data.emitter.rotationSpeedMax, 3.1415927f);
    EXPECT_EQ(data.emitter.textureFrame, 5);
    EXPECT_EQ(data.emitter.textureAnimationSpeed, 100);
    EXPECT_EQ(data.emitter.textureAnimationFrameCount, 4);
}

TEST(ParticleXml, OtherRootsChangeNothing)
{
    // The root's name must match in case as well, and empty text has no root at all. The 16 is the
    // struct's default; 10 or 3 would show that the loader had written something.
    for (const char* xml : {"<particleEffect maxParticles=\"3\"/>", "<Effects/>", ""})
    {
        SCOPED_TRACE(xml);
        EXPECT_EQ(Read(xml).particleCount, 16);
    }
}

TEST(ParticleXml, AFileThatCannotBeReadFailsLikeAKeywordFile)
{
    TempFolder folder;
    struct SFile
    {
        const char* name;
        const char* text; // null: the file does not exist
        bool loads;
        int particleCount;
    };
    // The first three fail for different reasons, and 16 shows that a failed load leaves the
    // description as it was.
    const SFile files[] = {
        {"missing.xml", nullptr, false, 16},
        {"empty.xml", "", false, 16},
        {"wrong.xml", "<Effect maxParticles=\"3\"/>", false, 16},
        {"good.xml", "<ParticleEffect maxParticles=\"3\"><Texture numFramesX=\"0\"/></ParticleEffect>", true, 3},
    };
    for (const SFile& file : files)
    {
        SCOPED_TRACE(file.name);
        // The missing file gets a path but is never written.
        const std::string path = file.text != nullptr ? folder.Write(file.name, file.text) : folder.Path() + file.name;
        // A new capture for each file, so that errors from an earlier one are not counted.
        LogCapture log;
        SParticleEffectData data;
        EXPECT_EQ(CParticleEffectXMLLoader::Load(path.c_str(), data), file.loads);
        EXPECT_EQ(data.particleCount, file.particleCount);
        // The last file loads although its grid width is 0; mending such a value must not be
        // logged as an error.
        EXPECT_EQ(log.ErrorCount() > 0, !file.loads);
        if (!file.loads)
        {
            EXPECT_TRUE(log.Contains(path.c_str()));
        }
    }
}

TEST(ParticleXml, ALoadedFileIsMended)
{
    TempFolder folder;
    // Three values need mending: a negative particle count, a grid without columns, and an
    // animation speed without a number of frames.
    const std::string path = folder.Write("grid.xml", "<ParticleEffect maxParticles=\"-4\"><Texture numFramesX=\"0\"/>"
                                                      "<TextureFrame textureAnimationSpeed=\"50\"/></ParticleEffect>");
    LogCapture log;
    SParticleEffectData data;
    ASSERT_TRUE(CParticleEffectXMLLoader::Load(path.c_str(), data));
    EXPECT_EQ(data.particleCount, 0);
    EXPECT_EQ(data.emitter.textureFramesX, 1);
    EXPECT_EQ(data.emitter.textureAnimationFrameCount, 1);
    // One message for each mended value.
    EXPECT_EQ(log.Messages().size(), 3u);
}
