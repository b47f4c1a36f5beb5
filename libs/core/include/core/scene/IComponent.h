#pragma once
// The common root of component interfaces; it carries nothing itself.

class IComponent
{
public:
    virtual ~IComponent() {}
};
