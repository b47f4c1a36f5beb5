#pragma once
// Text input on this host: a hidden text field (TextFieldDelegate) edited by the keyboard,
// whose changes are collected and reported to the game once per frame with the latest text.

#include "core/platform/ITextInput.h"
#include "core/strings/CString.h"
#include "platform/IIosTextInputCallback.h"

class ITextInputCallback;
class TextFieldDelegate;

class CTextInputIos : public ITextInput, public IIosTextInputCallback
{
public:
    // The callback is borrowed and may be null.
    explicit CTextInputIos(ITextInputCallback* callback);
    ~CTextInputIos() override;
    CTextInputIos(const CTextInputIos&) = delete;
    CTextInputIos& operator=(const CTextInputIos&) = delete;

    void Init() override;
    void Release() override;
    void ProcessInput() override;
    bool IsKeyboardVisible() override;
    bool Enable(const char* text, const STextInputProperties& properties) override;
    void Disable() override;

    void OnTextInputChange(const char* text) override;

    TextFieldDelegate* GetTextField() const { return textField; }

private:
    ITextInputCallback* callback;
    CString text;
    bool changed;
    TextFieldDelegate* textField;
};
