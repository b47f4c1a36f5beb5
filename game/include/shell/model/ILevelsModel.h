#pragma once
// The shell's levels, in the order they were loaded. An interface only until the shell lands:
// nothing in the game implements it yet.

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
