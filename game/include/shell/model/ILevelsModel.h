#pragma once
// The shell's levels, in the order they were loaded.

#include "core/base/SP.h"
#include "core/containers/CVector.h"

class Level;

class ILevelsModel
{
public:
    virtual ~ILevelsModel() {}

    virtual void AddLevel(const SP<Level>& level) = 0;
    virtual const CVector<SP<Level>>& GetLevels() const = 0;
};
