/*
 * Counts down turns from 1; the decrement stops at 0.
 */
#include "switcher/model/StealModel.h"

StealModel::StealModel() : turnsLeft(1) {}

StealModel::~StealModel() {}

void StealModel::DecrementNumberOfTurnsLeftUntilNextSteal()
{
    if (turnsLeft > 0)
        --turnsLeft;
}
