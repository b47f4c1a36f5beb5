#pragma once
// A stand-in for the player's lives until the shell lands: no members, no implementation; the
// level is lent none.

class ILifeModel
{
public:
    virtual ~ILifeModel() {}
};
