/*
 * Runs a single level without a window and lets a test act as both player and shell. Two
 * dispatchers are involved: taps go in on the level's own, and the communicator carries what
 * leaves the level to the shell's, where a listener per type copies each event into shellReceived.
 * The waiting and query methods read only that record, so they see nothing the communicator did
 * not pass on. Build has to come before anything that touches the level, then Startup, then
 * frames; Start does the first two in one call. Time moves only when a frame is asked for.
 */
#pragma once
// The shell's side of one level, headless: its dispatcher and locator with the entity
// descriptions loaded from the shipped files, the board communicator, and the level module
// built from a level written as text. What the shell receives is recorded in order; the
// level's random numbers follow one first seed.
//
//     SwitcherModuleTestShell shell;
//     shell.Start(SwitcherModuleTestShell::MakeLevel(4, 1, {{1, 3}}, rows));
//     shell.Swap(2, 6, 2, 7);
//     shell.RunUntilShellReceives(GenericSwitcher::SwitcherEvent::LEVEL_COMPLETED);

#include "boss/view/BossEvent.h"
#include "core/platform/CFileFolders.h"
#include "core/platform/CTimer.h"
#include "genericswitcher/event/BoosterUsedEvent.h"
#include "genericswitcher/event/ConnectEvent.h"
#include "genericswitcher/event/GameOverDialogClosedEvent.h"
#include "genericswitcher/event/SwappableClickedEvent.h"
#include "genericswitcher/event/SwitcherEvent.h"
#include "genericswitcher/model/EntityDescriptionsModel.h"
#include "genericswitcher/model/ISeedSource.h"
#include "genericswitcher/model/ReplaySeedSource.h"
#include "genericswitcher/model/SpawnableBoardObject.h"
#include "genericswitcher/model/SwitcherItemTargetDTO.h"
#include "genericswitcher/model/SwitcherSpawnableItemDTO.h"
#include "genericswitcher/model/board/IBoardModel.h"
#include "genericswitcher/model/facet/SwappableFacet.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/event/BoosterEvent.h"
#include "shared/event/BuyProductPackageEvent.h"
#include "shared/event/ConnectionViewEvent.h"
#include "shared/event/LevelSelectedEvent.h"
#include "shared/event/ModuleEvent.h"
#include "shared/event/PaymentViewEvent.h"
#include "shared/event/RequestFacebookDialogEvent.h"
#include "shared/event/ScreenTouchEvent.h"
#include "shared/event/SendLifeEvent.h"
#include "shared/event/ToggleMutedEvent.h"
#include "shared/event/TopBarEvent.h"
#include "shared/event/ToplistInvalidateCacheEvent.h"
#include "shared/event/TutorialHookEvent.h"
#include "shared/event/UpdateToplistEvent.h"
#include "shell/GrellSwitcherCommunicator.h"
#include "shell/event/NotEnoughLivesEvent.h"
#include "switcher/GrellSwitcherCommunication.h"
#include "switcher/GrellSwitcherContext.h"
#include "switcher/GrellSwitcherModule.h"
#include "switcher/GrellSwitcherStartupParameters.h"
#include "switcher/event/HeroModeEvent.h"
#include "switcher/model/GrellGameModeEnum.h"
#include "switcher/model/GrellSwitcherLevelDTO.h"
#include "switcher/service/EntityDescriptionLoaderService.h"
#include "wexmoorcommon/flash/EventDispatcher.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#ifndef GRELL_RES_DIR
// A relative path, used only when the build defines no folder of its own.
#define GRELL_RES_DIR "res"
#endif

// The listeners added in the constructor hold this object's address and the locator holds the
// dispatcher's, so a shell has to stay where it was made: use it in place and do not copy it.
class SwitcherModuleTestShell
{
public:
    // Everything the shell hears from the level, in order.
    struct SReceived
    {
        // Set for every record; the fields below keep their defaults unless the type is one they
        // belong to, so check the type before reading a 0 as a result.
        CStringId type;
        // Hooks only.
        CStringId hook;
        TutorialParameters parameters;
        // Level results only.
        unsigned int levelId = 0;
        unsigned int score = 0;
        unsigned int stars = 0;
        SP<GenericSwitcher::GameResultEnum> result;
    };

    static constexpr unsigned int SPAWNER = 901;

