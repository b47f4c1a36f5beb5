#pragma once
// The process-wide keeper of the open pop-ups: each is an alert, keyed by its engine-side
// object, and hears the button pressed. Every alert is logged; in a window run it is also shown
// as a message box, whose answer reaches the pop-up on the main thread. Neither ever blocks the
// frame loop.

#include "platform/CMessageBoxAlerts.h"
#include "platform/CPopUpPlatform.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

struct SAlertView
{
    std::string title;
    std::string message;
    std::string cancelButtonText;
};

struct PopUpPair
{
    SAlertView mAlertView;
    // Borrowed.
    CPopUpPlatform::CPopUpPlatformImpl* mPopUp = nullptr;
    // Tells this pop-up from a later one at the same address.
    uint64_t mSerial = 0;
};

class PopUpWrapper
{
public:
    enum EAlertOutput
    {
        // Headless runs and tests: the log alone.
        ALERT_OUTPUT_LOG,
        // A window run: a message box as well.
        ALERT_OUTPUT_MESSAGE_BOX,
    };

    static PopUpWrapper& sharedSingleton();

    // Back to the log alone, the message boxes' thread ends (a box still open stays with the
    // player, and its answer is dropped).
    void setAlertOutput(EAlertOutput output);
    EAlertOutput getAlertOutput() const { return mOutput; }
    // What shows a message box; null for SDL's own. For tests.
    void setMessageBoxFunction(CMessageBoxAlerts::FShow show);

    // Keeps the alert without showing it.
    void createPopUpImpl(CPopUpPlatform::CPopUpPlatformImpl* popUp, const char* title, const char* message,
                         const char* cancelButtonText);
    void destroyPopUpImpl(CPopUpPlatform::CPopUpPlatformImpl* popUp);
    // Null when the pop-up is not open.
    const SAlertView* getAlertViewForPopUpImpl(CPopUpPlatform::CPopUpPlatformImpl* popUp) const;
    // Logs the alert and, in a window run, shows its message box; returns at once.
    void showAlertView(CPopUpPlatform::CPopUpPlatformImpl* popUp);
    // The alert's delegate call: the pressed button reaches the pop-up.
    void alertViewClickedButtonAtIndex(CPopUpPlatform::CPopUpPlatformImpl* popUp, int index);
    // On the main thread: the buttons pressed in message boxes since the last call reach their
    // pop-ups, those of pop-ups gone meanwhile nobody. Answers how many were pressed.
    int deliverPressedButtons();

private:
    std::map<uintptr_t, PopUpPair> mPopUpMap;
    uint64_t mNextSerial = 1;
    EAlertOutput mOutput = ALERT_OUTPUT_LOG;
    CMessageBoxAlerts::FShow mShow;
    std::unique_ptr<CMessageBoxAlerts> mMessageBoxes;
};
