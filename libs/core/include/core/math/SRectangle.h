#pragma once
// A rectangle of whole pixels: a camera's viewport.

struct SRectangle
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};
