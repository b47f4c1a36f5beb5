#include "genericswitcher/model/SpawnableBoardObject.h"

#include "genericswitcher/model/SwitcherSpawnableItemDTO.h"

namespace GenericSwitcher
{
SpawnableBoardObject::SpawnableBoardObject(const SwitcherSpawnableItemDTO& item)
    : typeId(item.GetTypeId())
    , weight(item.GetWeight())
    , minOnBoard(item.GetMinOnBoard())
    , maxOnBoard(item.GetMaxOnBoard())
{
}
} // namespace GenericSwitcher
