#pragma once
// The social network's request dialog: the player sends a request to friends, picking them
// in the dialog when none are given. Answers come in the frame update.

#include "core/containers/CVector.h"

namespace Social
{
// Texts may be null; recipients are the network's user ids.
struct CDialogData
{
    const char* title = nullptr;
    const char* message = nullptr;
    const char* data = nullptr;
    CVector<const char*> recipients;
};

class IDialogListener
{
public:
    virtual ~IDialogListener() {}
    virtual void OnDialogComplete(unsigned id, const CVector<const char*>& recipients) = 0;
    virtual void OnDialogCancel(unsigned id) = 0;
    virtual void OnDialogError(unsigned id, const char* error) = 0;
};

class IDialog
{
public:
    virtual ~IDialog() {}
    // The id its answer carries.
    virtual unsigned OpenDialog(const CDialogData& data) = 0;
    virtual void CloseDialog(unsigned id) = 0;
    virtual void AddDialogListener(IDialogListener* listener) = 0;
    virtual void RemoveDialogListener(IDialogListener* listener) = 0;
};
} // namespace Social
