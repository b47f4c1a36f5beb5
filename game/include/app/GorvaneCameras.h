#pragma once
// The application's set of cameras, one per drawing pass.

class GorvaneCameras
{
public:
    GorvaneCameras() {}
    virtual ~GorvaneCameras() {}
};
