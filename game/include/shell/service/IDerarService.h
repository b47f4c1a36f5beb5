#pragma once
// The shell's single way to the backend services.

class IDerarService
{
public:
    virtual ~IDerarService() {}
};
