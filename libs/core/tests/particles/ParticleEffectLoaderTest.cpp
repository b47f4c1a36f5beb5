/*
 * Feeds short texts to the particle description loader and checks which fields they change. Read
 * starts from a default SParticleEffectData, so a field the text doesn't set shows its default,
 * such as 16 particles or a size of 8 x 8. One table covers what the keywords take and how values
 * of the wrong kind are treated, another the values that are mended with a warning, and the last
 * test covers loading by path.
 */
#include "core/particles/CParticleEffectLoader.h"
#include "core/particles/SParticleEffectData.h"
#include "coretest/LogCapture.h"
#include "coretest/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{
// The result of Load is ignored, so a text without a single keyword still gives a description to
// check.
SParticleEffectData Read(const std::string& text)
{
    SParticleEffectData data;
    CParticleEffectLoader::Load(reinterpret_cast<const unsigned char*>(text.data()),
                                static_cast<unsigned int>(text.size()), data);
    return data;
}

// One row of the keyword table: check runs its assertions on the description read from text.
struct SCase
{
    const char* text;
    std::function<void(const SParticleEffectData&)> check;
};
} // namespace

TEST(ParticleKeywords, EachKeywordConsumesItsValuesAndStoresOnlyTheRightKind)
{
    const SParticleEffectData defaults;
    const SCase cases[] = {
        {"SizeMin 4",
         [](const SParticleEffectData& d)
         {
             EXPECT_EQ(d.emitter.sizeMin.x, 4.0f);
             // One number sets x alone; y keeps its default of 8.
             EXPECT_EQ(d.emitter.sizeMin.y, 8.0f);
         }},
        {"SizeMin 4 6",
         [](const SParticleEffectData& d)
         {
             EXPECT_EQ(d.emitter.sizeMin.x, 4.0f);
             EXPECT_EQ(d.emitter.sizeMin.y, 6.0f);
         }},
        // The word ends the colour; the last 1 is skipped on its own.
        {"StartColor 1 0.5 x 1",
         [](const SParticleEffectData& d) { EXPECT_EQ(d.emitter.startColor, CColorf(1.0f, 0.5f, 1.0f, 1.0f)); }},
        {"EndColor 0.1 0.2 0.3 0.4",
         [](const SParticleEffectData& d) { EXPECT_EQ(d.emitter.endColor, CColorf(0.1f, 0.2f, 0.3f, 0.4f)); }},
        {"NumParticles 20.9", [](const SParticleEffectData& d) { EXPECT_EQ(d.particleCount, 20); }},
        // Negative counts are mended to none at all.
        {"NumParticles -3.5", [](const SParticleEffectData& d) { EXPECT_EQ(d.particleCount, 0); }},
        {"NumTextureFrames x 4",
         [](const SParticleEffectData& d)
         {
             // The word uses up the place of the first value, so 4 goes to y and x stays 1.
             EXPECT_EQ(d.emitter.textureFramesX, 1);
             EXPECT_EQ(d.emitter.textureFramesY, 4);
         }},
        {"SizeMin x 4",
         [](const SParticleEffectData& d)
         {
             // For a size, a word in the first place ends the pair: 4 is not taken for y, unlike
             // the frame counts above.
             EXPECT_EQ(d.emitter.sizeMin.x, 8.0f);
             EXPECT_EQ(d.emitter.sizeMin.y, 8.0f);
         }},
        // A consumed keyword is a value, not a keyword; the number after it is skipped.
        {"SizeMin NumParticles 3", [](const SParticleEffectData& d) { EXPECT_EQ(d.particleCount, 16); }},
        {"NumTextureFrames 2 NumParticles 5",
         [](const SParticleEffectData& d)
         {
             EXPECT_EQ(d.emitter.textureFramesX, 2);
             EXPECT_EQ(d.emitter.textureFramesY, 1);
             // NumParticles was used up as the second frame count, so 5 follows no keyword and the
             // default of 16 stays.
             EXPECT_EQ(d.particleCount, 16);
         }},
        {"Angle 90", [](const SParticleEffectData& d) { EXPECT_FLOAT_EQ(d.emitter.angle, 1.5707964f); }},
        {"Spread 360 RotationMin -90 RotationSpeedMax 180",
         [](const SParticleEffectData& d)
         {
             // Angles are given in degrees and stored in radians: 360 x pi / 180 is 6.2831855.
             // They are not brought into a range, so a full turn and negative angles stay as they
             // are.
             EXPECT_FLOAT_EQ(d.emitter.spread, 6.2831855f);
             EXPECT_FLOAT_EQ(d.emitter.rotationMin, -1.5707964f);
             EXPECT_FLOAT_EQ(d.emitter.rotationSpeedMax, 3.1415927f);
         }},
        {"WorldSpace false", [](const SParticleEffectData& d) { EXPECT_FALSE(d.worldSpace); }},
        {"WorldSpace TRUE", [](const SParticleEffectData& d) { EXPECT_FALSE(d.worldSpace); }},
        {"WorldSpace 1 NumParticles 7",
         [](const SParticleEffectData& d)
         {
             EXPECT_TRUE(d.worldSpace);
             // WorldSpace takes exactly one value, so the keyword after it is read as usual.
             EXPECT_EQ(d.particleCount, 7);
         }},
        {"Texture \"star.png\"", [](const SParticleEffectData& d) { EXPECT_TRUE(d.texture.IsNull()); }},
        {"Texture particles/star.png",
         [](const SParticleEffectData& d) { EXPECT_STREQ(d.texture.Get(), "particles/star.png"); }},
        {"BlendMode ADD BlendMode MULTIPLY", [](const SParticleEffectData& d) { EXPECT_EQ(d.blendMode, 1); }},
        {"BlendMode \"ADD\"", [](const SParticleEffectData& d) { EXPECT_EQ(d.blendMode, 0); }},
        {"BlendMode 0", [](const SParticleEffectData& d) { EXPECT_EQ(d.blendMode, 1); }},
        {"Unknown 1 2 3 NumParticles 7 9", [](const SParticleEffectData& d) { EXPECT_EQ(d.particleCount, 7); }},
        {"TimeToEmit -1 DirectionalForce 0 -50 EmissionRate 0.05",
         [](const SParticleEffectData& d)
         {
             // -1 is kept here, whereas a negative particle count is raised to 0.
             EXPECT_EQ(d.timeToEmit, -1.0f);
             EXPECT_EQ(d.directionalForce, Math::CVector2f(0.0f, -50.0f));
             // The number is the interval itself and is stored without being inverted.
             EXPECT_EQ(d.emitter.emissionInterval, 0.05f);
         }},
        {"NumParticles 4 NumParticles 9", [](const SParticleEffectData& d) { EXPECT_EQ(d.particleCount, 9); }},
        {"TextureFrame 5 TextureAnimationSpeed 100 NumTextureAnimationFrames 4",
         [](const SParticleEffectData& d)
         {
             EXPECT_EQ(d.emitter.textureFrame, 5);
             EXPECT_EQ(d.emitter.textureAnimationSpeed, 100);
             // With an animation speed set, the frame count has to be above 0; 4 is, so it stays
             // as written.
             EXPECT_EQ(d.emitter.textureAnimationFrameCount, 4);
         }},
        // The file may end after a keyword.
        {"SizeMax", [](const SParticleEffectData& d) { EXPECT_EQ(d.emitter.sizeMax, Math::CVector2f(8.0f, 8.0f)); }},
        {"VelocityMin 5 VelocityMax 6 TimeToLiveMin 1 TimeToLiveMax 2 DampeningMin 0.5 DampeningMax 0.7",
         [](const SParticleEffectData& d)
         {
             // These are stored as plain numbers, without the conversion that angles get.
             EXPECT_EQ(d.emitter.velocityMin, 5.0f);
             EXPECT_EQ(d.emitter.velocityMax, 6.0f);
             EXPECT_EQ(d.emitter.timeToLiveMin, 1.0f);
             EXPECT_EQ(d.emitter.timeToLiveMax, 2.0f);
             EXPECT_EQ(d.emitter.dampeningMin, 0.5f);
             EXPECT_EQ(d.emitter.dampeningMax, 0.7f);
         }},
        {"SizeChangeMin 1 2 SizeChangeMax 3 4 SpawnArea 10 20",
         [](const SParticleEffectData& d)
         {
             // Pairs are read x first, then y.
             EXPECT_EQ(d.emitter.sizeChangeMin, Math::CVector2f(1.0f, 2.0f));
             EXPECT_EQ(d.emitter.sizeChangeMax, Math::CVector2f(3.0f, 4.0f));
             EXPECT_EQ(d.emitter.spawnArea, Math::CVector2f(10.0f, 20.0f));
         }},
        // Keywords are exact, case included.
        {"numparticles 3", [](const SParticleEffectData& d) { EXPECT_EQ(d.particleCount, 16); }},
    };
    for (const SCase& c : cases)
    {
        // Adds the text to a failure message, since the assertions inside the lambdas don't name
        // their row.
        SCOPED_TRACE(c.text);
        c.check(Read(c.text));
    }
    // Nothing set by a file without keywords.
    const SParticleEffectData empty = Read("1 2 \"x\" words only");
    // Numbers, quoted text and unknown words are skipped, which leaves the defaults.
    EXPECT_EQ(empty.particleCount, defaults.particleCount);
    EXPECT_EQ(empty.emitter.angle, defaults.emitter.angle);
}

