#pragma once
// One kind of piece the level's board generator may make: its entity type, its weight in the
// draw and the limits of its count on the board (0: no limit of that kind).

#include "genericswitcher/model/SpawnableItemSettings.h"

namespace GenericSwitcher
{
class SwitcherSpawnableItemDTO;

class SpawnableBoardObject : public SpawnableItemSettings
{
public:
    using SpawnableItemSettings::SpawnableItemSettings;
    explicit SpawnableBoardObject(const SwitcherSpawnableItemDTO& item);
};
} // namespace GenericSwitcher
