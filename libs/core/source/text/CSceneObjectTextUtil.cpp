/*
 * Finds the text to show for a scene object and prints it through the object's CSceneObjectText
 * component. The overloads taking parameters resolve a localized or parameterized string into a
 * local buffer, then go through the first overload, which forwards to the component. An object
 * without that component is left alone.
 */
#include "core/text/CSceneObjectTextUtil.h"

#include "core/containers/CStaticArray.h"
#include "core/localization/CLocalizationParameters.h"
#include "core/localization/CLocalizationSystem.h"
#include "core/localization/CParameterizedStringUtil.h"
#include "core/scene/CSceneObject.h"
#include "core/text/CSceneObjectText.h"

const char* const CSceneObjectTextUtil::UNKNOWN_STRING_ID = "UNKNOWN_STRING_ID";

void CSceneObjectTextUtil::Print(CFonts* fonts, CSceneObject* object, const CStringId& keyId, const char* sourceText,
                                 const char* text)
{
    if (fonts == nullptr || object == nullptr)
        return;
    CSceneObjectText* component = object->GetComponent<CSceneObjectText>();
    if (component != nullptr)
        component->Print(fonts, object, keyId, sourceText, text);
}

void CSceneObjectTextUtil::Print(CFonts* fonts, const CLocalizationSystem* localization, CSceneObject* object,
                                 const CLocalizationParameters& parameters)
{
    if (fonts == nullptr || object == nullptr)
        return;
    CSceneObjectText* component = object->GetComponent<CSceneObjectText>();
    if (component == nullptr)
        return;
    CStaticArray<char, PRINT_BUFFER_SIZE> buffer;
    const CStringId keyId = component->GetKeyId();
    // A key takes precedence over the source text. If it cannot be resolved, the marker
    // UNKNOWN_STRING_ID is printed, even when a source text exists.
    if (!keyId.IsNull())
    {
        // Without a localization system no key can be found.
        const bool found = localization != nullptr && localization->GetString(buffer, keyId, parameters);
        Print(fonts, object, keyId, component->GetSourceText(), found ? buffer.GetData() : UNKNOWN_STRING_ID);
        return;
    }
    if (component->GetSourceText() == nullptr)
        return;
    // keyId is null on this path and is stored again by the print, so the next call also uses the
    // source text.
    CParameterizedStringUtil::GetString<PRINT_BUFFER_SIZE>(buffer, component->GetSourceText(), parameters.GetList());
    Print(fonts, object, keyId, component->GetSourceText(), buffer.GetData());
}

void CSceneObjectTextUtil::Print(CFonts* fonts, const CLocalizationSystem* localization, CSceneObject* object,
                                 const CStringId& keyId, const CLocalizationParameters& parameters)
{
    if (fonts == nullptr || object == nullptr || localization == nullptr)
        return;
    CStaticArray<char, PRINT_BUFFER_SIZE> buffer;
    // Printing stores the given key in the component and clears its source text, so a later call
    // without a key resolves this one again. If the key is not found, the earlier text and key
    // stay as they were.
    if (localization->GetString(buffer, keyId, parameters))
        Print(fonts, object, keyId, nullptr, buffer.GetData());
}
