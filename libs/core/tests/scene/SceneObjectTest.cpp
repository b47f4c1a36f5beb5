/*
 * Tests the scene tree: how placements reach world matrices and boxes, how nodes are linked,
 * handed over and found, and what a node holds besides. Changes to a transformation are only
 * recorded when made; Update carries them down the tree, so the placement tests change, update and
 * then look. To see whether a matrix was rebuilt and not merely left equal, a marker value is
 * planted in it beforehand. The last tests cover components, materials and classes, with a journal
 * that shows when components are deleted.
 */
#include "core/animation/CKeyFrameTransformationAnimation.h"
#include "core/animation/CSceneObjectAnimation.h"
#include "core/animation/CSceneObjectAnimations.h"
#include "core/mesh/CMesh.h"
#include "core/render/CMaterial.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/CSceneObjectUtil.h"
#include "core/scene/CSceneResources.h"
#include "coretest/SceneFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace
{
// A value no rebuilt world matrix has in its corner: it survives exactly when an update leaves
// the node's world matrix alone.
const float SENTINEL = 7.0f;

// The matrix is read-only from outside, hence the const_cast. A rebuild overwrites the whole
// matrix and with it the marker.
void Poke(const CSceneObject& object) { const_cast<Math::CMatrix4f&>(object.GetWorldMatrix()).m[15] = SENTINEL; }

// An exact comparison of floats is right here, because 7 is stored exactly and only read back.
bool Rebuilt(const CSceneObject& object) { return object.GetWorldMatrix().m[15] != SENTINEL; }

// The flag announces the new translation to the next Update; until that runs, the world matrix
// still holds the old place.
void MoveTo(CSceneObject& object, float x, float y, float z)
{
    object.GetTransformation().translation = Math::CVector3f(x, y, z);
    object.GetTransformation().changed = true;
}

void ExpectNear(const Math::CVector3f& actual, const Math::CVector3f& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

// root -> a -> a1, root -> b -> b1
struct STree
{
    // Members are built in the order of their declaration, so a parent exists before its children
    // and is destroyed after them. The closing update leaves nothing pending, so a test sees only
    // the effect of its own change.
    STree() : root(nullptr, -1, 0), a(&root, -1, 0), a1(&a, -1, 0), b(&root, -1, 0), b1(&b, -1, 0)
    {
        root.Update(false);
    }

    // A name that matches none of the others gives b1, so callers must keep to the five names of
    // the tree.
    CSceneObject* Named(const std::string& name)
    {
        if (name == "root")
            return &root;
        if (name == "a")
            return &a;
        if (name == "a1")
            return &a1;
        if (name == "b")
            return &b;
        return &b1;
    }

    CSceneObject root;
    CSceneObject a;
    CSceneObject a1;
    CSceneObject b;
    CSceneObject b1;
};

// Writes to the journal when it is deleted, which makes the moment of deletion visible to a test.
// The journal is held by reference and must outlive the component.
class Recorder : public ISceneObjectComponent
{
public:
    Recorder(std::vector<std::string>& journal, const char* name) : journal(journal), name(name) {}
    ~Recorder() override { journal.push_back(std::string("delete ") + name); }
    void Update(float) override {}

    std::vector<std::string>& journal;
    const char* name;
};

// Adds nothing to its base; it lets a test look up one component both by its own class and by the
// base class.
class Ticker : public Recorder
{
public:
    using Recorder::Recorder;
};
} // namespace

TEST(SceneObject, NewChildIsPlacedUnderItsParentOnTheFirstUpdate)
{
    CSceneObject root(nullptr, -1, 0);
    MoveTo(root, 10, 0, 0);
    root.GetTransformation().scale = Math::CVector3f(2, 2, 2);
    root.Update(false);

    // The parent is unchanged in this update; the new child is placed all the same.
    CSceneObject child(&root, -1, 0);
    root.Update(false);

    // The parent scales by 2 and moves by 10, so x is 10 + 2 * 1 = 12 and y is 2 * 2 = 4.
    ExpectNear(child.GetWorldPosition(-1, Math::CVector3f(1, 2, 0)), Math::CVector3f(12, 4, 0));
    EXPECT_FALSE(child.IsWorldDirty());
}

TEST(SceneObject, UpdateRebuildsOnlyWhatChanged)
{
    struct SCase
    {
        const char* name;
        std::function<void(STree&)> change;
        std::vector<std::string> rebuilt;
    };
    // Setting the flag costs no rebuild while the value is the same. Hanging b1 under a does
    // rebuild b1, although all placements are equal, because its parent is another one.
    const SCase cases[] = {
        {"nothing changed", [](STree&) {}, {}},
        {"a leaf moved", [](STree& t) { MoveTo(t.a1, 1, 0, 0); }, {"a1"}},
        {"an inner node moved", [](STree& t) { MoveTo(t.a, 1, 0, 0); }, {"a", "a1"}},
        {"the root moved", [](STree& t) { MoveTo(t.root, 1, 0, 0); }, {"root", "a", "a1", "b", "b1"}},
        {"a flag set without a new value", [](STree& t) { t.a.GetTransformation().changed = true; }, {}},
        {"a node moved to another parent", [](STree& t) { t.a.AddSceneObject(&t.b1, -1); }, {"b1"}},
    };
    const char* all[] = {"root", "a", "a1", "b", "b1"};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // One node marked per tree: a marked parent would pass its mark on to its children.
        for (const char* name : all)
        {
            // A fresh tree for each pair of case and node. When a moves and b is marked, b's
            // corner must still be 7 after the update; when a1 is marked the 7 must be gone, since
            // a's move reaches its child.
            STree tree;
            Poke(*tree.Named(name));
            c.change(tree);
            tree.root.Update(false);
            const bool expected = std::find(c.rebuilt.begin(), c.rebuilt.end(), name) != c.rebuilt.end();
            EXPECT_EQ(Rebuilt(*tree.Named(name)), expected) << name;
        }
    }
}

