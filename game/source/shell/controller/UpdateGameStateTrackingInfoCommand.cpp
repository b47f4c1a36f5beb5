/*
 * Records in the tracking model whether the player is in the game or on the map. The constructor
 * decides from the event's type: MOVE_TO_GAME_STATE means the game, and any other type means the
 * map.
 */
#include "shell/controller/UpdateGameStateTrackingInfoCommand.h"

#include "robotlegs/ServiceLocator.h"
#include "shell/event/GameStateTrackingEvent.h"
#include "shell/model/GameStateTrackingModel.h"

UpdateGameStateTrackingInfoCommand::UpdateGameStateTrackingInfoCommand(Robotlegs::ServiceLocator& locator,
                                                                       const Flash::Event& event)
    : Robotlegs::Command(locator)
    , model(locator.Resolve<GameStateTrackingModel>())
    , toGame(event.GetType() == GameStateTrackingEvent::MOVE_TO_GAME_STATE)
{
}

void UpdateGameStateTrackingInfoCommand::Execute()
{
    if (model != nullptr)
        model->SetGameState(toGame ? GameStateTrackingModel::GAME_STATE : GameStateTrackingModel::MAP_STATE);
}
