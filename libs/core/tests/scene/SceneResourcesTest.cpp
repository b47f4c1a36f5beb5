/*
 * Checks how the resources look up what was added to them and how they take down a loaded tree.
 * Lookups go by name in the order of adding; destruction must leave nodes owned elsewhere in
 * place.
 */
#include "core/mesh/CMesh.h"
#include "core/render/CMaterial.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/CSceneResources.h"
#include "coretest/SceneFixtures.h"

#include <gtest/gtest.h>

TEST(SceneResources, LookupsFindTheFirstAddedOfAName)
{
    CSceneResources resources;
    CSceneObject* outer = resources.AddSceneObject(new CSceneObject(nullptr, -1, 0));
    CSceneObject* inner = resources.AddSceneObject(new CSceneObject(outer, -1, 0));
    CSceneObject* unnamed = resources.AddSceneObject(new CSceneObject(outer, -1, 0));
    // Names are given after adding, so a lookup has to go by the current name and not by the one
    // at the time of adding.
    outer->SetName(CStringId("panel"));
    inner->SetName(CStringId("panel"));
    CMaterial* named = resources.AddMaterial(new CMaterial());
    named->name = CStringId("gold");
    resources.AddMaterial(new CMaterial());

    EXPECT_EQ(resources.GetSceneObject(CStringId("panel")), outer);
    // An empty id is a name like others here: it finds the one object that was never named.
    EXPECT_EQ(resources.GetSceneObject(CStringId()), unnamed);
    EXPECT_EQ(resources.GetSceneObject(CStringId("absent")), nullptr);
    EXPECT_EQ(resources.GetMaterial(CStringId("gold")), named);
    EXPECT_EQ(resources.GetMaterial(CStringId("silver")), nullptr);
}

TEST(SceneResources, DestructionTakesTheLoadedTreeOutOfItsOutsideParent)
{
    CSceneObject outside(nullptr, -1, 0);
    CSceneObject keeper(&outside, -1, 0);
    {
        CSceneResources resources;
        CSceneObject* top = resources.AddSceneObject(new CSceneObject(&outside, -1, 0));
        CSceneObject* child = resources.AddSceneObject(new CSceneObject(top, -1, 0));
        resources.AddSceneObject(new CSceneObject(child, -1, 0));
        top->SetMesh(resources.AddMesh(new CMesh(MakeQuadData(0, 0, 1, 1), false, false)));
        top->AddMaterial(resources.AddMaterial(new CMaterial()));
        ASSERT_EQ(outside.GetNumChildren(), 2);
    }
    // A destroyed node hands its children to its parent, so child and grandchild could have ended
    // up under outside. Only keeper, which the resources do not own, may remain.
    ASSERT_EQ(outside.GetNumChildren(), 1);
    EXPECT_EQ(outside.GetChild(0), &keeper);
}
