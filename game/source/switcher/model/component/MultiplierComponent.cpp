/*
 * Starts the multiplier at 1, which leaves a product unchanged.
 */
#include "switcher/model/component/MultiplierComponent.h"

MultiplierComponent::MultiplierComponent() : multiplier(1) {}