TEST(ParticleKeywords, ValuesThatWouldDivideByZeroOrOverflowAreMendedWithAWarning)
{
    struct SMend
    {
        const char* text;
        // The exact number of log messages expected, counted in a capture made for the row.
        size_t warnings;
        std::function<void(const SParticleEffectData&)> check;
    };
    // A texture animation count of 0 is mended in the row that also sets an animation speed. The
    // long number is past the largest float, about 3.4e38, so it is dropped and the default of 200
    // stays.
    const SMend cases[] = {
        {"NumTextureFrames 0 0", 2,
         [](const SParticleEffectData& d)
         {
             // Each 0 is mended on its own, which makes two warnings.
             EXPECT_EQ(d.emitter.textureFramesX, 1);
             EXPECT_EQ(d.emitter.textureFramesY, 1);
         }},
        {"TextureAnimationSpeed 100 NumTextureAnimationFrames 0", 1,
         [](const SParticleEffectData& d) { EXPECT_EQ(d.emitter.textureAnimationFrameCount, 1); }},
        {"NumParticles -1", 1, [](const SParticleEffectData& d) { EXPECT_EQ(d.particleCount, 0); }},
        // 63 digits read as an infinite float.
        {"VelocityMax 999999999999999999999999999999999999999999999999999999999999999", 1,
         [](const SParticleEffectData& d) { EXPECT_EQ(d.emitter.velocityMax, 200.0f); }},
    };
    for (const SMend& c : cases)
    {
        SCOPED_TRACE(c.text);
        LogCapture log;
        c.check(Read(c.text));
        EXPECT_EQ(log.Messages().size(), c.warnings);
    }
    // Without an animation a count of 0 divides nothing and stays.
    LogCapture log;
    EXPECT_EQ(Read("NumTextureAnimationFrames 0").emitter.textureAnimationFrameCount, 0);
    EXPECT_TRUE(log.Messages().empty());
}

TEST(ParticleKeywords, AMissingOrEmptyFileFailsLoggedAndLeavesTheDescription)
{
    TempFolder folder;
    const std::string empty = folder.Write("empty.txt", "");
    // The newline ends a value just as a space does, so both keywords are read.
    const std::string good = folder.Write("good.txt", "NumParticles 3\nTexture dot.png\n");
    // Both paths fail the same way: an empty file counts as unreadable, not as a description
    // without keywords.
    for (const std::string& path : {folder.Path() + "missing.txt", empty})
    {
        LogCapture log;
        // A new description for each path, so 16 shows that the failed load left the default in
        // place.
        SParticleEffectData data;
        EXPECT_FALSE(CParticleEffectLoader::Load(path.c_str(), data));
        EXPECT_EQ(data.particleCount, 16);
        // The file layer may add its own line for a missing file.
        EXPECT_TRUE(log.Contains(("cannot read the description \"" + path).c_str()));
    }
    SParticleEffectData data;
    EXPECT_TRUE(CParticleEffectLoader::Load(good.c_str(), data));
    EXPECT_EQ(data.particleCount, 3);
    EXPECT_STREQ(data.texture.Get(), "dot.png");
}
