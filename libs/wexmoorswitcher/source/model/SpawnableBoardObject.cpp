/*
 * Builds the settings of a spawnable item from its DTO and adds nothing to them.
 */
#include "genericswitcher/model/SpawnableBoardObject.h"

#include "genericswitcher/model/SwitcherSpawnableItemDTO.h"

namespace GenericSwitcher
{
SpawnableBoardObject::SpawnableBoardObject(const SwitcherSpawnableItemDTO& item) : SpawnableItemSettings(item) {}
} // namespace GenericSwitcher
