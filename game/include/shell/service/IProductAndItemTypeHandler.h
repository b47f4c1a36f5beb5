#pragma once
// A stand-in until the store subsystem lands, which will answer what a product package holds,
// what it costs and whether the player can afford it; no members, no implementation yet.

class IProductAndItemTypeHandler
{
public:
    virtual ~IProductAndItemTypeHandler() {}
};
