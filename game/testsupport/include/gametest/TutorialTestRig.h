#pragma once
// The tutorials on their own: a root dispatcher, timers, a fake game service, levels with their
// locks, boosters, an input manager and overlays built in code (a rectangle piece per contour,
// optionally "button_green"), all in one locator. The overlays are shown by the real root view
// and its mediator. What stands on screen has its owner, fed by the switch and the panels' holds
// (Switch, Open, Close); a hook the game sends only after a screen switch or with a panel opened
// is sent here the same way (see Hook).

#include "app/AssetManagerOwnedSceneObject.h"
#include "app/CoreSystems.h"
#include "app/IAssetManager.h"
#include "core/mesh/CMesh.h"
#include "core/mesh/CMeshData.h"
#include "core/platform/CTimer.h"
#include "core/scene/CSceneObject.h"
#include "gametest/FakeShellModule.h"
#include "gametest/SceneTree.h"
#include "genericswitcher/input/SceneObjectInputManager.h"
#include "robotlegs/MediatorMap.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/event/TutorialEvent.h"
#include "shared/event/TutorialHookEvent.h"
#include "shared/view/ModalViewCoordinator.h"
#include "shell/controller/CreateTutorialsCommand.h"
#include "shell/model/BoostersModel.h"
#include "shell/model/CommunicatorsModel.h"
#include "shell/model/ILevelsModel.h"
#include "shell/model/Level.h"
#include "shell/model/LevelsModel.h"
#include "shell/model/OnScreen.h"
#include "shell/model/PanelHold.h"
#include "shell/model/Tutorial/ShellTutorialHookDispatcher.h"
#include "shell/model/Tutorial/Tutorial.h"
#include "shell/model/Tutorial/TutorialHooks.h"
#include "shell/model/Tutorial/TutorialModel.h"
#include "shell/model/Tutorial/TutorialProgressionMediator.h"
#include "shell/view/GrellView.h"
#include "shell/view/GrellViewMediator.h"
#include "shell/view/TutorialOverlayView.h"
#include "shell/view/TutorialOverlayViewMediator.h"
#include "wexmoorcommon/flash/EventDispatcher.h"
#include "wexmoorcommon/flash/TimerManager.h"

#include <memory>
#include <string>
#include <vector>

// The shell's levels model with a way to start over.
class TestLevelsModel : public ILevelsModel
{
public:
    void AddLevel(const SP<Level>& level) override { model.AddLevel(level); }
    const CVector<SP<Level>>& GetLevels() const override { return model.GetLevels(); }
    SP<Level> GetLevelById(unsigned int id) const override { return model.GetLevelById(id); }
    unsigned int GetLevelIdBeforeId(unsigned int id) const override { return model.GetLevelIdBeforeId(id); }
    unsigned int GetLastUnlockedLevelId() const override { return model.GetLastUnlockedLevelId(); }
    const CVector<bool>& GetIsEpisodeUnlocked() const override { return model.GetIsEpisodeUnlocked(); }
    void SetIsEpisodeUnlocked(const CVector<bool>& flags) override { model.SetIsEpisodeUnlocked(flags); }
    unsigned int GetLastPlayedLevelId() const override { return model.GetLastPlayedLevelId(); }
    void SetLastPlayedLevelId(unsigned int id) override { model.SetLastPlayedLevelId(id); }
    unsigned int GetTotalNumberOfLevels() const override { return model.GetTotalNumberOfLevels(); }

    // Levels 1 to count; those above open are locked.
    void Reset(int count, int open)
    {
        model = LevelsModel();
        for (int id = 1; id <= count; ++id)
        {
            SP<Level> level(new Level(static_cast<unsigned int>(id)));
            level->SetIsLocked(id > open);
            AddLevel(level);
        }
    }

private:
    LevelsModel model;
};

// Every scene id but the root view's bars (left empty) is an overlay of one rectangle piece,
// 40 x 20 at the origin, listed so that it cuts its hole; the button is there unless the id is in
// noButton.
class OverlayTestAssets : public IAssetManager
{
public:
    bool HasSceneObject(const CStringId&) const override { return true; }

