#pragma once
// Hosts one level of the board module with no screen, for the level simulator, the game's tests
// and the benchmarks. The shell is stood in for by its dispatcher and locator, the entity
// descriptions loaded once from the bundle folder that is set, and the board communicator that
// hands the level's results and requests to the shell. The level's random numbers follow one
// first seed; the caller taps cells and steps frames of 1/60 s. What the shell hears from the
// level is recorded in order.
//
//     HeadlessLevelHost host;
//     host.Start(level, seed);
//     host.Swap(2, 6, 2, 7);
//     host.RunUntilShellReceives(GenericSwitcher::SwitcherEvent::LEVEL_COMPLETED);

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "core/platform/CTimer.h"
#include "core/strings/CStringId.h"
#include "genericswitcher/model/ReplaySeedSource.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/view/ModalViewCoordinator.h"
#include "shell/model/BoosterIdToNameMapping.h"
#include "shell/model/EntityIdToNameMapping.h"
#include "shell/model/Tutorial/TutorialParameters.h"
#include "wexmoorcommon/flash/EventDispatcher.h"

#include <functional>
#include <optional>
#include <vector>

class OnScreen;
class GrellSwitcherCommunication;
class IAssetManager;
class ICoreSystems;
class GrellSwitcherCommunicator;
class GrellSwitcherLevelDTO;
class GrellSwitcherModule;
class GrellSwitcherStartupParameters;

namespace GenericSwitcher
{
class GameResultEnum;
class PossibleSwap;
class SwappableFacet;
} // namespace GenericSwitcher

class HeadlessLevelHost
{
public:
    // One event the shell heard from the level.
    struct SShellEvent
    {
        CStringId type;
        // Tutorial hooks only.
        CStringId hook;
        TutorialParameters parameters;
        // Level results only.
        unsigned int levelId = 0;
        unsigned int score = 0;
        unsigned int stars = 0;
        SP<GenericSwitcher::GameResultEnum> result;
    };

    HeadlessLevelHost();
    ~HeadlessLevelHost();
    HeadlessLevelHost(const HeadlessLevelHost&) = delete;
    HeadlessLevelHost& operator=(const HeadlessLevelHost&) = delete;

    // Build, then Startup. A level that is still running is replaced.
    void Start(const SP<GrellSwitcherLevelDTO>& level, unsigned int seed,
               const CVector<unsigned int>& instantBoosters = CVector<unsigned int>());
    // Makes the module as the shell's switch does, with the seed source in its locator, and
    // forgets what the shell heard from an earlier level. Listeners added to the level's
    // dispatcher before Startup hear its events before the level's own commands do.
    void Build(const SP<GrellSwitcherLevelDTO>& level, unsigned int seed,
               const CVector<unsigned int>& instantBoosters = CVector<unsigned int>());
    // Lets the communicator listen and starts the level's context, which prepares and starts
    // the game once its data is loaded.
    void Startup();
    // The communicator stops listening and the module goes, with every listener on its
    // dispatcher.
    void Stop();

    // Lent to the levels built from now on, as the shell lends its own: with core systems the
    // level screen is built (the board, the panels, the dialogs' layer). Null for none.
    void SetScreen(ICoreSystems* coreSystems, IAssetManager* assetManager)
    {
        screenSystems = coreSystems;
        screenAssets = assetManager;
    }

    // The attempts the shell counts for the next level built on the current life; 0 at first.
    void SetNumberOfAttempts(unsigned int attempts) { numberOfAttempts = attempts; }
    // On at first. Off, the host stops listening on the shell's dispatcher: whole games run
    // without the record growing, at the cost of the level alone.
    void SetRecording(bool record);

    // A tap on a cell's swappable, as the board view sends it.
    void Tap(const SP<GenericSwitcher::SwappableFacet>& swappable);
    // Taps on the two cells.
    void Swap(unsigned int column, unsigned int row, unsigned int otherColumn, unsigned int otherRow);
    // Taps on the swap's two pieces.
    void Swap(const SP<GenericSwitcher::PossibleSwap>& swap);

    // One frame of 1/60 s.
    void Frame();
    // Frames until the condition holds; false when it still does not after maxFrames.
    bool RunUntil(const std::function<bool()>& condition, int maxFrames = 600);
    bool RunUntilShellReceives(const CStringId& type, int maxFrames = 600);

    const std::vector<SShellEvent>& ShellEvents() const { return shellEvents; }
    std::vector<CStringId> ShellEventTypes() const;
    int Count(const CStringId& type) const;
    // The tutorial hooks of that name, in order.
    std::vector<SShellEvent> Hooks(const CStringId& hook) const;
    // Every type the board communicator hands to the shell, the retry among them as the level
    // selection it turns into.
    static const std::vector<const CStringId*>& ShellTypes();

    Flash::EventDispatcher& ShellDispatcher() { return dispatcher; }
    // Filled at construction, as the shell fills its own, and lent to every level.
    BoosterIdToNameMapping& BoosterNames() { return boosterNames; }
    ModalViewCoordinator& ModalViews() { return modalViewCoordinator; }
    // What stands on the level's screen.
    OnScreen& Screen();
    EntityIdToNameMapping& EntityNames() { return entityNames; }
    Robotlegs::ServiceLocator& ShellLocator() { return locator; }
    GrellSwitcherCommunicator& Communicator() { return *communicator; }
    // The running level's; valid between Build and Stop.
    GrellSwitcherModule& Module() { return *module; }
    GrellSwitcherStartupParameters& Parameters() { return *parameters; }
    Robotlegs::ServiceLocator& LevelLocator();
    Flash::IEventDispatcher& LevelDispatcher();
    GrellSwitcherCommunication& Communication();
    template <typename T>
    T& Resolve()
    {
        return *LevelLocator().Resolve<T>();
    }

private:
    void Record(const Flash::Event& event);

    Flash::EventDispatcher dispatcher;
    Robotlegs::ServiceLocator locator;
    BoosterIdToNameMapping boosterNames;
    EntityIdToNameMapping entityNames;
    ModalViewCoordinator modalViewCoordinator;
    ICoreSystems* screenSystems = nullptr;
    IAssetManager* screenAssets = nullptr;
    SP<GrellSwitcherCommunicator> communicator;
    SP<GrellSwitcherStartupParameters> parameters;
    SP<GrellSwitcherModule> module;
    // In place: a level played costs no allocation of its own here.
    std::optional<GenericSwitcher::ReplaySeedSource> seedSource;
    CTimer timer;
    unsigned int numberOfAttempts = 0;
    // The ids of the recording listeners on the shell's dispatcher, one per shell type.
    std::vector<unsigned long> recordListeners;
    std::vector<SShellEvent> shellEvents;
};
