#include "coretest/LogCapture.h"
#include "platform/PopUpWrapper.h"
#include "platform/SmsViewController.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
class RecordingButtons : public CPopUpPlatform::ICallback
{
public:
    void OnButtonClicked(int index) override { clicked.push_back(index); }
    std::vector<int> clicked;
};

class RecordingSms : public SmsViewController::IListener
{
public:
    void OnSmsResult(int result) override { results.push_back(result); }
    std::vector<int> results;
};
} // namespace

TEST(PopUp, IsLoggedKeptByItsObjectAndHearsTheButtonUntilItGoes)
{
    RecordingButtons buttons;
    LogCapture log(CLog::LEVEL_INFO);
    CPopUpPlatform::CPopUpPlatformImpl* impl = nullptr;
    {
        CPopUpPlatform popUp("No network", "Try again later.", "OK", &buttons);
        impl = &popUp.GetImpl();
        EXPECT_TRUE(log.Contains("No network: Try again later. [OK]"));
        const SAlertView* alert = PopUpWrapper::sharedSingleton().getAlertViewForPopUpImpl(impl);
        ASSERT_NE(nullptr, alert);
        EXPECT_EQ("OK", alert->cancelButtonText);
        PopUpWrapper::sharedSingleton().alertViewClickedButtonAtIndex(impl, 0);
    }
    EXPECT_EQ(nullptr, PopUpWrapper::sharedSingleton().getAlertViewForPopUpImpl(impl));
    PopUpWrapper::sharedSingleton().alertViewClickedButtonAtIndex(impl, 0);
    EXPECT_EQ(std::vector<int>{0}, buttons.clicked);
}

TEST(TextMessages, AreUnavailableAndReportNothing)
{
    EXPECT_FALSE(SmsViewController::canSend());
    RecordingSms listener;
    SmsViewController composer;
    LogCapture log(CLog::LEVEL_INFO);
    composer.showFormWithText("private words", &listener);
    EXPECT_TRUE(listener.results.empty());
    EXPECT_FALSE(log.Contains("private words"));
}
