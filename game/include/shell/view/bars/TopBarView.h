#pragma once
// The shell's top bar: lives with the time to the next one, and the two currency balances,
// each with a button that opens its shop. It lives as long as the root view and slides in and
// out at the top edge.

#include "robotlegs/View.h"
#include "shell/view/bars/BarSlide.h"

#include <memory>

class CFonts;
class CLocalizationSystem;
class CSceneObject;

namespace Robotlegs
{
class MediatorMap;
class ServiceLocator;
} // namespace Robotlegs

namespace GenericSwitcher
{
class ButtonViewController;
}

class TopBarView : public Robotlegs::View
{
public:
    // Numbers are printed through buffers of this size.
    static const int NUMBER_BUFFER_SIZE = 16;

    TopBarView(Robotlegs::ServiceLocator& locator, Robotlegs::MediatorMap& mediatorMap);
    ~TopBarView() override;

    // The add-lives button takes taps only while lives are missing.
    void SetLives(unsigned int lives, unsigned int maxLives, CFonts* fonts);
    // Full lives show the "full" text; otherwise the clock of the next life and the plus mark.
    void SetLivesTimer(int seconds, unsigned int lives, unsigned int maxLives, CFonts* fonts,
                       const CLocalizationSystem* localization);
    void SetSoftCurrency(unsigned int amount, CFonts* fonts);
    void SetHardCurrency(unsigned int amount, CFonts* fonts);
    void SlideIn() { slide.SlideIn(); }
    void SlideOut() { slide.SlideOut(); }
    bool IsShown() const { return slide.IsShown(); }

    GenericSwitcher::ButtonViewController* GetAddLivesButton() const { return addLivesButton.get(); }
    GenericSwitcher::ButtonViewController* GetAddSoftCurrencyButton() const { return addSoftCurrencyButton.get(); }
    GenericSwitcher::ButtonViewController* GetAddHardCurrencyButton() const { return addHardCurrencyButton.get(); }
    CSceneObject* GetLivesText() const { return livesText; }
    CSceneObject* GetLivesTimerText() const { return livesTimerText; }
    CSceneObject* GetSoftCurrencyText() const { return softCurrencyText; }
    CSceneObject* GetHardCurrencyText() const { return hardCurrencyText; }
    CSceneObject* GetAddLivesMark() const { return addLivesMark; }
    // What the bar shows now; the timer's text is empty while it shows the "full" text.
    const char* GetLivesString() const { return livesString; }
    const char* GetLivesTimerString() const { return livesTimerString; }
    bool IsLivesTimerFull() const { return livesTimerFull; }
    const char* GetSoftCurrencyString() const { return softCurrencyString; }
    const char* GetHardCurrencyString() const { return hardCurrencyString; }

private:
    CSceneObject* livesText;
    CSceneObject* livesTimerText;
    CSceneObject* softCurrencyText;
    CSceneObject* hardCurrencyText;
    CSceneObject* addLivesMark;
    std::unique_ptr<GenericSwitcher::ButtonViewController> addLivesButton;
    std::unique_ptr<GenericSwitcher::ButtonViewController> addSoftCurrencyButton;
    std::unique_ptr<GenericSwitcher::ButtonViewController> addHardCurrencyButton;
    // Only swallows taps on the bar; nothing listens to it.
    std::unique_ptr<GenericSwitcher::ButtonViewController> baseButton;
    BarSlide slide;
    char livesString[NUMBER_BUFFER_SIZE];
    char livesTimerString[NUMBER_BUFFER_SIZE];
    char softCurrencyString[NUMBER_BUFFER_SIZE];
    char hardCurrencyString[NUMBER_BUFFER_SIZE];
    bool livesTimerFull;
};
