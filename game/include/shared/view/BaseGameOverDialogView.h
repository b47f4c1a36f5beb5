#pragma once
// What every dialog at the end of a level shares: the level number, the close button, the
// friends' toplist, and delayed work that is cancelled when the dialog closes or goes, so that
// no timer fires into a freed dialog.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "shared/view/DialogView.h"

#include <functional>
#include <memory>
#include <vector>

class GrellSharedToplistEntry;
class IAssetManager;
class ToplistViewController;

namespace GenericSwitcher
{
class ButtonViewController;
}

class BaseGameOverDialogView : public DialogView
{
public:
    BaseGameOverDialogView(Robotlegs::ServiceLocator& locator, const SP<ManagedSceneObject>& scene,
                           CSceneObject* parent, unsigned int levelId, bool dimsBackground, bool slidesIn);
    ~BaseGameOverDialogView() override;

    // Cancels the delayed work first.
    void Close() override;
    // Closed without the slide-out; the delayed work is cancelled as well.
    void CloseAtOnce();
    void Update(const CTimer& timer) override;

    // Null: no toplist to show, the connect button instead.
    void PopulateToplist(const CVector<SP<GrellSharedToplistEntry>>* entries);
    unsigned int GetLevelId() const { return levelId; }
    GenericSwitcher::ButtonViewController* GetCloseButton() const { return closeButton.get(); }
    // Null when the scene has no "ToplistContainer".
    ToplistViewController* GetToplist() const { return toplist.get(); }
    int GetPendingDelayedExecutionCount() const;

protected:
    IAssetManager* assets;
    // Runs once after the given time unless the dialog has closed or gone by then.
    void CreateDelayedExecution(float seconds, std::function<void()> action);
    void CancelDelayedExecutions();
    // The scene's layouts by the dialog's name, then a layout for the current screen.
    void TakeLayouts(const CStringId& dialogName);

private:
    unsigned int levelId;
    std::unique_ptr<GenericSwitcher::ButtonViewController> closeButton;
    std::unique_ptr<ToplistViewController> toplist;
    std::vector<SP<Flash::Timer>> delayed;
};
