/*
 * Checks layout rules from the XML text down to the transforms they produce. A small tree of root,
 * object and child is given rules through CSceneObjectLayoutsLoader, then ApplyLayouts is called
 * with a screen size and a list of rule names in order of priority, and the resulting scale,
 * translation, rotation and visibility are compared with hand-worked numbers. The fixture keeps
 * one CSceneObjectLayouts between calls, so a test can apply one orientation after another and see
 * what is restored. The tests after the fixture ones cover the choice of orientation in
 * CLayoutsUtil and the loader's reading of flags, defaults, wrong files and unusable numbers.
 */
#include "core/animation/CKeyFrameTransformationAnimation.h"
#include "core/animation/CSceneObjectAnimation.h"
#include "core/animation/CSceneObjectAnimations.h"
#include "core/layout/CLayoutsUtil.h"
#include "core/layout/CSceneObjectLayout.h"
#include "core/layout/CSceneObjectLayoutRules.h"
#include "core/layout/CSceneObjectLayouts.h"
#include "core/layout/CSceneObjectLayoutsLoader.h"
#include "core/mesh/CMesh.h"
#include "core/scene/CSceneObject.h"
#include "coretest/GeometryTestUtil.h"
#include "coretest/LogCapture.h"
#include "coretest/SceneFixtures.h"
#include "coretest/TempFolder.h"
#include "coretest/XmlText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace
{
// Holds a three-level tree in which only "object" and "child" are named by rules. The authored
// placement of "object" uses values that are neither 0 nor 1, such as 7, 9, 3 and a z scale of 2,
// so a component that a rule left alone can be told from one that was reset.
class SceneObjectLayouts : public ::testing::Test
{
protected:
    SceneObjectLayouts() : root(nullptr, -1, 0)
    {
        root.SetName(CStringId("root"));
        object = new CSceneObject(&root, -1, 0);
        object->SetName(CStringId("object"));
        object->GetTransformation().translation = Math::CVector3f(7.0f, 9.0f, 3.0f);
        object->GetTransformation().scale = Math::CVector3f(0.5f, 0.5f, 2.0f);
        // The child reports the size it is laid out in through its placement.
        child = new CSceneObject(object, -1, 0);
        child->SetName(CStringId("child"));
    }

    ~SceneObjectLayouts() override
    {
        // Child before parent, and both before the members: the mesh and the layouts are destroyed
        // only after this body has run, so they outlive the objects that were used with them.
        delete child;
        delete object;
    }

    // The rules of "object" and "child" given as the body of a layout file.
    void Load(const std::string& objectRules, const std::string& childRules = "")
    {
        // objectRules holds whole rule sets such as <Default>...</Default>, while childRules goes
        // inside the child's own Default set. The child is always placed at 100 % of both axes, so
        // its translation equals the size of the space its parent offers; ChildSpace() reads it
        // back from there. Because that rule is a Default one, "Default" must be among the applied
        // names for ChildSpace() to mean anything.
        XmlText file("<Layout><Object sceneObject=\"object\">" + objectRules +
                     "</Object><Object sceneObject=\"child\"><Default><Translation><X percentage=\"100\"/>"
                     "<Y percentage=\"100\"/></Translation>" +
                     childRules + "</Default></Object></Layout>");
        ASSERT_TRUE(CSceneObjectLayoutsLoader::ParseLayouts(layouts.get(), file.Root()));
    }

    // Names are tried in the order given, so "Portrait" has priority over "Default" unless a test
    // passes its own list. The width and height do not choose the orientation here: a test for
    // landscape has to name it.
    void Apply(float width, float height, std::initializer_list<const char*> names = {"Portrait", "Default"})
    {
        CVector<CStringId> ids;
        for (const char* name : names)
            ids.PushBack(CStringId(name));
        layouts->ApplyLayouts(&root, Math::CVector2f(width, height), ids);
    }

    void GiveMesh(CSceneObject* target, float width, float height)
    {
        // The quad is centred on the origin, so its box is exactly width by height. The fixture
        // owns a single mesh and hands out a plain pointer; a second call frees the first mesh, so
        // call it once per test.
        mesh.reset(new CMesh(MakeQuadData(-width / 2, -height / 2, width / 2, height / 2), false, false));
        target->SetMesh(mesh.get());
    }

    // A reference to the live transformation, so it shows the state after the latest Apply and not
    // a copy from before it.
    const CTransformation& Placement() const { return object->GetTransformation(); }
    Math::CVector2f ChildSpace() const
    {
        return Math::CVector2f(child->GetTransformation().translation.x, child->GetTransformation().translation.y);
    }

    CSceneObject root;
    CSceneObject* object;
    CSceneObject* child;
    std::unique_ptr<CMesh> mesh;
    // Held by pointer so that a test can replace it and start again without rules or remembered
    // placements.
    std::unique_ptr<CSceneObjectLayouts> layouts{new CSceneObjectLayouts()};
};
} // namespace