TEST(SceneObject, HiddenSubtreeCatchesUpWhenShownAgain)
{
    STree tree;
    tree.a.SetVisibility(CSceneObject::VISIBILITY_NEVER);
    MoveTo(tree.root, 5, 0, 0);
    tree.root.Update(false);

    // This update has used up the root's change, so the skipped subtree must remember by itself
    // that it is out of date. That is what takes a1 from 0 to 5 once it is shown, though the root
    // does not move again.
    EXPECT_TRUE(tree.a.IsWorldDirty());
    ExpectNear(tree.a1.GetWorldPosition(-1, Math::CVector3f()), Math::CVector3f(0, 0, 0));
    ExpectNear(tree.b1.GetWorldPosition(-1, Math::CVector3f()), Math::CVector3f(5, 0, 0));

    tree.a.SetVisibility(CSceneObject::VISIBILITY_INHERIT);
    tree.root.Update(false);
    ExpectNear(tree.a1.GetWorldPosition(-1, Math::CVector3f()), Math::CVector3f(5, 0, 0));
}

TEST(SceneObject, UpdateIncludingHiddenReachesHiddenSubtrees)
{
    STree tree;
    tree.a.SetVisibility(CSceneObject::VISIBILITY_NEVER);
    MoveTo(tree.root, 0, 3, 0);
    // With true the update also enters subtrees that are not visible, so a1 follows the root
    // without being shown first.
    tree.root.Update(true);
    ExpectNear(tree.a1.GetWorldPosition(-1, Math::CVector3f()), Math::CVector3f(0, 3, 0));
}

TEST(SceneObject, AddingAChildAgainKeepsItsPlaceAndTakesTheNewBone)
{
    STree tree;
    // The node already is child 0. Adding it again must neither list it twice nor move it behind
    // b; only the bone changes.
    tree.root.AddSceneObject(&tree.a, 2);
    ASSERT_EQ(tree.root.GetNumChildren(), 2);
    EXPECT_EQ(tree.root.GetChild(0), &tree.a);
    EXPECT_EQ(tree.a.GetParentBoneIndex(), 2);

    // Adding a node to itself, or a null child, is ignored, so no node becomes its own parent and
    // the list holds no null.
    tree.root.AddSceneObject(&tree.root, -1);
    tree.root.AddSceneObject(nullptr, -1);
    EXPECT_EQ(tree.root.GetNumChildren(), 2);
}

