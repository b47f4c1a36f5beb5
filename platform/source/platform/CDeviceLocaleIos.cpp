/*
 * Derives a language and a country from the POSIX locale environment variables. Each getter reads
 * the environment anew and rewrites both buffers, so text returned earlier changes under its
 * holder when the locale does.
 */
#include "platform/CDeviceLocaleIos.h"

#include <cstdlib>
#include <cstring>

namespace
{
// Copies the letters of the part up to one of the stop bytes, cut to the buffer.
void CopyPart(const char* from, const char* stops, char* out, int size, bool lowerCase)
{
    int n = 0;
    for (; *from != '\0' && std::strchr(stops, *from) == nullptr && n < size - 1; ++from)
    {
        char c = *from;
        if (lowerCase && c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        out[n++] = c;
    }
    out[n] = '\0';
}
} // namespace

CDeviceLocaleIos::CDeviceLocaleIos()
{
    language[0] = '\0';
    country[0] = '\0';
}

const char* CDeviceLocaleIos::GetLanguage()
{
    Refresh();
    return language;
}

const char* CDeviceLocaleIos::GetCountry()
{
    Refresh();
    return country;
}

void CDeviceLocaleIos::Refresh()
{
    const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    for (const char* name : names)
    {
        const char* value = std::getenv(name);
        // A variable set to the empty string counts as unset, and the next name is tried.
        if (value != nullptr && value[0] != '\0')
        {
            Parse(value);
            return;
        }
    }
    Parse(nullptr);
}

void CDeviceLocaleIos::Parse(const char* locale)
{
    country[0] = '\0';
    if (locale == nullptr || locale[0] == '\0' || std::strcmp(locale, "C") == 0 || std::strncmp(locale, "C.", 2) == 0 ||
        std::strcmp(locale, "POSIX") == 0)
    {
        std::strcpy(language, "en");
        return;
    }
    // With room in the buffers, "pt_BR.UTF-8" stops here at the underscore and gives "pt"; the
    // country copied below is "BR".
    CopyPart(locale, "_.@", language, sizeof(language), true);
    if (language[0] == '\0')
    {
        std::strcpy(language, "en");
        return;
    }
    const char* separator = std::strchr(locale, '_');
    const char* modifier = std::strpbrk(locale, ".@");
    // An underscore after the dot or at sign is part of the encoding or modifier and starts no
    // country.
    if (separator != nullptr && (modifier == nullptr || separator < modifier))
        CopyPart(separator + 1, ".@", country, sizeof(country), false);
}
