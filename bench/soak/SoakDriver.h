#pragma once
// Plays the game in this process as a player would: each frame it looks at what is on screen
// (the menu, the map and its dialogs, a level with its board waiting for a move, the end
// dialogs, the no-lives dialog, the shops, the message centre) and answers with touches through
// the view's touch path, the same the window's pointer uses. On the board it makes the swap
// that takes most pieces of the level's open targets, tapping the two pieces where they are
// drawn. It plays the furthest level not yet won; a lock on the way is opened with gold bars
// (odd locks) or by the friends' help the soak sends (even locks); once every level is won it
// goes round the map again from the first level, scrolling to each.

#include "core/base/SP.h"
#include "core/math/CVector2f.h"

#include <deque>
#include <functional>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <vector>

class CGame;
class CSceneObject;
class EAGLView;
class GrellContext;
class MapModule;
class MapView;

namespace GenericSwitcher
{
class PossibleSwap;
}

namespace Robotlegs
{
class ServiceLocator;
}

class SoakDriver
{
public:
    struct SResult
    {
        unsigned int score = 0;
        unsigned int stars = 0;
    };

    // What the run did, for its summary.
    struct SCounts
    {
        int locksByGold = 0;
        int locksByHelp = 0;
        int goldPacks = 0;
        int boostersBought = 0;
        int boostersUsed = 0;
        int messagesAccepted = 0;
        int rounds = 0;
    };

    // The id of the map's last level (its last station).
    static constexpr unsigned int LAST_LEVEL = 30;

    // The steps kept for a failure's report.
    static constexpr size_t KEPT_STEPS = 40;

    // trace: each step (touch, long wait, level end, purchase) is printed as it is taken.
    SoakDriver(EAGLView& view, bool trace) : view(view), trace(trace) {}
    ~SoakDriver();
    SoakDriver(const SoakDriver&) = delete;
    SoakDriver& operator=(const SoakDriver&) = delete;

    // Looks at the screen and touches it, before the frame is drawn.
    void Step();

    // Levels ended (won or failed) since the start.
    int GetLevelsPlayed() const { return levelsPlayed; }
    int GetLevelsWon() const { return levelsWon; }
    // Swaps the board took and played: a swap it refuses again and again is no progress.
    int GetSwaps() const { return swaps; }
    // Frames in a row without a touch while the game shows the map or a level: a stall.
    int GetIdleFrames() const { return idleFrames; }
    // The best result of each level won here.
    const std::map<unsigned int, SResult>& GetBest() const { return best; }
    // Levels ended, by level.
    const std::map<unsigned int, int>& GetPlayedPerLevel() const { return playedPerLevel; }
    // Purchases the game announced as delivered, by product package; the store's gold packages
    // apart from what was bought for gold bars.
    const std::map<int, int>& GetStorePurchases() const { return storePurchases; }
    const std::map<int, int>& GetGoldPurchases() const { return goldPurchases; }
    const SCounts& GetCounts() const { return counts; }
    // The locks that opened while the player waited at them, by how: "gold" or "help".
    const std::map<unsigned int, std::string>& GetOpenedLocks() const { return openedLocks; }
    // A lock waited for longer than a purchase or a friend's help takes, with what was waited for.
    const std::vector<std::string>& GetProblems() const { return problems; }
    // The lock whose friends are asked for help and have not answered yet, 0 for none.
    unsigned int GetHelpWanted() const { return helpWanted; }
    // The collectibles the game holds now, in its order.
    std::vector<long long> GetCollectibles() const;
    // Stops starting levels: the driver closes what is open and stays on the map.
    void SetStopped(bool value) { stopped = value; }
    // Synchronises with the backend as the game's next start would: what waits for it (a
    // receipt or collectibles whose answer was lost, the locks the backend keeps) goes out or
    // comes back.
    void Synchronise();
    // The map shows no dialog and no level runs.
    bool IsOnQuietMap() const { return quietMap; }
    // A moment on two clocks: the game's, which takes one fixed step a frame however long the
    // frame took (its animations and timers run on it), and the wall clock (lives, some retries
    // and the network's timeouts run on it). A loaded machine draws the same frames, only slower.
    struct SMoment
    {
        double game = 0.0;
        double wall = 0.0;
    };
    static SMoment Moment();
    // Whether that long has passed since the moment on both clocks: a wait bounded so neither
    // ends too soon on a loaded machine nor on a fast one.
    static bool Lasted(const SMoment& since, double seconds);
    // A step of the run: kept among the last KEPT_STEPS, printed at once with trace.
    void Note(const std::string& step);
    // The last steps, oldest first.
    const std::deque<std::string>& GetRecentSteps() const { return steps; }
    // What the screen shows: the screen, each dialog open with its texts, the buttons the driver
    // knows that show and where, one line each.
    std::string DescribeScreen() const;
    // Called with each level's result as the game announces it.
    void SetOnLevelEnd(const std::function<void(unsigned int level, bool won)>& listener) { onLevelEnd = listener; }
    // Called when a purchase starts, with its package, before it goes out.
    void SetOnPurchaseStarted(const std::function<void(int package)>& listener) { onPurchaseStarted = listener; }

private:
    CGame* Game() const;
    GrellContext* Shell() const;
    void Listen(GrellContext& shell);
    void Forget();
    // The centre of the object as the screen shows it, in render-buffer pixels; with a base, the
    // point that far (in widths of its bounds) above the bottom of its bounds: 0.5 is the centre
    // of the square at its bottom; with own, of its own picture when it has one. False when it
    // is off screen, unless clip is false.
    bool ScreenPoint(CSceneObject* object, Math::CVector2f& point, float base = 0.0f, bool own = false,
                     bool clip = true) const;
    bool Visible(const char* name, Math::CVector2f& point) const;
    bool TapFirst(std::initializer_list<const char*> names);
    void Tap(const Math::CVector2f& point);
    // A finger put down at from and moved to to over a few frames: the map scrolls.
    void Drag(const Math::CVector2f& from, const Math::CVector2f& to);
    void Touch(const Math::CVector2f& point, int phase);
    bool StepMap(MapModule& map);
    bool StepLevel();
    // A lock the player has reached: opened with gold or by help, or waited at while it opens.
    bool StepLock(MapView& mapView);
    // The level's dialog: a booster bought for its empty slot once a round, then Play.
    bool StepLevelDialog();
    bool TapStation(MapModule& map);
    // A collaboration lock the player has reached, shown on screen at point.
    bool WaitingLock(MapView& mapView, unsigned int& id, Math::CVector2f& point) const;
    // Locks that opened since the last look: counted by how they were opened.
    void CountOpenedLocks(MapView& mapView);
    // The swap to make: the one whose match takes most pieces of the level's open targets, else
    // the board's hint.
    SP<GenericSwitcher::PossibleSwap> ChooseSwap(Robotlegs::ServiceLocator& locator) const;

