/*
 * Holds the map's small views, each with a mediator: the dialog for levels to come, the scene at
 * the map's end and the preview of a collection level. A view makes its scene by name, wraps the
 * buttons found in it and lays itself out for the current screen. Its mediator listens for button
 * releases and turns them into context events, closing the dialog where there is one.
 * OnSetDerivedView has to come before OnRegister, or no listener is added.
 */
#include "map/view/MapSmallDialogs.h"

#include "app/IAssetManager.h"
#include "app/ICoreSystems.h"
#include "app/SpriteTemplates.h"
#include "core/localization/CLocalizationParameters.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/CSceneResources.h"
#include "core/scene/ManagedSceneObject.h"
#include "core/text/CSceneObjectTextUtil.h"
#include "genericswitcher/view/ButtonViewController.h"
#include "map/event/CollectionLevelSelectedEvent.h"
#include "map/event/MoreLevelsButtonClickedEvent.h"
#include "map/event/ShowCollectionEvent.h"
#include "map/model/MapLevel.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/event/BottomBarEvent.h"
#include "shared/event/TopBarEvent.h"
#include "shared/view/DialogButtonFactory.h"
#include "shared/view/GuardedListeners.h"
#include "wexmoorcommon/utils/SpriteMeshUtil.h"

#include <cstdio>

const CStringId ComingSoonView::DIALOG_NAME("growing_more_levels_view");
const CStringId MapBufferView::SCENE_NAME("MapBufferView");
const CStringId CollectionLevelPreviewView::DIALOG_NAME("CollectionLevelPreviewView");

namespace
{
// Called from the views' base class initialisers, so it depends on the locator alone. Without an
// asset manager the pointer is empty, and the views check GetSceneObject for null before they use
// it.
SP<ManagedSceneObject> CreateScene(Robotlegs::ServiceLocator& locator, const CStringId& name)
{
    IAssetManager* assets = locator.Resolve<IAssetManager>();
    return assets != nullptr ? assets->CreateSceneObject(name) : SP<ManagedSceneObject>();
}

CSceneObjectLayouts* Layouts(Robotlegs::ServiceLocator& locator, const CStringId& name)
{
    IAssetManager* assets = locator.Resolve<IAssetManager>();
    return assets != nullptr ? assets->GetSceneObjectLayouts(name) : nullptr;
}

} // namespace

ComingSoonView::ComingSoonView(Robotlegs::ServiceLocator& locator, CSceneObject& parent)
    : DialogView(locator, CreateScene(locator, DIALOG_NAME), &parent, true, true, LOCATION_CENTRE)
{
    closeButton = DialogButtonFactory::Create(GetSceneObject(), "CloseButton");
    okButton = DialogButtonFactory::Create(GetSceneObject(), "ok_button");
    // The layouts are not passed to DialogView, so they are stored here, before the first
    // ScreenSizeChanged lays the dialog out.
    layouts = Layouts(locator, DIALOG_NAME);
    if (coreSystems != nullptr)
        ScreenSizeChanged(coreSystems->GetScreenSize());
}

ComingSoonView::~ComingSoonView()
{
    // The buttons were built on objects of the dialog's scene, so they go in the destructor's
    // body, while the base class and that scene are still whole.
    okButton.reset();
    closeButton.reset();
}

