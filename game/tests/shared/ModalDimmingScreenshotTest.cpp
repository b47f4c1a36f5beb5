// A dialog that dims the background darkens what is drawn behind it, not itself, and the
// screen is drawn as before once it has closed.

#include "core/mesh/CMesh.h"
#include "core/render/CMaterial.h"
#include "core/scene/CScene.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/CSceneResources.h"
#include "core/scene/ManagedSceneObject.h"
#include "coretest/SceneDrawing.h"
#include "coretest/SceneFixtures.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/view/ModalView.h"
#include "wexmoorcommon/flash/EventDispatcher.h"

#include <gtest/gtest.h>

namespace
{
class ModalDimming : public SceneDrawing
{
protected:
    void SetUp() override
    {
        SceneDrawing::SetUp();
        scene = new CScene(shaders->GetShaderProgram(CStringId("Color")), true, false, 288, 2048);
        resources = new CSceneResources();
        locator.RegisterUnmanagedSingleton<Flash::IEventDispatcher, Flash::EventDispatcher>(&dispatcher);
        screen = resources->AddSceneObject(new CSceneObject(scene->GetRootObject(), -1, 0));
    }

    void TearDown() override
    {
        delete resources;
        delete scene;
        SceneDrawing::TearDown();
    }

    // A white square of 16 units at (x, y), drawn by the given program (the renderer's default
    // when null), with a material of its own.
    CSceneObject* AddSquare(CSceneObject* parent, float x, float y, CDefaultShaderProgram* with = nullptr)
    {
        CSceneObject* square = resources->AddSceneObject(new CSceneObject(parent, -1, 0));
        square->SetMesh(resources->AddMesh(new CMesh(MakeQuadData(0, 0, 16, 16), false, false)));
        CMaterial* material = resources->AddMaterial(new CMaterial());
        CMaterialTexture entry;
        entry.texture = SolidTexture(WHITE);
        material->textures.PushBack(entry);
        material->program = with;
        square->AddMaterial(material);
        square->GetTransformation().translation = Math::CVector3f(x, y, 0);
        square->GetTransformation().changed = true;
        return square;
    }

    // The red channel at the centre of each square, drawn afresh.
    void Draw(int (&red)[3])
    {
        scene->GetRootObject()->Update(false);
        CSceneCamera camera = MakeCamera(-1, true);
        scene->Render(renderer, 0.0f, &camera, false, nullptr);
        const int xs[3] = {8, 40, 24};
        for (int i = 0; i < 3; ++i)
            red[i] = At(xs[i], i == 2 ? 48 : 8)[0];
    }

    CScene* scene = nullptr;
    CSceneResources* resources = nullptr;
    CSceneObject* screen = nullptr;
    Flash::EventDispatcher dispatcher;
    Robotlegs::ServiceLocator locator;
};
} // namespace

TEST_F(ModalDimming, ADimmingDialogDrawsTheScreenBehindItDarkerAndItselfAsItIs)
{
    // Behind: a picture by the default program and a text-like one by the alpha program.
    AddSquare(screen, 0, 0);
    AddSquare(screen, 16, 40, shaders->GetShaderProgram(CStringId("AlphaTextureVertexColor")));
    CSceneObject* dialogRoot = resources->AddSceneObject(new CSceneObject(nullptr, -1, 0));
    AddSquare(dialogRoot, 32, 0);
    ModalView dialog(locator, SP<ManagedSceneObject>(new ManagedSceneObject(*dialogRoot)), screen, true,
                     ModalView::LOCATION_CENTRE);
    int before[3];
    Draw(before);
    for (int value : before)
        ASSERT_GT(value, 240);

    dialog.SetVisible(true);
    int dimmed[3];
    Draw(dimmed);
    EXPECT_NEAR(before[0] * ModalView::DIMMED_AMBIENT, dimmed[0], 3) << "the picture behind";
    EXPECT_NEAR(before[2] * ModalView::DIMMED_AMBIENT, dimmed[2], 3) << "the text behind";
    EXPECT_EQ(before[1], dimmed[1]) << "the dialog itself";

    dialog.Close();
    int after[3];
    Draw(after);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(before[i], after[i]) << i;
    dialogRoot->RemoveFromParent();
}
