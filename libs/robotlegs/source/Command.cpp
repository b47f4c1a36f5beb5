/*
 * Resolves the dispatcher once at construction; it is null when the locator has none.
 */
#include "robotlegs/Command.h"

#include "robotlegs/ServiceLocator.h"
#include "wexmoorcommon/flash/IEventDispatcher.h"

namespace Robotlegs
{
Command::Command(ServiceLocator& locator) : locator(locator), dispatcher(locator.Resolve<Flash::IEventDispatcher>()) {}

Command::~Command() {}
} // namespace Robotlegs
