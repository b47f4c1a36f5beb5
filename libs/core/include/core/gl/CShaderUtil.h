#pragma once
// The GL steps of compiling, linking and validating, with the info logs read the same way
// everywhere. Callers that know the file or program name log the failures; the GL keeps its
// message until the next compile or link, so they can read it afterwards.

class CShaderUtil
{
public:
    static bool CompileShader(unsigned int shader, const char* source);
    static bool LinkProgram(unsigned int program);
    // Only for development: the drivers' answer depends on the GL state at the time of the call.
    static bool ValidateProgram(unsigned int program);

    // Nothing is written when the GL has no message (length below 2); otherwise log is
    // zero-filled to maxLength bytes and receives the message.
    static void GetShaderInfoLog(unsigned int shader, int maxLength, int* length, char* log);
    static void GetProgramInfoLog(unsigned int program, int maxLength, int* length, char* log);
};
