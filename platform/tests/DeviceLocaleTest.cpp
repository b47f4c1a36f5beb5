/*
 * Checks that the device's language and country come from the environment: the first of LC_ALL,
 * LC_MESSAGES and LANG that is set and not empty decides. Each case sets the variables through a
 * scoped helper, reads the locale and lets the helper restore them.
 */
#include "platform/CDeviceLocaleIos.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace
{
// Sets or unsets the three variables for one case and puts the old values back afterwards.
class ScopedLocaleEnvironment
{
public:
    // Null unsets a variable, while "" sets it to an empty value. The old values must be saved
    // before the first Set.
    ScopedLocaleEnvironment(const char* all, const char* messages, const char* lang)
    {
        Save();
        Set("LC_ALL", all);
        Set("LC_MESSAGES", messages);
        Set("LANG", lang);
    }
    ~ScopedLocaleEnvironment()
    {
        for (int i = 0; i < 3; ++i)
            Set(NAMES[i], had[i] ? saved[i].c_str() : nullptr);
    }

private:
    static constexpr const char* NAMES[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};

    void Save()
    {
        for (int i = 0; i < 3; ++i)
        {
            const char* value = std::getenv(NAMES[i]);
            had[i] = value != nullptr;
            saved[i] = value != nullptr ? value : "";
        }
    }
    static void Set(const char* name, const char* value)
    {
        if (value != nullptr)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }

    // Kept beside the values because an unset variable and an empty one are both saved as "".
    bool had[3] = {};
    std::string saved[3];
};
} // namespace

TEST(DeviceLocale, TheFirstSetVariableGivesLanguageAndCountry)
{
    struct SCase
    {
        const char* all;
        const char* messages;
        const char* lang;
        const char* language;
        const char* country;
    };
    // "de_AT.UTF-8" is cut at the dot and "sr_RS@latin" at the at sign. "C" and "POSIX" mean
    // English without a country, and a "POSIX" in LC_ALL still beats LANG. The language is put in
    // lower case, but the country stays as written.
    const SCase cases[] = {
        {nullptr, nullptr, "de_AT.UTF-8", "de", "AT"},
        {"ru_RU.UTF-8", "fr_FR", "de_DE", "ru", "RU"},
        {"", "fr_CA", "de_DE", "fr", "CA"},
        {nullptr, nullptr, "sr_RS@latin", "sr", "RS"},
        {nullptr, nullptr, "pt", "pt", ""},
        {nullptr, nullptr, "C", "en", ""},
        {nullptr, nullptr, "C.UTF-8", "en", ""},
        {"POSIX", nullptr, "de_DE", "en", ""},
        {nullptr, nullptr, nullptr, "en", ""},
        {nullptr, nullptr, "EN_us", "en", "us"},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.all ? c.all : "-") + " " + (c.messages ? c.messages : "-") + " " +
                     (c.lang ? c.lang : "-"));
        ScopedLocaleEnvironment environment(c.all, c.messages, c.lang);
        CDeviceLocaleIos locale;
        EXPECT_STREQ(locale.GetLanguage(), c.language);
        EXPECT_STREQ(locale.GetCountry(), c.country);
    }
}
