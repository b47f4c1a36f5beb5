#pragma once
// Plays the game in this process as a player would: each frame it looks at what is on screen
// (the menu, the map and its dialogs, a level with its board waiting for a move, the end
// dialogs, the no-lives dialog) and answers with touches through the view's touch path, the
// same the window's pointer uses. On the board it makes the hinted swap, tapping the two pieces
// where they are drawn.

#include "core/math/CVector2f.h"

#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

class CGame;
class CSceneObject;
class EAGLView;
class GrellContext;
class IModule;
class MapModule;
class MapView;

class SoakDriver
{
public:
    struct SResult
    {
        unsigned int score = 0;
        unsigned int stars = 0;
    };

    // trace: each touch and each long wait is printed.
    SoakDriver(EAGLView& view, bool trace) : view(view), trace(trace) {}
    ~SoakDriver();
    SoakDriver(const SoakDriver&) = delete;
    SoakDriver& operator=(const SoakDriver&) = delete;

    // Looks at the screen and touches it, before the frame is drawn.
    void Step();

    // Levels ended (won or failed) since the start.
    int GetLevelsPlayed() const { return levelsPlayed; }
    int GetLevelsWon() const { return levelsWon; }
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
    // Collaboration locks bought open.
    int GetLocksBought() const { return locksBought; }
    // The collectibles the game holds now, in its order.
    std::vector<long long> GetCollectibles() const;
    // Stops starting levels: the driver closes what is open and stays on the map.
    void SetStopped(bool value) { stopped = value; }
    // Synchronises with the backend as the game's next start would: what waits for it (a
    // receipt or collectibles whose answer was lost) goes out again.
    void Synchronise();
    // The map shows no dialog and no level runs.
    bool IsOnQuietMap() const { return quietMap; }
    // Called with each level's result as the game announces it.
    void SetOnLevelEnd(const std::function<void(unsigned int level, bool won)>& listener) { onLevelEnd = listener; }

private:
    CGame* Game() const;
    GrellContext* Shell() const;
    void Listen(GrellContext& shell);
    void Forget();
    // The centre of the object as the screen shows it, in render-buffer pixels; with base, the
    // centre of the square at the bottom of its bounds; with own, of its own picture when it has
    // one. False when it is off screen.
    bool ScreenPoint(CSceneObject* object, Math::CVector2f& point, bool base = false, bool own = false) const;
    bool Visible(const char* name, Math::CVector2f& point) const;
    bool TapFirst(std::initializer_list<const char*> names);
    void Tap(const Math::CVector2f& point);
    void Touch(const Math::CVector2f& point, int phase);
    bool StepMap(MapModule& map);
    bool StepLevel();
    bool TapStation(MapModule& map);
    // A collaboration lock the player has reached, shown on screen at point.
    bool WaitingLock(MapView& mapView, Math::CVector2f& point) const;

    EAGLView& view;
    bool trace;
    GrellContext* listened = nullptr;
    // The level screen whose result was counted last.
    const IModule* endedModule = nullptr;
    unsigned long listenerIds[5] = {0, 0, 0, 0, 0};
    int cooldown = 0;
    bool secondTapPending = false;
    Math::CVector2f pendingUp;
    int upFrames = 0;
    Math::CVector2f secondTap;
    int levelsPlayed = 0;
    int levelsWon = 0;
    int swaps = 0;
    int idleFrames = 0;
    double noLivesSince = -1.0;
    unsigned int nextReplay = 0;
    bool stopped = false;
    bool quietMap = false;
    std::map<unsigned int, SResult> best;
    std::map<unsigned int, int> playedPerLevel;
    std::map<int, int> storePurchases;
    std::map<int, int> goldPurchases;
    // A lock waits on the map: its dialog's buy button and the gold shop's are answered.
    bool unlocking = false;
    int lockBuys = 0;
    // A purchase started and not yet ended; gold bars bought while a purchase waits for them.
    bool purchaseRunning = false;
    bool goldOnItsWay = false;
    double goldWaitSince = -1.0;
    int locksBought = 0;
    std::function<void(unsigned int, bool)> onLevelEnd;
};
