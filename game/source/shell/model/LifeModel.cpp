/*
 * Stores the number of lives and then announces it, changed or not.
 */
#include "shell/model/LifeModel.h"

#include "shell/event/LivesChangedEvent.h"

void LifeModel::SetLives(unsigned int value)
{
    lives = value;
    Dispatch(LivesChangedEvent(LivesChangedEvent::LIVES_UPDATED, value));
}
