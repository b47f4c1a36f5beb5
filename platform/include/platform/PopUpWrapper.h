#pragma once
// The process-wide keeper of the open pop-ups: each is an alert, keyed by its engine-side
// object, and hears the button pressed. There are no native alerts here: a pop-up is logged,
// and never blocks the frame loop.

#include "platform/CPopUpPlatform.h"

#include <cstdint>
#include <map>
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
};

class PopUpWrapper
{
public:
    static PopUpWrapper& sharedSingleton();

    void createPopUpImpl(CPopUpPlatform::CPopUpPlatformImpl* popUp, const char* title, const char* message,
                         const char* cancelButtonText);
    void destroyPopUpImpl(CPopUpPlatform::CPopUpPlatformImpl* popUp);
    // Null when the pop-up is not open.
    const SAlertView* getAlertViewForPopUpImpl(CPopUpPlatform::CPopUpPlatformImpl* popUp) const;
    // The alert's delegate call: the pressed button reaches the pop-up.
    void alertViewClickedButtonAtIndex(CPopUpPlatform::CPopUpPlatformImpl* popUp, int index);

private:
    std::map<uintptr_t, PopUpPair> mPopUpMap;
};
