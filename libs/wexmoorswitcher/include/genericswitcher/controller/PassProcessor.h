#pragma once
// Resolves one change of the board (a swap, a booster, a steal leaving) into passes. A pass
// removes the current matches, then drops and refills until a refill leaves the matchables
// as they were; passes repeat until the level's pass terminator says the board is done.
// Each Update performs one state, so every phase of a cascade gets its own frame and the
// views can show it. Phases are announced on the context's dispatcher; the end of the passes
// (PassProcessorEvent::COMPLETE) only on the processor's own dispatcher, for its owner.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "genericswitcher/model/board/BoardSnapshot.h"
#include "robotlegs/Actor.h"
#include "wexmoorcommon/flash/EventDispatcher.h"

namespace GenericSwitcher
{
class BoardCellIndex;
class IBoardModel;
class IPassTerminator;

class PassProcessor : public Robotlegs::Actor, public Flash::IEventDispatcher
{
public:
    // A move whose terminator never lets the passes end (a match that cannot be removed and
    // nothing that changes it) is ended after this many passes instead of running forever.
    static constexpr int MAX_PASSES = 100;
    // The refills of a move's first passes are drawn as they come, so that they may match and
    // cascade; after these, a new piece that would complete a run is drawn again. On a board of
    // few kinds random refills match nearly every time, and the cascade would not settle.
    static constexpr int PASSES_WITH_RANDOM_REFILLS = 10;

    // Resolves the context's dispatcher, the board and the pass terminator; idle until Start.
    explicit PassProcessor(Robotlegs::ServiceLocator& locator);
    ~PassProcessor() override;
    PassProcessor(const PassProcessor&) = delete;
    PassProcessor& operator=(const PassProcessor&) = delete;

    // The next Update begins a pass. Also restarts a processor that has gone idle.
    void Start();
    // Performs the current state; nothing while idle.
    void Update();
    // Idle before Start and once the passes completed.
    bool IsIdle() const { return state == STATE_IDLE; }

    unsigned long AddEventListener(const CStringId& type, const Listener& listener) override;
    void RemoveEventListener(const CStringId& type, unsigned long id) override;
    bool HasEventListener(const CStringId& type) override;
    void DispatchEvent(const Flash::Event& event) override;

private:
    enum EState
    {
        STATE_PASS_START = 0,
        STATE_REMOVE_MATCHES = 1,
        STATE_DROP = 2,
        STATE_FILL = 3,
        STATE_UPDATE_SNAPSHOT = 4,
        STATE_END_OF_PASS = 5,
        STATE_IDLE = 6,
    };

    void StoreMatchables();
    // Stores the matchables unless the snapshot was stored from the board as it still is.
    void StoreChangedMatchables();
    bool HaveMatchablesChanged();
    bool ShouldTerminatePass();
    // Goes idle and tells the owner; the owner may drop the processor while being told.
    void Complete();

    IBoardModel* board;
    IPassTerminator* passTerminator;
    int state;
    Flash::EventDispatcher ownDispatcher;
    BoardSnapshot snapshot;
    // The cell index and its count of changes when the snapshot was stored; no index when the
    // count does not tell whether the board has changed since.
    const BoardCellIndex* storedIndex;
    unsigned long long storedChanges;
    int passes;
};
} // namespace GenericSwitcher
