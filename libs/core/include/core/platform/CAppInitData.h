#pragma once
// What the host tells the game when it starts it: the render buffer's size in pixels, the
// rotation, the OpenGL version in use and the platform.

#include "core/gl/EOpenGLVersion.h"
#include "core/platform/EPlatform.h"
#include "core/platform/EScreenRotation.h"

class CAppInitData
{
public:
    int width = 0;
    int height = 0;
    EScreenRotation rotation = SCREEN_ROTATION_0;
    EOpenGLVersion openGLVersion = OPENGL_ES_2_0;
    EPlatform platform = PLATFORM_LINUX;
};
