// Every dialog of the bundle that can be closed shows the shared close cross: large enough to see
// and to tap on a small window, on the dialog's plate and clear of its title and texts, and so
// is every title the dialog shows in every shipped language. The shipped scenes are loaded as the
// application loads them, each drawn once and left in the build folder's screenshots/ for a
// person to look at.
#include "app/LanguageFonts.h"
#include "core/localization/CLocalizationParameter.h"
#include "core/localization/CLocalizationParameters.h"
#include "core/math/CAABB3D.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/CSceneObjectUtil.h"
#include "core/scene/ManagedSceneObject.h"
#include "core/text/CSceneObjectTextUtil.h"
#include "gametest/HalfSizeScreen.h"
#include "gametest/ShippedScenes.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// The game's portrait column, drawn at half size.
using HalfSizeScreen::GAME_HEIGHT;
using HalfSizeScreen::GAME_WIDTH;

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

std::string BoxText(const CAABB3D& box)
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
        EXPECT_GE((cross.maxX - cross.minX) * dialog.scale, LEAST_SIDE) << BoxText(cross);
        EXPECT_GE((cross.maxY - cross.minY) * dialog.scale, LEAST_SIDE) << BoxText(cross);
        EXPECT_TRUE(cross.minX >= plate.minX && cross.maxX <= plate.maxX && cross.minY >= plate.minY &&
                    cross.maxY <= plate.maxY)
            << BoxText(cross) << " leaves the plate " << BoxText(plate);
        for (const char* name : dialog.clearOf)
        {
            const CAABB3D other = box(name);
            EXPECT_FALSE(Overlap(cross, other)) << BoxText(cross) << " overlaps " << name << " " << BoxText(other);
        }
        root->RemoveFromParent();
    }
}

namespace
{
// A title of a dialog: its object ("parent/child" where the child's name is not unique) and the
// keys the dialog prints into it.
struct STitle
{
    const char* object;
    std::vector<const char*> keys;
};

struct STitledDialog
{
    const char* scene;
    const char* file;
    const char* cross;
    const char* plate;
    std::vector<STitle> titles;
};

const char* const GAME_OVER_DIALOGS[][3] = {
    {"QuitGameOverDialogView", "quit_game_over_dialog_view", "gameover.quit.title"},
    {"FailedGameOverDialogView", "failed_game_over_dialog_view", "gameover.failed.title"},
    {"BossModeFailedGameOverDialogView", "boss_mode_failed_game_over_dialog_view", "gameover.failed.title"},
    {"FailedCollectionGameOverDialogView", "failed_collection_game_over_dialog_view", "gameover.failed.title"},
    {"SuccessDialogView", "success_dialog_view", "gameover.success.title"},
    {"SuccessBossDialogView", "success_boss_dialog_view", "gameover.success.title"},
    {"SuccessCollectionDialogView", "success_collection_dialog_view", "gameover.success.title"},
};

std::vector<STitledDialog> TitledDialogs()
{
    // The buy dialog titles every purchase, its outcome and each booster it sells.
    std::vector<const char*> purchases = {"payment.buyLives",
                                          "payment.booster.title",
                                          "payment.booster.title.failed",
                                          "payment.life.title",
                                          "payment.life.title.failed",
                                          "payment.currencyAdded.title",
                                          "payment.currencyAdded.title.failed",
                                          "payment.currencyAdded.title.hardCurrency",
                                          "payment.currencyAdded.title.hardCurrency.failed",
                                          "payment.currencyAdded.title.softCurrency",
                                          "payment.currencyAdded.title.softCurrency.failed",
                                          "payment.checking.title",
                                          "switcher.boostersuggestion.title",
                                          "booster.1.name",
                                          "booster.2.name",
                                          "booster.3.name",
                                          "booster.4.name",
                                          "booster.5.name",
                                          "booster.6.name",
                                          "booster.7.name",
                                          "booster.8.name"};
    std::vector<STitledDialog> dialogs = {
        {"LevelInfoDialogView",
         "level_info_dialog_view",
         "CloseButton",
         "DialogPlate",
         {{"NormalTitle/LevelText", {"levelinfo.level"}}, {"BossTitle/LevelText", {"levelinfo.boss.level"}}}},
        {"BossPreLevelInfoDialogView",
         "boss_prelevel_info_dialog_view",
         "CloseButton",
         "DialogPlate",
         {{"Title", {"boss.difficulty.title"}}}},
        {"FacebookConnexionView",
         "facebook_connexion_view",
         "CloseButton",
         "DialogPlate",
         {{"ConnectingTitle", {"connexion.title", "connexion.title.noNetwork", "connexion.title.noStore"}}}},
        {"buy_currency_view",
         "buy_currency_view",
         "button_close",
         "panel",
         {{"title_text", {"payment.buy.hardCurrency", "payment.buy.softCurrency"}}}},
        // A booster's dialog describes it on one line under its picture.
        {"buy_dialog_view",
         "buy_dialog_view",
         "button_exit",
         "normal_panel",
         {{"normal_title/title_text", purchases},
          {"special_title/title_text", {"payment.collaboration.title", "payment.collaboration.title.failed"}},
          {"description_text",
           {"booster.1.description", "booster.2.description", "booster.3.description", "booster.4.description",
            "booster.5.description", "booster.6.description", "booster.7.description", "booster.8.description"}}}},
        {"multi_friend_selector_dialog_view",
         "multi_friend_selector_dialog_view",
         "exit_button",
         "main_panel",
         {{"title_text_details", {"multiFriend.askLives.title", "multiFriend.collaboration.title"}}}},
        {"CollaborationDialogView",
         "collaboration_dialog_view",
         "CloseButton",
         "panel",
         {{"title_text", {"collaboration.dialog.title"}}}},
        {"growing_more_levels_view",
         "growing_more_levels",
         "CloseButton",
         "panel",
         {{"title_text", {"map.comingSoon.title"}}}},
        {"CollectionLevelPreviewView",
         "collection_level_preview_view",
         "CloseButton",
         "panel",
         {{"title_text", {"collection.preview.title"}}}},
    };
    for (const auto& dialog : GAME_OVER_DIALOGS)
        dialogs.push_back({dialog[0],
                           dialog[1],
                           "CloseButton",
                           "DialogPlate",
                           {{"Title", {dialog[2]}}, {"LevelNumber", {"levelinfo.level"}}}});
    return dialogs;
}

CSceneObject* FindPath(CSceneObject* root, const std::string& path)
{
    const size_t slash = path.find('/');
    if (slash == std::string::npos)
        return root->Find(CStringId(path.c_str()));
    CSceneObject* parent = root->Find(CStringId(path.substr(0, slash).c_str()));
    return parent != nullptr ? parent->Find(CStringId(path.substr(slash + 1).c_str())) : nullptr;
}

// In each language the game ships: Russian prints with the Unicode font under the bitmap fonts'
// names, as the game registers it for a language the bitmap fonts cannot print.
class DialogTitles : public ShippedScenes, public ::testing::WithParamInterface<const char*>
{
protected:
    DialogTitles() : ShippedScenes(GAME_WIDTH / 2, GAME_HEIGHT / 2, 512, GetParam()) {}

