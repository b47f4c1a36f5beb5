#pragma once
// Asks the level screen, for runs that play by themselves, which swap a player could make now:
// while the board waits for the player's move it answers with the hinted swap's two pieces.

#include "wexmoorcommon/flash/Event.h"

class CSceneObject;

class PlayerSwapQueryEvent : public Flash::Event
{
public:
    static constexpr CStringId QUERY{"PlayerSwapQueryEvent::QUERY"};

    PlayerSwapQueryEvent() : Flash::Event(QUERY) {}

    // Filled in by the board that answers: the piece that moves, then the neighbour it swaps with.
    mutable CSceneObject* piece = nullptr;
    mutable CSceneObject* neighbour = nullptr;
};