    SwitcherModuleTestShell()
    {
        // Has to come before Load below, which reads the entity descriptions from this folder. The
        // setting is shared by the whole process, not kept per shell.
        CFileFolders::SetBundleDirectory(GRELL_RES_DIR);
        // Unmanaged because the dispatcher is a member here: the locator must not delete it.
        locator.RegisterUnmanagedSingleton<Flash::IEventDispatcher, Flash::EventDispatcher>(&dispatcher);
        locator.RegisterSingleton<GenericSwitcher::EntityDescriptionsModel, GenericSwitcher::EntityDescriptionsModel>();
        locator.RegisterSingleton<EntityDescriptionLoaderService, EntityDescriptionLoaderService>();
        locator.Resolve<EntityDescriptionLoaderService>()->Load();
        // Made after the registrations, since it is handed the locator and by now the dispatcher
        // and the descriptions are in it.
        communicator = SP<GrellSwitcherCommunicator>(new GrellSwitcherCommunicator(locator));
        for (const CStringId* type : ShellTypes())
        {
            dispatcher.AddEventListener(*type, [this](const Flash::Event& event) { Record(event); });
        }
    }

    ~SwitcherModuleTestShell()
    {
        // The order matters: the communicator lets go of the level's communication while the
        // module still exists, and only then is the module dropped.
        communicator->StopListening();
        // Dropped by hand because seedSource is declared after module and would otherwise be
        // destroyed first, leaving the level's locator with a dangling pointer during its own
        // teardown.
        module = SP<GrellSwitcherModule>();
        CFileFolders::SetBundleDirectory(nullptr);
    }

    // A level on a board given row by row from the top: 'a' to 'f' are the crops 1 to 6, '.'
    // is left to the generator; every top cell carries a spawner. Crops 2 to 6 spawn. The
    // targets are (crop, amount) pairs.
    static SP<GrellSwitcherLevelDTO>
    MakeLevel(unsigned int id, unsigned int turns, const std::vector<std::pair<unsigned int, unsigned int>>& targets,
              const std::vector<std::string>& rows,
              const GenericSwitcher::GameModeEnum* mode = &GrellGameModeEnum::GRELL_CLASSIC,
              const std::vector<unsigned int>& thresholds = {50, 75, 100})
    {
        CVector<SP<const GenericSwitcher::SwitcherSpawnableItemDTO>> spawnables;
        // Starts at 2, so crop 1 is never among the spawnables: a target of three apples has to be
        // met with the apples written into the rows.
        for (unsigned int type = 2; type <= 6; ++type)
            spawnables.PushBack(SP<const GenericSwitcher::SwitcherSpawnableItemDTO>(
                new GenericSwitcher::SwitcherSpawnableItemDTO(type, 100, 0, 0)));
        CVector<SP<const GenericSwitcher::SwitcherItemTargetDTO>> itemTargets;
        for (const std::pair<unsigned int, unsigned int>& target : targets)
            itemTargets.PushBack(SP<const GenericSwitcher::SwitcherItemTargetDTO>(
                new GenericSwitcher::SwitcherItemTargetDTO(target.first, target.second)));
        CVector<unsigned int> scoreTargets;
        for (unsigned int threshold : thresholds)
            scoreTargets.PushBack(threshold);
        // A flat list, row after row, with one entry per cell. On a board 8 wide, column 2 of row
        // 6 is entry 6 * 8 + 2 = 50.
        CVector<CVector<unsigned int>> boardState;
        for (unsigned int row = 0; row < rows.size(); ++row)
        {
            for (char cell : rows[row])
            {
                // The ids of one cell, spawner first. A 'b' in the top row gives {901, 2}, since
                // 'b' - 'a' + 1 = 2; the same letter lower down gives {2}.
                CVector<unsigned int> ids;
                if (row == 0)
                    ids.PushBack(SPAWNER);
                if (cell >= 'a' && cell <= 'f')
                    ids.PushBack(static_cast<unsigned int>(cell - 'a' + 1));
                // Pushed even when empty: a '.' below the top row, or any other character outside
                // 'a' to 'f', still takes its place, or every later cell would shift by one.
                boardState.PushBack(ids);
            }
        }
        return SP<GrellSwitcherLevelDTO>(
            new GrellSwitcherLevelDTO(id, 1, turns, spawnables, scoreTargets, itemTargets, boardState, mode,
                                      SP<const GenericSwitcher::ISwitcherGameModeConfiguration>(),
                                      CVector<CVector<GenericSwitcher::TileCoordinates>>()));
    }

    // Builds the module as the shell's switch does, lets the communicator listen and starts
    // the level's context, which prepares and starts the game.
    void Start(const SP<GrellSwitcherLevelDTO>& level, unsigned int seed = 7,
               const CVector<unsigned int>& instantBoosters = CVector<unsigned int>())
    {
        Build(level, seed, instantBoosters);
        Startup();
    }

