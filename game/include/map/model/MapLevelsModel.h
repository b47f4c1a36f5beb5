#pragma once
// The map's levels, in level order.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "map/model/MapLevel.h"
#include "robotlegs/Actor.h"

class MapLevelsModel : public Robotlegs::Actor
{
public:
    explicit MapLevelsModel(Robotlegs::ServiceLocator& locator) : Robotlegs::Actor(locator) {}

    // The first level with the id, or an empty SP.
    SP<MapLevel> GetLevel(unsigned int id) const;
    const CVector<SP<MapLevel>>& GetLevels() const { return levels; }
    // The last unlocked level of the list; an empty SP when none is unlocked.
    SP<MapLevel> GetLastUnlockedLevel() const;
    void Clear() { levels = CVector<SP<MapLevel>>(); }
    void Add(const SP<MapLevel>& level) { levels.PushBack(level); }
    // Takes the place of the level with the same id, or goes last when there is none.
    void Replace(const SP<MapLevel>& level);

private:
    CVector<SP<MapLevel>> levels;
};
