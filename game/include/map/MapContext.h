#pragma once
// The map's context: its models, the event map that turns the map's events into commands or
// passes them on to the shell, the mediators of its views and its root view.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "robotlegs/Context.h"
#include "robotlegs/MediatedView.h"
#include "wexmoorcommon/flash/AtomicEventDispatcherListenerContainer.h"
#include "wexmoorcommon/flash/IEventDispatcher.h"

class CSceneObject;
class MapLevel;
class MapLevelDTO;
class MapStartupParameters;
class MapTutorialHookDispatcher;
class MapView;
class ModalViewCoordinator;

class MapContext : public Robotlegs::Context
{
public:
    MapContext(Robotlegs::ServiceLocator& locator, const SP<MapStartupParameters>& startupParameters);
    ~MapContext() override;

    void AddRootSceneObject(CSceneObject* sceneObject) { rootSceneObject = sceneObject; }
    void Startup() override;
    // The map has been left: its steps, tweens and dialogs end at once.
    void Shutdown() override;
    void Update(const CTimer& timer) override;

    // Null until the root view is added, and for a map run without the shell's core systems.
    MapView* GetMapView() const;
    // Whether a dialog of the map is open.
    bool HasModalViews() const;
    // The view's own list of levels, separate from the levels model's.
    static CVector<SP<MapLevel>> ConvertLevels(const CVector<MapLevelDTO>& levels);

private:
    void ConfigureServiceLocator();
    void MapEventsToCommands();
    void MapViewMediators();
    void AddRootView();
    template <typename C, typename E>
    void MapCommand(const CStringId& type);
    void MapForward(const CStringId& type);
    void OnQuit(const Flash::Event& event);

    SP<MapStartupParameters> startupParameters;
    SP<Robotlegs::MediatedView<MapView>> rootView;
    CSceneObject* rootSceneObject;
    FlashUtil::AtomicEventDispatcherListenerContainer listeners;
    ModalViewCoordinator* modalViewCoordinator;
    SP<MapTutorialHookDispatcher> tutorialHookDispatcher;
};
