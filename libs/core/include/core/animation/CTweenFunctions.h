#pragma once
// Ease-in curves over a fraction 0..1 (0 maps to about 0 and 1 to 1); out and in-out forms
// come from CTween::Tween.

class CTweenFunctions
{
public:
    static float Linear(float t);
    static float Quad(float t);
    static float Cubic(float t);
    static float Quart(float t);
    static float Quint(float t);
    // Dips below 0 before rising.
    static float Back(float t);
    static float Elastic(float t);
    static float Zero(float t);
    static float One(float t);
};