ComingSoonViewMediator::ComingSoonViewMediator(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Mediator(locator, false), dialog(nullptr), lifetime(std::make_shared<int>(0))
{
}

// The button listeners were registered with this token. Releasing it is the first step of
// destruction, before any member they use is gone.
ComingSoonViewMediator::~ComingSoonViewMediator() { lifetime.reset(); }

// A view of another type turns into null here, and OnRegister then does nothing.
void ComingSoonViewMediator::OnSetDerivedView(Robotlegs::View* view) { dialog = dynamic_cast<ComingSoonView*>(view); }

void ComingSoonViewMediator::OnRegister()
{
    if (dialog == nullptr)
        return;
    GuardedListeners::OnRelease(dialog->GetOkButton(), lifetime, [this]() { OnGotoButtonClicked(); });
    GuardedListeners::OnRelease(dialog->GetCloseButton(), lifetime, [this]() { OnCloseButtonClicked(); });
}

// Asks for the collection first and then takes the same way out as the close button, so the top
// and bottom bars are asked back here too.
void ComingSoonViewMediator::OnGotoButtonClicked()
{
    Dispatch(ShowCollectionEvent(ShowCollectionEvent::SHOW_COLLECTION));
    OnCloseButtonClicked();
}

// The bars are asked back even when no dialog is set; only the closing itself depends on it.
void ComingSoonViewMediator::OnCloseButtonClicked()
{
    Dispatch(TopBarEvent(TopBarEvent::SHOW_TOP_BAR));
    Dispatch(BottomBarEvent(BottomBarEvent::SHOW_BOTTOM_BAR));
    if (dialog != nullptr)
        dialog->Close();
}

// The scene starts hidden. MapView places it at the map's end and shows it once the last level has
// a star.
MapBufferView::MapBufferView(Robotlegs::ServiceLocator& locator, Robotlegs::MediatorMap&)
    : Robotlegs::View(CreateScene(locator, SCENE_NAME), Layouts(locator, SCENE_NAME), Math::CVector2i(100, 100))
{
    button = DialogButtonFactory::Create(GetSceneObject(), "characters");
    if (GetSceneObject() != nullptr)
        GetSceneObject()->SetVisibility(CSceneObject::VISIBILITY_NEVER);
    ICoreSystems* coreSystems = locator.Resolve<ICoreSystems>();
    if (coreSystems != nullptr)
        ScreenSizeChanged(coreSystems->GetScreenSize());
}

MapBufferView::~MapBufferView()
{
    button.reset();
    // MapView hangs this scene under its own world object, so it is detached here before the view
    // lets go of it.
    if (GetSceneObject() != nullptr)
        GetSceneObject()->RemoveFromParent();
}

MapBufferViewMediator::MapBufferViewMediator(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Mediator(locator, false), bufferView(nullptr), lifetime(std::make_shared<int>(0))
{
}

MapBufferViewMediator::~MapBufferViewMediator() { lifetime.reset(); }

void MapBufferViewMediator::OnSetDerivedView(Robotlegs::View* view) { bufferView = dynamic_cast<MapBufferView*>(view); }

// The view has a single button, and its release only reports that more levels are wanted; what
// follows is up to the event's listeners.
void MapBufferViewMediator::OnRegister()
{
    if (bufferView != nullptr)
        GuardedListeners::OnRelease(
            bufferView->GetButton(), lifetime,
            [this]()
            { Dispatch(MoreLevelsButtonClickedEvent(MoreLevelsButtonClickedEvent::MORE_LEVELS_BUTTON_CLICKED)); });
}

// The position in collectibleIds picks the place in the scene, so an entry that is null or has no
// text leaves its own place as the scene has it and does not shift the others.
CollectionLevelPreviewView::CollectionLevelPreviewView(Robotlegs::ServiceLocator& locator, CSceneObject& parent,
                                                       const CVector<SP<CString>>& collectibleIds,
                                                       const SP<MapLevel>& level)
    : DialogView(locator, CreateScene(locator, DIALOG_NAME), &parent, true, true, LOCATION_CENTRE), level(level)
{
    closeButton = DialogButtonFactory::Create(GetSceneObject(), "CloseButton");
    continueButton = DialogButtonFactory::Create(GetSceneObject(), "ContinueButton");
    layouts = Layouts(locator, DIALOG_NAME);
    if (coreSystems != nullptr)
        ScreenSizeChanged(coreSystems->GetScreenSize());
    for (int i = 0; i < collectibleIds.GetSize(); ++i)
    {
        if (collectibleIds[i] && collectibleIds[i]->Get() != nullptr)
            ShowCollectible(i, collectibleIds[i]->Get());
    }
}

CollectionLevelPreviewView::~CollectionLevelPreviewView()
{
    continueButton.reset();
    closeButton.reset();
}

// Fills one place of the preview. An id of fox at index 0 puts tex/fox.png on the object animal1
// and prints the text with the key fox on animal1Text. Picture and text are looked up separately,
// so a scene that lacks one still gets the other.
void CollectionLevelPreviewView::ShowCollectible(int index, const char* id)
{
    CSceneObject* root = GetSceneObject();
    if (root == nullptr || coreSystems == nullptr)
        return;
    char name[32];
    std::snprintf(name, sizeof(name), "animal%i", index + 1);
    CSceneObject* picture = root->Find(CStringId(name));
    SpriteTemplates* templates = coreSystems->GetSpriteTemplates();
    if (picture != nullptr && templates != nullptr)
    {
        char file[64];
        std::snprintf(file, sizeof(file), "tex/%s.png", id);
        const CSpriteTemplate sprite = templates->Create(file, nullptr, nullptr, TEXTURE_FLIP_NONE, false);
        const CAABB& box = sprite.GetData().box;
        // Standing on its bottom centre.
        SpriteMeshUtil::CreateAndSetSpriteMeshAndMaterialOnSceneObject(
            *picture, sprite, resources, Math::CVector2f(1, 1),
            Math::CVector2f((box.maxX - box.minX) * 0.5f, box.maxY - box.minY), true, SpriteMeshUtil::BLEND_ON);
    }
    std::snprintf(name, sizeof(name), "animal%iText", index + 1);
    CSceneObject* text = root->Find(CStringId(name));
    char key[TEXT_BUFFER_SIZE];
    // The id itself is the text key, cut to TEXT_BUFFER_SIZE - 1 characters if longer.
    std::snprintf(key, sizeof(key), "%s", id);
    // A key without text leaves the scene's text.
    if (text != nullptr)
        CSceneObjectTextUtil::Print(coreSystems->GetFonts(), coreSystems->GetLocalizationSystem(), text, CStringId(key),
                                    CLocalizationParameters());
}

CollectionLevelPreviewViewMediator::CollectionLevelPreviewViewMediator(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Mediator(locator, false), dialog(nullptr), lifetime(std::make_shared<int>(0))
{
}

// As in the other mediators, the listeners' token ends before the members do.
CollectionLevelPreviewViewMediator::~CollectionLevelPreviewViewMediator() { lifetime.reset(); }

void CollectionLevelPreviewViewMediator::OnSetDerivedView(Robotlegs::View* view)
{
    dialog = dynamic_cast<CollectionLevelPreviewView*>(view);
}

void CollectionLevelPreviewViewMediator::OnRegister()
{
    if (dialog == nullptr)
        return;
    GuardedListeners::OnRelease(dialog->GetContinueButton(), lifetime, [this]() { OnContinueButtonClicked(); });
    GuardedListeners::OnRelease(dialog->GetCloseButton(), lifetime, [this]() { OnCloseButtonClicked(); });
}

void CollectionLevelPreviewViewMediator::OnContinueButtonClicked()
{
    if (dialog == nullptr)
        return;
    // The id is read while the dialog is still open, as nothing touches the dialog after Close. A
    // preview without a level sends 0.
    const unsigned int levelId = dialog->GetLevel() ? dialog->GetLevel()->GetId() : 0u;
    dialog->Close();
    // The bars are not asked back on this path, unlike on the close button's.
    Dispatch(CollectionLevelSelectedEvent(CollectionLevelSelectedEvent::SELECTED, levelId));
}

void CollectionLevelPreviewViewMediator::OnCloseButtonClicked()
{
    Dispatch(TopBarEvent(TopBarEvent::SHOW_TOP_BAR));
    Dispatch(BottomBarEvent(BottomBarEvent::SHOW_BOTTOM_BAR));
    if (dialog != nullptr)
        dialog->Close();
}
