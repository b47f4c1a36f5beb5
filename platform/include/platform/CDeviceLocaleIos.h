#pragma once
// The host's device locale: the language and country of the first set of LC_ALL, LC_MESSAGES
// and LANG ("de_AT.UTF-8" gives "de" and "AT"); "C", "POSIX" or none gives English.

#include "core/platform/IDeviceLocale.h"

class CDeviceLocaleIos : public IDeviceLocale
{
public:
    CDeviceLocaleIos();

    // Reads the environment again on every call.
    const char* GetLanguage() override;
    const char* GetCountry() override;

    // Splits one locale name; exposed for the host's command line and tests.
    void Parse(const char* locale);

private:
    void Refresh();

    char language[16];
    char country[16];
};
