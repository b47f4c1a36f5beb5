/*
 * Exercises the path from XML to a registry of named key-frame animations, and the registry's
 * ownership of them. Parse reads one Animations element into a registry; the files loader reads a
 * list of such files, resolves their names through a locator and puts their animations into one
 * registry. The tests look results up by name and sample poses at chosen times, so a wrong key
 * time or default shows as a wrong number. Faulty input is tested for what survives it: the
 * remaining keys and files, the return value and the logged messages.
 */
#include "core/animation/CKeyFrameTransformationAnimation.h"
#include "core/animation/CTransformationAnimationFilesLoader.h"
#include "core/animation/CTransformationAnimations.h"
#include "core/animation/CTransformationAnimationsLoader.h"
#include "core/animation/CTweenFunctions.h"
#include "core/io/CMultiPathFileLocator.h"
#include "core/math/CTransformation.h"
#include "coretest/GeometryTestUtil.h"
#include "coretest/LogCapture.h"
#include "coretest/TempFolder.h"
#include "coretest/XmlText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{
// Counts how many of its kind are alive, to see the registry delete what it owns.
class CCountedAnimation : public ITransformationAnimation
{
public:
    explicit CCountedAnimation(float length) : length(length) { ++alive; }
    ~CCountedAnimation() override { --alive; }
    void ApplyTransformation(CTransformation& transformation, float, float) override
    {
        // Ignores weight and time: the tests look at how many are alive, not at poses.
        transformation.translation.x += 1.0f;
    }
    float GetLength() const override { return length; }

    static int alive;
    float length;
};
int CCountedAnimation::alive = 0;

// Null both when the name is unknown and when the entry is of another type, since dynamic_cast
// passes null on. The registry keeps ownership.
CKeyFrameTransformationAnimation* KeyFrames(CTransformationAnimations& registry, const char* name)
{
    return dynamic_cast<CKeyFrameTransformationAnimation*>(registry.Find(CStringId(name)));
}

// Applies the animation at full weight to a fresh transformation, without move or turn and with
// scale 1, so the result is its contribution alone.
CTransformation Sample(ITransformationAnimation* animation, float time)
{
    CTransformation transformation;
    animation->ApplyTransformation(transformation, 1.0f, time);
    return transformation;
}

// slide lists its later key first and gives the other neither time nor position, which tests
// sorting and defaults together.
const char* const TWO_ANIMATIONS = "<Animations>"
                                   "  <Animation name=\"slide\" speed=\"2\">"
                                   "    <Translation x=\"100\" time=\"1\"/>"
                                   "    <Translation/>"
                                   "  </Animation>"
                                   "  <Animation name=\"turn\">"
                                   "    <Rotation y=\"90\" time=\"0.5\"/>"
                                   "  </Animation>"
                                   "</Animations>";
} // namespace

TEST(TransformationAnimations, ReplacingClearingAndDestroyingDeleteWhatTheRegistryOwns)
{
    {
        CTransformationAnimations registry;
        registry.SetAnimation(CStringId("a"), new CCountedAnimation(1.0f));
        registry.SetAnimation(CStringId("b"), new CCountedAnimation(1.0f));
        // Replaces the first a: three were made and one deleted, which leaves 2.
        registry.SetAnimation(CStringId("a"), new CCountedAnimation(2.0f));
        EXPECT_EQ(CCountedAnimation::alive, 2);
        EXPECT_EQ(registry.Find(CStringId("a"))->GetLength(), 2.0f);

        // A lookup of a missing name adds an empty entry that owns nothing.
        EXPECT_EQ(registry[CStringId("missing")], nullptr);
        // a, b and missing make 3 entries, although just 2 animations are alive.
        EXPECT_EQ(registry.GetSize(), 3);
        const int buckets = registry.GetBucketCount();
        // Clearing deletes the animations and empties the map but leaves the number of buckets as
        // it was.
        registry.Clear();
        EXPECT_EQ(CCountedAnimation::alive, 0);
        EXPECT_EQ(registry.GetSize(), 0);
        EXPECT_EQ(registry.GetBucketCount(), buckets);
        // Left in place for the destructor, which has to delete it when the block ends.
        registry.SetAnimation(CStringId("c"), new CCountedAnimation(1.0f));
    }
    EXPECT_EQ(CCountedAnimation::alive, 0);
}

