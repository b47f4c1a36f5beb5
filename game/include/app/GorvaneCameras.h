#pragma once
// A stand-in for the application's cameras (one per drawing pass) until the application driver
// lands: no members; the level is lent none.

class GorvaneCameras
{
public:
    GorvaneCameras() {}
    virtual ~GorvaneCameras() {}
};
