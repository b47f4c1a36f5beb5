#pragma once
// A stand-in for the shell's way to the backend services until the shell lands: no members, no
// implementation.

class IDerarService
{
public:
    virtual ~IDerarService() {}
};
