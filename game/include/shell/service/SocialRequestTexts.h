#pragma once
// The localized title and message of each kind of social request sent to friends. Each getter
// is true only when both texts were found; a missing one holds the localization's marker text.

#include "core/containers/CStaticArray.h"
#include "core/strings/CStringId.h"

class CLocalizationSystem;

class SocialRequestTexts
{
public:
    static constexpr int TEXT_LIMIT = 512;
    typedef CStaticArray<char, TEXT_LIMIT> Text;

    // The system may be null (headless tools): every text is then empty and every getter false.
    explicit SocialRequestTexts(const CLocalizationSystem* localization) : localization(localization) {}

    bool GetRequestLife(Text& title, Text& message) const;
    bool GetRequestCollaboration(Text& title, Text& message) const;
    bool GetSendCollaboration(Text& title, Text& message) const;
    bool GetGiveLife(Text& title, Text& message) const;
    bool GetGiveBooster(Text& title, Text& message) const;

private:
    bool Get(const CStringId& titleKey, const CStringId& messageKey, Text& title, Text& message) const;

    const CLocalizationSystem* localization;
};
