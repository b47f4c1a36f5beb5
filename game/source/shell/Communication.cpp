/*
 * Joins an actor built on the locator with an event dispatcher given bucketCount.
 */
#include "shell/Communication.h"

Communication::Communication(Robotlegs::ServiceLocator& locator, int bucketCount)
    : Robotlegs::Actor(locator), Flash::EventDispatcher(bucketCount)
{
}

Communication::~Communication() {}
