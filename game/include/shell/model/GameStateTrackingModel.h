#pragma once
// Whether the player is on the map or in a level; 0 until the first screen of either.

#include "core/strings/CStringId.h"

class GameStateTrackingModel
{
public:
    static constexpr CStringId MAP_STATE{"MAP_STATE"};
    static constexpr CStringId GAME_STATE{"GAME_STATE"};

    GameStateTrackingModel() : gameState() {}

    const CStringId& GetGameState() const { return gameState; }
    void SetGameState(const CStringId& state) { gameState = state; }

private:
    CStringId gameState;
};