    SP<ManagedSceneObject> CreateSceneObject(const CStringId& id) override
    {
        CSceneObject* root = new CSceneObject(nullptr, -1, 0);
        for (const char* bar : {"TopBarView", "SpinnerView", "BottomBarView"})
        {
            if (id == CStringId(bar))
                return SP<ManagedSceneObject>(new AssetManagerOwnedSceneObject(root, *this));
        }
        ++created;
        lastCreated = id;
        CSceneObject* pieces = new CSceneObject(root, -1, 0);
        pieces->SetName(CStringId("TutorialPiecesSceneObject"));
        CSceneObject* piece = new CSceneObject(pieces, -1, 0);
        piece->GetTransformation().translation = Math::CVector3f(-20.0f, -10.0f, 0.0f);
        (new CSceneObject(pieces, -1, 0))->SetName(CStringId("lesson_plate"));
        CSceneObject* veil = new CSceneObject(root, -1, 0);
        veil->SetName(CStringId("TutorialMeshSceneObject"));
        veil->SetMesh(
            Own(new CMesh(SP<CMeshData>(new CMeshData(0, 0, CMeshData::RENDER_MODE_TRIANGLES)), false, false)));
        CSceneObject* contour = new CSceneObject(veil, -1, 0);
        const float points[] = {0, 0, 0, 20, 40, 20, 40, 0};
        SP<CMeshData> data(new CMeshData(4, 0, false, CMeshData::RENDER_MODE_TRIANGLES, false, false, 2));
        float* positions = data->GetVertexBuffer(CMeshData::mPositionsBufferName)->GetFloats();
        for (int i = 0; i < 8; ++i)
            positions[i] = points[i];
        contour->SetMesh(Own(new CMesh(data, false, false)));
        contours.emplace_back(root, contour);
        bool button = true;
        for (const CStringId& plain : noButton)
            button = button && !(plain == id);
        if (button)
            (new CSceneObject(root, -1, 0))->SetName(CStringId("button_green"));
        return SP<ManagedSceneObject>(new AssetManagerOwnedSceneObject(root, *this));
    }

    void ReleaseSceneObject(CSceneObject& object) override
    {
        // A contour the overlay took off its veil goes with its overlay.
        for (size_t i = 0; i < contours.size(); ++i)
        {
            if (contours[i].first != &object)
                continue;
            if (contours[i].second->GetParent() == nullptr)
                delete contours[i].second;
            contours.erase(contours.begin() + static_cast<long>(i));
            break;
        }
        SceneTree::Delete(&object);
    }

    CSceneObjectLayouts* GetSceneObjectLayouts(const CStringId& id) override
    {
        askedLayouts.push_back(id);
        return nullptr;
    }

    std::vector<CStringId> noButton;
    std::vector<CStringId> askedLayouts;
    int created = 0;
    CStringId lastCreated;

private:
    CMesh* Own(CMesh* mesh)
    {
        meshes.emplace_back(mesh);
        return mesh;
    }
    std::vector<std::unique_ptr<CMesh>> meshes;
    std::vector<std::pair<CSceneObject*, CSceneObject*>> contours;
};

class TutorialTestRig
{
public:
    TutorialTestRig() : coreSystems(MakeSystems(inputManager))
    {
        locator.RegisterUnmanagedSingleton<Flash::IEventDispatcher, Flash::EventDispatcher>(&dispatcher);
        locator.RegisterUnmanagedSingleton<Flash::TimerManager, Flash::TimerManager>(&timers);
        locator.RegisterUnmanagedSingleton<IDerarService, FakeDerarService>(&derar);
        locator.RegisterUnmanagedSingleton<ILevelsModel, TestLevelsModel>(&levels);
        locator.RegisterUnmanagedSingleton<IAssetManager, OverlayTestAssets>(&assets);
        locator.RegisterUnmanagedSingleton<ICoreSystems, CoreSystems>(&coreSystems);
        locator.RegisterSingleton<BoostersModel, BoostersModel>();
        locator.RegisterSingleton<CommunicatorsModel, CommunicatorsModel>();
        levels.Reset(200, 1);
        Restart();
    }

    ~TutorialTestRig() { TearDown(); }

