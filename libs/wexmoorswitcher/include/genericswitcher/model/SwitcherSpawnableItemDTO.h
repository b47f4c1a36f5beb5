#pragma once
// One kind of piece a level may generate, as the shell hands it over.

#include "genericswitcher/model/SpawnableItemSettings.h"

namespace GenericSwitcher
{
class SwitcherSpawnableItemDTO : public SpawnableItemSettings
{
public:
    using SpawnableItemSettings::SpawnableItemSettings;
};
} // namespace GenericSwitcher