TEST_F(SceneObjectLayouts, EarlierRuleNameWinsWhereItSaysSomething)
{
    // Both sets give a width, but only Default gives the design size and the y share. With Default
    // alone, 50 % of 1000 is 500, and 500 over the design width of 100 gives a scale of 5.
    Load("<Default><Size><OriginalSize width=\"100\" height=\"100\"/><Width percentage=\"50\"/></Size>"
         "<Translation><Y percentage=\"10\"/></Translation></Default>"
         "<Portrait><Size><Width percentage=\"80\"/></Size></Portrait>");
    Apply(1000.0f, 500.0f, {"Default"});
    EXPECT_FLOAT_EQ(Placement().scale.x, 5.0f);
    // Now Portrait's 80 % takes the place of the 50 %: 800 / 100 = 8. Sets are merged value by
    // value, so y still comes from Default as 10 % of 500 = 50, and z has no rule and keeps its
    // authored 3.
    Apply(1000.0f, 500.0f);
    // Portrait's width, Default's design size and y share.
    EXPECT_FLOAT_EQ(Placement().scale.x, 8.0f);
    EXPECT_FLOAT_EQ(Placement().translation.y, 50.0f);
    EXPECT_EQ(Placement().translation.z, 3.0f);
}

TEST_F(SceneObjectLayouts, DesignSizeScalesIntoTheAvailableSpaceAndHoldsTheChildren)
{
    struct SCase
    {
        const char* forceUniform;
        float scaleX;
        float scaleY;
    };
    // The space is 960 x 480 and the design 480 x 320, so the axes ask for 960 / 480 = 2 and 480 /
    // 320 = 1.5. A uniform size takes the smaller one for both axes, which keeps the whole design
    // inside the space; otherwise each axis keeps its own.
    const SCase cases[] = {{"true", 1.5f, 1.5f}, {"false", 2.0f, 1.5f}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.forceUniform);
        layouts.reset(new CSceneObjectLayouts());
        Load(std::string("<Default><Size forceUniform=\"") + c.forceUniform +
             "\"><OriginalSize width=\"480\" height=\"320\"/><Width percentage=\"100\"/><Height percentage=\"100\"/>"
             "</Size></Default>");
        Apply(960.0f, 480.0f);
        EXPECT_FLOAT_EQ(Placement().scale.x, c.scaleX);
        EXPECT_FLOAT_EQ(Placement().scale.y, c.scaleY);
        EXPECT_EQ(Placement().scale.z, 2.0f);
        // Children are laid out in design units, not in screen units, because the parent's scale
        // already brings them to the screen. The result is therefore 480 x 320 in both cases,
        // whatever scale was chosen.
        EXPECT_FLOAT_EQ(ChildSpace().x, 480.0f);
        EXPECT_FLOAT_EQ(ChildSpace().y, 320.0f);
    }
}

