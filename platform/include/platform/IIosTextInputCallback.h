#pragma once
// What the text field reports to the engine side of text input: its whole text after a change.

class IIosTextInputCallback
{
public:
    virtual ~IIosTextInputCallback() {}
    virtual void OnTextInputChange(const char* text) = 0;
};
