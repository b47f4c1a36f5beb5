#pragma once
// Answers what a product package holds, what it costs and whether the player can afford it.

class IProductAndItemTypeHandler
{
public:
    virtual ~IProductAndItemTypeHandler() {}
};
