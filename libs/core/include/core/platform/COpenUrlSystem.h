#pragma once
// Carries the URLs the platform asks the application to open to the game's receiver. A URL
// that arrived before this system existed is kept by the host and delivered when it is made.
// Only plausible URLs pass: they may hold tokens and end up in the backend's hands.

#include "core/platform/IOpenUrlSystemPlatformCallback.h"

class COpenUrlSystemPlatform;
class IOpenUrlSystemCallback;

class COpenUrlSystem : private IOpenUrlSystemPlatformCallback
{
public:
    static const int MAX_URL_LENGTH = 2048;

    // The receiver is borrowed and may be null (URLs are then dropped).
    explicit COpenUrlSystem(IOpenUrlSystemCallback* receiver);
    ~COpenUrlSystem() override;
    COpenUrlSystem(const COpenUrlSystem&) = delete;
    COpenUrlSystem& operator=(const COpenUrlSystem&) = delete;

    // An absolute URL ("scheme:rest", the scheme a letter then letters, digits, "+", "-" or
    // ".") of at most MAX_URL_LENGTH printable ASCII bytes, no spaces.
    static bool IsAcceptableUrl(const char* url);

private:
    // Passes an acceptable URL unchanged to the receiver; others are logged without their text.
    void OnOpenUrl(const char* url) override;

    IOpenUrlSystemCallback* receiver;
    COpenUrlSystemPlatform* platform;
};
