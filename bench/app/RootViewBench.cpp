// The shell's root view at 540 x 960 pixels (a game of 1080 x 1920 units) over the main menu it
// boots to: the top bar, the spinner and the bottom bar shown, and a dialog sliding in and out on
// the root view's layer over and over. One frame's update and passes, finished on the GL, as the
// game thread's and the whole process's CPU time, with the allocations per frame once the bars
// and the dialog are shown.
#include "app/CAppInput.h"
#include "app/CAppUpdater.h"
#include "app/IAssetManager.h"
#include "app/ILoadingScreen.h"
#include "benchsupport/CountingAllocator.h"
#include "benchsupport/FrameClock.h"
#include "core/base/CLog.h"
#include "core/gl/COglContext.h"
#include "core/platform/CFileFolders.h"
#include "core/platform/CHeadlessGLContext.h"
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

class CRootViewApp
{
public:
    CRootViewApp() : input(GAME, SCREEN, SCREEN_ROTATION_0, false)
    {
        if (!gl.Init(SCREEN.x, SCREEN.y))
            return;
        CFileFolders::SetBundleDirectory(GRELL_RES_DIR);
        context = new COglContext(OPENGL_ES_2_0);
        updater = new CAppUpdater(nullptr, &input, GAME, SCREEN, nullptr, CTextureManager::TEXTURE_RESOLUTION_LOW,
                                  OPENGL_ES_2_0, context, PLATFORM_LINUX, 60, nullptr, nullptr, nullptr, nullptr);
        input.Initialize(updater, nullptr, nullptr, nullptr, nullptr);
        updater->UpdateProjection(GAME, SCREEN);
        frame.Advance(1.0f / 60.0f);
        for (int i = 0; i < 200 && !(updater->IsLoaded() && updater->GetLoadingScreen()->GetState() == 0); ++i)
            Frame();
        shell = dynamic_cast<GrellContext*>(updater->GetRootContext());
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
    ~CRootViewApp()
    {
        delete updater;
        delete context;
    }

    bool IsMenuShown() const
    {
        const GrellView* view = shell != nullptr ? shell->GetRootView() : nullptr;
        return view != nullptr && view->GetModule() && view->GetModule()->GetModuleName() == MainMenuModule::NAME;
    }

    void Frame()
    {
        updater->Update(frame);
        updater->Render();
        gl.Finish();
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

    CHeadlessGLContext gl;
    CAppInput input;
    COglContext* context = nullptr;
    CAppUpdater* updater = nullptr;
    GrellContext* shell = nullptr;
    Robotlegs::MediatorMap mediators;
    CTimer frame;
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
    double cpu = 0.0;
    double processCpu = 0.0;
    long long frames = 0;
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
        const double start = FrameClock::ThreadSeconds();
        const double processStart = FrameClock::ProcessSeconds();
        app.Frame();
        cpu += FrameClock::ThreadSeconds() - start;
        processCpu += FrameClock::ProcessSeconds() - processStart;
        ++frames;
        ++frameInCycle;
    }
    state.counters["cpu_ms_per_frame"] = frames > 0 ? cpu * 1000.0 / static_cast<double>(frames) : 0.0;
    state.counters["process_cpu_ms_per_frame"] = frames > 0 ? processCpu * 1000.0 / static_cast<double>(frames) : 0.0;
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
