/*
 * Common base for the dialogs shown at the end of a level, with a close button, the level's
 * number, a toplist and delayed actions. The constructor looks up the parts in the scene by name,
 * and the toplist stays empty when its container is missing, so later calls test for it. Delayed
 * actions are collected in one list, which both ways of closing and the destructor cancel.
 */
#include "shared/view/BaseGameOverDialogView.h"

#include "app/IAssetManager.h"
#include "app/ICoreSystems.h"
#include "core/base/CLog.h"
#include "core/localization/CLocalizationParameter.h"
#include "core/localization/CLocalizationParameters.h"
#include "core/scene/CSceneObject.h"
#include "core/text/CSceneObjectTextUtil.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/view/DialogButtonFactory.h"
#include "shared/view/ToplistViewController.h"
#include "wexmoorcommon/flash/Timer.h"
#include "wexmoorcommon/flash/TimerManager.h"

BaseGameOverDialogView::BaseGameOverDialogView(Robotlegs::ServiceLocator& locator, const SP<ManagedSceneObject>& scene,
                                               CSceneObject* parent, unsigned int levelId, bool dimsBackground,
                                               bool slidesIn)
    : DialogView(locator, scene, parent, dimsBackground, slidesIn, LOCATION_CENTRE)
    , assets(locator.Resolve<IAssetManager>())
    , levelId(levelId)
{
    CSceneObject* root = GetSceneObject();
    closeButton = DialogButtonFactory::Create(root, "CloseButton");
    // One text names the level with its number ("Level 7"): the words around the number are
    // the language's, and no gap is left between them whatever their width.
    if (CSceneObject* number = root->Find(CStringId("LevelNumber")); number != nullptr && coreSystems != nullptr)
    {
        // The number fills the parameter named "0" of the localized text, so level 7 is printed
        // through "%d" as 7.
        const CLocalizationParameter value(CStringId("0"), static_cast<int>(levelId), "%d");
        CSceneObjectTextUtil::Print(coreSystems->GetFonts(), coreSystems->GetLocalizationSystem(), number,
                                    CLocalizationParameters(value));
    }
    if (CSceneObject* container = root->Find(CStringId("ToplistContainer")))
        toplist.reset(new ToplistViewController(locator, *container, CStringId("NoConnection")));
    else
        CLog::Error("BaseGameOverDialogView: the dialog of level %u has no \"ToplistContainer\"", levelId);
}

BaseGameOverDialogView::~BaseGameOverDialogView()
{
    // The timers are stopped before the parts are released, so that no pending action runs on a
    // dialog that is half gone.
    CancelDelayedExecutions();
    toplist.reset();
    closeButton.reset();
}

void BaseGameOverDialogView::Close()
{
    CancelDelayedExecutions();
    DialogView::Close();
}

// Skips DialogView::Close and goes straight to ModalView::Close. The delayed actions must be
// cancelled here too, as this path doesn't pass through the Close above.
void BaseGameOverDialogView::CloseAtOnce()
{
    CancelDelayedExecutions();
    ModalView::Close();
}

void BaseGameOverDialogView::Update(const CTimer& timer)
{
    if (toplist)
        toplist->Update(timer);
}

void BaseGameOverDialogView::PopulateToplist(const CVector<SP<GrellSharedToplistEntry>>* entries)
{
    if (toplist)
        toplist->Populate(entries);
}

void BaseGameOverDialogView::CreateDelayedExecution(float seconds, std::function<void()> action)
{
    // The timer is kept so that it can be stopped later. It stays in the list after it has fired,
    // until the next cancel clears the list.
    delayed.push_back(timers.CreateDelayedExecution(seconds, std::move(action), Flash::Timer::REPEAT_NONE));
}

void BaseGameOverDialogView::CancelDelayedExecutions()
{
    for (const SP<Flash::Timer>& timer : delayed)
    {
        if (!timer.IsNull())
            timer->Stop();
    }
    delayed.clear();
}

int BaseGameOverDialogView::GetPendingDelayedExecutionCount() const
{
    int pending = 0;
    for (const SP<Flash::Timer>& timer : delayed)
    {
        // Only running timers count, because the list also holds those that have already fired.
        // With three timers of which one has fired, the result is 2.
        if (!timer.IsNull() && timer->IsRunning())
            ++pending;
    }
    return pending;
}

void BaseGameOverDialogView::TakeLayouts(const CStringId& dialogName)
{
    // The layouts are set before ScreenSizeChanged is called, so they are already in place when
    // the current screen size is handled. Without an asset manager layouts becomes null, and the
    // size is still passed on.
    layouts = assets != nullptr ? assets->GetSceneObjectLayouts(dialogName) : nullptr;
    if (coreSystems != nullptr)
        ScreenSizeChanged(coreSystems->GetScreenSize());
}
