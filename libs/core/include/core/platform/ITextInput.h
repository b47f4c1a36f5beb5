#pragma once
// A text field the player types into: enabled with a starting text, it reports every change
// to its callback during ProcessInput, once per frame.

#include "core/platform/STextInputProperties.h"

class ITextInput
{
public:
    virtual ~ITextInput() {}
    virtual void Init() = 0;
    virtual void Release() = 0;
    // Once per frame: reports the text if it changed since the last report.
    virtual void ProcessInput() = 0;
    virtual bool IsKeyboardVisible() = 0;
    // text may be null for an empty start. The next ProcessInput reports the starting text.
    virtual bool Enable(const char* text, const STextInputProperties& properties) = 0;
    virtual void Disable() = 0;
};
