#pragma once
// The level's context: the match-3 library's context with the game's rules, models, named
// values and effect registries, the game's listeners after the library's, and the level events
// that go on to the shell.

#include "core/base/CAutoPointer.h"
#include "core/base/SP.h"
#include "genericswitcher/controller/SwitcherContext.h"
#include "robotlegs/MediatedView.h"
#include "switcher/model/ToplistModel.h"
#include "wexmoorcommon/flash/AtomicEventDispatcherListenerContainer.h"
#include "wexmoorcommon/utils/TypeMapping.h"

class CSceneObject;
class GrellSwitcherStartupParameters;
class IKnockOutEffect;
class ModalViewCoordinator;
class SwitcherView;
class SwitcherViewMediator;

namespace GenericSwitcher
{
class IItemSwapEffect;
class IMatchEffect;
class IRemovableEffect;
} // namespace GenericSwitcher

class GrellSwitcherContext : public GenericSwitcher::SwitcherContext
{
public:
    // Effects by the FNV hash of their class name, each made for one application.
    typedef WexmoorCommon::TypeMapping<GenericSwitcher::IMatchEffect, unsigned long> MatchEffectMapping;
    typedef WexmoorCommon::TypeMapping<GenericSwitcher::IRemovableEffect, unsigned long> RemovableEffectMapping;
    typedef WexmoorCommon::TypeMapping<GenericSwitcher::IItemSwapEffect, unsigned long> ItemSwapEffectMapping;
    typedef WexmoorCommon::TypeMapping<IKnockOutEffect, unsigned long> KnockOutEffectMapping;

    // The class names entity files give the game's match, removal and swap effects.
    static const char* const CREATE_BOARD_OBJECT_MATCH_EFFECT;
    static const char* const SET_SPAWNED_BOARD_OBJECTS_FROM_FOUNT_WATER_EFFECT;
    static const char* const CREATE_CHAMELEON_SWAP_EFFECT;

    // The board's size whatever the level's board state holds.
    static const unsigned int NUMBER_OF_COLUMNS = 8;
    static const unsigned int NUMBER_OF_ROWS = 8;

    // The locator is the module's. The level, the root view and the choice of rules read the
    // startup parameters; without them the level is empty and logged.
    GrellSwitcherContext(Robotlegs::ServiceLocator& locator,
                         const SP<GrellSwitcherStartupParameters>& startupParameters);
    ~GrellSwitcherContext() override;

    // The level has been left: its steps and tweens end at once.
    void Shutdown() override;
    void Update(const CTimer& timer) override;
    // Built on the first call from the startup parameters; the same level ever after.
    GenericSwitcher::ISwitcherLevel* GetSwitcherLevel() override;
    void MapViewMediators() override;
    void AddRootView() override;
    void MapEvents() override;
    void MapValues() override;
    void GetMatchedEventCommandClasses(PrioritisedListenerQueue& queue) const override;
    void MapOverridenBoosterEffectEvent() override;
    void MapOverridenPlayerMoveEndingEvent(const CStringId& type) override;
    void MapOverridenEventForUseBoosterImmediatelyCommand() override;

    // The module keeps the root scene object here; the level screen is added under it.
    void SetRootSceneObject(const SP<CSceneObject>& sceneObject) { rootSceneObjectHolder = sceneObject; }
    void AddRootSceneObject(CSceneObject* sceneObject) { rootSceneObject = sceneObject; }
    CSceneObject* GetRootSceneObject() const { return rootSceneObject; }
    // The level screen; null until AddRootView, and for a level run without the shell's
    // core systems (the headless host).
    SwitcherView* GetSwitcherView() const { return rootView.Get() != nullptr ? rootView->GetView() : nullptr; }
    SwitcherViewMediator* GetSwitcherViewMediator() const;
    // Whether a dialog of the level screen is open or still being freed.
    bool HasModalViews() const;

    MatchEffectMapping& GetMatchEffectMapping() { return matchEffects; }
    RemovableEffectMapping& GetRemovableEffectMapping() { return removableEffects; }
    ItemSwapEffectMapping& GetItemSwapEffectMapping() { return itemSwapEffects; }
    KnockOutEffectMapping& GetKnockOutEffectMapping() { return knockOutEffects; }

private:
    // Dispatches the event object itself on the communication's own dispatcher, to the shell.
    Listener Forward() const;
    void MapGameEvent(const CStringId& type, const Listener& listener)
    {
        gameListeners.AddEventListener(type, listener);
    }

    SP<GrellSwitcherStartupParameters> startupParameters;
    CAutoPointer<Robotlegs::MediatedView<SwitcherView>> rootView;
    SP<GenericSwitcher::ISwitcherLevel> level;
    ModalViewCoordinator* modalViewCoordinator;
    MatchEffectMapping matchEffects;
    RemovableEffectMapping removableEffects;
    ItemSwapEffectMapping itemSwapEffects;
    KnockOutEffectMapping knockOutEffects;
    // The game's listeners that the library's event map does not hold.
    FlashUtil::AtomicEventDispatcherListenerContainer gameListeners;
    // Named values of the locator, which points at them.
    unsigned int stealTypeId;
    unsigned int contextualBoosterId;
    unsigned int suggestedBoosterId;
    unsigned int numberOfColumns;
    unsigned int numberOfRows;
    ToplistModel toplistModel;
    SP<CSceneObject> rootSceneObjectHolder;
    CSceneObject* rootSceneObject;
};
