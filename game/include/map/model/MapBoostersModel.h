#pragma once
// The boosters the map's level-information dialog offers.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "map/model/dto/MapBoosterDTO.h"

// The map's copy of a booster's data.
typedef MapBoosterDTO MapBooster;

class MapBoostersModel
{
public:
    // The first booster of that type, or an empty SP.
    SP<MapBooster> GetBoosterById(unsigned int id) const;
    const CVector<SP<MapBooster>>& GetBoosters() const { return boosters; }
    void Clear() { boosters = CVector<SP<MapBooster>>(); }
    void Add(const MapBoosterDTO& booster) { boosters.PushBack(SP<MapBooster>(new MapBooster(booster))); }

private:
    CVector<SP<MapBooster>> boosters;
};
