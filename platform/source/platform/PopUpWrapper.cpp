/*
 * Keeps the texts of each living pop-up in a map keyed by the address of its impl, and routes
 * button presses back to the pop-up's callback. Constructing a CPopUpPlatform registers its texts
 * and then shows them; destroying it removes the entry. Showing writes a log line and, in message
 * box mode, also hands the alert to a CMessageBoxAlerts under the entry's serial number. Presses
 * reach the callback when deliverPressedButtons is called, which matches answers to entries by
 * that serial.
 */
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
    // The entry has to exist first: showAlertView looks it up and does nothing when it is absent.
    PopUpWrapper::sharedSingleton().createPopUpImpl(&impl, title, message, cancelButtonText);
    PopUpWrapper::sharedSingleton().showAlertView(&impl);
}

CPopUpPlatform::~CPopUpPlatform() { PopUpWrapper::sharedSingleton().destroyPopUpImpl(&impl); }

PopUpWrapper& PopUpWrapper::sharedSingleton()
{
    static PopUpWrapper instance;
    return instance;
}

void PopUpWrapper::setAlertOutput(EAlertOutput output)
{
    mOutput = output;
    // Answers not yet taken go with the dropped object.
    if (output == ALERT_OUTPUT_LOG)
        mMessageBoxes.reset();
}

void PopUpWrapper::setMessageBoxFunction(CMessageBoxAlerts::FShow show)
{
    mShow = show;
    // The function is handed over at construction, so the next alert must build a new object to
    // use this one.
    mMessageBoxes.reset();
}

void PopUpWrapper::createPopUpImpl(CPopUpPlatform::CPopUpPlatformImpl* popUp, const char* title, const char* message,
                                   const char* cancelButtonText)
{
    PopUpPair pair;
    pair.mAlertView = SAlertView{OrEmpty(title), OrEmpty(message), OrEmpty(cancelButtonText)};
    pair.mPopUp = popUp;
    // An address can be used again after a pop-up ends. With serials, a late answer for number 4
    // cannot reach number 5 at the same address.
    pair.mSerial = mNextSerial++;
    mPopUpMap[Key(popUp)] = pair;
}

void PopUpWrapper::destroyPopUpImpl(CPopUpPlatform::CPopUpPlatformImpl* popUp) { mPopUpMap.erase(Key(popUp)); }

const SAlertView* PopUpWrapper::getAlertViewForPopUpImpl(CPopUpPlatform::CPopUpPlatformImpl* popUp) const
{
    const auto found = mPopUpMap.find(Key(popUp));
    return found != mPopUpMap.end() ? &found->second.mAlertView : nullptr;
}

void PopUpWrapper::showAlertView(CPopUpPlatform::CPopUpPlatformImpl* popUp)
{
    const auto found = mPopUpMap.find(Key(popUp));
    if (found == mPopUpMap.end())
        return;
    const SAlertView& alert = found->second.mAlertView;
    CLog::Info("pop-up: %s: %s [%s]", alert.title.c_str(), alert.message.c_str(), alert.cancelButtonText.c_str());
    if (mOutput != ALERT_OUTPUT_MESSAGE_BOX)
        return;
    if (!mMessageBoxes)
        mMessageBoxes = std::make_unique<CMessageBoxAlerts>(mShow);
    mMessageBoxes->Show(found->second.mSerial, alert);
}

void PopUpWrapper::alertViewClickedButtonAtIndex(CPopUpPlatform::CPopUpPlatformImpl* popUp, int index)
{
    const auto found = mPopUpMap.find(Key(popUp));
    if (found != mPopUpMap.end() && found->second.mPopUp != nullptr)
        found->second.mPopUp->ButtonClicked(index);
}

int PopUpWrapper::deliverPressedButtons()
{
    if (!mMessageBoxes)
        return 0;
    const std::vector<CMessageBoxAlerts::SAnswer> answers = mMessageBoxes->TakeAnswers();
    for (const CMessageBoxAlerts::SAnswer& answer : answers)
    {
        // An answer whose pop-up is gone matches no entry and is dropped, but still counts in the
        // result.
        for (const auto& [key, pair] : mPopUpMap)
        {
            if (pair.mSerial != answer.id)
                continue;
            // By key: the callback may end the pop-up, which the pair would not survive.
            alertViewClickedButtonAtIndex(reinterpret_cast<CPopUpPlatform::CPopUpPlatformImpl*>(key), answer.button);
            // The callback may have erased this entry, so the loop must not step on from it.
            break;
        }
    }
    return static_cast<int>(answers.size());
}