TEST_F(SceneObjectLayouts, MeshBoxIsTheReferenceAndMaximaBoundTheSize)
{
    GiveMesh(object, 100.0f, 50.0f);
    // No design size is given, so the mesh box of 100 x 50 is what the share is measured against:
    // 10 % of 800 is 80, and 80 / 50 = 1.6. The width has no rule and follows the height's scale,
    // as sizes are uniform unless told otherwise.
    Load("<Default><Size><Height percentage=\"10\"/></Size></Default>");
    Apply(600.0f, 800.0f);
    EXPECT_FLOAT_EQ(Placement().scale.x, 1.6f);
    EXPECT_FLOAT_EQ(Placement().scale.y, 1.6f);
    EXPECT_FLOAT_EQ(ChildSpace().x, 100.0f);
    EXPECT_FLOAT_EQ(ChildSpace().y, 50.0f);

    // A separate set of layouts, so that the height rule loaded above plays no part in the second
    // half.
    CSceneObjectLayouts bounded;
    XmlText file("<Layout><Object sceneObject=\"object\"><Default><Size>"
                 "<Width percentage=\"50\" max=\"300\"/></Size></Default></Object></Layout>");
    ASSERT_TRUE(CSceneObjectLayoutsLoader::ParseLayouts(&bounded, file.Root()));
    CVector<CStringId> names;
    names.PushBack(CStringId("Default"));
    // Half of 1000 would be 500, but max cuts it to 300 before the division by the mesh width.
    bounded.ApplyLayouts(&root, Math::CVector2f(1000.0f, 400.0f), names);
    // 300 units wide from a 100-unit mesh.
    EXPECT_FLOAT_EQ(Placement().scale.x, 3.0f);
    EXPECT_FLOAT_EQ(Placement().scale.y, 3.0f);
}

TEST_F(SceneObjectLayouts, SharesPlaceFromTheParentsOriginWhateverTheAuthoredPlace)
{
    Load("<Default><Translation><X percentage=\"25\"/></Translation></Default>");
    Apply(800.0f, 600.0f);
    // 25 % of 800, with nothing added for the authored x of 7. The y axis has no rule and stays at
    // its authored 9.
    EXPECT_FLOAT_EQ(Placement().translation.x, 200.0f);
    EXPECT_FLOAT_EQ(Placement().translation.y, 9.0f);
    // No size rule: the scale stays as authored.
    EXPECT_EQ(Placement().scale.x, 0.5f);
}

TEST_F(SceneObjectLayouts, HiddenObjectsComeBackInheritingVisibility)
{
    Load("<Landscape visible=\"false\"/><Portrait visible=\"true\"/>");
    // Set to a value other than INHERIT first, to show that hiding does not remember it: the
    // object returns as INHERIT and not as ALWAYS.
    object->SetVisibility(CSceneObject::VISIBILITY_ALWAYS);
    Apply(480.0f, 320.0f, {"Landscape", "Default"});
    EXPECT_EQ(object->GetVisibility(), CSceneObject::VISIBILITY_NEVER);
    Apply(320.0f, 480.0f);
    EXPECT_EQ(object->GetVisibility(), CSceneObject::VISIBILITY_INHERIT);
    // Visible and shown already: left as it is.
    object->SetVisibility(CSceneObject::VISIBILITY_ALWAYS);
    // A visible rule acts only on an object that is hidden at that moment, so an ALWAYS set by
    // other code survives a repeated layout.
    Apply(320.0f, 480.0f);
    EXPECT_EQ(object->GetVisibility(), CSceneObject::VISIBILITY_ALWAYS);
}