TEST(TransformationAnimationsLoader, KeysAreSortedAndTimedBySpeed)
{
    CTransformationAnimations registry;
    XmlText file(TWO_ANIMATIONS, "ui.xml");
    ASSERT_TRUE(CTransformationAnimationsLoader::Parse(registry, file.Root()));

    CKeyFrameTransformationAnimation* slide = KeyFrames(registry, "slide");
    ASSERT_NE(slide, nullptr);
    // Speed 2 halves the key times; the key without a time comes first.
    ASSERT_EQ(slide->GetTranslationKeys().GetKeys().GetSize(), 2);
    EXPECT_EQ(slide->GetTranslationKeys().GetKeys()[0].time, 0.0f);
    EXPECT_EQ(slide->GetTranslationKeys().GetKeys()[1].time, 0.5f);
    EXPECT_EQ(slide->GetLength(), 0.5f);
    EXPECT_NEAR(Sample(slide, 0.25f).translation.x, 50.0f, 1e-4f);

    // A quarter turn about y takes x to -z.
    CKeyFrameTransformationAnimation* turn = KeyFrames(registry, "turn");
    ASSERT_NE(turn, nullptr);
    Math::CMatrix4f m;
    Sample(turn, 0.5f).GetMatrix(m);
    // The first three matrix elements are the image of the x axis, so they show the turn directly.
    ExpectVectorNear(Math::CVector3f(m[0], m[1], m[2]), Math::CVector3f(0.0f, 0.0f, -1.0f));
}

TEST(TransformationAnimationsLoader, SameNameReplacesAndKeylessAnimationChangesNothing)
{
    CTransformationAnimations registry;
    XmlText file("<Animations>"
                 "  <Animation name=\"pulse\"><Scale xyx=\"2\" time=\"1\"/></Animation>"
                 "  <Animation name=\"pulse\"><Scale x=\"3\" time=\"2\"/></Animation>"
                 "  <Animation name=\"empty\"/>"
                 "</Animations>");
    ASSERT_TRUE(CTransformationAnimationsLoader::Parse(registry, file.Root()));
    CKeyFrameTransformationAnimation* pulse = KeyFrames(registry, "pulse");
    ASSERT_NE(pulse, nullptr);
    // The second definition wins: its length is 2, where the first had 1. Axes left out of a Scale
    // key count as 1, since 0 would flatten the object.
    EXPECT_EQ(pulse->GetLength(), 2.0f);
    ExpectVectorNear(Sample(pulse, 2.0f).scale, Math::CVector3f(3.0f, 1.0f, 1.0f));

    CKeyFrameTransformationAnimation* empty = KeyFrames(registry, "empty");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->GetLength(), 0.0f);
    // An animation without keys is still registered. It has length 0 and must leave the default
    // pose as it is, with w at 1 for no rotation.
    const CTransformation still = Sample(empty, 0.0f);
    ExpectVectorNear(still.translation, Math::CVector3f(0.0f, 0.0f, 0.0f));
    ExpectVectorNear(still.scale, Math::CVector3f(1.0f, 1.0f, 1.0f));
    EXPECT_EQ(still.rotation.w, 1.0f);
}

