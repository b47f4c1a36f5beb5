#pragma once
// One booster of a level as the shell hands it over: its id, how many the player owns, whether
// using it costs a move, the effect classes it triggers, and whether it is barred from selection.

#include "genericswitcher/model/SwitcherBoosterSettings.h"

namespace GenericSwitcher
{
class SwitcherBoosterDTO : public SwitcherBoosterSettings
{
public:
    using SwitcherBoosterSettings::SwitcherBoosterSettings;
    virtual ~SwitcherBoosterDTO() {}
};
} // namespace GenericSwitcher
