#pragma once
// What the game asks of the host before anything is created: the window size, the start
// rotation, the OpenGL version, the frame rate and the rotations it supports. The host writes
// its defaults, the game overwrites them, the host reads them back.

#include "core/gl/EOpenGLVersion.h"
#include "core/platform/EScreenRotation.h"

class CPlatformData
{
public:
    int width = 480;
    int height = 320;
    EScreenRotation rotation = SCREEN_ROTATION_90;
    EOpenGLVersion openGLVersion = OPENGL_ES_2_0;
    int targetFps = 30;
    // Left to the host; the game clears the second.
    unsigned char flags[2] = {0, 1};
    // A union of EScreenRotation bits.
    int supportedRotations = 0;
};