TEST_F(SceneObjectLayouts, AuthoredPlacementComesBackWhenNoRuleApplies)
{
    Load("<Landscape><Size><OriginalSize width=\"10\" height=\"10\"/><Width percentage=\"100\"/></Size>"
         "<Translation><X percentage=\"50\"/><Y percentage=\"50\"/></Translation><Rotation z=\"90\"/></Landscape>");
    Apply(480.0f, 320.0f, {"Landscape", "Default"});
    // 100 % of 480 over a design width of 10 gives 48, and 50 % of 480 gives 240. A quarter turn
    // has a quaternion w of cos(45°), the square root of one half.
    EXPECT_FLOAT_EQ(Placement().scale.x, 48.0f);
    EXPECT_FLOAT_EQ(Placement().translation.x, 240.0f);
    EXPECT_NEAR(Placement().rotation.w, std::sqrt(0.5f), 1e-6f);

    // "object" has neither a Portrait nor a Default set, so nothing matches. Scale and translation
    // go back to the values from before the first layout instead of keeping the landscape ones.
    Apply(320.0f, 480.0f);
    ExpectVectorNear(Placement().scale, Math::CVector3f(0.5f, 0.5f, 2.0f));
    ExpectVectorNear(Placement().translation, Math::CVector3f(7.0f, 9.0f, 3.0f));
    // Rotation is not restored.
    EXPECT_NEAR(Placement().rotation.w, std::sqrt(0.5f), 1e-6f);
    // The layouts remember the objects their rules name; "root" was walked through but has no
    // rules, so there is no entry for it.
    ASSERT_NE(layouts->GetCachedObject(CStringId("object")), nullptr);
    EXPECT_EQ(layouts->GetCachedObject(CStringId("root")), nullptr);
}

TEST_F(SceneObjectLayouts, RuleSetGivenAgainReplacesTheFirst)
{
    // The two Default sets are not merged. If they were, x would be 10 % of 100 = 10; it stays at
    // the authored 7 because the second set says nothing about x.
    Load("<Default><Translation><X percentage=\"10\"/></Translation></Default>"
         "<Default><Translation><Y percentage=\"10\"/></Translation></Default>");
    Apply(100.0f, 200.0f);
    EXPECT_FLOAT_EQ(Placement().translation.x, 7.0f);
    EXPECT_FLOAT_EQ(Placement().translation.y, 20.0f);
}

TEST_F(SceneObjectLayouts, ZeroReferenceLengthLeavesThatScaleAsItWas)
{
    struct SCase
    {
        const char* size;
        float scaleX;
        float scaleY;
    };
    // The object has no mesh here, so a missing design length leaves a reference of zero and no
    // scale can be worked out for that axis. In the first case the height still gives 480 / 320 =
    // 1.5, and that is not copied to the width even though sizes are uniform by default.
    const SCase cases[] = {
        // Design height only: the width share has nothing to scale against.
        {"<OriginalSize height=\"320\"/><Width percentage=\"100\"/><Height percentage=\"100\"/>", 0.5f, 1.5f},
        {"<OriginalSize height=\"320\"/><Width percentage=\"100\"/>", 0.5f, 0.5f},
        {"<OriginalSize width=\"480\"/><Height percentage=\"50\"/>", 0.5f, 0.5f},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.size);
        // The first case leaves the y scale at 1.5; without this the next case would start from
        // that instead of 0.5.
        object->GetTransformation().scale = Math::CVector3f(0.5f, 0.5f, 2.0f);
        CSceneObjectLayouts own;
        XmlText file(std::string("<Layout><Object sceneObject=\"object\"><Default><Size>") + c.size +
                     "</Size></Default></Object></Layout>");
        ASSERT_TRUE(CSceneObjectLayoutsLoader::ParseLayouts(&own, file.Root()));
        CVector<CStringId> names;
        names.PushBack(CStringId("Default"));
        own.ApplyLayouts(&root, Math::CVector2f(960.0f, 480.0f), names);
        EXPECT_FLOAT_EQ(Placement().scale.x, c.scaleX);
        EXPECT_FLOAT_EQ(Placement().scale.y, c.scaleY);
    }
}

