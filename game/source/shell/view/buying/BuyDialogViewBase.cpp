/*
 * Gives the buying dialogs their common scene handling: loading, finding children by name, and
 * setting texts, icons, visibility and buttons on them. A derived constructor first fills its
 * content through these helpers and then calls FinishConstruction. The helpers accept missing
 * children, scene or core systems and then do nothing, so an incomplete scene costs single
 * elements and not the whole dialog.
 */
#include "shell/view/buying/BuyDialogViewBase.h"

#include "app/IAssetManager.h"
#include "app/ICoreSystems.h"
#include "core/base/CLog.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/ManagedSceneObject.h"
#include "genericswitcher/view/ButtonViewController.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/util/SceneObjectUtil.h"
#include "shared/view/DialogButtonFactory.h"
#include "store/GrellCurrencyUtil.h"
#include "wexmoorcommon/utils/SceneObjectUtils.h"

const CStringId BuyDialogViewBase::BUY_DIALOG_SCENE("buy_dialog_view");
const CStringId BuyDialogViewBase::BUY_CURRENCY_SCENE("buy_currency_view");

namespace
{
SP<ManagedSceneObject> CreateScene(Robotlegs::ServiceLocator& locator, const CStringId& sceneId)
{
    IAssetManager* assets = locator.Resolve<IAssetManager>();
    return assets != nullptr ? assets->CreateSceneObject(sceneId) : SP<ManagedSceneObject>();
}
} // namespace

// The scene id is kept because FinishConstruction looks up the layouts under the same id.
BuyDialogViewBase::BuyDialogViewBase(Robotlegs::ServiceLocator& locator, CSceneObject* parent, const CStringId& sceneId)
    : DialogView(locator, CreateScene(locator, sceneId), parent, true, true, LOCATION_CENTRE)
    , assetManager(locator.Resolve<IAssetManager>())
    , sceneId(sceneId)
{
}

BuyDialogViewBase::~BuyDialogViewBase() = default;

void BuyDialogViewBase::FinishConstruction()
{
    // Fetched before the size is applied below, so that the layouts are in place for it.
    if (assetManager != nullptr)
        layouts = assetManager->GetSceneObjectLayouts(sceneId);
    // Applies the current size by hand, since the dialog may be open long before the screen size
    // next changes.
    if (coreSystems != nullptr)
        ScreenSizeChanged(coreSystems->GetScreenSize());
    SetVisible(false);
}

// The result may be null and callers must test it. A missing child is logged, but not when the
// whole scene is absent, which would repeat the error for each name.
CSceneObject* BuyDialogViewBase::Child(const char* name) const
{
    CSceneObject* root = GetSceneObject();
    CSceneObject* child =
        root != nullptr ? Wexmoor::SceneObjectUtils::MustFindChildSceneObject(*root, CStringId(name)) : nullptr;
    if (child == nullptr && root != nullptr)
        CLog::Error("BuyDialogView: the dialog's scene has no \"%s\"", name);
    return child;
}

const char* BuyDialogViewBase::CurrencyIconName(const CStringId& currency)
{
    // Any id other than the hard currency's, an unknown one included, gets the second icon.
    return currency == GrellCurrencyUtil::HARD_CURRENCY_ID ? "icon_goldbar_small" : "icon_magicbeans_small";
}

void BuyDialogViewBase::Hide(CSceneObject* object)
{
    if (object != nullptr)
        object->SetVisibility(CSceneObject::VISIBILITY_NEVER);
}

void BuyDialogViewBase::Show(CSceneObject* object)
{
    // Inherits instead of forcing visibility, so the child still disappears with a hidden parent.
    if (object != nullptr)
        object->SetVisibility(CSceneObject::VISIBILITY_INHERIT);
}

void BuyDialogViewBase::Hide(const char* name) const { Hide(Child(name)); }

void BuyDialogViewBase::Show(const char* name) const { Show(Child(name)); }

void BuyDialogViewBase::Localize(const char* name, const char* key) const
{
    CSceneObject* object = Child(name);
    if (object != nullptr && coreSystems != nullptr)
        SceneObjectUtil::LocalizeFromKey(*object, key, *coreSystems);
}

// Unlike its const neighbours this one hands the dialog's resources to SetIcon along with the
// object.
void BuyDialogViewBase::Icon(const char* name, const char* iconName)
{
    CSceneObject* object = Child(name);
    if (object != nullptr && coreSystems != nullptr)
        SceneObjectUtil::SetIcon(*object, iconName, *coreSystems, resources);
}

void BuyDialogViewBase::Print(const char* name, const char* text) const
{
    CSceneObject* object = Child(name);
    // The text is passed as an argument and not as the format, so a percent sign in it, as in
    // "50%", is printed as it stands. Null prints as empty.
    if (object != nullptr && coreSystems != nullptr)
        SceneObjectUtil::SetText(*object, "%s", text != nullptr ? text : "", *coreSystems);
}

std::unique_ptr<GenericSwitcher::ButtonViewController> BuyDialogViewBase::Button(const char* name) const
{
    // Without a scene the pointer is empty, a case ButtonListener accepts.
    return GetSceneObject() != nullptr ? DialogButtonFactory::Create(GetSceneObject(), name)
                                       : std::unique_ptr<GenericSwitcher::ButtonViewController>();
}
