#include "robotlegs/Command.h"

#include "wexmoorcommon/flash/IEventDispatcher.h"
#include "robotlegs/ServiceLocator.h"

namespace Robotlegs
{
Command::Command(ServiceLocator& locator) : locator(locator), dispatcher(locator.Resolve<Flash::IEventDispatcher>()) {}

Command::~Command() {}
} // namespace Robotlegs
