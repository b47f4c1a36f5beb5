#include "app/PrintedTexts.h"

#include "shell/view/ShowWaitingForServerResponseView.h"
#include "shell/view/buying/BuyProgressDialogView.h"

#include <cstring>

namespace
{
// The target counts of the failure dialogs and the out-of-moves offer, "done/asked" for each of
// four targets (the names hold a "/").
const char* const TARGET_COUNTS[] = {"999/999#58_0", "999/999#58_1", "999/999#58_2", "999/999#58_3"};
} // namespace

const std::vector<PrintedTexts::SPrinted>& PrintedTexts::All()
{
    static const std::vector<SPrinted> printed = []
    {
        std::vector<SPrinted> rows = {
            {"purchasing_view",
             "purchasing_text",
             {"payment.purchasing", ShowWaitingForServerResponseView::CHECKING_KEY}},
            {"buy_currency_view", "title_text", {"payment.buy.softCurrency"}},
            {"buy_currency_view", "currency_box_view_template/amount_text", {"=12000"}},
            {"buy_currency_view", "currency_box_view_template/gold_price/sale_price_text", {"=$99.99"}},
            {"buy_currency_view", "currency_box_view_template/magic_bean_price/sale_price_text", {"=120"}},
            {"buy_currency_view", "currency_box_view_template/discount_text", {"=-50%"}},
            {"buy_currency_view", "currency_box_view_template/original_price/original_price_text", {"=$199.99"}},
            {"buy_currency_view",
             "currency_box_view_template/tag_text",
             {"payment.bestValueSticker", "payment.mostPopularSticker", "payment.youNeedSticker"}},
            // One dialog titles every purchase, its outcome and each booster it sells.
            {"buy_dialog_view",
             "normal_title/title_text",
             {"payment.buyLives.refill", "payment.booster.title*", "payment.life.title*",
              "payment.currencyAdded.title*", BuyProgressDialogView::CHECKING_TITLE, "switcher.boostersuggestion.title",
              "booster.*.name"}},
            {"buy_dialog_view", "special_title/title_text", {"payment.collaboration.title.failed"}},
            {"buy_dialog_view",
             "description_text",
             {"booster.*.description", "switcher.boostersuggestion.buyBoosterSuggestion"}},
            {"buy_dialog_view",
             "description_text_with_icon",
             {"payment.item.description.failed", BuyProgressDialogView::UNDELIVERED_DESCRIPTION,
              BuyProgressDialogView::CHECKING_DESCRIPTION}},
            {"buy_dialog_view", "amount_text", {"=x10"}},
            // The buy button has room for a price of one digit, as every one sold in the dialog.
            {"buy_dialog_view", "buy_cost_text", {"=9"}},
            {"buy_dialog_view", "LevelText", {"levelinfo.level"}, "199"},
            {"messages_view",
             "message_view_template/message_subject",
             {"messageCenter.message.giveLifeTitle", "messageCenter.message.giveLifeSendBackTitle",
              "messageCenter.message.requestLifeTitle", "messageCenter.message.requestCollaborationTitle",
              "messageCenter.message.lifeToBeansTitle", "messageCenter.message.lifeToBeansSendBackTitle",
              "messageCenter.message.giveBoosterTitle", "messageCenter.message.a2uGiftTitle",
              "messageCenter.message.feedTitle"}},
            {"messages_view",
             "message_view_template/message_content",
             {"messageCenter.message.giveLife", "messageCenter.message.giveLifeSendBack",
              "messageCenter.message.requestLife", "messageCenter.message.requestCollaboration",
              "messageCenter.message.lifeToBeans", "messageCenter.message.lifeToBeansSendBack",
              "messageCenter.message.giveBooster", "messageCenter.message.a2uGift", "messageCenter.message.feed"}},
            {"messages_view",
             "message_view_template/send_button_text",
             {"messageCenter.message.send", "messageCenter.message.help"}},
            {"multi_friend_selector_dialog_view",
             "multi_friend_selector_entry_view_template/firstname_text",
             {"=Maximilian"}},
            {"TopBarView", "LivesText", {"=5"}},
            {"TopBarView", "LivesTimer", {"topbar.life.full", "=29:59"}},
            {"TopBarView", "SoftCurrencyText", {"=9999"}},
            {"TopBarView", "HardCurrencyText", {"=9999"}},
            {"MainMenu", "ConnectButtonText", {"button_disconnect_facebook_m"}},
            {"main_menu_settings_view", "ConnectButtonText", {"button_disconnect_facebook_m"}},
            {"BossPreLevelInfoDialogView", "buy_cost_text2", {"=150"}},
            {"BossPreLevelInfoDialogView", "buy_cost_text3", {"=300"}},
            {"CollaborationHelpDialogView", "description_text", {"collaboration.help.description"}},
            {"CollaborationDialogView", "description_text", {"collaboration.dialog.descriptionNoPrice"}},
            {"CollaborationDialogView", "HardCurrencyAmount", {"=999"}},
            {"LevelInfoDialogView", "NormalPanel/MovesText", {"levelinfo.goals.moves"}, "99"},
            {"LevelInfoDialogView", "NormalTitle/LevelText", {"levelinfo.level"}, "199"},
            {"LevelInfoDialogView", "BossTitle/LevelText", {"levelinfo.boss.level"}, "199"},
            {"LevelInfoDialogView", "RequirementAmount1", {"=99"}},
            {"LevelInfoDialogView", "RequirementAmount2", {"=99"}},
            {"LevelInfoDialogView", "RequirementAmount3", {"=99"}},
            {"LevelInfoDialogView", "RequirementAmount4", {"=99"}},
            {"LevelInfoDialogView", "StarGoal1", {"=100%"}},
            {"LevelInfoDialogView", "StarGoal2", {"=125%"}},
            {"LevelInfoDialogView", "StarGoal3", {"=150%"}},
            {"LevelInfoDialogView", "Quantity", {"=99"}},
            {"InfoPanelView", "ItemTargetText1", {"=99"}},
            {"InfoPanelView", "ItemTargetText2", {"=99"}},
            {"InfoPanelView", "ItemTargetText3", {"=99"}},
            {"InfoPanelView", "ItemTargetText4", {"=99"}},
            {"InfoPanelView", "Turns", {"=99"}},
            {"BossInfoPanelView", "ItemTargetText1", {"=99"}},
            {"BossInfoPanelView", "ItemTargetText2", {"=99"}},
            {"BossInfoPanelView", "ItemTargetText3", {"=99"}},
            {"BossInfoPanelView", "ItemTargetText4", {"=99"}},
            {"BossInfoPanelView", "Turns", {"=99"}},
            {"BossInfoPanelView", "health_percent", {"=100%"}},
            {"BoosterPanelView", "Quantity", {"=99"}},
            {"BoosterSelectConfirmView", "BoosterName", {"booster.*.name"}},
            {"BoosterSelectConfirmView", "BoosterDescription", {"booster.*.description"}},
            {"quit_game_swipe_view", "SwipeLifeText", {"switcher.quit.levelWon"}},
            {"end_game_swipe_view", "priceText", {"=999"}},
            {"boss_end_game_swipe_view", "priceText", {"=999"}},
            {"boss_end_game_swipe_view", "GrowthRateText", {"=100%"}},
            {"FailedGameOverDialogView", "Title", {"gameover.unplayable.title"}},
            {"heroswipe",
             "messageText",
             {"switcher.supergrowthmode.sign.supergrowthmode.message",
              "switcher.supergrowthmode.sign.supergrowthmode.message.1move"},
             "99"},
            {"SuccessDialogView", "GrowthRate", {"=150%"}},
            {"SuccessDialogView", "ScoreAmount", {"=999999"}},
            {"SuccessDialogView", "RewardAmount", {"=99"}},
            {"SuccessBossDialogView", "GrowthRate", {"=150%"}},
            {"SuccessBossDialogView", "ScoreAmount", {"=999999"}},
            {"SuccessBossDialogView", "RewardAmount", {"=99"}},
            {"SuccessCollectionDialogView", "GrowthRate", {"=150%"}},
            {"SuccessCollectionDialogView", "ScoreAmount", {"=999999"}},
            // Each line of the collection's list names its collectible.
            {"SuccessCollectionDialogView", "animalText", {"GrellCollectible*"}},
            {"FailedCollectionGameOverDialogView", "animalText", {"GrellCollectible*"}},
            {"collectable_achieved_view", "animalTextField", {"collection.collectible.collected"}, "Canadian Goose"},
        };
        // Each game-over dialog names the level.
        for (const char* scene :
             {"SuccessDialogView", "SuccessBossDialogView", "SuccessCollectionDialogView", "QuitGameOverDialogView",
              "FailedGameOverDialogView", "BossModeFailedGameOverDialogView", "FailedCollectionGameOverDialogView"})
            rows.push_back({scene, "LevelNumber", {"levelinfo.level"}, "199"});
        for (const char* counts : TARGET_COUNTS)
        {
            for (const char* scene :
                 {"FailedGameOverDialogView", "FailedCollectionGameOverDialogView", "end_game_swipe_view"})
                rows.push_back({scene, counts, {"=99/99"}});
        }
        return rows;
    }();
    return printed;
}

const std::vector<const char*>& PrintedTexts::NotOnScreens()
{
    static const std::vector<const char*> keys = {
        // Requests the platform's social dialog shows.
        "socialrequest.*",
        // The board's passing messages (a chain's praise, a booster's refusal), printed into a
        // scene without a layout of its own.
        "switcher.chainRewardMessage*",
        "switcher.booster.refused*",
        // The demo scene and the development keys' notes.
        "demo_*",
        "hud_reloaded_textures",
        "hud_changed_language",
    };
    return keys;
}

bool PrintedTexts::Names(const char* text, const char* key)
{
    const char* star = std::strchr(text, '*');
    if (star == nullptr)
        return std::strcmp(text, key) == 0;
    const size_t head = static_cast<size_t>(star - text);
    const size_t tail = std::strlen(star + 1);
    const size_t length = std::strlen(key);
    return length >= head + tail && std::strncmp(text, key, head) == 0 &&
           std::strcmp(star + 1, key + length - tail) == 0;
}