    // The first half of Start. Call it alone when a test has to change the level's locator or
    // listen on its dispatcher before the game begins, then call Startup.
    void Build(const SP<GrellSwitcherLevelDTO>& level, unsigned int seed = 7,
               const CVector<unsigned int>& instantBoosters = CVector<unsigned int>())
    {
        GrellSwitcherContextServiceLocatorParameters shell;
        // The level gets the shell's own model and loader, so the descriptions read in the
        // constructor serve each level built here.
        shell.entityDescriptionsModel = locator.Resolve<GenericSwitcher::EntityDescriptionsModel>();
        shell.entityDescriptionLoaderService = locator.Resolve<EntityDescriptionLoaderService>();
        shell.numberOfAttempts = 2;
        parameters = SP<GrellSwitcherStartupParameters>(
            new GrellSwitcherStartupParameters(level, SP<GrellSwitcherToplistDTO>(), shell, nullptr));
        // Filled in before the module is made from these parameters, so the boosters are there
        // from its constructor on.
        parameters->GetBoostersToUseInstantly() = instantBoosters;
        // On a second Build this lets go of the previous module before the seed source it used is
        // replaced on the next line; keep the two in this order.
        module = SP<GrellSwitcherModule>(new GrellSwitcherModule(parameters));
        seedSource = SP<GenericSwitcher::ReplaySeedSource>(new GenericSwitcher::ReplaySeedSource(seed));
        // Needs the module's locator, so it follows the module, and must come before Startup,
        // where the game is prepared. The locator gets a bare pointer; seedSource keeps the object
        // alive.
        Level().RegisterUnmanagedSingleton<GenericSwitcher::ISeedSource, GenericSwitcher::ReplaySeedSource>(
            seedSource.Get());
    }

    void Startup()
    {
        // Listening comes first, so that events sent while the context starts up reach the shell
        // too.
        communicator->ListenTo(module->GetCommunication());
        module->GetContext()->Startup();
    }

    // Goes through module, which is empty until Build has run; the same holds for the four
    // accessors below and for Swap and Frame.
    Robotlegs::ServiceLocator& Level() { return module->GetContext()->GetLocator(); }
    Flash::IEventDispatcher& LevelDispatcher() { return *module->GetContext()->GetEventDispatcher(); }
    GrellSwitcherCommunication& Communication() { return *Level().Resolve<GrellSwitcherCommunication>(); }
    template <typename T>
    T& Resolve()
    {
        return *Level().Resolve<T>();
    }

    // A tap on each of the two cells, as the board view sends them.
    void Swap(unsigned int column, unsigned int row, unsigned int otherColumn, unsigned int otherRow)
    {
        // Positions are column first, with row 0 at the top. The second cell is looked up only
        // after the first tap has been dispatched, so it is read from the board as that tap left
        // it.
        GenericSwitcher::IBoardModel& board = Resolve<GenericSwitcher::IBoardModel>();
        LevelDispatcher().DispatchEvent(GenericSwitcher::SwappableClickedEvent(
            GenericSwitcher::SwappableClickedEvent::CLICKED, board.GetSwappableAtTilePosition(column, row)));
        LevelDispatcher().DispatchEvent(GenericSwitcher::SwappableClickedEvent(
            GenericSwitcher::SwappableClickedEvent::CLICKED, board.GetSwappableAtTilePosition(otherColumn, otherRow)));
    }

    void Frame()
    {
        // The timer is advanced before the update, so the context sees this frame's 1/60 s. The
        // default bound of 600 frames is therefore ten seconds of game time.
        timer.Advance(1.0f / 60.0f);
        module->GetContext()->Update(timer);
    }

    // Frames until the condition holds; false when it still does not after maxFrames.
    bool RunUntil(const std::function<bool()>& condition, int maxFrames = 600)
    {
        // Tested before each frame, so a condition that already holds runs none, and with
        // maxFrames at 0 it is only checked.
        for (int frame = 0; frame < maxFrames && !condition(); ++frame)
            Frame();
        // Asked again so that a condition met by the very last frame counts. It is thus called
        // more than once after coming true and should have no side effects.
        return condition();
    }

    bool RunUntilShellReceives(const CStringId& type, int maxFrames = 600)
    {
        // Looks at the whole record, not just what arrives from now on: a type received earlier
        // returns true at once. To wait for a second one, use RunUntil with Count(type) > 1, or
        // clear shellReceived first.
        return RunUntil([this, &type]() { return Count(type) > 0; }, maxFrames);
    }

    int Count(const CStringId& type) const
    {
        int count = 0;
        for (const SReceived& received : shellReceived)
            count += received.type == type ? 1 : 0;
        return count;
    }

    std::vector<CStringId> ReceivedTypes() const
    {
        std::vector<CStringId> types;
        for (const SReceived& received : shellReceived)
            types.push_back(received.type);
        return types;
    }

