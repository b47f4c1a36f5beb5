#pragma once
// The moves the player has left in the level, and the kind of the move under way.

#include "genericswitcher/event/PlayerMoveEvent.h"
#include "genericswitcher/model/IModel.h"
#include "robotlegs/Actor.h"

namespace GenericSwitcher
{
class ISwitcherLevel;

class PlayerMovesModel : public Robotlegs::Actor, public IModel
{
public:
    // Takes the level from the locator.
    explicit PlayerMovesModel(Robotlegs::ServiceLocator& locator);
    ~PlayerMovesModel() override;

    // The changes of the count announce the new count, even when it stayed the same.
    int GetNumberOfMovesLeft() const { return numberOfMovesLeft; }
    // Never below 0.
    void DecreaseNumberOfMovesLeft();
    void AddNumberOfMovesLeft(int amount);
    bool HasMovesLeft() const { return numberOfMovesLeft != 0; }
    // The level's number of turns.
    void Reset();
    int GetCurrentMoveType() const { return currentMoveType; }
    // Announces nothing.
    void SetCurrentMoveType(PlayerMoveEvent::EType type) { currentMoveType = type; }

    bool HasGameState() const override { return true; }
    // "numberOfMovesLeft" and "currentPlayerMoveType"; missing or of the wrong kind they read
    // as 0. Announces the count.
    void FromJsonObject(const Json::CJsonNode& node) override;
    void ToJsonObject(Json::CJsonNode& node) const override;
    const char* GetModelId() const override { return "PlayerMovesModel"; }

private:
    void AnnounceNumberOfMovesLeft();

    ISwitcherLevel* level;
    int numberOfMovesLeft;
    int currentMoveType;
};
} // namespace GenericSwitcher
