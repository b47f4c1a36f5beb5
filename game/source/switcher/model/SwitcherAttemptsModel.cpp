/*
 * Starts both attempt counters at 0 for a new model.
 */
#include "switcher/model/SwitcherAttemptsModel.h"

SwitcherAttemptsModel::SwitcherAttemptsModel() : numberOfFailedAttempts(0), attemptsOnSameLife(0) {}
