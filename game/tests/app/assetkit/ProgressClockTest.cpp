/*
 * Runs progress-clock XML tags through the loader and checks the component and mesh they leave on
 * a scene object. Load parses a string, hands its root to a fresh loader with the fixture's
 * resources and atlases, and returns the loader's verdict. The tests then read the image box, the
 * vertex counts or the materials. Placement, reloading and destruction are covered separately,
 * because the object must end up with one mesh however often the clock is rebuilt.
 */
#include "AssetKitFixture.h"
#include "app/assetkit/CSceneObjectProgressClock.h"
#include "app/assetkit/ProgressClockLoader.h"
#include "coretest/LogCapture.h"

#include <gtest/gtest.h>

namespace
{
class ProgressClock : public ::testing::Test, public AssetKitFixture
{
protected:
    // The expected boxes derive from this 64 x 32 picture, so changing its size changes the
    // numbers in the tests below.
    void SetUp() override { AddPicture("meter.png", 64, 32); }

    bool Load(const std::string& xml, CSceneObject& target)
    {
        XmlText text(xml);
        ProgressClockLoader loader(nullptr, nullptr, nullptr, nullptr, &atlases);
        return loader.Load(resources, text.Root(), &target);
    }

    // Looks the component up anew on each call, so no pointer is held across a second Load, which
    // replaces the clock.
    CSceneObjectProgressClock* Clock() const { return object.GetComponent<CSceneObjectProgressClock>(); }
};
} // namespace

TEST_F(ProgressClock, PlainTagShowsTheWholePictureAtItsNaturalSize)
{
    EXPECT_TRUE(Load("<ProgressClock filename=\"meter.png\"/>", object));
    ASSERT_NE(Clock(), nullptr);
    ASSERT_NE(object.GetMesh(), nullptr);
    EXPECT_EQ(object.GetMesh()->GetData()->GetVertexCount(), 10);
    EXPECT_EQ(object.GetMesh()->GetData()->GetIndexCount(), 24);
    const CAABB& box = Clock()->GetImage().GetData().box;
    EXPECT_FLOAT_EQ(box.maxX, 64.0f);
    EXPECT_FLOAT_EQ(box.maxY, 32.0f);
    EXPECT_EQ(object.GetNumMaterials(), 1);
}

TEST_F(ProgressClock, PlacementFollowsSizeAnchorAndScaleRules)
{
    struct SCase
    {
        const char* xml;
        CAABB box;
        bool result;
    };
    // The third box comes from doubling 64 x 32 to 128 x 64 and centring it on the origin, giving
    // -64..64 by -32..32. In the last, a pivot of 4 shifts 0..64 to -4..60, and the box is still
    // expected although the load reports false.
    const SCase cases[] = {
        // A width alone passes no size.
        {"<ProgressClock filename=\"meter.png\"><Size width=\"10\"/></ProgressClock>", CAABB(0, 0, 64, 32), true},
        {"<ProgressClock filename=\"meter.png\"><Size width=\"10\" height=\"20\"/></ProgressClock>",
         CAABB(0, 0, 10, 20), true},
        {"<ProgressClock filename=\"meter.png\"><Pivot anchor=\"center\"/><Scale xy=\"2\"/></ProgressClock>",
         CAABB(-64, -32, 64, 32), true},
        {"<ProgressClock filename=\"meter.png\"><Pivot x=\"4\"/><Clock/></ProgressClock>", CAABB(-4, 0, 60, 32), false},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.xml);
        // A new object for each case keeps an earlier clock out of the result.
        CSceneObject target(nullptr, -1, 0);
        EXPECT_EQ(Load(c.xml, target), c.result);
        const CAABB& box = target.GetComponent<CSceneObjectProgressClock>()->GetImage().GetData().box;
        EXPECT_FLOAT_EQ(box.minX, c.box.minX);
        EXPECT_FLOAT_EQ(box.minY, c.box.minY);
        EXPECT_FLOAT_EQ(box.maxX, c.box.maxX);
        EXPECT_FLOAT_EQ(box.maxY, c.box.maxY);
    }
}

TEST_F(ProgressClock, AnchorIsIgnoredWithoutAFileName)
{
    LogCapture log;
    CSceneObject plain(nullptr, -1, 0);
    CSceneObject anchored(nullptr, -1, 0);
    Load("<ProgressClock/>", plain);
    Load("<ProgressClock><Pivot anchor=\"center\"/></ProgressClock>", anchored);
    const CAABB& a = plain.GetComponent<CSceneObjectProgressClock>()->GetImage().GetData().box;
    const CAABB& b = anchored.GetComponent<CSceneObjectProgressClock>()->GetImage().GetData().box;
    EXPECT_FLOAT_EQ(a.minX, b.minX);
    EXPECT_FLOAT_EQ(a.maxY, b.maxY);
}

TEST_F(ProgressClock, EachProgressLeavesOneMeshOnTheObject)
{
    ASSERT_TRUE(Load("<ProgressClock filename=\"meter.png\" fillFraction=\"0.25\"/>", object));
    Clock()->SetProgress(0.25f);
    Clock()->SetProgress(0.75f);
    ASSERT_NE(object.GetMesh(), nullptr);
    EXPECT_EQ(object.GetMesh()->GetData()->GetVertexCount(), 10);
    // A second tag replaces the clock; the old one must not take the new mesh with it.
    ASSERT_TRUE(Load("<ProgressClock filename=\"meter.png\"/>", object));
    ASSERT_NE(object.GetMesh(), nullptr);
    EXPECT_EQ(object.GetMesh()->GetData()->GetVertexCount(), 10);
}

TEST_F(ProgressClock, DestroyingTheObjectDeletesTheClockMeshOnce)
{
    // Allocated on the heap so that the destruction happens inside the test, after SetProgress has
    // run.
    CSceneObject* owner = new CSceneObject(nullptr, -1, 0);
    ASSERT_TRUE(Load("<ProgressClock filename=\"meter.png\"/>", *owner));
    owner->GetComponent<CSceneObjectProgressClock>()->SetProgress(0.5f);
    // The sanitizer reports a second delete or a leak.
    delete owner;
}
