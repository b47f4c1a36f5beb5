#include "shell/Communication.h"

Communication::Communication(Robotlegs::ServiceLocator& locator) : Robotlegs::Actor(locator), Flash::EventDispatcher()
{
}

Communication::~Communication() {}
