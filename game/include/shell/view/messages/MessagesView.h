#pragma once
// The message centre: a side panel at the right edge listing the player's messages four to a
// page, with page buttons and up to 25 page dots. It closes at once, without sliding out.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "core/scene/CSceneResources.h"
#include "robotlegs/MediatedView.h"
#include "shared/view/DialogView.h"
#include "shell/view/messages/MessageView.h"
#include "shell/view/messages/MessageViewData.h"

#include <memory>

class IAssetManager;
class MessagesModel;

namespace GenericSwitcher
{
class ButtonViewController;
}

class MessagesView : public DialogView
{
public:
    static constexpr int ENTRIES_PER_PAGE = 4;
    static constexpr int MAX_PAGE_DOTS = 25;
    static constexpr float ENTRY_PITCH = 380.0f;
    static constexpr float DOT_PITCH = 44.0f;

    MessagesView(Robotlegs::ServiceLocator& locator, Robotlegs::MediatorMap& mediatorMap, CSceneObject* parent);
    ~MessagesView() override;

    // At once: the model holds nothing more to show.
    void Close() override;
    void Remove() override;

    void AddMessage(const MessageViewData& data);
    // Nothing is reserved for 0.
    void ClearMessagesAndSetCapacity(unsigned int n);
    void NextMessagePage();
    void PrevMessagePage();
    void UpdateView();
    void UpdateMessageViews();
    void UpdatePageIndicator();
    void UpdatePageButtons();

    int GetPageCount() const;
    int GetPage() const { return page; }
    unsigned int GetFirstShown() const { return firstShown; }
    const CVector<MessageViewData>& GetMessages() const { return messages; }
    MessageView* GetEntry(int i) const;
    GenericSwitcher::ButtonViewController* GetNextButton() const { return nextButton.get(); }
    GenericSwitcher::ButtonViewController* GetPrevButton() const { return prevButton.get(); }
    bool ArePageButtonsShown() const;
    // The dot shows and hangs below the panel.
    bool IsDotShown(int i) const;
    bool IsDotActive(int i) const;

private:
    void SetDotSprite(int i, bool active);

    MessagesModel* messagesModel;
    IAssetManager* assetManager;
    CVector<SP<ManagedSceneObject>> entryScenes;
    CVector<SP<Robotlegs::MediatedView<MessageView>>> entries;
    CVector<MessageViewData> messages;
    unsigned int firstShown;
    int page;
    std::unique_ptr<GenericSwitcher::ButtonViewController> nextButton;
    std::unique_ptr<GenericSwitcher::ButtonViewController> prevButton;
    CSceneObject* nextButtonObject;
    CSceneObject* prevButtonObject;
    CSceneObject* activeDotTemplate;
    CSceneObject* inactiveDotTemplate;
    CSceneResources resources;
    CVector<CSceneObject*> pageDots;
    CVector<bool> dotActive;
};
