// The shipped overlays as the tutorials build them: every class a tutorial names has its scene
// and six layouts, its lesson's frame cuts one hole in the veil, and the button is there exactly
// where the lesson waits for it.
#include "app/AssetManager.h"
#include "app/NotifierLoader.h"
#include "app/assetkit/TutorialLayoutSuffix.h"
#include "app/assetkit/TutorialMeshContoursLoader.h"
#include "app/assetkit/TutorialPieceMeshLoader.h"
#include "app/assetkit/TutorialRegistry.h"
#include "core/mesh/CMesh.h"
#include "core/mesh/CMeshData.h"
#include "core/platform/CFileFolders.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/CSceneObjectUtil.h"
#include "core/scene/ManagedSceneObject.h"
#include "core/sceneloading/CSceneLoader.h"
#include "gametest/TutorialTestRig.h"
#include "shell/model/Tutorial/TutorialChameleon.h"
#include "shell/view/TutorialOverlayView.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace
{
// The lessons that end on their overlay's button.
const std::set<std::string> WITH_BUTTON = {
    "TutorialOverlayHardCurrencySymbol",
    "TutorialOverlayHeroModeSymbol",
    "TutorialOverlaySoftCurrencySymbol",
    "TutorialOverlayBossRequiredResourcesSymbol",
    "TutorialOverlayIceSymbol",
    "TutorialOverlayBoosterRechargeSymbol",
    "TutorialOverlayCleanUpBoosterSymbol",
    "TutorialOverlayBuyMoreLivesSymbol",
    "TutorialOverlayRabbit1Symbol",
    "TutorialOverlayRabbit2Symbol",
    "TutorialOverlayChameleonLevelSymbol",
    "TutorialOverlayChameleonBoosterSymbol",
    "TutorialOverlayPlusOneMechanic1Symbol",
    "TutorialOverlayEggs1Symbol",
};

// The lessons whose frame, drawn over the board's top left cell, the game moves to the cell of
// the piece they name, here one in the board's middle.
const std::set<std::string> MOVED_TO_A_CELL = {"TutorialOverlayRabbit1Symbol", "TutorialOverlayRabbit2Symbol"};

class ShippedOverlays : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CFileFolders::SetBundleDirectory(GRELL_RES_DIR);
        loader.objectTagLoaders.PushBack(CSceneLoader::CTagLoader(CStringId("TutorialPieceMesh"), &pieces));
        loader.objectTagLoaders.PushBack(CSceneLoader::CTagLoader(CStringId("TutorialMeshContours"), &contours));
        TutorialRegistry::AddTutorials(assets);
        for (int pass = 0; pass < 2; ++pass)
        {
            runner.StartStep();
            assets.Load(runner);
        }
    }
    void TearDown() override { CFileFolders::SetBundleDirectory(nullptr); }

    TutorialPieceMeshLoader pieces;
    TutorialMeshContoursLoader contours;
    CSceneLoader loader{nullptr, nullptr, nullptr, nullptr, nullptr};
    NotifierLoader runner;
    AssetManager assets{loader};
};
} // namespace

