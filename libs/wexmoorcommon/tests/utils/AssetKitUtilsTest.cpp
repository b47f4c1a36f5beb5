/*
 * Exercises small helpers apart from each other: locating numbered files, searching and rescaling
 * scene objects, fading materials and easing a value. The file tests use an in-memory locator, so
 * no disk is touched; the scene tests build small object trees on the stack and inspect them after
 * one call.
 */
#include "core/io/IFileLocator.h"
#include "core/render/CMaterial.h"
#include "core/scene/CSceneObject.h"
#include "wexmoorcommon/utils/FadeUtil.h"
#include "wexmoorcommon/utils/SceneObjectUtils.h"
#include "wexmoorcommon/utils/SequentialFilesLocator.h"
#include "wexmoorcommon/utils/WexmoorTweenFunctions.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace
{
// Finds exactly the names it is given, as "found/<name>", and records every question.
class SetFileLocator : public IFileLocator
{
public:
    explicit SetFileLocator(std::set<std::string> names) : names(std::move(names)) {}
    bool Locate(const char* name, char* path) override
    {
        // Recorded before the lookup, so questions about missing names are kept as well.
        asked.push_back(name);
        const bool found = names.count(name) != 0;
        // A miss still fills the path, with the bare name, so a test can tell a found path by its
        // prefix.
        std::snprintf(path, PATH_BUFFER_SIZE, "%s%s", found ? "found/" : "", name);
        return found;
    }
    std::set<std::string> names;
    std::vector<std::string> asked;
};
} // namespace

TEST(SequentialFilesLocator, YieldsNumberedFilesFromTheFirstNumberUntilOneIsMissing)
{
    // The gap at 4 ends the sequence, so map_5.jpg is never reached although it exists.
    SetFileLocator locator({"map_1.jpg", "map_2.jpg", "map_3.jpg", "map_5.jpg"});
    WexmoorCommon::SequentialFilesLocator files(locator, "map_%i.jpg", 1);
    std::vector<std::string> found;
    char path[IFileLocator::PATH_BUFFER_SIZE];
    while (files.LocateNext(path))
        found.push_back(path);
    EXPECT_EQ(found, (std::vector<std::string>{"found/map_1.jpg", "found/map_2.jpg", "found/map_3.jpg"}));
    // The counter moved past the missing number too.
    EXPECT_EQ(files.GetNextNumber(), 5);

    // Starts directly on the gap, so its first request fails. Both sequences share the locator,
    // which is why only the last question is checked.
    WexmoorCommon::SequentialFilesLocator none(locator, "map_%i.jpg", 4);
    EXPECT_FALSE(none.LocateNext(path));
    EXPECT_EQ(locator.asked.back(), "map_4.jpg");
}

TEST(SceneObjectUtils, FindsTheParentOrTheFirstDescendantDepthFirst)
{
    CSceneObject root(nullptr, -1, 0);
    CSceneObject first(&root, -1, 0);
    // Lies one level deeper than the other object of the same name but in the earlier branch; a
    // search level by level would return the other one.
    CSceneObject deep(&first, -1, 0);
    CSceneObject second(&root, -1, 0);
    root.SetName(CStringId("root"));
    deep.SetName(CStringId("button"));
    second.SetName(CStringId("button"));
    EXPECT_EQ(Wexmoor::SceneObjectUtils::MustFindChildSceneObject(root, CStringId("root")), &root);
    EXPECT_EQ(Wexmoor::SceneObjectUtils::MustFindChildSceneObject(root, CStringId("button")), &deep);
    EXPECT_EQ(Wexmoor::SceneObjectUtils::MustFindChildSceneObject(root, CStringId("absent")), nullptr);
}

TEST(SceneObjectUtils, ResetScalingGivesTheInverseScale)
{
    CSceneObject scaled(nullptr, -1, 0);
    CSceneObject target(nullptr, -1, 0);
    scaled.GetTransformation().scale = Math::CVector3f(2, 4, 1);
    // Cleared first, so that finding it set afterwards proves the call marked the transformation.
    target.GetTransformation().changed = false;
    Wexmoor::SceneObjectUtils::ResetScaling(scaled, target);
    EXPECT_EQ(target.GetTransformation().scale, Math::CVector3f(0.5f, 0.25f, 1));
    EXPECT_TRUE(target.GetTransformation().changed);
}

TEST(FadeUtil, WritesTheAlphaOfEveryAmbientColourInTheSubtree)
{
    CSceneObject root(nullptr, -1, 0);
    CSceneObject child(&root, -1, 0);
    CMaterial first;
    CMaterial second;
    CMaterial childMaterial;
    // Two materials on one object and one on its child show that the call covers both a full
    // material list and the levels below.
    root.AddMaterial(&first);
    root.AddMaterial(&second);
    child.AddMaterial(&childMaterial);
    FadeUtil::SetAmbientRecursive(&root, 0.25f);
    EXPECT_EQ(first.lightState.ambient.a, 0.25f);
    EXPECT_EQ(second.lightState.ambient.a, 0.25f);
    EXPECT_EQ(childMaterial.lightState.ambient.a, 0.25f);
    // The colour itself is left alone.
    EXPECT_EQ(first.color, CColorf::White);
    // A null root has to be accepted; returning at all is the check.
    FadeUtil::SetAmbientRecursive(nullptr, 0.5f);
}

TEST(WexmoorTweenFunctions, SineEasesFromZeroToOne)
{
    struct SCase
    {
        float t;
        float value;
    };
    // The values follow the first quarter of a sine wave. The midpoint tells it apart from a
    // linear ramp, which would give 0.5 instead of 0.707.
    const SCase cases[] = {{0.0f, 0.0f}, {0.5f, 0.70710678f}, {1.0f, 1.0f}};
    for (const SCase& test : cases)
        EXPECT_NEAR(WexmoorTweenFunctions::Sine(test.t), test.value, 1e-6f) << test.t;
}
