#include "platform/SmsViewController.h"

#include "core/base/CLog.h"

void SmsViewController::showFormWithText(const char*, IListener*)
{
    // The body is not logged: it is the player's message.
    CLog::Info("text messages: not available on this host; the form is not shown");
}