TEST(SceneObject, DestroyedNodeHandsItsChildrenToItsParent)
{
    CSceneObject root(nullptr, -1, 0);
    // Created on the heap so that it can be destroyed while its children are still alive.
    CSceneObject* middle = new CSceneObject(&root, -1, 0);
    CSceneObject sibling(&root, -1, 0);
    CSceneObject first(middle, 3, 0);
    CSceneObject second(middle, -1, 0);

    delete middle;

    // The orphans are appended behind sibling in their own order and do not take over the freed
    // slot. Bone 3 belonged to the destroyed parent, so the index falls back to -1.
    ASSERT_EQ(root.GetNumChildren(), 3);
    EXPECT_EQ(root.GetChild(0), &sibling);
    EXPECT_EQ(root.GetChild(1), &first);
    EXPECT_EQ(root.GetChild(2), &second);
    EXPECT_EQ(first.GetParent(), &root);
    EXPECT_EQ(first.GetParentBoneIndex(), -1);
}

TEST(SceneObject, DestroyedRootLeavesItsChildrenAsRoots)
{
    // Declared outside the block so that it outlives its parent.
    CSceneObject child(nullptr, -1, 0);
    {
        CSceneObject root(nullptr, -1, 0);
        root.AddSceneObject(&child, 1);
    }
    EXPECT_EQ(child.GetParent(), nullptr);
    EXPECT_EQ(child.GetParentBoneIndex(), -1);
}

TEST(SceneObject, FindReturnsTheFirstInPreOrder)
{
    STree tree;
    tree.a1.SetName(CStringId("twin"));
    tree.b.SetName(CStringId("twin"));
    tree.root.SetName(CStringId("root"));
    tree.a.SetName(CStringId("a"));
    tree.b1.SetName(CStringId("b1"));

    // Pre-order visits root, a, a1, b, b1, so a1 wins over b although b is nearer to the root.
    EXPECT_EQ(tree.root.Find(CStringId("twin")), &tree.a1);
    EXPECT_EQ(tree.root.Find(CStringId("none")), nullptr);
    EXPECT_EQ(tree.b.Find(CStringId("b1")), &tree.b1);
}

TEST(SceneObject, WorldBoundsFollowTheMeshAndThePlacement)
{
    CSceneObject root(nullptr, -1, 0);
    CMesh mesh(MakeQuadData(0, 0, 2, 2), false, false);
    root.SetMesh(&mesh);
    MoveTo(root, 10, 0, 0);
    root.Update(false);
    EXPECT_EQ(root.GetWorldBoundingBox(), CAABB3D(Math::CVector3f(10, 0, 0), Math::CVector3f(12, 2, 0)));

    // The box changes without the placement: still picked up.
    const CAABB3D bigger(Math::CVector3f(0, 0, 0), Math::CVector3f(4, 4, 0));
    // The node itself is not flagged, so the update has to notice the mesh's new box by itself.
    // The right edge becomes 10 + 4 = 14.
    mesh.SetOverrideBoundingBox(&bigger);
    root.Update(false);
    EXPECT_EQ(root.GetWorldBoundingBox(), CAABB3D(Math::CVector3f(10, 0, 0), Math::CVector3f(14, 4, 0)));
}

TEST(SceneObjectUtil, WorldBoundOfTheVisibleMeshes)
{
    CSceneObject root(nullptr, -1, 0);
    CSceneObject shown(&root, -1, 0);
    CSceneObject hidden(&root, -1, 0);
    CMesh left(MakeQuadData(-3, 0, -1, 1), false, false);
    CMesh right(MakeQuadData(1, 0, 2, 5), false, false);
    CMesh far(MakeQuadData(100, 100, 200, 200), false, false);
    root.SetMesh(&left);
    shown.SetMesh(&right);
    hidden.SetMesh(&far);
    hidden.SetVisibility(CSceneObject::VISIBILITY_NEVER);
    // Hidden nodes are updated too, so the far quad is left out for its visibility and not for a
    // stale box. The others span -3 to -1 and 1 to 2 in x, together -3 to 2; the taller one gives
    // 5 in y.
    root.Update(true);

    EXPECT_EQ(CSceneObjectUtil::GetWorldBoundRecursive(&root),
              CAABB3D(Math::CVector3f(-3, 0, 0), Math::CVector3f(2, 5, 0)));

    CSceneObject bare(nullptr, -1, 0);
    CSceneObject bareChild(&bare, -1, 0);
    // A tree without meshes and a null node both give the default box.
    EXPECT_EQ(CSceneObjectUtil::GetWorldBoundRecursive(&bare), CAABB3D());
    EXPECT_EQ(CSceneObjectUtil::GetWorldBoundRecursive(nullptr), CAABB3D());
}

