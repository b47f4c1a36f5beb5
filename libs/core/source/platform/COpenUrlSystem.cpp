/*
 * Passes opened URLs on to a receiver once their form has been checked. One delegate, held in a
 * file-wide pointer, is given the callback when the platform implementation is constructed and
 * loses it when that is destroyed. URLs then arrive at COpenUrlSystem::OnOpenUrl, which drops what
 * IsAcceptableUrl refuses. The delegate has to be set before a COpenUrlSystem is made, since
 * registration happens only during construction.
 */
#include "core/platform/COpenUrlSystem.h"

#include "core/base/CLog.h"
#include "core/platform/COpenUrlSystemPlatform.h"
#include "core/platform/IOpenUrlDelegate.h"
#include "core/platform/IOpenUrlSystemCallback.h"

namespace
{
// Main thread only.
IOpenUrlDelegate* openUrlDelegate = nullptr;

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool IsSchemeCharacter(char c) { return IsLetter(c) || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'; }
} // namespace

// Does not take ownership. The destructor below still calls the delegate, so it must outlive the
// registered system or be replaced by null first.
void COpenUrlSystemPlatform::SetDelegate(IOpenUrlDelegate* delegate) { openUrlDelegate = delegate; }

IOpenUrlDelegate* COpenUrlSystemPlatform::GetDelegate() { return openUrlDelegate; }

COpenUrlSystemPlatformImplementation::COpenUrlSystemPlatformImplementation(IOpenUrlSystemPlatformCallback* callback)
    : callback(callback)
{
    if (openUrlDelegate != nullptr)
        openUrlDelegate->SetOpenUrlCallback(callback);
}

// Takes the callback back, so that the delegate does not keep a pointer to a destroyed object.
COpenUrlSystemPlatformImplementation::~COpenUrlSystemPlatformImplementation()
{
    if (openUrlDelegate != nullptr)
        openUrlDelegate->SetOpenUrlCallback(nullptr);
}

COpenUrlSystem::COpenUrlSystem(IOpenUrlSystemCallback* receiver) : receiver(receiver), platform(nullptr)
{
    // Made last: registering may deliver a kept URL at once, which needs the receiver.
    platform = new COpenUrlSystemPlatform(this);
}

COpenUrlSystem::~COpenUrlSystem() { delete platform; }

// Wants a scheme that starts with a letter, a colon and at least one more character: "app:x"
// passes, while "app:", "1app:x" and "app" do not.
bool COpenUrlSystem::IsAcceptableUrl(const char* url)
{
    if (url == nullptr || !IsLetter(url[0]))
        return false;
    int length = 0;
    bool schemeEnded = false;
    for (const char* c = url; *c != '\0'; ++c, ++length)
    {
        // Exactly MAX_URL_LENGTH characters still pass. Bytes above ASCII are refused whether char
        // is signed (negative, so below the space) or unsigned (above 0x7f).
        if (length >= MAX_URL_LENGTH || *c <= ' ' || *c >= 0x7f)
            return false;
        if (schemeEnded)
            continue;
        if (*c == ':')
        {
            // Something must follow the scheme.
            if (c[1] == '\0')
                return false;
            schemeEnded = true;
        }
        else if (!IsSchemeCharacter(*c))
        {
            return false;
        }
    }
    return schemeEnded;
}

void COpenUrlSystem::OnOpenUrl(const char* url)
{
    if (!IsAcceptableUrl(url))
    {
        // Not the text: an opened URL may carry a token.
        CLog::Warning("open URL: dropped a URL that is not an absolute URL of printable ASCII of at most %d bytes",
                      MAX_URL_LENGTH);
        return;
    }
    if (receiver != nullptr)
        receiver->OnOpenUrl(url);
}
