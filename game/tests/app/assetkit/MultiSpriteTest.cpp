/*
 * Loads MultiSprite tags onto an object and checks which picture its mesh shows. Sprites are
 * sorted into named groups; the component keeps a current group and an index within it, and a
 * change of either shows another picture. The test pictures have different widths, so the width of
 * the mesh is enough to tell which one is shown.
 */
#include "AssetKitFixture.h"
#include "app/assetkit/MultiSpriteLoader.h"
#include "app/assetkit/MultiSpriteSceneObjectComponent.h"
#include "coretest/LogCapture.h"
#include "genericswitcher/view/ISpriteGroupComponent.h"

#include <gtest/gtest.h>

namespace
{
class MultiSprite : public ::testing::Test, public AssetKitFixture
{
protected:
    void SetUp() override
    {
        // Widths 10, 20, 30 and 64 are all different, which ShownWidth relies on.
        AddPicture("on_a.png", 10, 10);
        AddPicture("on_b.png", 20, 20);
        AddPicture("on_c.png", 30, 30);
        AddPicture("off.png", 64, 32);
    }

    // Loads onto the fixture's one object, so Component and ShownWidth refer to the result of this
    // call. The returned value is false when the loader had something to report, even if a mesh
    // was built.
    bool Load(const std::string& xml)
    {
        XmlText text(xml);
        MultiSpriteLoader loader(&systems);
        return loader.Load(resources, text.Root(), &object);
    }

    MultiSpriteSceneObjectComponent* Component() const
    {
        // Null until a load has added the component.
        return object.GetComponent<MultiSpriteSceneObjectComponent>();
    }

    float ShownWidth() const { return Bounds(object).maxX - Bounds(object).minX; }

    static constexpr const char* TOGGLE =
        "<MultiSprite><Sprites><Sprite filename=\"on_a.png\" group=\"on\"/><Sprite filename=\"on_b.png\" "
        "group=\"on\"/><Sprite filename=\"on_c.png\" group=\"on\"/><Sprite filename=\"off.png\" "
        "group=\"off\"/></Sprites></MultiSprite>";
};
} // namespace

TEST_F(MultiSprite, ShowsTheFirstPictureAndKeepsGroupsInDocumentOrder)
{
    EXPECT_TRUE(Load(TOGGLE));
    ASSERT_NE(Component(), nullptr);
    EXPECT_EQ(Component()->GetSpriteGroup(), CStringId("on"));
    EXPECT_EQ(Component()->GetSpriteIndex(), 0);
    EXPECT_FLOAT_EQ(ShownWidth(), 10.0f);
    const CVector<MultiSpriteSpriteEntry>* on = Component()->GetGroup(CStringId("on"));
    ASSERT_NE(on, nullptr);
    ASSERT_EQ(on->GetSize(), 3);
    // The second entry is the 20 wide picture, so the group kept the order of the tags.
    EXPECT_FLOAT_EQ((*on)[1].sprite.GetData().box.maxX, 20.0f);
    EXPECT_EQ(Component()->GetGroup(CStringId("off"))->GetSize(), 1);
    // Toggle buttons reach it through the sprite-group interface.
    EXPECT_EQ(object.GetComponent<GenericSwitcher::ISpriteGroupComponent>(), Component());
}

TEST_F(MultiSprite, SetSpriteClampsIntoTheCurrentGroup)
{
    ASSERT_TRUE(Load(TOGGLE));
    struct SCase
    {
        int index;
        int shown;
        float width;
    };
    // The group has three pictures, so 5 is cut to the last index, 2, and -3 is raised to 0. The
    // cases run on the same component, so each starts from the picture that the one before it
    // left.
    const SCase cases[] = {{5, 2, 30.0f}, {1, 1, 20.0f}, {-3, 0, 10.0f}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.index);
        Component()->SetSprite(c.index);
        EXPECT_EQ(Component()->GetSpriteIndex(), c.shown);
        EXPECT_FLOAT_EQ(ShownWidth(), c.width);
    }
}

TEST_F(MultiSprite, SetSpriteGroupSwitchesOnlyToAKnownGroup)
{
    ASSERT_TRUE(Load(TOGGLE));
    // Moving off index 0 first makes a wrongly accepted switch visible, because a real switch of
    // group returns the index to 0, as the last checks show.
    Component()->SetSprite(1);
    Component()->SetSpriteGroup(CStringId("broken"));
    EXPECT_EQ(Component()->GetSpriteGroup(), CStringId("on"));
    EXPECT_EQ(Component()->GetSpriteIndex(), 1);
    Component()->SetSpriteGroup(CStringId("off"));
    EXPECT_EQ(Component()->GetSpriteGroup(), CStringId("off"));
    EXPECT_EQ(Component()->GetSpriteIndex(), 0);
    EXPECT_FLOAT_EQ(ShownWidth(), 64.0f);
}

TEST_F(MultiSprite, AnchorAndScaleMoveEachPictureByItsOwnRectangle)
{
    EXPECT_TRUE(Load("<MultiSprite><Pivot anchor=\"center\"/><Scale xy=\"2\"/><Sprites><Sprite filename=\"off.png\"/>"
                     "<Sprite filename=\"on_a.png\"/></Sprites></MultiSprite>"));
    // The 64 x 32 picture becomes 128 x 64 at scale 2, and centring moves it by half of that, 64
    // and 32.
    EXPECT_FLOAT_EQ(Bounds(object).minX, -64.0f);
    EXPECT_FLOAT_EQ(Bounds(object).minY, -32.0f);
    EXPECT_FLOAT_EQ(Bounds(object).maxX, 64.0f);
    EXPECT_FLOAT_EQ(Bounds(object).maxY, 32.0f);
    // Sprites without a group attribute land in the group with the empty id. The second picture,
    // 10 x 10, becomes 20 x 20 and is centred by its own size, so it runs from -10 to 10 and not
    // from an edge of the first.
    const CAABB& second = (*Component()->GetGroup(CStringId()))[1].sprite.GetData().box;
    EXPECT_FLOAT_EQ(second.minX, -10.0f);
    EXPECT_FLOAT_EQ(second.maxY, 10.0f);
}

TEST_F(MultiSprite, UnknownChildOrNoSpriteIsReported)
{
    // The stray Sprite directly below MultiSprite makes the load return false, but the valid
    // Sprites list is still used and gives a mesh.
    EXPECT_FALSE(Load("<MultiSprite><Sprite filename=\"off.png\"/><Sprites><Sprite filename=\"off.png\"/></Sprites>"
                      "</MultiSprite>"));
    EXPECT_NE(object.GetMesh(), nullptr);

    // A fresh object is needed, since the fixture's object already has a mesh from the first load.
    CSceneObject empty(nullptr, -1, 0);
    LogCapture log;
    XmlText text("<MultiSprite><Sprites/></MultiSprite>");
    MultiSpriteLoader loader(&systems);
    EXPECT_FALSE(loader.Load(resources, text.Root(), &empty));
    EXPECT_EQ(empty.GetMesh(), nullptr);
    EXPECT_EQ(log.Messages().size(), 1u);
}
