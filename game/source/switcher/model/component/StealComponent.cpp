/*
 * Holds a raw pointer to its description and a counter that starts at 0.
 */
#include "switcher/model/component/StealComponent.h"

StealComponent::StealComponent(const StealComponentDescription* description)
    : description(description), knockedOutCounter(0)
{
}

const char* StealComponent::GetComponentName() const { return "StealComponent"; }