    // A new run of the game: new tutorials, a new run list; the game service keeps what it stored.
    void Restart()
    {
        TearDown();
        // A new run's screens take touches, whatever the last run's lesson held.
        inputManager.EnableLayer(4);
        mediatorMap.MapView<TutorialOverlayView, TutorialOverlayViewMediator>();
        run = std::make_unique<Robotlegs::ServiceLocator>();
        // The run's own locator sees the shared objects as unmanaged.
        run->RegisterUnmanagedSingleton<Flash::IEventDispatcher, Flash::EventDispatcher>(&dispatcher);
        run->RegisterUnmanagedSingleton<Flash::TimerManager, Flash::TimerManager>(&timers);
        run->RegisterUnmanagedSingleton<IDerarService, FakeDerarService>(&derar);
        run->RegisterUnmanagedSingleton<ILevelsModel, TestLevelsModel>(&levels);
        run->RegisterUnmanagedSingleton<IAssetManager, OverlayTestAssets>(&assets);
        run->RegisterUnmanagedSingleton<ICoreSystems, CoreSystems>(&coreSystems);
        run->RegisterUnmanagedSingleton<BoostersModel, BoostersModel>(locator.Resolve<BoostersModel>());
        run->RegisterUnmanagedSingleton<CommunicatorsModel, CommunicatorsModel>(locator.Resolve<CommunicatorsModel>());
        run->RegisterSingleton<OnScreen, OnScreen>();
        run->RegisterSingleton<TutorialModel, TutorialModel>();
        run->RegisterSingleton<TutorialProgressionMediator, TutorialProgressionMediator>();
        hookDispatcher = std::make_unique<ShellTutorialHookDispatcher>(*run);
        view = std::make_unique<GrellView>(*run, mediatorMap, coordinator);
        viewMediator = std::make_unique<GrellViewMediator>(*run);
        viewMediator->SetView(view.get());
        viewMediator->Register();
        CreateTutorialsCommand command(*run);
        command.Execute();
    }

    // As the game sends it: a hook is the player's act ("player" = 1) unless its values say
    // otherwise; the map and a level start on a screen of their own (panels opened on it before
    // its start, a level's while its goals show, stand on it); the failed level's dialog opens
    // before its hook; its retry or close leaves the level.
    void Hook(const CStringId& hook, const std::vector<std::pair<std::string, int>>& values = {})
    {
        TutorialParameters parameters;
        for (const std::pair<std::string, int>& value : values)
            parameters.SetParameter(value.first, value.second);
        // A value given first stays.
        parameters.SetParameter("player", 1);
        // A moment of a screen sent before any switch is sent on that screen.
        int level = 0;
        if (Screen().Screen() == EScreen::NONE && hook != TutorialHooks::MAP_STARTED &&
            hook != TutorialHooks::SWITCHER_STARTED)
        {
            if (hook == TutorialHooks::BOSS_INTRO_COMPLETE || hook == TutorialHooks::MAP_LEVEL_PROGRESSION ||
                hook == TutorialHooks::BOSS_DIFFICULTY_SELECTED ||
                hook == TutorialHooks::BOSS_DIFFICULTY_SELECTION_CLOSED)
                Switch(EScreen::MAP);
            else if (parameters.GetParameter("levelId", level))
                Switch(EScreen::LEVEL);
        }
        const bool map = hook == TutorialHooks::MAP_STARTED;
        if (map || hook == TutorialHooks::SWITCHER_STARTED)
        {
            const EScreen screen = map ? EScreen::MAP : EScreen::LEVEL;
            if (Screen().Screen() != screen || screenStarted)
                Switch(screen);
            screenStarted = true;
        }
        if (hook == TutorialHooks::FAIL_GAME_OVER_DIALOG_SHOWN)
            Open(ELessonPanel::LEVEL_END_DIALOG);
        Send(hook, parameters);
        if (hook == TutorialHooks::GAME_OVER_DIALOG_RETRY)
            Switch(EScreen::LEVEL);
        if (hook == TutorialHooks::GAME_OVER_DIALOG_CLOSED)
            Switch(EScreen::MAP);
    }

    // The hook alone, with nothing on screen changed.
    void Send(const CStringId& hook, const TutorialParameters& parameters)
    {
        dispatcher.DispatchEvent(TutorialHookEvent(TutorialHookEvent::TUTORIAL_HOOK_TRIGGERED, hook, parameters));
    }

    OnScreen& Screen() { return *run->Resolve<OnScreen>(); }

    // The screen switch; the new screen has not started yet.
    void Switch(EScreen screen)
    {
        screenStarted = false;
        shown = Screen().SwitchTo(screen);
    }

    // A panel of the kind opens; one that cannot open on the screen opens on a new screen it can
    // (a level's, else the map's).
    void Open(ELessonPanel kind)
    {
        for (const EScreen screen : {EScreen::LEVEL, EScreen::MAP, EScreen::MAIN_MENU})
        {
            if (LessonPanel::OpensOn(kind, Screen().Screen()) || !LessonPanel::OpensOn(kind, screen))
                continue;
            Switch(screen);
            break;
        }
        // A screen's panel holds by its screen, as its layer gives it; the shell's by the shell.
        const unsigned long by = IsShellDialog(kind) ? OnScreen::SHELL : shown;
        holds.emplace_back(std::make_unique<PanelHold>(&Screen(), kind, by));
    }

