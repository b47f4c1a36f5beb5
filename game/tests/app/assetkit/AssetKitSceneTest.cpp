/*
 * Runs a small scene text through the real scene loader to show that mesh tags reach the tag
 * loaders registered for them. One object gets a stretched panel and the other a switchable
 * sprite; both are then looked up by name in the resources and judged by their meshes. The
 * pictures come from the in-memory atlas, so no GL is needed.
 */
#include "AssetKitFixture.h"
#include "app/assetkit/LeftRightPanelLoader.h"
#include "app/assetkit/MultiSpriteLoader.h"
#include "app/assetkit/MultiSpriteSceneObjectComponent.h"
#include "core/sceneloading/CSceneLoader.h"

#include <gtest/gtest.h>

// The tags as a scene file uses them: inside an object's "Mesh".
TEST(AssetKitScene, MeshTagsLoadThroughTheSceneLoader)
{
    AssetKitFixture kit;
    kit.AddPicture("end20.png", 20, 32);
    kit.AddPicture("mid10.png", 10, 32);
    // The scene loader is given the addresses of these tag loaders, so they are declared before it
    // and outlive it.
    LeftRightPanelLoader panels(&kit.systems);
    MultiSpriteLoader sprites(&kit.systems);
    CSceneLoader loader(nullptr, nullptr, nullptr, nullptr, &kit.atlases);
    loader.meshTagLoaders.PushBack(CSceneLoader::CTagLoader(CStringId("LeftRightPanel"), &panels));
    loader.meshTagLoaders.PushBack(CSceneLoader::CTagLoader(CStringId("MultiSprite"), &sprites));
    XmlText text("<Scene><SceneObjects>"
                 "<SceneObject name=\"bar\"><Mesh><LeftRightPanel><Left><Part filename=\"end20.png\"/></Left>"
                 "<Middle><Part filename=\"mid10.png\"/></Middle><Right><Part filename=\"end20.png\"/></Right>"
                 "<Size width=\"60\"/></LeftRightPanel></Mesh></SceneObject>"
                 "<SceneObject name=\"toggle\"><Mesh><MultiSprite><Sprites><Sprite filename=\"end20.png\" "
                 "group=\"on\"/><Sprite filename=\"mid10.png\" group=\"off\"/></Sprites></MultiSprite></Mesh>"
                 "</SceneObject></SceneObjects></Scene>");
    loader.Parse(kit.resources, text.Root(), nullptr);

    CSceneObject* bar = kit.resources.GetSceneObject(CStringId("bar"));
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->GetMesh(), nullptr);
    // The ends take 20 + 20 of the 60 units and the remaining 20 hold two middles of 10, which
    // makes four quads of four vertices.
    EXPECT_EQ(bar->GetMesh()->GetData()->GetVertexCount(), 4 * 4);
    EXPECT_FLOAT_EQ(AssetKitFixture::Bounds(*bar).maxX, 60.0f);

    CSceneObject* toggle = kit.resources.GetSceneObject(CStringId("toggle"));
    ASSERT_NE(toggle, nullptr);
    MultiSpriteSceneObjectComponent* component = toggle->GetComponent<MultiSpriteSceneObjectComponent>();
    ASSERT_NE(component, nullptr);
    // The toggle starts on its first picture, which is 20 wide, so a width of 10 shows that the
    // switch changed the mesh.
    component->SetSpriteGroup(CStringId("off"));
    EXPECT_FLOAT_EQ(AssetKitFixture::Bounds(*toggle).maxX, 10.0f);
}
