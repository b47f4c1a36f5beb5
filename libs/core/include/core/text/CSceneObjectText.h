#pragma once
// The text of a scene object: its source (a localization key or a literal text with
// placeholders), its layout, and, when it was printed with a volatile font, the printed string
// and object, so that the font registry can print it again after a GL context loss.

#include "core/scene/ISceneObjectComponent.h"
#include "core/strings/CString.h"
#include "core/strings/CStringId.h"
#include "core/text/SFontTextProperties.h"

class CFonts;
class CSceneObject;

class CSceneObjectText : public ISceneObjectComponent
{
public:
    CSceneObjectText() {}
    // Leaves the reprint list of its registry.
    ~CSceneObjectText() override;
    CSceneObjectText(const CSceneObjectText&) = delete;
    CSceneObjectText& operator=(const CSceneObjectText&) = delete;

    void Update(float) override {}

    // Prints text with the font its properties name and remembers the source; false (nothing
    // drawn) when that font is not registered.
    bool Print(CFonts* fonts, CSceneObject* object, const CStringId& keyId, const char* sourceText, const char* text);
    // Joins the registry's reprint list when the font is volatile, leaves it when not.
    void HandleVolatilityInFont(CFonts* fonts, CSceneObject* object, const char* text);
    // Prints the last string printed with a volatile font again.
    void Reprint();
    // The registry is going away: forget it.
    void UnsetFonts(CFonts* fonts);

    void SetKey(const char* key);
    const char* GetKey() const { return key.Get(); }
    const CStringId& GetKeyId() const { return keyId; }
    void SetSourceText(const char* text) { sourceText.Set(text); }
    const char* GetSourceText() const { return sourceText.Get(); }
    SFontTextProperties& GetProperties() { return properties; }
    const SFontTextProperties& GetProperties() const { return properties; }
    void SetProperties(const SFontTextProperties& newProperties) { properties = newProperties; }

    CFonts* GetRegistry() const { return registry; }
    CSceneObject* GetPrintedObject() const { return printedObject; }
    const char* GetPrintedText() const { return printedText.Get(); }

private:
    CString sourceText;
    CString key;
    CStringId keyId;
    SFontTextProperties properties;
    CFonts* registry = nullptr;
    CSceneObject* printedObject = nullptr;
    CString printedText;
};
