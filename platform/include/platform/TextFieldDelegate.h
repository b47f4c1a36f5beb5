#pragma once
// The hidden text field behind text input: while enabled it is the host's text target, takes
// the keyboard's typing (SDL text events, backspace, return, paste) and the scripted text of
// headless runs, keeps the text within its length limit in UTF-8 characters, and reports every
// change to its callback.

#include "core/platform/STextInputProperties.h"

#include <string>

class IIosTextInputCallback;

class TextFieldDelegate
{
public:
    // The callback is borrowed.
    explicit TextFieldDelegate(IIosTextInputCallback* callback);
    ~TextFieldDelegate();
    TextFieldDelegate(const TextFieldDelegate&) = delete;
    TextFieldDelegate& operator=(const TextFieldDelegate&) = delete;

    // Puts text into the field when given, takes the properties and brings the keyboard up.
    void Enable(const char* text, const STextInputProperties& properties);
    // The keyboard goes; the text stays.
    void Disable();
    bool IsKeyboardShowing() const { return keyboardShowing; }

    // Typing: refused whole when it would pass the limit.
    void InsertText(const char* text);
    // A paste is not checked first; a text that ends up over the limit is emptied.
    void Paste(const char* text);
    // Removes the last character, however many bytes it has.
    void DeleteBackward();
    // The return key puts the keyboard away.
    void Return();

    const std::string& GetText() const { return text; }

private:
    bool ShouldChange(int replacedCharacters, const std::string& replacement) const;
    void DidChange();
    std::string Capitalised(const std::string& typed) const;

    IIosTextInputCallback* callback;
    std::string text;
    bool keyboardShowing;
    int maxLength;
    int capitalisation;
};
