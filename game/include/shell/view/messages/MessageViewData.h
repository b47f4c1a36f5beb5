#pragma once
// One entry of the message centre as shown: texts, icon and picture of one message.

#include "core/strings/CString.h"

struct MessageViewData
{
    long long messageId = 0;
    long long userId = 0;
    CString subject;
    CString content;
    CString buttonText;
    // A texture path; empty for a type without an icon.
    CString icon;
    CString pictureUrl;
};
