/*
 * Resolves the dispatcher once, so one registered after construction is not picked up.
 */
#include "robotlegs/Context.h"

#include "robotlegs/ServiceLocator.h"
#include "wexmoorcommon/flash/IEventDispatcher.h"

namespace Robotlegs
{
Context::Context(ServiceLocator& locator) : locator(locator), dispatcher(locator.Resolve<Flash::IEventDispatcher>()) {}

Context::~Context() {}
} // namespace Robotlegs