// A button on a panel that slides 100 units along x in a second, under a root scaled twice and
// moved: its resting box is where the slide puts it at its end, whenever it is asked, also when the
// slide has ended since the panel was last placed; a panel that does not move (never started,
// played out, or looping) is taken as drawn.
TEST(SceneObjectUtil, RestingWorldBoundIsWhereTheAncestorsSlidesEnd)
{
    struct SCase
    {
        const char* name;
        bool play;
        bool loops;
        bool backwards;
        // Seconds the clock runs before the panel is placed; the slide itself takes one second.
        float played;
        // Played after the panel was last placed.
        float unplaced;
        // Expected left edge of the resting box. The right edge lies 4 further, a quad of 2 units
        // scaled twice.
        float restLeft;
    };
    // Drawn: 5 + 2 * (slide + 1); at rest the slide is 100 forwards, 0 backwards.
    const SCase cases[] = {
        {"still", false, false, false, 0.5f, 0.0f, 7.0f},
        {"a quarter in", true, false, false, 0.25f, 0.0f, 207.0f},
        {"just started", true, false, false, 0.0f, 0.0f, 207.0f},
        {"played out", true, false, false, 1.5f, 0.0f, 207.0f},
        {"ended since it was placed", true, false, false, 0.9f, 0.5f, 207.0f},
        {"backwards", true, false, true, 0.25f, 0.0f, 7.0f},
        {"looping", true, true, false, 0.25f, 0.0f, 57.0f},
    };
    // A slide ending at 100 gives 5 + 2 * 101 = 207, one ending at 0 gives 5 + 2 * 1 = 7. A loop
    // has no end, so a quarter in it counts as drawn: 5 + 2 * 26 = 57. In the case that ended
    // since it was placed, the panel is drawn with its slide at 90, left edge 187, but rests at
    // 207.
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        CSceneObject root(nullptr, -1, 0);
        root.GetTransformation().translation = Math::CVector3f(5.0f, 0.0f, 0.0f);
        root.GetTransformation().scale = Math::CVector3f(2.0f, 2.0f, 1.0f);
        root.GetTransformation().changed = true;
        CSceneObject panel(&root, -1, 0);
        CSceneObject button(&panel, -1, 0);
        button.GetTransformation().translation = Math::CVector3f(1.0f, 0.0f, 0.0f);
        button.GetTransformation().changed = true;
        CMesh mesh(MakeQuadData(0, 0, 2, 2), false, false);
        button.SetMesh(&mesh);
        CKeyFrameTransformationAnimation* slide = new CKeyFrameTransformationAnimation();
        slide->GetTranslationKeys().AddKeyFrame(0.0f, Math::CVector3f(0.0f, 0.0f, 0.0f), nullptr,
                                                CTween::EASE_MODE_DEFAULT);
        slide->GetTranslationKeys().AddKeyFrame(1.0f, Math::CVector3f(100.0f, 0.0f, 0.0f), nullptr,
                                                CTween::EASE_MODE_DEFAULT);
        CSceneObjectAnimation* track = CSceneObjectAnimations::AddAnimation(&panel, CStringId("SlideIn"), slide);
        track->clock.loopCount = c.loops ? CAnimation::LOOP_ENDLESS : 0;
        track->clock.direction = c.backwards ? CAnimation::DIRECTION_BACKWARDS : CAnimation::DIRECTION_FORWARDS;
        // A backwards run begins at the last key, one second in, and ends at the first.
        track->startTime = c.backwards ? 1.0f : 0.0f;
        if (c.play)
            track->Start();
        // The order matters: the clock advances, the track's value goes into the panel's
        // transformation, and then the world matrices are built from that.
        CSceneObjectAnimations::Update(&root, c.played);
        CSceneObjectAnimations::UpdateTransformation(&root);
        root.Update(true);
        // Only the clock moves here; the panel keeps the place it got from the earlier time.
        CSceneObjectAnimations::Update(&root, c.unplaced);

        const CAABB3D drawn = CSceneObjectUtil::GetWorldBoundRecursive(&button);
        const CAABB3D rest = CSceneObjectUtil::GetRestingWorldBoundRecursive(&button);
        EXPECT_NEAR(rest.minX, c.restLeft, 1e-3f);
        EXPECT_NEAR(rest.maxX, c.restLeft + 4.0f, 1e-3f);
        EXPECT_NEAR(rest.minY, 0.0f, 1e-3f);
        EXPECT_NEAR(rest.maxY, 4.0f, 1e-3f);
        // Asking moves nothing.
        EXPECT_EQ(drawn, CSceneObjectUtil::GetWorldBoundRecursive(&button));
        // The mesh is declared after the button and is destroyed before it, so the button lets go
        // of it here.
        button.SetMesh(nullptr);
    }
    EXPECT_EQ(CSceneObjectUtil::GetRestingWorldBoundRecursive(nullptr), CAABB3D());
}

