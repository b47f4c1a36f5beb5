#pragma once
// Hears the text of an enabled text input, at most once per frame, with the latest text.

class ITextInputCallback
{
public:
    virtual ~ITextInputCallback() {}
    // The whole text as UTF-8; valid during the call.
    virtual void OnTextInput(const char* text) = 0;
};