    void AddFontsBeforeShipped(CFonts& into) override
    {
        if (std::string(GetParam()) == "ru")
        {
            EXPECT_GT(LanguageFonts::RegisterUnicodeUnderBitmapNames(
                          into, (std::string(GRELL_RES_DIR) + "/fonts.xml").c_str()),
                      0);
        }
    }
};
} // namespace

// Every title a dialog prints, with the number of the map's last level where it names one, stays
// on the dialog's plate and clear of its close cross, however long the language makes it.
TEST_P(DialogTitles, EachTitleStaysOnItsPlateClearOfTheCross)
{
    const std::vector<STitledDialog> dialogs = TitledDialogs();
    for (const STitledDialog& dialog : dialogs)
        assets->AddSceneIdToFilenameMapping(CStringId(dialog.scene),
                                            CString(("res/scenes/" + std::string(dialog.file) + ".xml").c_str()));
    LoadScenes();
    const CLocalizationParameter level(CStringId("0"), "30");
    for (const STitledDialog& dialog : dialogs)
    {
        SCOPED_TRACE(dialog.scene);
        SP<ManagedSceneObject> made = assets->CreateSceneObject(CStringId(dialog.scene));
        ASSERT_TRUE(made && made->Get() != nullptr);
        CSceneObject* root = made->Get();
        root->GetTransformation().translation = Math::CVector3f(GAME_WIDTH / 2.0f, GAME_HEIGHT / 2.0f, 0.0f);
        root->GetTransformation().changed = true;
        scene->GetRootObject()->AddSceneObject(root, -1);
        for (const STitle& title : dialog.titles)
        {
            CSceneObject* text = FindPath(root, title.object);
            ASSERT_NE(nullptr, text) << title.object;
            // Shown, as the dialog shows the title it prints (the boss's and the lock's are hidden
            // until then).
            for (CSceneObject* shown = text; shown != nullptr && shown != root; shown = shown->GetParent())
                shown->SetVisibility(CSceneObject::VISIBILITY_INHERIT);
            for (const char* key : title.keys)
            {
                SCOPED_TRACE(key);
                EXPECT_TRUE(localization.HasString(CStringId(key)));
                CSceneObjectTextUtil::Print(fonts.get(), &localization, text, CStringId(key),
                                            CLocalizationParameters(level));
                scene->GetRootObject()->Update(false);
                const CAABB3D box = CSceneObjectUtil::GetWorldBoundRecursive(text);
                const CAABB3D cross = CSceneObjectUtil::GetWorldBoundRecursive(FindPath(root, dialog.cross));
                const CAABB3D plate = CSceneObjectUtil::GetWorldBoundRecursive(FindPath(root, dialog.plate));
                EXPECT_GT(box.maxX - box.minX, 0.0f) << "nothing printed";
                EXPECT_FALSE(Overlap(box, cross)) << BoxText(box) << " runs under the cross " << BoxText(cross);
                EXPECT_TRUE(box.minX >= plate.minX && box.maxX <= plate.maxX && box.minY >= plate.minY)
                    << BoxText(box) << " leaves the plate " << BoxText(plate);
            }
        }
        root->RemoveFromParent();
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, DialogTitles, ::testing::Values("en", "de", "ru"));