TEST_F(SceneObjectLayouts, LayoutMovesTheBasePoseOfAnAnimatedObject)
{
    CKeyFrameTransformationAnimation* bob = new CKeyFrameTransformationAnimation();
    // A single key at time 0 makes a constant offset of 10 in y, so the pose can be checked
    // without advancing any clock.
    bob->GetTranslationKeys().AddKeyFrame(0.0f, Math::CVector3f(0.0f, 10.0f, 0.0f), nullptr, CTween::EASE_MODE_DEFAULT);
    CSceneObjectAnimations::AddAnimation(object, CStringId("bob"), bob)->Start();
    Load("<Default><Translation><X percentage=\"50\"/></Translation></Default>");
    Apply(300.0f, 400.0f);
    // The layout writes to the base transformation that the animation is added to. If it wrote
    // only to the object's own transformation, the next UpdateTransformation would overwrite it.
    // The final y is the authored 9 plus the key's 10.
    EXPECT_FLOAT_EQ(object->GetComponent<CSceneObjectAnimations>()->GetBaseTransformation().translation.x, 150.0f);
    CSceneObjectAnimations::UpdateTransformation(&root);
    EXPECT_FLOAT_EQ(Placement().translation.x, 150.0f);
    EXPECT_FLOAT_EQ(Placement().translation.y, 19.0f);
}

TEST(LayoutsUtil, OrientationRuleComesFromTheWholeUnitsOfTheSizeBeforeTheDefault)
{
    struct SCase
    {
        float width;
        float height;
        bool landscape;
    };
    // The last size is wider by a fraction, yet both sides are 480 in whole units, and equal sides
    // count as portrait.
    const SCase cases[] = {{480.0f, 320.0f, true}, {320.0f, 480.0f, false}, {480.9f, 480.2f, false}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.width);
        CSceneObject object(nullptr, -1, 0);
        object.SetName(CStringId("o"));
        CSceneObjectLayouts layouts;
        XmlText file("<Layout><Object sceneObject=\"o\">"
                     "<Landscape><Translation><X percentage=\"100\"/></Translation></Landscape>"
                     "<Portrait><Translation><Y percentage=\"100\"/></Translation></Portrait>"
                     "<Default><Translation><X percentage=\"300\"/><Y percentage=\"300\"/></Translation></Default>"
                     "</Object></Layout>");
        ASSERT_TRUE(CSceneObjectLayoutsLoader::ParseLayouts(&layouts, file.Root()));
        CLayoutsUtil::ApplyDefaultLayouts(&layouts, &object, Math::CVector2f(c.width, c.height));
        const Math::CVector3f& t = object.GetTransformation().translation;
        // The orientation's set covers one axis with 100 % and Default covers the other with 300
        // %, so each result shows which set supplied it. For 320 x 480, x is 3 * 320 = 960 and y
        // is 480. The shares use the size with its fractions, not the whole units.
        EXPECT_FLOAT_EQ(t.x, (c.landscape ? 1.0f : 3.0f) * c.width);
        EXPECT_FLOAT_EQ(t.y, (c.landscape ? 3.0f : 1.0f) * c.height);
        // Null layouts are accepted and the call simply has to return.
        CLayoutsUtil::ApplyDefaultLayouts(nullptr, &object, Math::CVector2f(1.0f, 1.0f));
    }
}

