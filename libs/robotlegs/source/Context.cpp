#include "robotlegs/Context.h"

#include "wexmoorcommon/flash/IEventDispatcher.h"
#include "robotlegs/ServiceLocator.h"

namespace Robotlegs
{
Context::Context(ServiceLocator& locator)
    : locator(locator), dispatcher(locator.Resolve<Flash::IEventDispatcher>())
{
}

Context::~Context() {}
} // namespace Robotlegs