TEST(SceneObject, ComponentOfAClassIsReplacedAndTheOldOneDeleted)
{
    std::vector<std::string> journal;
    {
        // The block ends the object's life while the journal is still there to be read.
        CSceneObject object(nullptr, -1, 0);
        EXPECT_EQ(object.GetComponent<Recorder>(), nullptr);

        Ticker* first = new Ticker(journal, "first");
        object.SetComponent(first);
        EXPECT_EQ(object.GetComponent<Recorder>(), first);

        // The same component again must not delete what stays attached.
        object.SetComponent(first);
        EXPECT_TRUE(journal.empty());

        Ticker* second = new Ticker(journal, "second");
        // The old component is deleted at once, not when the object dies, so the journal is
        // checked right after the call.
        object.SetComponent(second);
        EXPECT_EQ(journal, std::vector<std::string>{"delete first"});
        EXPECT_EQ(object.GetComponent<Ticker>(), second);
        EXPECT_EQ(object.GetComponents()->GetAll().GetSize(), 1);
    }
    // The extra parentheses keep the macro from splitting the braced list at its comma.
    EXPECT_EQ(journal, (std::vector<std::string>{"delete first", "delete second"}));
}

TEST(SceneObject, HoldsAtMostFourMaterials)
{
    CMaterial materials[5];
    CSceneObject object(nullptr, -1, 0);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(object.AddMaterial(&materials[i]));
    // The fifth is refused with false and the four already held stay. The materials live in a
    // local array, so the object only points to them.
    EXPECT_FALSE(object.AddMaterial(&materials[4]));
    EXPECT_EQ(object.GetNumMaterials(), 4);
}

TEST(SceneObject, ClassesAreKeptOnceInOrder)
{
    CSceneObject object(nullptr, -1, 0);
    EXPECT_TRUE(object.GetClasses().Insert(CStringId("button")));
    EXPECT_TRUE(object.GetClasses().Insert(CStringId("large")));
    // A class that is already there is refused and keeps its first position.
    EXPECT_FALSE(object.GetClasses().Insert(CStringId("button")));
    ASSERT_EQ(object.GetClasses().GetSize(), 2);
    EXPECT_EQ(object.GetClasses()[1], CStringId("large"));
}

TEST(SceneObjectUtil, CreatesARootWithADefaultMaterialOwnedByTheResources)
{
    CSceneResources resources;
    CSceneObject* object = CSceneObjectUtil::CreateSceneObjectWithMaterial(resources);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetParent(), nullptr);
    ASSERT_EQ(object->GetNumMaterials(), 1);
    EXPECT_EQ(resources.GetMaterials().GetSize(), 1);
    // The object's slot and the resources' list hold the same pointer, so there is one material
    // and not a copy.
    EXPECT_EQ(object->GetMaterial(0), resources.GetMaterials()[0]);
    EXPECT_EQ(object->GetMaterial(0)->depth.bits, 0x19);
}
