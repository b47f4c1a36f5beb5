#pragma once
// What the host tells the engine and the game about the user's language.

class IDeviceLocale
{
public:
    virtual ~IDeviceLocale() {}

    // The user's preferred language as a lower-case code ("de"), never null; the text stays
    // valid until the next call.
    virtual const char* GetLanguage() = 0;
    // The country part ("AT"), or the empty text when the locale names none.
    virtual const char* GetCountry() = 0;
};