TEST(TransformationAnimationsLoader, TweenAndEaseKeywordsMatchExactlyIncludingCase)
{
    // Attributes of one key with the tween function and ease mode they should give. The text is
    // printed on failure to tell the rows apart.
    struct SCase
    {
        const char* attributes;
        CTween::FEase tween;
        CTween::EEaseMode ease;
    };
    // An unknown word and a missing attribute end the same way: Linear for the tween and
    // EASE_MODE_IN for the ease mode.
    const SCase cases[] = {
        {"", CTweenFunctions::Linear, CTween::EASE_MODE_IN},
        {"tween=\"quad\" easeMode=\"easeOut\"", CTweenFunctions::Quad, CTween::EASE_MODE_OUT},
        {"tween=\"cubic\" easeMode=\"easeInOut\"", CTweenFunctions::Cubic, CTween::EASE_MODE_IN_OUT},
        {"tween=\"quart\" easeMode=\"easeIn\"", CTweenFunctions::Quart, CTween::EASE_MODE_IN},
        {"tween=\"quint\"", CTweenFunctions::Quint, CTween::EASE_MODE_IN},
        {"tween=\"back\"", CTweenFunctions::Back, CTween::EASE_MODE_IN},
        {"tween=\"elastic\"", CTweenFunctions::Elastic, CTween::EASE_MODE_IN},
        {"tween=\"zero\"", CTweenFunctions::Zero, CTween::EASE_MODE_IN},
        {"tween=\"one\"", CTweenFunctions::One, CTween::EASE_MODE_IN},
        // A capital first letter is another word.
        {"tween=\"Quad\" easeMode=\"EaseOut\"", CTweenFunctions::Linear, CTween::EASE_MODE_IN},
        {"tween=\"bounce\" easeMode=\"out\"", CTweenFunctions::Linear, CTween::EASE_MODE_IN},
    };
    for (const SCase& c : cases)
    {
        XmlText key(std::string("<Translation ") + c.attributes + "/>");
        EXPECT_EQ(CTransformationAnimationsLoader::GetTweenFunction(key.Root()), c.tween) << c.attributes;
        EXPECT_EQ(CTransformationAnimationsLoader::GetEaseMode(key.Root()), c.ease) << c.attributes;
    }
}

TEST(TransformationAnimationsLoader, SpeedOfZeroOrBelowIsLoggedAndReadAsOne)
{
    // Key times are divided by the speed: 0 would make them infinite and -2 negative. Both are
    // read as 1, so the key at 3 s stays there and the length is 3.
    for (const char* speed : {"0", "-2"})
    {
        SCOPED_TRACE(speed);
        LogCapture log;
        CTransformationAnimations registry;
        XmlText file(std::string("<Animations><Animation name=\"a\" speed=\"") + speed +
                         "\"><Translation x=\"1\" time=\"3\"/></Animation></Animations>",
                     "bad_speed.xml");
        ASSERT_TRUE(CTransformationAnimationsLoader::Parse(registry, file.Root()));
        ASSERT_NE(KeyFrames(registry, "a"), nullptr);
        EXPECT_EQ(KeyFrames(registry, "a")->GetLength(), 3.0f);
        ASSERT_EQ(log.Messages().size(), 1u);
        EXPECT_TRUE(log.Contains("bad_speed.xml"));
    }
}

TEST(TransformationAnimationsLoader, KeysBeyondRangeAreSkippedWithOneMessage)
{
    LogCapture log;
    CTransformationAnimations registry;
    // Fifty nines are about 1e50, beyond the largest float of about 3.4e38.
    const std::string huge(50, '9');
    XmlText file("<Animations><Animation name=\"a\">"
                 "<Translation x=\"" +
                     huge + "\" time=\"1\"/><Scale y=\"" + huge + "\"/><Translation x=\"5\" time=\"" + huge +
                     "\"/><Translation x=\"7\" time=\"2\"/>"
                     "</Animation></Animations>",
                 "huge.xml");
    ASSERT_TRUE(CTransformationAnimationsLoader::Parse(registry, file.Root()));
    CKeyFrameTransformationAnimation* a = KeyFrames(registry, "a");
    ASSERT_NE(a, nullptr);
    // Three of the four keys are dropped, for a huge x, a huge scale and a huge time, and share
    // one message. The key with x 7 stays.
    EXPECT_EQ(a->GetTranslationKeys().GetKeys().GetSize(), 1);
    EXPECT_EQ(a->GetScaleKeys().GetKeys().GetSize(), 0);
    EXPECT_EQ(log.Messages().size(), 1u);
    EXPECT_TRUE(std::isfinite(Sample(a, 1.0f).translation.x));
}

