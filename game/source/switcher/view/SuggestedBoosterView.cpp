/*
 * Fills the dialog that offers a booster for sale: its icon, amount, price, level number and
 * description. The scene is made before the base class is constructed, and the constructor then
 * looks its parts up by name and fills in those it finds. The view takes no action on the buttons
 * itself; it creates them and releases them again, and listeners are added from outside. Texts and
 * icons need the core systems, and without them just the buttons and the hidden parts are set up.
 */
#include "switcher/view/SuggestedBoosterView.h"

#include "app/IAssetManager.h"
#include "app/ICoreSystems.h"
#include "core/base/CLog.h"
#include "core/localization/CLocalizationParameter.h"
#include "core/localization/CLocalizationParameters.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/CSceneResources.h"
#include "core/scene/EmptyManagedSceneObject.h"
#include "core/text/CSceneObjectTextUtil.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/util/SceneObjectUtil.h"
#include "shared/view/DialogButtonFactory.h"
#include "shell/model/BoosterIdToNameMapping.h"

#include <cstdio>

const CStringId SuggestedBoosterView::DIALOG_NAME("buy_dialog_view");

// Runs while the base class is still waiting for its arguments, so it can use the locator but no
// member of the view. A missing asset manager, a null scene and a scene without a root object all
// end in the logged error and an empty scene, because the constructor calls Find on the root
// unchecked.
SP<ManagedSceneObject> SuggestedBoosterView::CreateDialogScene(Robotlegs::ServiceLocator& locator)
{
    IAssetManager* assets = locator.Resolve<IAssetManager>();
    SP<ManagedSceneObject> scene =
        assets != nullptr ? assets->CreateSceneObject(DIALOG_NAME) : SP<ManagedSceneObject>();
    if (scene.IsNull() || scene->Get() == nullptr)
    {
        CLog::Error("SuggestedBoosterView: no scene \"buy_dialog_view\"; the dialog is empty");
        scene = SP<ManagedSceneObject>(new EmptyManagedSceneObject());
    }
    return scene;
}

SuggestedBoosterView::SuggestedBoosterView(Robotlegs::ServiceLocator& locator, CSceneObject& parent,
                                           unsigned int boosterId, unsigned int levelId, unsigned int price,
                                           unsigned int amount)
    : DialogView(locator, CreateDialogScene(locator), &parent, true, true, LOCATION_CENTRE)
    , resources(new CSceneResources())
    , boosterId(boosterId)
    , levelId(levelId)
    , price(price)
    , amount(amount)
    , productIcon()
{
    SetVisible(false);
    CSceneObject* root = GetSceneObject();
    // The object is looked up before the factory is asked for a button, so a scene without it
    // leaves the button pointer empty.
    if (root->Find(CStringId("button_buy")) != nullptr)
        buyButton = DialogButtonFactory::Create(root, "button_buy");
    if (root->Find(CStringId("button_exit")) != nullptr)
        exitButton = DialogButtonFactory::Create(root, "button_exit");
    const BoosterIdToNameMapping* names = locator.Resolve<BoosterIdToNameMapping>();
    // The prefix stands in as the icon name when there is no name mapping to ask.
    CString prefixed("booster_");
    if (names != nullptr)
        names->GetPrefixedName(boosterId, prefixed);
    // A null string must not reach "%s", so it is replaced by an empty one. A name too long for
    // the buffer is cut off.
    std::snprintf(productIcon, sizeof(productIcon), "%s", prefixed.Get() != nullptr ? prefixed.Get() : "");
    if (coreSystems != nullptr)
    {
        ICoreSystems& core = *coreSystems;
        if (CSceneObject* text = Child("amount_text"))
            SceneObjectUtil::SetText(*text, "x%d", static_cast<int>(amount), core);
        if (CSceneObject* icon = Child("currency_icon"))
            SceneObjectUtil::SetIcon(*icon, "icon_goldbar_small", core, *resources);
        if (CSceneObject* cost = Child("buy_cost_text"))
            SceneObjectUtil::SetTextOrEmptyIfNillValue(*cost, "%d", static_cast<int>(price), core);
        if (CSceneObject* level = Child("LevelText"))
        {
            // The level number is passed as the parameter named "0" for the text to be printed on
            // this object.
            const CLocalizationParameter number(CStringId("0"), static_cast<int>(levelId), "%d");
            CSceneObjectTextUtil::Print(core.GetFonts(), core.GetLocalizationSystem(), level,
                                        CLocalizationParameters(number));
            level->SetVisibility(CSceneObject::VISIBILITY_INHERIT);
        }
        if (CSceneObject* description = Child("description_text"))
            SceneObjectUtil::LocalizeFromKey(*description, "switcher.boostersuggestion.buyBoosterSuggestion", core);
        if (CSceneObject* product = Child("product_icon"))
            SceneObjectUtil::SetIcon(*product, productIcon, core, *resources);
    }
    // The scene has parts this offer does not use. They are looked up with Find and not with
    // Child, so a missing one is no error and is not logged.
    for (const char* name : {"green_tick", "button_continue", "button_ask", "title_text"})
    {
        if (CSceneObject* object = root->Find(CStringId(name)))
            object->SetVisibility(CSceneObject::VISIBILITY_NEVER);
    }
    IAssetManager* assets = locator.Resolve<IAssetManager>();
    // Set before the ScreenSizeChanged call below, so that the first pass already finds the
    // layouts in place.
    layouts = assets != nullptr ? assets->GetSceneObjectLayouts(DIALOG_NAME) : nullptr;
    if (coreSystems != nullptr)
        ScreenSizeChanged(coreSystems->GetScreenSize());
}

SuggestedBoosterView::~SuggestedBoosterView()
{
    // The buttons were created from objects of the dialog's scene, so they are released here,
    // before the base class is torn down.
    exitButton.reset();
    buyButton.reset();
}

// Logs a missing part and returns null, and the constructor then skips that part and fills in the
// rest.
CSceneObject* SuggestedBoosterView::Child(const char* name) const
{
    CSceneObject* object = GetSceneObject()->Find(CStringId(name));
    if (object == nullptr)
        CLog::Error("SuggestedBoosterView: the scene has no \"%s\"", name);
    return object;
}
