#pragma once
// The OpenGL flavours a GL context can be made for; only OpenGL ES 2.0 exists.

enum EOpenGLVersion
{
    OPENGL_ES_2_0 = 0,
};
