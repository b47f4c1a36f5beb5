#include "platform/PopUpWrapper.h"

#include "core/base/CLog.h"

namespace
{
const char* OrEmpty(const char* text) { return text != nullptr ? text : ""; }

uintptr_t Key(CPopUpPlatform::CPopUpPlatformImpl* popUp) { return reinterpret_cast<uintptr_t>(popUp); }
} // namespace

void CPopUpPlatform::CPopUpPlatformImpl::ButtonClicked(int index)
{
    (void)owner;
    if (callback != nullptr)
        callback->OnButtonClicked(index);
}

CPopUpPlatform::CPopUpPlatform(const char* title, const char* message, const char* cancelButtonText,
                               ICallback* callback)
    : impl(*this, callback)
{
    PopUpWrapper::sharedSingleton().createPopUpImpl(&impl, title, message, cancelButtonText);
}

CPopUpPlatform::~CPopUpPlatform() { PopUpWrapper::sharedSingleton().destroyPopUpImpl(&impl); }

PopUpWrapper& PopUpWrapper::sharedSingleton()
{
    static PopUpWrapper instance;
    return instance;
}

void PopUpWrapper::createPopUpImpl(CPopUpPlatform::CPopUpPlatformImpl* popUp, const char* title, const char* message,
                                   const char* cancelButtonText)
{
    PopUpPair pair;
    pair.mAlertView = SAlertView{OrEmpty(title), OrEmpty(message), OrEmpty(cancelButtonText)};
    pair.mPopUp = popUp;
    mPopUpMap[Key(popUp)] = pair;
    CLog::Info("pop-up: %s: %s [%s]", pair.mAlertView.title.c_str(), pair.mAlertView.message.c_str(),
               pair.mAlertView.cancelButtonText.c_str());
}

void PopUpWrapper::destroyPopUpImpl(CPopUpPlatform::CPopUpPlatformImpl* popUp) { mPopUpMap.erase(Key(popUp)); }

const SAlertView* PopUpWrapper::getAlertViewForPopUpImpl(CPopUpPlatform::CPopUpPlatformImpl* popUp) const
{
    const auto found = mPopUpMap.find(Key(popUp));
    return found != mPopUpMap.end() ? &found->second.mAlertView : nullptr;
}

void PopUpWrapper::alertViewClickedButtonAtIndex(CPopUpPlatform::CPopUpPlatformImpl* popUp, int index)
{
    const auto found = mPopUpMap.find(Key(popUp));
    if (found != mPopUpMap.end() && found->second.mPopUp != nullptr)
        found->second.mPopUp->ButtonClicked(index);
}
