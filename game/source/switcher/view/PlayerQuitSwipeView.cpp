/*
 * Builds the swipe that asks whether to leave the level, on top of the shared continue-or-quit
 * dialog. The constructor settles the line about losing a life from the state of the game at that
 * moment, and it isn't updated afterwards. Layouts are fetched before the first ScreenSizeChanged
 * call.
 */
#include "switcher/view/PlayerQuitSwipeView.h"

#include "app/IAssetManager.h"
#include "app/ICoreSystems.h"
#include "core/base/CLog.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/EmptyManagedSceneObject.h"
#include "core/scene/ManagedSceneObject.h"
#include "genericswitcher/model/IGameRules.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/util/SceneObjectUtil.h"
#include "shell/model/ILifeModel.h"

const CStringId PlayerQuitSwipeView::SCENE("quit_game_swipe_view");

namespace
{
const CStringId LIFE_TEXT("SwipeLifeText");
const char LEVEL_WON_KEY[] = "switcher.quit.levelWon";

SP<ManagedSceneObject> CreateScene(Robotlegs::ServiceLocator& locator)
{
    IAssetManager* assets = locator.Resolve<IAssetManager>();
    SP<ManagedSceneObject> scene =
        assets != nullptr ? assets->CreateSceneObject(PlayerQuitSwipeView::SCENE) : SP<ManagedSceneObject>();
    // A missing scene is logged and replaced by an empty one, so the dialog still receives a scene
    // holder instead of null.
    if (scene.IsNull() || scene->Get() == nullptr)
    {
        CLog::Error("PlayerQuitSwipeView: no scene \"quit_game_swipe_view\"; the swipe is empty");
        scene = SP<ManagedSceneObject>(new EmptyManagedSceneObject());
    }
    return scene;
}
} // namespace

PlayerQuitSwipeView::PlayerQuitSwipeView(Robotlegs::ServiceLocator& locator, CSceneObject* parent)
    : ContinueOrQuitDialogView(locator, CreateScene(locator), parent, false)
{
    // Leaving a level whose targets are all met wins it and costs no life: the life line says
    // so. A level played without the shell's lives (a level file given to the host) costs none
    // either, and the line goes.
    CSceneObject* lifeText = GetSceneObject() != nullptr ? GetSceneObject()->Find(LIFE_TEXT) : nullptr;
    const GenericSwitcher::IGameRules* rules = locator.Resolve<GenericSwitcher::IGameRules>();
    // There are three outcomes. With all requirements met, the line gets the text for a won level.
    // Otherwise it is hidden if no life model resolves, and with one it keeps the text from the
    // scene. Missing rules count as requirements not met.
    if (lifeText != nullptr && rules != nullptr && rules->HasMetAllRequirementsForLevel())
    {
        if (coreSystems != nullptr)
            SceneObjectUtil::LocalizeFromKey(*lifeText, LEVEL_WON_KEY, *coreSystems);
    }
    else if (lifeText != nullptr && locator.Resolve<ILifeModel>() == nullptr)
        lifeText->SetVisibility(CSceneObject::VISIBILITY_NEVER);
    IAssetManager* assets = locator.Resolve<IAssetManager>();
    // The layouts are null when there is no asset manager.
    layouts = assets != nullptr ? assets->GetSceneObjectLayouts(SCENE) : nullptr;
    if (coreSystems != nullptr)
        ScreenSizeChanged(coreSystems->GetScreenSize());
}

PlayerQuitSwipeView::~PlayerQuitSwipeView() {}
