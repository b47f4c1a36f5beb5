/*
 * Shows the lives, the time to the next life and both currency balances, and owns the buttons laid
 * over them. Values are pushed in through the setters, which format them into member buffers and
 * print them on text children found once at construction. A missing child or scene is skipped, so
 * the setters can be called whatever was loaded. The view decides only when the add-lives parts
 * are usable, from the lives and the maximum it is given.
 */
#include "shell/view/bars/TopBarView.h"

#include "app/IAssetManager.h"
#include "app/ICoreSystems.h"
#include "core/localization/CLocalizationParameters.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/ManagedSceneObject.h"
#include "core/text/CSceneObjectTextUtil.h"
#include "genericswitcher/view/ButtonViewController.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/util/FormattingHelper.h"
#include "shared/util/SceneObjectUtil.h"
#include "shared/view/DialogButtonFactory.h"

#include <cstdio>

namespace
{
const CStringId SCENE("TopBarView");
const CStringId LIVES_FULL("topbar.life.full");

SP<ManagedSceneObject> CreateScene(IAssetManager* assets)
{
    return assets != nullptr ? assets->CreateSceneObject(SCENE) : SP<ManagedSceneObject>();
}

// Gives 0 by 0 without core systems, so the base still gets a size.
Math::CVector2i ScreenSize(ICoreSystems* coreSystems)
{
    return coreSystems != nullptr ? coreSystems->GetScreenSize() : Math::CVector2i(0, 0);
}

void PrintInto(CSceneObject* object, CFonts* fonts, const char* text)
{
    if (object != nullptr)
        CSceneObjectTextUtil::Print(fonts, object, CStringId(), nullptr, text);
}

// Unsigned and without separators: a balance is never shown negative.
void PrintNumber(CSceneObject* object, CFonts* fonts, unsigned int value, char (&text)[TopBarView::NUMBER_BUFFER_SIZE])
{
    // The array comes in by reference, so sizeof is the full buffer and not the size of a pointer;
    // longer text would be cut and not written past the end. The largest 32-bit value, 4294967295,
    // takes ten digits and a terminator, 11 bytes.
    std::snprintf(text, sizeof(text), "%u", value);
    PrintInto(object, fonts, text);
}
} // namespace

// The base is built before any member exists, which is why the locator is asked in place for the
// scene, its layouts and the screen size. The children are looked up afterwards, from the scene
// the base then holds.
TopBarView::TopBarView(Robotlegs::ServiceLocator& locator, Robotlegs::MediatorMap&)
    : Robotlegs::View(CreateScene(locator.Resolve<IAssetManager>()),
                      locator.Resolve<IAssetManager>() != nullptr
                          ? locator.Resolve<IAssetManager>()->GetSceneObjectLayouts(SCENE)
                          : nullptr,
                      ScreenSize(locator.Resolve<ICoreSystems>()))
    , livesText(SceneObjectUtil::FindChild(GetSceneObject(), "LivesText"))
    , livesTimerText(SceneObjectUtil::FindChild(GetSceneObject(), "LivesTimer"))
    , softCurrencyText(SceneObjectUtil::FindChild(GetSceneObject(), "SoftCurrencyText"))
    , hardCurrencyText(SceneObjectUtil::FindChild(GetSceneObject(), "HardCurrencyText"))
    , addLivesMark(SceneObjectUtil::FindChild(GetSceneObject(), "AddLivesButton"))
    , slide(GetSceneObject())
    , livesString{}
    , livesTimerString{}
    , softCurrencyString{}
    , hardCurrencyString{}
    , livesTimerFull(false)
{
    // Without a scene the buttons stay empty, so users of the button pointers have to test them.
    CSceneObject* root = GetSceneObject();
    if (root == nullptr)
        return;
    // The bar behind the buttons first: of inputs at one depth, the later made take touches
    // first, so the base only catches the taps the buttons leave.
    baseButton = DialogButtonFactory::Create(root, "HudBase", CStringId("NOSOUND"));
    addLivesButton = DialogButtonFactory::Create(root, "AddLivesInputButton");
    addSoftCurrencyButton = DialogButtonFactory::Create(root, "AddSoftCurrencyInputButton");
    addHardCurrencyButton = DialogButtonFactory::Create(root, "AddHardCurrencyInputButton");
}

TopBarView::~TopBarView() {}

void TopBarView::SetLives(unsigned int lives, unsigned int maxLives, CFonts* fonts)
{
    PrintNumber(livesText, fonts, lives, livesString);
    // Adding is possible only below the maximum: 4 of 5 enables the button, 5 of 5 disables it. A
    // maximum of 0 disables it for any number of lives.
    if (addLivesButton)
        addLivesButton->SetEnabled(lives < maxLives);
}

void TopBarView::SetLivesTimer(int seconds, unsigned int lives, unsigned int maxLives, CFonts* fonts,
                               const CLocalizationSystem* localization)
{
    // Full lives replace the clock with a localised text, whatever number of seconds is passed.
    livesTimerFull = lives == maxLives;
    if (livesTimerFull)
    {
        // The full text is printed from its key and not from this buffer, so the last clock time
        // is emptied out.
        livesTimerString[0] = '\0';
        if (livesTimerText != nullptr)
            CSceneObjectTextUtil::Print(fonts, localization, livesTimerText, LIVES_FULL, CLocalizationParameters());
        SceneObjectUtil::SetShown(addLivesMark, false);
        return;
    }
    // Brings the mark back after a full state had hidden it; repeating it on each tick changes
    // nothing.
    SceneObjectUtil::SetShown(addLivesMark, true);
    // A clock that ran past its end shows 00:00, not a wrapped count of hours.
    FormattingHelper::ConvertToHHMMSS(livesTimerString, seconds > 0 ? seconds : 0);
    PrintInto(livesTimerText, fonts, livesTimerString);
}

void TopBarView::SetSoftCurrency(unsigned int amount, CFonts* fonts)
{
    PrintNumber(softCurrencyText, fonts, amount, softCurrencyString);
}

void TopBarView::SetHardCurrency(unsigned int amount, CFonts* fonts)
{
    PrintNumber(hardCurrencyText, fonts, amount, hardCurrencyString);
}
