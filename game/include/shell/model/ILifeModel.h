#pragma once
// The player's lives as the shell keeps them.

class ILifeModel
{
public:
    virtual ~ILifeModel() {}
};