TEST(SceneObjectLayoutsLoader, ReadsEveryPartOfARuleSet)
{
    XmlText file("<Rules visible=\"false\"><Size forceUniform=\"false\"><Width percentage=\"40\" max=\"200\"/>"
                 "<Height/><OriginalSize width=\"64\" height=\"32\"/></Size>"
                 "<Translation><X percentage=\"-5\"/></Translation><Rotation y=\"180\"/><Other/></Rules>");
    CSceneObjectLayoutRules rules;
    EXPECT_TRUE(CSceneObjectLayoutsLoader::ParseRules(file.Root(), rules));
    typedef CSceneObjectLayoutRules R;
    // An exact comparison, so a stray bit fails too. Turning off forceUniform and visible leaves
    // no bit for uniform or visible, only the one saying that visibility was given; the unknown
    // <Other/> element adds nothing.
    EXPECT_EQ(rules.flags, R::FLAG_WIDTH | R::FLAG_HEIGHT | R::FLAG_X | R::FLAG_ROTATION_Y | R::FLAG_VISIBLE_GIVEN);
    EXPECT_FLOAT_EQ(rules.widthShare, 0.4f);
    // <Height/> without a percentage means the full height, and a maximum that is not given reads
    // as 0.
    EXPECT_FLOAT_EQ(rules.heightShare, 1.0f);
    EXPECT_EQ(rules.maxWidth, 200.0f);
    EXPECT_EQ(rules.maxHeight, 0.0f);
    EXPECT_EQ(rules.designWidth, 64.0f);
    EXPECT_EQ(rules.designHeight, 32.0f);
    EXPECT_FLOAT_EQ(rules.xShare, -0.05f);
    // The file gives degrees and the rules hold radians: 180 becomes pi.
    EXPECT_FLOAT_EQ(rules.rotationY, 3.1415927f);
    EXPECT_EQ(rules.rotationX, 0.0f);

    CSceneObjectLayoutRules defaults;
    XmlText empty("<Default/>");
    EXPECT_TRUE(CSceneObjectLayoutsLoader::ParseRules(empty.Root(), defaults));
    EXPECT_EQ(defaults.flags, R::DEFAULT_FLAGS);
}

TEST(SceneObjectLayoutsLoader, ForeignOrMissingFilesLoadNothingAndMalformedNumbersAreLeftOut)
{
    TempFolder folder;
    CSceneObjectLayouts layouts;
    {
        LogCapture log;
        EXPECT_FALSE(CSceneObjectLayoutsLoader::LoadLayouts(&layouts, (folder.Path() + "none_layout.xml").c_str()));
        const std::string foreign = folder.Write("foreign_layout.xml", "<Scene><Object sceneObject=\"a\"><Default/>"
                                                                       "</Object></Scene>");
        EXPECT_FALSE(CSceneObjectLayoutsLoader::LoadLayouts(&layouts, foreign.c_str()));
        EXPECT_EQ(layouts.GetSceneObjectLayout(CStringId("a")), nullptr);
        EXPECT_TRUE(log.Contains("none_layout.xml is missing"));
        EXPECT_TRUE(log.Contains("foreign_layout.xml: the root element is not"));
    }

    // Sixty nines are far beyond the largest float, about 3.4e38, so the number cannot be held.
    const std::string huge(60, '9');
    const std::string odd =
        folder.Write("odd_layout.xml", "<Layout><Object sceneObject=\"a\"><Default><Size><Width percentage=\"" + huge +
                                           "\"/></Size><Rotation z=\"" + huge +
                                           "\"/><Translation><Y percentage=\"50\"/></Translation></Default></Object>"
                                           "<Object/><Junk/></Layout>");
    LogCapture warnings;
    // Unusable numbers do not fail the load. Only the width and the z rotation are dropped, the y
    // share beside them is kept, and the whole file produces a single message.
    EXPECT_TRUE(CSceneObjectLayoutsLoader::LoadLayouts(&layouts, odd.c_str()));
    EXPECT_EQ(warnings.Messages().size(), 1u);
    const CSceneObjectLayout* a = layouts.GetSceneObjectLayout(CStringId("a"));
    ASSERT_NE(a, nullptr);
    const CSceneObjectLayoutRules* rules = a->GetRules(CStringId("Default"));
    ASSERT_NE(rules, nullptr);
    EXPECT_FALSE(rules->Has(CSceneObjectLayoutRules::FLAG_WIDTH));
    EXPECT_FALSE(rules->Has(CSceneObjectLayoutRules::FLAG_ROTATION_Z));
    EXPECT_TRUE(rules->Has(CSceneObjectLayoutRules::FLAG_Y));

    const std::string empty = folder.Write("empty_layout.xml", "<Layout/>");
    // A file with the right root and no objects counts as loaded, unlike a missing one.
    EXPECT_TRUE(CSceneObjectLayoutsLoader::LoadLayouts(&layouts, empty.c_str()));
}
