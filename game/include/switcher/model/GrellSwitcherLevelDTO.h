#pragma once
// The level as the shell hands it to the board, with the game's three further ids.

#include "genericswitcher/model/SwitcherLevelDTO.h"

class GrellSwitcherLevelDTO : public GenericSwitcher::SwitcherLevelDTO
{
public:
    // The three ids start at 0 (none) and are set after construction.
    using GenericSwitcher::SwitcherLevelDTO::SwitcherLevelDTO;

    unsigned int GetSuggestedBoosterId() const { return suggestedBoosterId; }
    void SetSuggestedBoosterId(unsigned int value) { suggestedBoosterId = value; }
    // 0: the level has no steal creature.
    unsigned int GetStealTypeId() const { return stealTypeId; }
    void SetStealTypeId(unsigned int value) { stealTypeId = value; }
    unsigned int GetContextualBoosterId() const { return contextualBoosterId; }
    void SetContextualBoosterId(unsigned int value) { contextualBoosterId = value; }

private:
    unsigned int suggestedBoosterId = 0;
    unsigned int stealTypeId = 0;
    unsigned int contextualBoosterId = 0;
};