TEST(TransformationAnimationFilesLoader, ListLoadsEveryFileAndAFailingOneDoesNotStopTheRest)
{
    TempFolder folder;
    folder.Write("anims/first.xml", TWO_ANIMATIONS);
    // Well-formed XML with the wrong root: Animation instead of Animations.
    folder.Write("anims/broken.xml", "<Animation name=\"lost\"/>");
    folder.Write("anims/last.xml", "<Animations><Animation name=\"pulse\"><Scale xyx=\"2\" time=\"1\"/>"
                                   "</Animation></Animations>");
    // A good file comes last, so a loader that stopped at the first failure would lose pulse. The
    // Other element names a real file but is not an AnimationFile, so it does not count and 4
    // entries remain.
    const std::string list = folder.Write("animations.xml", "<AnimationFiles>"
                                                            "  <AnimationFile filename=\"anims/first.xml\"/>"
                                                            "  <Other filename=\"anims/last.xml\"/>"
                                                            "  <AnimationFile filename=\"anims/broken.xml\"/>"
                                                            "  <AnimationFile filename=\"anims/missing.xml\"/>"
                                                            "  <AnimationFile filename=\"anims/last.xml\"/>"
                                                            "</AnimationFiles>");
    CMultiPathFileLocator locator;
    locator.AddPath(folder.Path().c_str());

    // Reading the list alone succeeds despite the broken and missing files. Indices follow the
    // list: first, broken, missing, last.
    CTransformationAnimationFilesLoader::CAnimationsFile parsed;
    ASSERT_TRUE(CTransformationAnimationFilesLoader::Load(parsed, list.c_str(), &locator));
    ASSERT_EQ(parsed.files.GetSize(), 4);
    EXPECT_EQ(std::string(parsed.files[0]->path.Get()), folder.Path() + "anims/first.xml");
    // A name the locator does not find is kept as written.
    EXPECT_EQ(std::string(parsed.files[2]->path.Get()), "anims/missing.xml");

    LogCapture log;
    CTransformationAnimations registry;
    registry.SetAnimation(CStringId("stale"), new CCountedAnimation(1.0f));
    // False means that something failed, not that nothing was loaded: slide and pulse are there,
    // while stale was cleared away.
    EXPECT_FALSE(CTransformationAnimationFilesLoader::Load(registry, list.c_str(), &locator));
    EXPECT_EQ(registry.Find(CStringId("stale")), nullptr);
    EXPECT_NE(registry.Find(CStringId("slide")), nullptr);
    EXPECT_NE(registry.Find(CStringId("pulse")), nullptr);
    EXPECT_EQ(registry.Find(CStringId("lost")), nullptr);
    EXPECT_TRUE(log.Contains("broken.xml: the root element is not"));
    EXPECT_TRUE(log.Contains("Animation file anims/missing.xml is missing"));

    // Without the broken and missing files the load succeeds.
    const std::string good = folder.Write("good.xml", "<AnimationFiles><AnimationFile filename=\"anims/last.xml\"/>"
                                                      "</AnimationFiles>");
    EXPECT_TRUE(CTransformationAnimationFilesLoader::Load(registry, good.c_str(), &locator));
    // slide came from the earlier load and is not in this list, so its absence shows that a second
    // load does not add to the first.
    EXPECT_EQ(registry.Find(CStringId("slide")), nullptr);
}

TEST(TransformationAnimationFilesLoader, ListWithAnotherRootLeavesTheRegistryEmpty)
{
    TempFolder folder;
    // The root is Animations where AnimationFiles is expected, so the list is refused as a whole.
    const std::string list = folder.Write("list.xml", "<Animations><AnimationFile filename=\"x.xml\"/></Animations>");
    LogCapture log;
    CTransformationAnimations registry;
    registry.SetAnimation(CStringId("old"), new CCountedAnimation(1.0f));
    EXPECT_FALSE(CTransformationAnimationFilesLoader::Load(registry, list.c_str()));
    // Even a refused list clears what was there: old is gone.
    EXPECT_EQ(registry.GetSize(), 0);
    EXPECT_TRUE(log.Contains("list.xml"));
    EXPECT_FALSE(CTransformationAnimationFilesLoader::Load(registry, (folder.Path() + "none.xml").c_str()));
}
