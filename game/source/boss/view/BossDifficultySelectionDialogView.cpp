/*
 * Builds the dialog in which the player picks one of three boss difficulties. The scene is created
 * first and handed to the base dialog, then buttons are attached to its named objects and the
 * prices are written into its text fields. Button and price getters take difficulty numbers that
 * start at 1.
 */
#include "boss/view/BossDifficultySelectionDialogView.h"

#include "app/IAssetManager.h"
#include "app/ICoreSystems.h"
#include "core/base/CLog.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/EmptyManagedSceneObject.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/util/SceneObjectUtil.h"
#include "shared/view/DialogButtonFactory.h"

#include <cstdio>

const CStringId BossDifficultySelectionDialogView::DIALOG_NAME("BossPreLevelInfoDialogView");

// Runs while the base class is still being constructed, so it takes the locator as an argument
// instead of relying on members. It always returns a scene holder, using an empty one when the
// asset manager or the scene is missing.
SP<ManagedSceneObject> BossDifficultySelectionDialogView::CreateDialogScene(Robotlegs::ServiceLocator& locator)
{
    IAssetManager* assets = locator.Resolve<IAssetManager>();
    SP<ManagedSceneObject> scene =
        assets != nullptr ? assets->CreateSceneObject(DIALOG_NAME) : SP<ManagedSceneObject>();
    if (scene.IsNull() || scene->Get() == nullptr)
    {
        CLog::Error("BossDifficultySelectionDialogView: no scene \"BossPreLevelInfoDialogView\"; the dialog is empty");
        scene = SP<ManagedSceneObject>(new EmptyManagedSceneObject());
    }
    return scene;
}

BossDifficultySelectionDialogView::BossDifficultySelectionDialogView(Robotlegs::ServiceLocator& locator,
                                                                     CSceneObject& parent, unsigned int levelId,
                                                                     const CVector<int>& costs)
    : DialogView(locator, CreateDialogScene(locator), &parent, true, true, LOCATION_CENTRE)
    , levelId(levelId)
    , costTexts()
{
    CSceneObject* root = GetSceneObject();
    const char* names[3] = {"boss_difficulty_button_1", "boss_difficulty_button_2", "boss_difficulty_button_3"};
    for (int i = 0; i < 3; ++i)
        difficultyButtons[i] = DialogButtonFactory::Create(root, names[i]);
    closeButton = DialogButtonFactory::Create(root, "CloseButton");
    IAssetManager* assets = locator.Resolve<IAssetManager>();
    layouts = assets != nullptr ? assets->GetSceneObjectLayouts(DIALOG_NAME) : nullptr;
    if (coreSystems != nullptr)
        ScreenSizeChanged(coreSystems->GetScreenSize());
    // A shorter cost list leaves the missing prices as the scene has them.
    if (costs.GetSize() < 3)
        CLog::Error("BossDifficultySelectionDialogView: level %u has %d difficulty costs, not 3", levelId,
                    costs.GetSize());
    // Only the second and third difficulty have a price text, so costs[0] is checked for but never
    // shown. Costs of 0, 50 and 120 put "50" into buy_cost_text2 and "120" into buy_cost_text3.
    const char* costNames[2] = {"buy_cost_text2", "buy_cost_text3"};
    for (int i = 0; i < 2; ++i)
    {
        if (i + 1 >= costs.GetSize())
            continue;
        // The text is kept in the member even if the scene has no matching object, so GetCostText
        // can still return it.
        std::snprintf(costTexts[i], sizeof(costTexts[i]), "%d", costs[i + 1]);
        CSceneObject* text = root->Find(CStringId(costNames[i]));
        if (text != nullptr && coreSystems != nullptr)
            SceneObjectUtil::SetText(*text, "%s", static_cast<const char*>(costTexts[i]), *coreSystems);
    }
}

BossDifficultySelectionDialogView::~BossDifficultySelectionDialogView()
{
    // The buttons were created on objects of the dialog's scene, so they are released here while
    // the base class still exists.
    closeButton.reset();
    for (std::unique_ptr<GenericSwitcher::ButtonViewController>& button : difficultyButtons)
        button.reset();
}

GenericSwitcher::ButtonViewController* BossDifficultySelectionDialogView::GetDifficultyButton(int number) const
{
    // Numbers 1 to 3 map to elements 0 to 2; anything else, such as 0 or 4, gives null.
    return number >= 1 && number <= 3 ? difficultyButtons[number - 1].get() : nullptr;
}

const char* BossDifficultySelectionDialogView::GetCostText(int number) const
{
    // Number 2 reads element 0 and number 3 element 1. A price that was not supplied gives an
    // empty text, because the constructor zeroes the buffers.
    return number == 2 || number == 3 ? costTexts[number - 2] : "";
}
