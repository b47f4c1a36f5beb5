#pragma once
// The map's small views: the dialog that more levels are growing, the view of levels to come at
// the top of the map, and the preview of a collection level's collectibles; each with its
// mediator.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "core/scene/CSceneResources.h"
#include "core/strings/CString.h"
#include "robotlegs/Mediator.h"
#include "robotlegs/View.h"
#include "shared/view/DialogView.h"

#include <memory>

class MapLevel;

namespace Robotlegs
{
class MediatorMap;
}

namespace GenericSwitcher
{
class ButtonViewController;
}

class ComingSoonView : public DialogView
{
public:
    static const CStringId DIALOG_NAME;

    ComingSoonView(Robotlegs::ServiceLocator& locator, CSceneObject& parent);
    ~ComingSoonView() override;

    GenericSwitcher::ButtonViewController* GetOkButton() const { return okButton.get(); }
    GenericSwitcher::ButtonViewController* GetCloseButton() const { return closeButton.get(); }

private:
    std::unique_ptr<GenericSwitcher::ButtonViewController> closeButton;
    std::unique_ptr<GenericSwitcher::ButtonViewController> okButton;
};

// Ok opens the collections; both buttons bring the bars back and close.
class ComingSoonViewMediator : public Robotlegs::Mediator
{
public:
    explicit ComingSoonViewMediator(Robotlegs::ServiceLocator& locator);
    ~ComingSoonViewMediator() override;
    void OnRegister() override;
    void OnSetDerivedView(Robotlegs::View* view) override;

private:
    void OnGotoButtonClicked();
    void OnCloseButtonClicked();

    ComingSoonView* dialog;
    std::shared_ptr<int> lifetime;
};

// Placed in the last section by the map view and shown once the last level has a star.
class MapBufferView : public Robotlegs::View
{
public:
    static const CStringId SCENE_NAME;

    MapBufferView(Robotlegs::ServiceLocator& locator, Robotlegs::MediatorMap& mediatorMap);
    ~MapBufferView() override;

    GenericSwitcher::ButtonViewController* GetButton() const { return button.get(); }

private:
    std::unique_ptr<GenericSwitcher::ButtonViewController> button;
};

class MapBufferViewMediator : public Robotlegs::Mediator
{
public:
    explicit MapBufferViewMediator(Robotlegs::ServiceLocator& locator);
    ~MapBufferViewMediator() override;
    void OnRegister() override;
    void OnSetDerivedView(Robotlegs::View* view) override;

private:
    MapBufferView* bufferView;
    std::shared_ptr<int> lifetime;
};

class CollectionLevelPreviewView : public DialogView
{
public:
    static const CStringId DIALOG_NAME;
    // "animal%i" and "animal%iText" per collectible, in order; later collectibles have no place.
    static const int TEXT_BUFFER_SIZE = 128;

    CollectionLevelPreviewView(Robotlegs::ServiceLocator& locator, CSceneObject& parent,
                               const CVector<SP<CString>>& collectibleIds, const SP<MapLevel>& level);
    ~CollectionLevelPreviewView() override;

    const SP<MapLevel>& GetLevel() const { return level; }
    GenericSwitcher::ButtonViewController* GetContinueButton() const { return continueButton.get(); }
    GenericSwitcher::ButtonViewController* GetCloseButton() const { return closeButton.get(); }

private:
    void ShowCollectible(int index, const char* id);

    std::unique_ptr<GenericSwitcher::ButtonViewController> closeButton;
    std::unique_ptr<GenericSwitcher::ButtonViewController> continueButton;
    SP<MapLevel> level;
    CSceneResources resources;
};

// Continue closes and opens the level's own dialog; close brings the bars back.
class CollectionLevelPreviewViewMediator : public Robotlegs::Mediator
{
public:
    explicit CollectionLevelPreviewViewMediator(Robotlegs::ServiceLocator& locator);
    ~CollectionLevelPreviewViewMediator() override;
    void OnRegister() override;
    void OnSetDerivedView(Robotlegs::View* view) override;

private:
    void OnContinueButtonClicked();
    void OnCloseButtonClicked();

    CollectionLevelPreviewView* dialog;
    std::shared_ptr<int> lifetime;
};
