/*
 * Holds the latest text and hands it to the callback from ProcessInput, once however many changes
 * came since the last call.
 */
#include "platform/CTextInputIos.h"

#include "core/platform/ITextInputCallback.h"
#include "platform/TextFieldDelegate.h"

CTextInputIos::CTextInputIos(ITextInputCallback* callback)
    : callback(callback), text(""), changed(false), textField(nullptr)
{
    Init();
}

CTextInputIos::~CTextInputIos() { Release(); }

void CTextInputIos::Init()
{
    if (textField == nullptr)
        textField = new TextFieldDelegate(this);
}

void CTextInputIos::Release()
{
    delete textField;
    textField = nullptr;
}

void CTextInputIos::ProcessInput()
{
    if (!changed)
        return;
    // Cleared before the callback runs, so that a change made inside it is kept for the next
    // ProcessInput.
    changed = false;
    if (callback != nullptr)
        callback->OnTextInput(text.Get());
}

bool CTextInputIos::IsKeyboardVisible() { return textField != nullptr && textField->IsKeyboardShowing(); }

bool CTextInputIos::Enable(const char* newText, const STextInputProperties& properties)
{
    text.Set(newText != nullptr ? newText : "");
    if (textField != nullptr)
        textField->Enable(newText, properties);
    // Enabling counts as a change: the next ProcessInput reports the starting text even if nothing
    // was typed.
    changed = true;
    return true;
}

void CTextInputIos::Disable()
{
    if (textField != nullptr)
        textField->Disable();
}

void CTextInputIos::OnTextInputChange(const char* newText)
{
    text.Set(newText);
    changed = true;
}
