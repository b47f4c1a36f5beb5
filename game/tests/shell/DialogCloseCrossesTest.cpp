// Every dialog of the bundle that can be closed shows the shared close cross: large enough to see
// and to tap on a small window, on the dialog's plate and clear of its title and texts. The
// shipped scenes are loaded as the application loads them, each drawn once and left in the build
// folder's screenshots/ for a person to look at.
#include "core/math/CAABB3D.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/CSceneObjectUtil.h"
#include "core/scene/ManagedSceneObject.h"
#include "gametest/ShippedScenes.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// The game's portrait column, drawn at half size.
constexpr int GAME_WIDTH = 1080;
constexpr int GAME_HEIGHT = 1920;

// The least side of a close cross in the column's units: 24 pixels on a 320 x 480 window, whose
// column is drawn at a quarter of its size.
constexpr float LEAST_SIDE = 96.0f;

struct SDialog
{
    const char* scene;
    const char* file;
    // The cross's object, the plate it lies on and the objects it stays clear of.
    const char* cross;
    const char* plate;
    std::vector<const char*> clearOf;
    // The scale the dialog's layout draws it at in the column (the shop is drawn smaller).
    float scale = 1.0f;
};

const SDialog DIALOGS[] = {
    // The level's number is set by the dialog: the whole-game layout runs check its title.
    {"LevelInfoDialogView", "level_info_dialog_view", "CloseButton", "DialogPlate", {"Stars", "GrowthBar"}},
    {"BossPreLevelInfoDialogView",
     "boss_prelevel_info_dialog_view",
     "CloseButton",
     "DialogPlate",
     {"Title", "BossPicture"}},
    {"SuccessDialogView", "success_dialog_view", "CloseButton", "DialogPlate", {"Title", "LevelNumber"}},
    {"FailedGameOverDialogView", "failed_game_over_dialog_view", "CloseButton", "DialogPlate", {"Title"}},
    {"QuitGameOverDialogView", "quit_game_over_dialog_view", "CloseButton", "DialogPlate", {"Title"}},
    {"SuccessBossDialogView", "success_boss_dialog_view", "CloseButton", "DialogPlate", {"Title", "LevelNumber"}},
    {"BossModeFailedGameOverDialogView",
     "boss_mode_failed_game_over_dialog_view",
     "CloseButton",
     "DialogPlate",
     {"Title"}},
    {"SuccessCollectionDialogView", "success_collection_dialog_view", "CloseButton", "DialogPlate", {"Title"}},
    {"FailedCollectionGameOverDialogView",
     "failed_collection_game_over_dialog_view",
     "CloseButton",
     "DialogPlate",
     {"Title"}},
    {"FacebookConnexionView", "facebook_connexion_view", "CloseButton", "DialogPlate", {}},
    {"buy_currency_view", "buy_currency_view", "button_close", "panel", {"title_text"}, 0.88f},
    {"buy_dialog_view", "buy_dialog_view", "button_exit", "normal_panel", {"normal_title", "product_icon"}},
    {"SoftPaymentDialogView", "soft_payment_dialog_view", "button_exit", "panel", {"description_text"}},
    {"HardPaymentDialogView", "hard_payment_dialog_view", "button_exit", "panel", {"description_text"}},
    {"multi_friend_selector_dialog_view",
     "multi_friend_selector_dialog_view",
     "exit_button",
     "main_panel",
     {"title_text_details", "description_text"}},
    {"CollaborationHelpDialogView",
     "collaboration_help_dialog_view",
     "CloseButton",
     "panel",
     {"description_text", "Helpers"}},
    {"CollaborationDialogView",
     "collaboration_dialog_view",
     "CloseButton",
     "panel",
     {"title_text", "description_text"}},
    {"growing_more_levels_view", "growing_more_levels", "CloseButton", "panel", {"title_text", "balloon"}},
    {"CollectionLevelPreviewView",
     "collection_level_preview_view",
     "CloseButton",
     "panel",
     {"title_text", "description_text"}},
    {"message_view_template",
     "view_templates/message_view_template",
     "close_button",
     "message_plate",
     {"message_subject", "message_content", "send_button"}},
};

std::string Describe(const CAABB3D& box)
{
    std::ostringstream text;
    text << box.minX << "," << box.minY << " .. " << box.maxX << "," << box.maxY;
    return text.str();
}

bool Overlap(const CAABB3D& a, const CAABB3D& b)
{
    return a.minX < b.maxX && b.minX < a.maxX && a.minY < b.maxY && b.minY < a.maxY;
}

class DialogCloseCrosses : public ShippedScenes
{
protected:
    DialogCloseCrosses() : ShippedScenes(GAME_WIDTH / 2, GAME_HEIGHT / 2) {}
};
} // namespace

TEST_F(DialogCloseCrosses, EachDialogsCrossIsLargeOnItsPlateAndClearOfItsTexts)
{
    for (const SDialog& dialog : DIALOGS)
        assets->AddSceneIdToFilenameMapping(CStringId(dialog.scene),
                                            CString(("res/scenes/" + std::string(dialog.file) + ".xml").c_str()));
    LoadScenes();
    for (const SDialog& dialog : DIALOGS)
    {
        SCOPED_TRACE(dialog.scene);
        SP<ManagedSceneObject> made = assets->CreateSceneObject(CStringId(dialog.scene));
        ASSERT_TRUE(made && made->Get() != nullptr);
        // At the column's centre, as the dialogs' layouts place them.
        CSceneObject* root = made->Get();
        root->GetTransformation().translation = Math::CVector3f(GAME_WIDTH / 2.0f, GAME_HEIGHT / 2.0f, 0.0f);
        root->GetTransformation().changed = true;
        scene->GetRootObject()->AddSceneObject(root, -1);
        const std::string file(dialog.file);
        DrawScene("close_cross_" + file.substr(file.rfind('/') + 1), GAME_WIDTH, GAME_HEIGHT);

        const auto box = [root](const char* name)
        {
            CSceneObject* found = CSceneObjectUtil::FindShown(root, CStringId(name));
            EXPECT_NE(nullptr, found) << name << " is not shown";
            return found != nullptr ? CSceneObjectUtil::GetWorldBoundRecursive(found) : CAABB3D();
        };
        const CAABB3D cross = box(dialog.cross);
        const CAABB3D plate = box(dialog.plate);
        EXPECT_GE((cross.maxX - cross.minX) * dialog.scale, LEAST_SIDE) << Describe(cross);
        EXPECT_GE((cross.maxY - cross.minY) * dialog.scale, LEAST_SIDE) << Describe(cross);
        EXPECT_TRUE(cross.minX >= plate.minX && cross.maxX <= plate.maxX && cross.minY >= plate.minY &&
                    cross.maxY <= plate.maxY)
            << Describe(cross) << " leaves the plate " << Describe(plate);
        for (const char* name : dialog.clearOf)
        {
            const CAABB3D other = box(name);
            EXPECT_FALSE(Overlap(cross, other)) << Describe(cross) << " overlaps " << name << " " << Describe(other);
        }
        root->RemoveFromParent();
    }
}
