/*
 * Holds the text state of one scene object: its key, source text and print properties, plus what
 * is needed to print it again. When the font in properties is volatile, Print also registers this
 * component with the CFonts, and Reprint later repeats the last print from the remembered object
 * and text. registry is non-null exactly while that registration stands, and the destructor uses
 * it to sign off.
 */
#include "core/text/CSceneObjectText.h"

#include "core/text/CFonts.h"
#include "core/text/IFont.h"

CSceneObjectText::~CSceneObjectText()
{
    if (registry != nullptr)
        registry->RemoveVolatileText(this);
}

bool CSceneObjectText::Print(CFonts* fonts, CSceneObject* object, const CStringId& newKeyId, const char* newSourceText,
                             const char* text)
{
    if (fonts == nullptr)
        return false;
    // Reads properties.font, as does the lookup below, so the properties must be set before
    // printing.
    HandleVolatilityInFont(fonts, object, text);
    sourceText.Set(newSourceText);
    keyId = newKeyId;
    IFont* font = fonts->GetFont(properties.font);
    return font != nullptr && font->Print(object, text, properties);
}

void CSceneObjectText::HandleVolatilityInFont(CFonts* fonts, CSceneObject* object, const char* text)
{
    const bool isVolatile = fonts != nullptr && fonts->IsFontVolatile(properties.font);
    // The text has changed from a volatile font to another one, so the registration and the
    // remembered print are dropped.
    if (registry != nullptr && !isVolatile)
    {
        registry->RemoveVolatileText(this);
        registry = nullptr;
        printedObject = nullptr;
        printedText.Set(nullptr);
    }
    if (!isVolatile)
        return;
    // Registers once per CFonts: repeated prints with the same one skip this, and a different one
    // replaces the old registration.
    if (fonts != registry)
    {
        if (registry != nullptr)
            registry->RemoveVolatileText(this);
        fonts->AddVolatileText(this);
        registry = fonts;
    }
    printedObject = object;
    printedText.Set(text);
}

void CSceneObjectText::Reprint()
{
    if (registry == nullptr || printedObject == nullptr)
        return;
    IFont* font = registry->GetFont(properties.font);
    if (font != nullptr)
        font->Print(printedObject, printedText.Get(), properties);
}

void CSceneObjectText::UnsetFonts(CFonts* fonts)
{
    // Only forgets the pointer and does not call back into fonts. Afterwards Reprint does nothing
    // and the destructor has no registry to sign off from.
    if (fonts == registry)
        registry = nullptr;
}

void CSceneObjectText::SetKey(const char* newKey)
{
    key.Set(newKey);
    keyId = newKey != nullptr ? CStringId(newKey) : CStringId();
}
