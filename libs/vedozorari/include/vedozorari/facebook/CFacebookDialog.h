#pragma once
// The Facebook request dialog ("apprequests") behind the session's Social::IDialog.

#include "vedozorari/facebook/IFacebookSession.h"
#include "vedozorari/social/IDialog.h"

#include <string>

namespace Facebook
{
class CDialog : public Social::IDialog, private Fb::IDialogListener
{
public:
    static const int TITLE_CHARACTERS = 50;
    static const int MESSAGE_CHARACTERS = 60;
    // The joined recipient ids must fit here; ids beyond it are left out, logged.
    static const size_t MAX_RECIPIENT_BYTES = 8192;

    // sessionState is the owning session's state, set to failed on a dialog error.
    CDialog(Fb::IFacebookSession& adapter, int& sessionState);
    CDialog(const CDialog&) = delete;
    CDialog& operator=(const CDialog&) = delete;

    unsigned OpenDialog(const Social::CDialogData& data) override;
    void CloseDialog(unsigned) override {}
    void AddDialogListener(Social::IDialogListener* listener) override;
    void RemoveDialogListener(Social::IDialogListener* listener) override;

    // The text cut to its first count UTF-8 characters, never inside a multi-byte sequence.
    static std::string CutCharacters(const char* text, int count);

private:
    void OnDialogComplete(unsigned id, const Fb::CParameters& parameters) override;
    void OnDialogCancel(unsigned id) override;
    void OnDialogError(unsigned id, const char* error) override;

    Fb::IFacebookSession& adapter;
    int& sessionState;
    CVector<Social::IDialogListener*> listeners;
};
} // namespace Facebook