    // The shell's dialogs, which stand over every screen and stay over the next one; every other
    // kind goes with its screen. The tests' own list, not the code's rule: a test that took the
    // code's word for it would move with a fault in it.
    static bool IsShellDialog(ELessonPanel kind)
    {
        for (const ELessonPanel dialog : {ELessonPanel::SHOP, ELessonPanel::NO_NETWORK, ELessonPanel::BUY_DIALOG,
                                          ELessonPanel::PURCHASE_OUTCOME, ELessonPanel::SHELL_DIALOG})
        {
            if (kind == dialog)
                return true;
        }
        return false;
    }

    // The last opened panel of the kind opens again before it has gone: its place stays.
    void Reopen(ELessonPanel kind)
    {
        for (size_t i = holds.size(); i-- > 0;)
        {
            if (holds[i]->IsHeld() && holds[i]->Kind() == kind)
            {
                holds[i]->Renew();
                return;
            }
        }
    }

    // The last opened panel of the kind starts to leave the window; it stands until it closes.
    void Leave(ELessonPanel kind)
    {
        for (size_t i = holds.size(); i-- > 0;)
        {
            if (holds[i]->IsHeld() && holds[i]->Kind() == kind)
            {
                holds[i]->Leave();
                return;
            }
        }
    }

    // The last opened panel of the kind closes.
    void Close(ELessonPanel kind)
    {
        for (size_t i = holds.size(); i-- > 0;)
        {
            if (holds[i]->IsHeld() && holds[i]->Kind() == kind)
            {
                holds.erase(holds.begin() + static_cast<long>(i));
                return;
            }
        }
    }

    void AdvanceTimers(float seconds)
    {
        CTimer timer;
        timer.Advance(seconds);
        timers.Update(timer);
    }

    Tutorial& Get(int id) { return static_cast<Tutorial&>(*run->Resolve<TutorialModel>()->GetTutorial(id)); }
    TutorialModel& Model() { return *run->Resolve<TutorialModel>(); }
    TutorialProgressionMediator& Progression() { return *run->Resolve<TutorialProgressionMediator>(); }

    std::vector<int> ActiveIds()
    {
        std::vector<int> active;
        const CVector<SP<ITutorial>>& all = Model().GetTutorials();
        for (int i = 0; i < all.GetSize(); ++i)
        {
            if (static_cast<Tutorial&>(*all[i]).IsActive())
                active.push_back(all[i]->GetTutorialId());
        }
        return active;
    }

    bool IsScreenInputOn() const
    {
        // Layer 4 is the screens'; an input on it answers only while the mask has the bit.
        return (inputManager.GetLayerMask() & 4) != 0;
    }

    Flash::EventDispatcher dispatcher;
    Flash::TimerManager timers;
    FakeDerarService derar;
    TestLevelsModel levels;
    OverlayTestAssets assets;
    GenericSwitcher::SceneObjectInputManager inputManager;
    CoreSystems coreSystems;
    Robotlegs::MediatorMap mediatorMap;
    Robotlegs::ServiceLocator locator;
    std::unique_ptr<Robotlegs::ServiceLocator> run;
    std::unique_ptr<ShellTutorialHookDispatcher> hookDispatcher;
    ModalViewCoordinator coordinator;
    std::unique_ptr<GrellView> view;
    std::unique_ptr<GrellViewMediator> viewMediator;
    std::vector<std::unique_ptr<PanelHold>> holds;
    // The number the last switch showed its screen as.
    unsigned long shown = OnScreen::SHELL;
    bool screenStarted = false;

private:
    static CoreSystems::SSystems MakeSystems(GenericSwitcher::SceneObjectInputManager& input)
    {
        CoreSystems::SSystems systems;
        systems.screenSize = Math::CVector2i(1136, 640);
        systems.sceneObjectInputManager = &input;
        return systems;
    }

    void TearDown()
    {
        screenStarted = false;
        if (viewMediator)
            viewMediator->Remove();
        viewMediator.reset();
        view.reset();
        if (run)
            run->Reset();
        hookDispatcher.reset();
        run.reset();
        // After the owner: the run's end closes nothing on the lessons.
        holds.clear();
    }
};