    std::vector<SReceived> Hooks(const CStringId& hook) const
    {
        std::vector<SReceived> hooks;
        for (const SReceived& received : shellReceived)
        {
            // The type is tested as well as the name, because the hook field is filled only for
            // this type. The matches are copies and stay valid while more events are recorded.
            if (received.type == TutorialHookEvent::TUTORIAL_HOOK_TRIGGERED && received.hook == hook)
                hooks.push_back(received);
        }
        return hooks;
    }

    // Every type the board communicator hands to the shell, and the retry it turns into a
    // level selection.
    static std::vector<const CStringId*> ShellTypes()
    {
        // The constructor adds one listener per entry. A type that is not listed is never
        // recorded, so Count stays 0 for it and a wait for it runs to its bound.
        return {&GenericSwitcher::SwitcherEvent::LEVEL_COMPLETED,
                &GenericSwitcher::SwitcherEvent::LEVEL_FAILED,
                &GenericSwitcher::GameOverDialogClosedEvent::CLOSED,
                &ModuleEvent::MODULE_COMPLETE,
                &BoosterEvent::USE_AS_SOON_AS_AVAILABLE,
                &BuyProductPackageEvent::TRY_BUY,
                &GenericSwitcher::BoosterUsedEvent::BOOSTER_USED,
                &SendLifeEvent::SEND_LIFE,
                &TopBarEvent::SHOW_TOP_BAR,
                &TopBarEvent::HIDE_TOP_BAR,
                &LevelSelectedEvent::LEVEL_SELECTED,
                &PaymentViewEvent::SHOW_BUY_BOOSTER_VIEW,
                &BossEvent::DIFFICULTY_SELECTED,
                &TutorialHookEvent::TUTORIAL_HOOK_TRIGGERED,
                &RequestFacebookDialogEvent::REQUEST,
                &GenericSwitcher::ConnectEvent::TRY_CONNECT,
                &ToggleMutedEvent::TOGGLE_SOUND_MUTED,
                &ToggleMutedEvent::TOGGLE_MUSIC_MUTED,
                &ScreenTouchEvent::TOUCH,
                &ToplistInvalidateCacheEvent::TOPLIST_CACHE_INVALIDATED,
                &UpdateToplistEvent::UPDATE_TOPLIST,
                &HeroModeEvent::HERO_MODE_STARTED,
                &ConnectionViewEvent::NO_NETWORK,
                &NotEnoughLivesEvent::NOT_ENOUGH_LIVES};
    }

    // No run of three anywhere; three apples ('a') become a row at the bottom when the apple at
    // (2, 6) swaps down with (2, 7).
    static std::vector<std::string> AppleBoard()
    {
        // The swap turns the bottom row from "aacdefbc" into "aaadefbc" and puts the 'c' at (2,
        // 6), where it makes no run of its own. Check both states when changing a letter.
        return {"bcdefbcd", "defbcdef", "fbcdefbc", "cdefbcde", "efbcdefb", "bcdefbcd", "deabcdef", "aacdefbc"};
    }

    std::vector<SReceived> shellReceived;
    // Declared before the locator that points to it, so it is destroyed after it.
    Flash::EventDispatcher dispatcher;
    Robotlegs::ServiceLocator locator;
    SP<GrellSwitcherCommunicator> communicator;
    SP<GrellSwitcherStartupParameters> parameters;
    SP<GrellSwitcherModule> module;
    SP<GenericSwitcher::ReplaySeedSource> seedSource;
    // Not reset by Build or Start, so time runs on when one shell plays several levels.
    CTimer timer;

private:
    void Record(const Flash::Event& event)
    {
        SReceived received;
        received.type = event.GetType();
        if (event.GetType() == TutorialHookEvent::TUTORIAL_HOOK_TRIGGERED)
        {
            // The type decides which class the event really is, so each cast stands behind its own
            // type check. The values are copied because the event is only lent for the length of
            // the call.
            const TutorialHookEvent& hook = static_cast<const TutorialHookEvent&>(event);
            received.hook = hook.hook;
            received.parameters = hook.parameters;
        }
        if (event.GetType() == GenericSwitcher::SwitcherEvent::LEVEL_COMPLETED ||
            event.GetType() == GenericSwitcher::SwitcherEvent::LEVEL_FAILED)
        {
            const GenericSwitcher::SwitcherEvent& result = static_cast<const GenericSwitcher::SwitcherEvent&>(event);
            received.levelId = result.levelId;
            received.score = result.score;
            received.stars = result.numberOfStars;
            received.result = result.result;
        }
        shellReceived.push_back(received);
    }
};
