#pragma once
// What the game calls to change a text object: print a string, the stored source again, or a
// localized key with parameters. Formatted texts are built in a 4096-byte buffer.

#include "core/strings/CStringId.h"

class CFonts;
class CLocalizationParameters;
class CLocalizationSystem;
class CSceneObject;

class CSceneObjectTextUtil
{
public:
    // The print buffer: a printed text holds at most 4095 bytes.
    static const int PRINT_BUFFER_SIZE = 4096;
    static const char* const UNKNOWN_STRING_ID;

    // Prints text through the object's text component; nothing without objects, registry or
    // component.
    static void Print(CFonts* fonts, CSceneObject* object, const CStringId& keyId, const char* sourceText,
                      const char* text);
    // Prints the component's stored source: its key localized ("UNKNOWN_STRING_ID" when the key
    // is missing or there is no localization system), else its literal text formatted.
    static void Print(CFonts* fonts, const CLocalizationSystem* localization, CSceneObject* object,
                      const CLocalizationParameters& parameters);
    // Prints a key given by the caller and clears the stored literal text; a missing key
    // leaves the old text.
    static void Print(CFonts* fonts, const CLocalizationSystem* localization, CSceneObject* object,
                      const CStringId& keyId, const CLocalizationParameters& parameters);
};
