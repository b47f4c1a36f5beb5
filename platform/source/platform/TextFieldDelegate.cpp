/*
 * Holds the text of a field and edits it as typing, pastes and backspaces arrive. Enable makes the
 * delegate the app's text input target and starts SDL's text input; Disable undoes both, and edits
 * are ignored while the field is closed. Accepted edits end in DidChange, which passes the whole
 * text to the callback. InsertText refuses typing that would not fit, while Paste appends first
 * and leaves the length check to DidChange.
 */
#include "platform/TextFieldDelegate.h"

#include "core/base/CLog.h"
#include "core/strings/CUtf8StringHelper.h"
#include "platform/CIosApp.h"
#include "platform/CIosAppContainer.h"
#include "platform/IIosTextInputCallback.h"

#include <SDL.h>

namespace
{
int CountCharacters(const std::string& text) { return CUtf8StringHelper::CountNumCharacters(text.c_str()); }

bool IsWordBreak(char c) { return c == ' ' || c == '\t' || c == '\n'; }
} // namespace

TextFieldDelegate::TextFieldDelegate(IIosTextInputCallback* callback)
    : callback(callback), keyboardShowing(false), maxLength(0), capitalisation(0)
{
}

TextFieldDelegate::~TextFieldDelegate() { Disable(); }

void TextFieldDelegate::Enable(const char* newText, const STextInputProperties& properties)
{
    // Null keeps the text from the last time the field was open.
    if (newText != nullptr)
        text = newText;
    capitalisation = properties.capitalisation;
    maxLength = properties.maxLength;
    if (CIosApp* app = CIosAppContainer::GetInstance())
        app->SetTextInputTarget(this);
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0)
        SDL_StartTextInput();
    keyboardShowing = true;
}

void TextFieldDelegate::Disable()
{
    if (!keyboardShowing)
        return;
    CIosApp* app = CIosAppContainer::GetInstance();
    // Another field may have become the target since, and its registration must stay.
    if (app != nullptr && app->GetTextInputTarget() == this)
        app->SetTextInputTarget(nullptr);
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0)
        SDL_StopTextInput();
    keyboardShowing = false;
}

bool TextFieldDelegate::ShouldChange(int replacedCharacters, const std::string& replacement) const
{
    // Counts characters, not bytes: with a limit of 5, "abc" plus "de" gives 3 + 2 - 0 = 5 and
    // fits.
    return CountCharacters(text) + CountCharacters(replacement) - replacedCharacters <= maxLength;
}

std::string TextFieldDelegate::Capitalised(const std::string& typed) const
{
    if (capitalisation != STextInputProperties::CAPITALISATION_WORDS)
        return typed;
    std::string result = typed;
    // An empty field counts as following a space, so its first letter is raised too.
    char previous = text.empty() ? ' ' : text.back();
    for (char& c : result)
    {
        // Only ASCII letters: other scripts keep what the keyboard typed.
        if (IsWordBreak(previous) && c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        previous = c;
    }
    return result;
}

void TextFieldDelegate::InsertText(const char* typed)
{
    if (!keyboardShowing || typed == nullptr || *typed == '\0')
        return;
    const std::string replacement = Capitalised(typed);
    if (!ShouldChange(0, replacement))
        return;
    text += replacement;
    DidChange();
}

void TextFieldDelegate::Paste(const char* pasted)
{
    if (!keyboardShowing || pasted == nullptr || *pasted == '\0')
        return;
    text += pasted;
    DidChange();
}

void TextFieldDelegate::DeleteBackward()
{
    if (!keyboardShowing || text.empty())
        return;
    // Walks back to the first byte of the last character: "aé" has 3 bytes, end goes from 2 to 1,
    // and "a" is left.
    size_t end = text.size() - 1;
    while (end > 0 && CUtf8StringHelper::IsContinuationByte(static_cast<unsigned char>(text[end])))
        --end;
    text.erase(end);
    DidChange();
}

void TextFieldDelegate::Return() { Disable(); }

void TextFieldDelegate::DidChange()
{
    if (CountCharacters(text) > maxLength)
    {
        CLog::Info("text input: %d characters are more than the field's %d; the text is emptied", CountCharacters(text),
                   maxLength);
        text.clear();
    }
    if (callback != nullptr)
        callback->OnTextInputChange(text.c_str());
}
