/*
 * Keeps one service pointer from construction to Execute; the constructor takes no event, so no
 * trigger details reach it.
 */
#pragma once
// Starts the backend's recurring refreshes.

#include "robotlegs/Command.h"

class RecurringActionsService;

class StartRecurringActionsServiceCommand : public Robotlegs::Command
{
public:
    explicit StartRecurringActionsServiceCommand(Robotlegs::ServiceLocator& locator);

    void Execute() override;

private:
    RecurringActionsService* recurring;
};
