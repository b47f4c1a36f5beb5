#pragma once
// The text-message composer. This host cannot send text messages, as a device without them:
// the form is never shown and no outcome is reported.

class SmsViewController
{
public:
    class IListener
    {
    public:
        virtual ~IListener() {}
        // 0 sent, 1 cancelled, 2 failed.
        virtual void OnSmsResult(int result) = 0;
    };

    static bool canSend() { return false; }
    // Logged and dropped; the listener hears nothing.
    void showFormWithText(const char* text, IListener* listener);
    void stopTimer() {}
};