TEST_F(ShippedOverlays, EveryTutorialsOverlayCutsItsHoleAndHasItsButtonWhereTheLessonWaits)
{
    TutorialTestRig rig;
    EXPECT_EQ(assets.GetNumMissingFiles(), 0);
    const CVector<SP<ITutorial>>& tutorials = rig.Model().GetTutorials();
    // Every tutorial's overlay, and the chameleon's second one.
    CVector<CString> names;
    names.PushBack(CString(TutorialChameleon::BOOSTER_OVERLAY));
    for (int i = 0; i < tutorials.GetSize(); ++i)
        names.PushBack(tutorials[i]->GetTutorialOverlayClassName());
    for (int i = 0; i < names.GetSize(); ++i)
    {
        const CString& name = names[i];
        SCOPED_TRACE(name.Get());
        ASSERT_TRUE(assets.HasSceneObject(CStringId(name.Get())));
        for (const char* suffix : TutorialLayoutSuffix::SUFFIXES)
            EXPECT_NE(assets.GetSceneObjectLayouts(CStringId(TutorialRegistry::LayoutId(name.Get(), suffix).c_str())),
                      nullptr)
                << suffix;
        {
            TutorialOverlayView view(assets.CreateSceneObject(CStringId(name.Get())), name, assets,
                                     Math::CVector2i(1080, 1920));
            ASSERT_NE(view.GetVeilObject(), nullptr);
            ASSERT_NE(view.GetPiecesObject(), nullptr);
            if (MOVED_TO_A_CELL.count(name.Get()) == 1)
                view.FrameCell(3, 4);
            EXPECT_EQ(view.GetMesh().GetContourCount(), 1);
            const CMeshData& veil = *view.GetVeilObject()->GetMesh()->GetData();
            EXPECT_EQ(veil.GetVertexCount(), 16);
            EXPECT_EQ(veil.GetIndexCount(), 16 * 3) << "the hole is cut";
            EXPECT_EQ(view.HasButton(), WITH_BUTTON.count(name.Get()) == 1);
        }
    }
    EXPECT_EQ(assets.GetNumLiveCopies(), 0);
}

// A lesson about one booster fits its frame around that booster's button wherever a screen shows
// it: here around another object, with the overlay hung scaled and moved as in a landscape
// window. The frame holds the object with the margin around it, and the veil's one hole follows.
TEST_F(ShippedOverlays, AFrameFittedAroundAnObjectHoldsItWithItsMarginAndTheHoleFollows)
{
    CSceneObject parent(nullptr, -1, 0);
    parent.GetTransformation().translation = Math::CVector3f(640.0f, 360.0f, 0.0f);
    parent.GetTransformation().scale = Math::CVector3f(0.5f, 0.5f, 1.0f);
    parent.GetTransformation().changed = true;
    const CString name("TutorialOverlayBoosterColourWipeSymbol");
    TutorialOverlayView view(assets.CreateSceneObject(CStringId(name.Get())), name, assets, Math::CVector2i(1280, 720));
    ASSERT_NE(view.GetSceneObject(), nullptr);
    parent.AddSceneObject(view.GetSceneObject(), -1);
    parent.Update(false);
    // Another lesson's frame stands for the button.
    const SP<ManagedSceneObject> other = assets.CreateSceneObject(CStringId("TutorialOverlayMatching1Symbol"));
    ASSERT_FALSE(other.IsNull());
    other->Get()->GetTransformation().translation = Math::CVector3f(700.0f, 300.0f, 0.0f);
    other->Get()->GetTransformation().scale = Math::CVector3f(0.2f, 0.2f, 1.0f);
    other->Get()->GetTransformation().changed = true;
    other->Get()->Update(false);
    CSceneObject* target = other->Get()->Find(CStringId("frame"));
    ASSERT_NE(target, nullptr);
    const CAABB3D wanted = CSceneObjectUtil::GetWorldBoundRecursive(target);

    view.FrameObject(*target);
    parent.Update(false);
    const CAABB3D framed = CSceneObjectUtil::GetWorldBoundRecursive(view.GetPiecesObject()->Find(CStringId("frame")));
    const float margin = TutorialOverlayView::FRAME_MARGIN * view.GetPiecesObject()->GetWorldMatrix()[0];
    ASSERT_GT(margin, 0.0f);
    EXPECT_NEAR(framed.minX, wanted.minX - margin, 0.01f);
    EXPECT_NEAR(framed.maxX, wanted.maxX + margin, 0.01f);
    EXPECT_NEAR(framed.minY, wanted.minY - margin, 0.01f);
    EXPECT_NEAR(framed.maxY, wanted.maxY + margin, 0.01f);
    EXPECT_EQ(view.GetMesh().GetContourCount(), 1);
    const CMeshData& veil = *view.GetVeilObject()->GetMesh()->GetData();
    EXPECT_EQ(veil.GetVertexCount(), 16);
    EXPECT_EQ(veil.GetIndexCount(), 16 * 3) << "the hole is cut";
    view.GetSceneObject()->RemoveFromParent();
}
