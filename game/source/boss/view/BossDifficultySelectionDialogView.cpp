#include "boss/view/BossDifficultySelectionDialogView.h"

#include "app/IAssetManager.h"
#include "app/ICoreSystems.h"
#include "core/base/CLog.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/ManagedSceneObject.h"
#include "genericswitcher/view/ButtonViewController.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/util/SceneObjectUtil.h"
#include "shared/view/DialogButtonFactory.h"

#include <cstdio>

namespace
{
const CStringId DIALOG_SCENE("BossPreLevelInfoDialogView");
const char* const BUTTONS[] = {"boss_difficulty_button_1", "boss_difficulty_button_2", "boss_difficulty_button_3",
                               "CloseButton"};

SP<ManagedSceneObject> CreateScene(Robotlegs::ServiceLocator& locator)
{
    IAssetManager* assets = locator.Resolve<IAssetManager>();
    return assets != nullptr ? assets->CreateSceneObject(DIALOG_SCENE) : SP<ManagedSceneObject>();
}
} // namespace

BossDifficultySelectionDialogView::BossDifficultySelectionDialogView(Robotlegs::ServiceLocator& locator,
                                                                     CSceneObject& parent, unsigned int levelId,
                                                                     const CVector<int>& costs)
    : DialogView(locator, CreateScene(locator), &parent, true, true, LOCATION_CENTRE), levelId(levelId), costTexts{}
{
    CSceneObject* root = GetSceneObject();
    for (int i = 0; i <= NUMBER_OF_DIFFICULTIES; ++i)
        buttons[i] = DialogButtonFactory::Create(root, BUTTONS[i]);
    IAssetManager* assets = locator.Resolve<IAssetManager>();
    if (assets != nullptr)
        layouts = assets->GetSceneObjectLayouts(DIALOG_SCENE);
    if (coreSystems != nullptr)
        ScreenSizeChanged(coreSystems->GetScreenSize());
    if (costs.GetSize() < NUMBER_OF_DIFFICULTIES)
    {
        CLog::Error("BossPreLevelInfoDialogView: level %u has %d difficulty costs, not 3; the prices stay as the "
                    "scene has them",
                    levelId, costs.GetSize());
        return;
    }
    SetCostText(1, "buy_cost_text2", costs[1]);
    SetCostText(2, "buy_cost_text3", costs[2]);
}

BossDifficultySelectionDialogView::~BossDifficultySelectionDialogView() {}

void BossDifficultySelectionDialogView::SetCostText(int difficulty, const char* objectName, int cost)
{
    std::snprintf(costTexts[difficulty], sizeof(costTexts[difficulty]), "%d", cost);
    CSceneObject* root = GetSceneObject();
    CSceneObject* text = root != nullptr ? root->Find(CStringId(objectName)) : nullptr;
    if (text != nullptr && coreSystems != nullptr)
        SceneObjectUtil::SetText(*text, "%s", static_cast<const char*>(costTexts[difficulty]), *coreSystems);
}

GenericSwitcher::ButtonViewController* BossDifficultySelectionDialogView::GetButton(int index) const
{
    return index >= 0 && index <= NUMBER_OF_DIFFICULTIES ? buttons[index].get() : nullptr;
}

const char* BossDifficultySelectionDialogView::GetCostText(int difficulty) const
{
    return difficulty >= 0 && difficulty < NUMBER_OF_DIFFICULTIES ? costTexts[difficulty] : "";
}
