/*
 * Opens an app request dialog through the Facebook session and reports its outcome to the
 * registered listeners. Title and message are cut to a length limit, and the recipients travel as
 * one comma-separated value. The callbacks pass on the session's dialog id, which a caller can
 * match with the one OpenDialog returned. An error also marks the session state as failed, an int
 * held by reference and owned elsewhere; a cancel leaves it alone.
 */
#include "vedozorari/facebook/CFacebookDialog.h"

#include "core/base/CLog.h"
#include "vedozorari/social/ISession.h"
#include "vedozorari/social/ListenerList.h"

#include <cstring>

namespace Facebook
{
namespace
{
// "to[" digits "]" and nothing more.
bool IsRecipientName(const char* name)
{
    if (name == nullptr || std::strncmp(name, "to[", 3) != 0)
        return false;
    const char* at = name + 3;
    const char* digits = at;
    while (*at >= '0' && *at <= '9')
        ++at;
    // "to[12]" passes; "to[]" fails because no digit was stepped over, and "to[1]x" because the
    // bracket must end the name.
    return at > digits && at[0] == ']' && at[1] == '\0';
}
} // namespace

CDialog::CDialog(Fb::IFacebookSession& adapter, int& sessionState) : adapter(adapter), sessionState(sessionState) {}

// Counts UTF-8 characters, not bytes, so a cut never splits a sequence: "aéb" cut to 2 keeps three
// bytes, the "a" and both of "é". The text must not be null; OpenDialog checks that first.
std::string CDialog::CutCharacters(const char* text, int count)
{
    std::string cut;
    int characters = 0;
    for (const char* at = text; *at != '\0'; ++at)
    {
        // A byte that does not continue a sequence starts the next character.
        if ((static_cast<unsigned char>(*at) & 0xc0) != 0x80 && ++characters > count)
            break;
        cut += *at;
    }
    return cut;
}

unsigned CDialog::OpenDialog(const Social::CDialogData& data)
{
    // The parameters hold bare pointers into these strings, so the strings must live, unchanged,
    // until the Dialog call returns. For that reason "to" is pushed only once the list is
    // complete.
    std::string title;
    std::string message;
    std::string to;
    Fb::CParameters parameters;
    if (data.title != nullptr)
    {
        title = CutCharacters(data.title, TITLE_CHARACTERS);
        parameters.PushBack(CPair<const char*, const char*>{"title", title.c_str()});
    }
    if (data.message != nullptr)
    {
        message = CutCharacters(data.message, MESSAGE_CHARACTERS);
        parameters.PushBack(CPair<const char*, const char*>{"message", message.c_str()});
    }
    if (data.data != nullptr)
        parameters.PushBack(CPair<const char*, const char*>{"data", data.data});
    for (const char* recipient : data.recipients)
    {
        // The length includes the comma: with "123" joined, adding "45" needs 3 more bytes, and
        // the total of 6 must stay below the limit. The first recipient that does not fit ends the
        // list, even if a later one is shorter.
        const size_t length = std::strlen(recipient) + (to.empty() ? 0 : 1);
        if (to.size() + length >= MAX_RECIPIENT_BYTES)
        {
            CLog::Warning("Facebook dialog: recipients beyond %zu bytes left out", MAX_RECIPIENT_BYTES);
            break;
        }
        if (!to.empty())
            to += ',';
        to += recipient;
    }
    if (!to.empty())
        parameters.PushBack(CPair<const char*, const char*>{"to", to.c_str()});
    return adapter.Dialog("apprequests", parameters, this);
}

void CDialog::AddDialogListener(Social::IDialogListener* listener) { Social::AddListenerOnce(listeners, listener); }

void CDialog::RemoveDialogListener(Social::IDialogListener* listener) { Social::RemoveListener(listeners, listener); }

void CDialog::OnDialogComplete(unsigned id, const Fb::CParameters& parameters)
{
    CVector<const char*> recipients;
    for (const auto& parameter : parameters)
    {
        // The pointers still refer to the session's parameters, so a listener that keeps a
        // recipient beyond the callback needs its own copy.
        if (IsRecipientName(parameter.first) && parameter.second != nullptr)
            recipients.PushBack(parameter.second);
    }
    // Copied: a listener may remove itself.
    const CVector<Social::IDialogListener*> current = listeners;
    for (Social::IDialogListener* listener : current)
        listener->OnDialogComplete(id, recipients);
}

void CDialog::OnDialogCancel(unsigned id)
{
    const CVector<Social::IDialogListener*> current = listeners;
    for (Social::IDialogListener* listener : current)
        listener->OnDialogCancel(id);
}

void CDialog::OnDialogError(unsigned id, const char* error)
{
    // Set before the listeners run, so one that looks at the state already sees the failure.
    sessionState = Social::SESSION_STATE_FAILED;
    const CVector<Social::IDialogListener*> current = listeners;
    for (Social::IDialogListener* listener : current)
        listener->OnDialogError(id, error);
}
} // namespace Facebook
