// The shell's root view at 540 x 960 pixels (a game of 1080 x 1920 units) over the main menu it
// boots to: the top bar, the spinner and the bottom bar shown, and a dialog sliding in and out on
// the root view's layer over and over. One frame's update and passes, finished on the GL, as the
// game thread's and the whole process's CPU time, with the allocations per frame once the bars
// and the dialog are shown.
#include "CHeadlessApp.h"
#include "app/IAssetManager.h"
#include "benchsupport/CountingAllocator.h"
#include "benchsupport/FrameClock.h"
#include "core/base/CLog.h"
#include "mainmenu/MainMenuModule.h"
#include "robotlegs/MediatedView.h"
#include "robotlegs/MediatorMap.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/event/TopBarEvent.h"
#include "shared/view/DialogView.h"
#include "shell/GrellContext.h"
#include "shell/IModule.h"
#include "shell/service/DerarServiceSynchronisationEvent.h"
#include "shell/view/GrellView.h"
#include "wexmoorcommon/flash/IEventDispatcher.h"

#include <benchmark/benchmark.h>

namespace
{
// The dialog has no behaviour of its own here.
class CPlainDialogMediator : public Robotlegs::Mediator
{
public:
    explicit CPlainDialogMediator(Robotlegs::ServiceLocator& locator) : Robotlegs::Mediator(locator) {}
    void OnSetDerivedView(Robotlegs::View*) override {}
};

const Math::CVector2i SCREEN(540, 960);
const Math::CVector2i GAME(1080, 1920);
// A dialog with "SlideIn" and "SlideOut" tracks.
const CStringId DIALOG("FailedGameOverDialogView");

class CRootViewApp : public CHeadlessApp
{
public:
    CRootViewApp() : CHeadlessApp(SCREEN, GAME)
    {
        if (!Start({}))
            return;
        shell = Shell();
        for (int i = 0; i < 200 && !IsMenuShown(); ++i)
            Frame();
        ready = IsMenuShown();
        if (!ready)
            return;
        Flash::IEventDispatcher* dispatcher = shell->GetEventDispatcher();
        dispatcher->DispatchEvent(Flash::Event(TopBarEvent::SHOW_TOP_BAR));
        dispatcher->DispatchEvent(Flash::Event(DerarServiceSynchronisationEvent::LEVEL_SYNCHRONISATION_STARTED));
        // The bottom bar belongs to the map; over the menu it is slid in directly.
        shell->GetRootView()->GetBottomBar().SlideIn();
        mediators.MapView<ModalView, CPlainDialogMediator>();
    }
    // The dialogs' views use the mediators.
    ~CRootViewApp() { Stop(); }

    bool IsMenuShown() const
    {
        const GrellView* view = shell != nullptr ? shell->GetRootView() : nullptr;
        return view != nullptr && view->GetModule() && view->GetModule()->GetModuleName() == MainMenuModule::NAME;
    }

    // A new dialog on top of the root view's layer; it slides in.
    DialogView* OpenDialog()
    {
        Robotlegs::ServiceLocator& locator = shell->GetLocator();
        GrellView& view = *shell->GetRootView();
        IAssetManager* assets = locator.Resolve<IAssetManager>();
        DialogView* dialog = new DialogView(locator, assets->CreateSceneObject(DIALOG), view.GetSceneObject(), true,
                                            true, ModalView::LOCATION_CENTRE);
        view.AddModalViewToFront(ModalLayerView::ModalViewEntry(
            new Robotlegs::MediatedView<ModalView>(locator, mediators, static_cast<ModalView*>(dialog))));
        return dialog;
    }

    GrellContext* shell = nullptr;
    Robotlegs::MediatorMap mediators;
    bool ready = false;
};

// Frames with the bars shown while a dialog slides in, stays half a second and slides out,
// again and again.
void RootViewWithBarsAndSlidingDialogAt540x960(benchmark::State& state)
{
    CLog::SetLevel(CLog::LEVEL_ERROR);
    CRootViewApp app;
    if (!app.ready)
    {
        state.SkipWithError("no headless OpenGL ES 2.0 context or no main menu");
        return;
    }
    DialogView* dialog = app.OpenDialog();
    int frameInCycle = 0;
    FrameClock::CFrameTimes times;
    for (auto _ : state)
    {
        // 0.4 s in, 0.5 s shown, 0.4 s out, then a new one.
        if (frameInCycle == 54)
            dialog->Close();
        if (frameInCycle == 90)
        {
            state.PauseTiming();
            dialog = app.OpenDialog();
            frameInCycle = 0;
            state.ResumeTiming();
        }
        times.Start();
        app.Frame();
        times.Stop();
        ++frameInCycle;
    }
    state.counters["cpu_ms_per_frame"] = times.ThreadMeanMs();
    state.counters["process_cpu_ms_per_frame"] = times.ProcessMeanMs();
}

// Frames once the bars and a dialog are shown and nothing moves but the spinner's place: the
// allocations each frame makes.
void RootViewShownFrameAllocations(benchmark::State& state)
{
    CLog::SetLevel(CLog::LEVEL_ERROR);
    CRootViewApp app;
    if (!app.ready)
    {
        state.SkipWithError("no headless OpenGL ES 2.0 context or no main menu");
        return;
    }
    app.OpenDialog();
    for (int i = 0; i < 60; ++i)
        app.Frame();
    const long long before = CountedAllocations();
    long long frames = 0;
    double cpu = 0.0;
    for (auto _ : state)
    {
        const double start = FrameClock::ThreadSeconds();
        app.Frame();
        cpu += FrameClock::ThreadSeconds() - start;
        ++frames;
    }
    state.counters["allocations_per_frame"] =
        frames > 0 ? static_cast<double>(CountedAllocations() - before) / static_cast<double>(frames) : 0.0;
    state.counters["cpu_ms_per_frame"] = frames > 0 ? cpu * 1000.0 / static_cast<double>(frames) : 0.0;
}

BENCHMARK(RootViewWithBarsAndSlidingDialogAt540x960)->Iterations(900)->Unit(benchmark::kMillisecond);
BENCHMARK(RootViewShownFrameAllocations)->Iterations(300)->Unit(benchmark::kMillisecond);
} // namespace
