#pragma once
// The saved states of a level, newest last, each one JSON object with a member per model that
// has a game state. Putting a state back takes it off the list, so the list is an undo
// history; the seed is put back by a step of its own.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "genericswitcher/model/IModel.h"
#include "robotlegs/Actor.h"

namespace GenericSwitcher
{
class RandomNumbersModel;
class SwitcherStartupParameters;

class GameStatesModel : public Robotlegs::Actor, public IModel
{
public:
    // Takes the random numbers and the start-up parameters from the locator.
    explicit GameStatesModel(Robotlegs::ServiceLocator& locator);
    ~GameStatesModel() override;

    // The level's models, in the order their states are written and put back.
    void RegisterModelClasses(const CVector<IModel*>& models);
    // Every model with a game state but the random numbers reads its member of the state.
    void RecoverGameStateApartFromSeed(const SP<Json::CJsonNode>& state);
    // The random numbers read their member of the state last put back.
    void RecoverSeed();
    bool WasLastStateRecovered() const { return restored; }
    // Announces whether a state can be put back, when that changed since the last announcement.
    void NotifyRecoverAvailability();
    int GetNumberOfGameStates() const { return states.GetSize(); }

    bool HasGameState() const override { return true; }
    // Appends the states of "gameStates", puts the newest back and announces availability.
    // A list without states, or one saved for another level, is logged and changes nothing.
    void FromJsonObject(const Json::CJsonNode& node) override;
    // "levelId" and the states still held, oldest first.
    void ToJsonObject(Json::CJsonNode& node) const override;
    const char* GetModelId() const override { return "GameStatesModel"; }

private:
    RandomNumbersModel* randomNumbers;
    SwitcherStartupParameters* startupParameters;
    CVector<IModel*> models;
    CVector<SP<Json::CJsonNode>> states;
    bool restored;
    SP<Json::CJsonNode> lastState;
    bool recoverAvailable;
};
} // namespace GenericSwitcher
