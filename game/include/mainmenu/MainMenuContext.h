#pragma once
// The main menu's context: it registers the menu's model and the shell objects it is lent,
// forwards the player's requests to the shell, keeps the connection model current, and shows
// the menu view. The menu's dialogs count on a coordinator of its own.

#include "core/base/CAutoPointer.h"
#include "core/base/SP.h"
#include "robotlegs/Context.h"
#include "robotlegs/MediatedView.h"
#include "shared/view/ModalViewCoordinator.h"
#include "wexmoorcommon/flash/AtomicEventDispatcherListenerContainer.h"

class CSceneObject;
class MainMenuView;
struct MainMenuStartupParameters;

class MainMenuContext : public Robotlegs::Context
{
public:
    // The locator is the module's and outlives the context.
    MainMenuContext(Robotlegs::ServiceLocator& locator, const SP<MainMenuStartupParameters>& parameters);
    ~MainMenuContext() override;

    // The menu view hangs below the given object once the context has started.
    void AddRootSceneObject(CSceneObject* object) { rootSceneObject = object; }
    // Once only.
    void Startup() override;
    // The menu has been left: its dialogs end at once.
    void Shutdown() override;
    void Update(const CTimer& timer) override;

    // Null before Startup.
    MainMenuView* GetMainMenuView() const { return rootView.IsNull() ? nullptr : rootView->GetView(); }
    ModalViewCoordinator& GetModalViewCoordinator() { return modalViewCoordinator; }

private:
    FlashUtil::AtomicEventDispatcherListenerContainer listeners;
    CAutoPointer<Robotlegs::MediatedView<MainMenuView>> rootView;
    SP<MainMenuStartupParameters> parameters;
    CSceneObject* rootSceneObject;
    ModalViewCoordinator modalViewCoordinator;
    bool started;
};