    EAGLView& view;
    bool trace;
    GrellContext* listened = nullptr;
    // The game's events the driver listens to on the shell.
    static constexpr int LISTENED_EVENTS = 8;
    unsigned long listenerIds[LISTENED_EVENTS] = {};
    // Rounds are told apart by the level starts the game announced, counted here: a level
    // screen's address is no name for its round, as the next screen can be made where a freed
    // one stood.
    long long levelStarts = 0;
    // The start whose round's result was counted last, -1 before any.
    long long countedStart = -1;
    int cooldown = 0;
    bool secondTapPending = false;
    Math::CVector2f pendingUp;
    int upFrames = 0;
    Math::CVector2f secondTap;
    // A drag in progress: its frames still to come and the step each moves the finger.
    int dragFrames = 0;
    Math::CVector2f dragAt;
    Math::CVector2f dragStep;
    int levelsPlayed = 0;
    int levelsWon = 0;
    int swaps = 0;
    // A swap was tapped and the board has not yet been seen playing it.
    bool swapTapped = false;
    int idleFrames = 0;
    bool noLivesShown = false;
    SMoment noLivesSince;
    bool stopped = false;
    bool quietMap = false;
    std::map<unsigned int, SResult> best;
    std::map<unsigned int, int> playedPerLevel;
    std::map<int, int> storePurchases;
    std::map<int, int> goldPurchases;
    SCounts counts;
    // The level last started; after the last level the rounds replay from the first.
    unsigned int lastStarted = 0;
    bool replaying = false;
    // Where the station dragged towards last stood: a drag that moved nothing found the map's end.
    unsigned int draggedTo = 0;
    float draggedFromY = 0.0f;
    // A purchase started and not yet ended.
    bool purchaseRunning = false;
    // The lock being opened, when the player waits at it, and what was done there.
    unsigned int lockAt = 0;
    SMoment lockSince;
    bool lockBuyTapped = false;
    bool shopBuyTapped = false;
    unsigned int helpWanted = 0;
    std::set<unsigned int> openLocks;
    std::map<unsigned int, std::string> openedLocks;
    // A booster is bought once a round, from a level's dialog.
    int boosterRound = -1;
    bool boosterBuyTapped = false;
    bool boosterDialogTapped = false;
    int boosterFailures = 0;
    SMoment boosterSince;
    std::vector<std::string> problems;
    std::deque<std::string> steps;
    // Frames stepped and the clock's time at the first, to place the steps in time.
    long long frame = 0;
    double started = -1.0;
    // The screen the last step saw, noted when it changes.
    std::string lastWhere;
    std::function<void(unsigned int, bool)> onLevelEnd;
    std::function<void(int)> onPurchaseStarted;
};
