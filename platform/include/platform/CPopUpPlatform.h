#pragma once
// An engine-side pop-up: a title, a message and one cancel button. Its callback learns the
// index of the button pressed.

#include <string>

class CPopUpPlatform
{
public:
    class ICallback
    {
    public:
        virtual ~ICallback() {}
        virtual void OnButtonClicked(int index) = 0;
    };

    class CPopUpPlatformImpl
    {
    public:
        CPopUpPlatformImpl(CPopUpPlatform& owner, ICallback* callback) : owner(owner), callback(callback) {}
        void ButtonClicked(int index);

    private:
        CPopUpPlatform& owner;
        ICallback* callback;
    };

    // Shown at once (logged, and in a window run a message box); the callback is borrowed and may be null.
    CPopUpPlatform(const char* title, const char* message, const char* cancelButtonText, ICallback* callback);
    ~CPopUpPlatform();
    CPopUpPlatform(const CPopUpPlatform&) = delete;
    CPopUpPlatform& operator=(const CPopUpPlatform&) = delete;

    CPopUpPlatformImpl& GetImpl() { return impl; }

private:
    CPopUpPlatformImpl impl;
};
