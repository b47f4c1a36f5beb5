#pragma once
// The accelerometer device of a desktop: it has no sensor and always answers zeros.

#include "core/platform/IInputAccelerometer.h"

class CGameInputAccelerometer : public IInputAccelerometer
{
public:
    explicit CGameInputAccelerometer(IInputAccelerometerCallback* callback) : callback(callback) {}

    void Init() override {}
    void Release() override {}
    void ProcessInput() override;
    const float* GetAcceleration() const override { return acceleration; }

private:
    IInputAccelerometerCallback* callback;
    float acceleration[3] = {0.0f, 0.0f, 0.0f};
};
