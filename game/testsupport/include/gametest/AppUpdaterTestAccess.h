#pragma once
// Lets tests and benchmarks give the application driver the members loading would make: a
// scene, a renderer, a root context, a loading screen. What is given is owned by the driver
// from then on, as if it had made it.

#include "app/AppStatsView.h"
#include "app/CAppUpdater.h"
#include "app/ILoadingScreen.h"
#include "app/IRootContext.h"
#include "core/render/IRenderer.h"
#include "core/scene/CScene.h"
#include "core/scene/CSceneObject.h"
#include "robotlegs/ScreenSizeChangedEvent.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/event/DebugKeyPressedEvent.h"
#include "shared/event/ScreenTouchEvent.h"
#include "wexmoorcommon/flash/ButtonPressedEvent.h"
#include "wexmoorcommon/flash/EventDispatcher.h"

#include <functional>
#include <string>
#include <vector>

class AppUpdaterTestAccess
{
public:
    // The scene and an application root object on layer 1 below its root; the clipped
    // cameras are attached to theirs, as loading does.
    static CSceneObject* GiveScene(CAppUpdater& updater, CScene* scene)
    {
        updater.scene = scene;
        updater.clippedCamera.Initialize(&updater.cameras->mClippedCamera);
        updater.topClippedCamera.Initialize(&updater.cameras->mTopCamera);
        updater.appRootObject = new CSceneObject(scene->GetRootObject(), -1, 0);
        updater.appRootObject->SetLayerFlags(1);
        return updater.appRootObject;
    }
    static void GiveRenderer(CAppUpdater& updater, IRenderer<CMesh>* renderer) { updater.renderer = renderer; }
    // The updater deletes its programs: lent ones are taken back (null) before it is deleted.
    static void LendShaders(CAppUpdater& updater, CShaders* shaders) { updater.shaders = shaders; }
    // Loading's last step replaces a context given before it ends.
    static void GiveRootContext(CAppUpdater& updater, IRootContext* context) { updater.rootContext = context; }
    // The locator and the root dispatcher a context given was made with, as loading makes them.
    static void GiveServiceLocator(CAppUpdater& updater, Robotlegs::ServiceLocator* locator,
                                   Flash::EventDispatcher* dispatcher)
    {
        updater.serviceLocator = locator;
        updater.rootDispatcher = dispatcher;
    }
    // Deletes the context the driver has (the shell's, once loaded).
    static void ReplaceRootContext(CAppUpdater& updater, IRootContext* context)
    {
        delete updater.rootContext;
        updater.rootContext = context;
    }
    static void GiveLoadingScreen(CAppUpdater& updater, ILoadingScreen* screen) { updater.loadingScreen = screen; }
    // Loading counts as done without running it.
    static void SetLoaded(CAppUpdater& updater) { updater.loaded = 1; }
    // Borrowed, as the backend manager's would be.
    static void GiveConnectionManager(CAppUpdater& updater, Vedozorari::IVornConnectionManager* manager)
    {
        updater.connectionManager = manager;
    }
    // The overlay the debug systems would make; replaces one made before.
    static void GiveStatsView(CAppUpdater& updater, AppStatsView* view)
    {
        delete updater.statsView;
        updater.statsView = view;
    }
};

// The driver's events by a short name: "back", "menu", "touch", "size"; "other" for the rest.
inline std::string DriverEventName(const CStringId& type)
{
    if (type == Flash::ButtonPressedEvent::BACK_BUTTON)
        return "back";
    if (type == Flash::ButtonPressedEvent::MENU_BUTTON)
        return "menu";
    if (type == ScreenTouchEvent::TOUCH)
        return "touch";
    if (type == GenericSwitcher::ScreenSizeChangedEvent::SCREEN_SIZE_CHANGED)
        return "size";
    if (type == DebugKeyPressedEvent::DEBUG_KEY_PRESSED)
        return "debug key";
    return "other";
}

// A root context that records what reaches it, in order: "root <event>" for its own
// dispatcher (for the types it listens to) and "module <event>" for the current screen module.
class RecordingRootContext : public IRootContext
{
public:
    RecordingRootContext() : sceneObject(nullptr, -1, 0) {}

    void Update(const CTimer& /*timer*/) override
    {
        ++updates;
        frames.push_back("update");
    }
    void UpdateScreenTimers(const CTimer& /*timer*/) override {}
    void EndFrame() override { frames.push_back("end frame"); }
    Flash::IEventDispatcher* GetEventDispatcher() const override { return &dispatcher; }
    CSceneObject* GetSceneObject() override { return &sceneObject; }
    bool GetAppExitRequested() const override { return exitRequested; }
    bool AreModalsActive() const override { return modalsActive; }
    void DispatchEventInCurrentModuleContext(const Flash::Event& event) override
    {
        log.push_back("module " + DriverEventName(event.GetType()));
        if (onModuleEvent)
            onModuleEvent(event);
        if (const ScreenTouchEvent* touch = dynamic_cast<const ScreenTouchEvent*>(&event))
            touches.push_back(*touch);
    }

    // Records every dispatch of type on the root dispatcher.
    void ListenOnRoot(const CStringId& type)
    {
        dispatcher.AddEventListener(type, [this](const Flash::Event& event)
                                    { log.push_back("root " + DriverEventName(event.GetType())); });
    }

    mutable Flash::EventDispatcher dispatcher;
    CSceneObject sceneObject;
    bool exitRequested = false;
    bool modalsActive = false;
    int updates = 0;
    std::vector<std::string> log;
    // The frame's calls into the context, in order.
    std::vector<std::string> frames;
    std::vector<ScreenTouchEvent> touches;
    // Sees every event sent into the module, after it is logged.
    std::function<void(const Flash::Event&)> onModuleEvent;
};

// A loading screen that stays in the state it is given.
class FixedLoadingScreen : public ILoadingScreen
{
public:
    void Update(const CTimer& /*timer*/) override { ++updates; }
    void ScreenSizeChanged(const Math::CVector2i& gameSize) override { sizes.push_back(gameSize); }
    int GetState() const override { return state; }
    float GetTextAlpha() const override { return textAlpha; }
    void FadeOut() override { ++fadeOuts; }

    int state = STATE_HIDDEN;
    float textAlpha = 1.0f;
    int fadeOuts = 0;
    int updates = 0;
    std::vector<Math::CVector2i> sizes;
};
