/*
 * Runs the steal phase of a move as an asynchronous command. Execute either completes at once or
 * starts a helper; from then on Update drives the helper, and its callback completes the command.
 */
#include "switcher/controller/PerformStealsCommand.h"

#include "genericswitcher/model/facet/BoardObjectFacet.h"
#include "robotlegs/ServiceLocator.h"
#include "switcher/event/StealEvent.h"
#include "switcher/model/facet/StealFacet.h"
#include "wexmoorcommon/flash/IEventDispatcher.h"

PerformStealsCommand::PerformStealsCommand(Robotlegs::ServiceLocator& locator,
                                           const GenericSwitcher::PlayerMoveEvent& event,
                                           Robotlegs::AsyncCommandManager::AsyncCreationToken& token)
    : Robotlegs::AsyncCommand(locator, token), moveType(event.moveType)
{
}

void PerformStealsCommand::Execute()
{
    // A level without a creature kind has no steal phase: no helper to make on every move.
    const unsigned int* stealTypeId = locator.ResolveValue<unsigned int>("stealTypeId");
    if (moveType != GenericSwitcher::PlayerMoveEvent::SWAP || stealTypeId == nullptr || *stealTypeId == 0)
    {
        CompleteCommand();
        return;
    }
    stealHelper.emplace(locator);
    // The callback is set before Start, so a helper that finishes inside Start still completes the
    // command.
    stealHelper->SetOnComplete([this] { OnStealHelperComplete(); });
    stealHelper->Start();
}

void PerformStealsCommand::OnStealHelperComplete()
{
    if (!IsCompleted())
        CompleteCommand();
}

void PerformStealsCommand::Update()
{
    // When Execute completed at once there is no helper to update.
    if (stealHelper.has_value() && !IsCompleted())
        stealHelper->Update();
}

void PerformStealsCommand::OnCommandComplete()
{
    // Both facets are null: the event reports the end of the phase, not a single steal.
    if (dispatcher != nullptr)
        dispatcher->DispatchEvent(
            StealEvent(StealEvent::STEALS_DONE, SP<StealFacet>(), SP<GenericSwitcher::BoardObjectFacet>()));
}
