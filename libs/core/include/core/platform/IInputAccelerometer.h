#pragma once
// The accelerometer device and its receiver, given x, y and z in that order.

class IInputAccelerometerCallback
{
public:
    virtual ~IInputAccelerometerCallback() {}
    virtual void AccelerometerUpdate(const float* acceleration) = 0;
};

class IInputAccelerometer
{
public:
    virtual ~IInputAccelerometer() {}
    virtual void Init() = 0;
    virtual void Release() = 0;
    virtual void ProcessInput() = 0;
    // Three floats: x, y, z.
    virtual const float* GetAcceleration() const = 0;
};
