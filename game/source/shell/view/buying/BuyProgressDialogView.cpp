/*
 * Shows the outcome of a purchase on the shared buy scene: delivered, failed, undelivered or still
 * being checked. The constructor first writes the plain success or failure texts, then lets the
 * package category choose title and icon, and last overwrites these for the undelivered and
 * checking states. Because several steps write the same scene objects, their order decides what
 * the player sees. The category comes from the store's product lists and drives both the title key
 * and the product picture.
 */
#include "shell/view/buying/BuyProgressDialogView.h"

#include "app/ICoreSystems.h"
#include "core/scene/CSceneObject.h"
#include "genericswitcher/view/ButtonViewController.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/util/SceneObjectUtil.h"
#include "shell/model/Booster.h"
#include "shell/model/BoosterDescription.h"
#include "shell/model/BoosterIdToNameMapping.h"
#include "shell/model/BoostersModel.h"
#include "store/GrellProductPackageCategories.h"
#include "wexmoorcommon/utils/SceneObjectUtils.h"

#include <cstdio>

namespace
{
// The category picks the title key and the product icon. CATEGORY_NONE is the fallback for a
// package in none of the lists: it gets the plain currencyAdded title and keeps the icon the scene
// came with.
enum ECategory
{
    CATEGORY_BOOSTER,
    CATEGORY_LIFE,
    CATEGORY_COLLABORATION,
    CATEGORY_HARD_CURRENCY,
    CATEGORY_SOFT_CURRENCY,
    CATEGORY_NONE,
};

// N is deduced from the array itself, so the length passed on cannot drift from the list. This
// works only for real arrays; a pointer would not compile.
template <int N>
bool In(const Vedozorari::ProductPackageType (&types)[N], Vedozorari::ProductPackageType package)
{
    return GrellProductPackageCategories::ArrayContainsItem(types, N, package);
}

// The first category that holds the package, in this order.
ECategory CategoryOf(Vedozorari::ProductPackageType package)
{
    // Ordinary and appointment boosters are separate lists but share one category, so both get the
    // booster title and the icon of the matching booster.
    if (In(GrellProductPackageCategories::mBoosterProductTypes, package) ||
        In(GrellProductPackageCategories::mAppointmentBoosterProductTypes, package))
        return CATEGORY_BOOSTER;
    if (In(GrellProductPackageCategories::mLifeProductTypes, package))
        return CATEGORY_LIFE;
    if (In(GrellProductPackageCategories::mCollaborationProductTypes, package))
        return CATEGORY_COLLABORATION;
    if (In(GrellProductPackageCategories::mHardCurrencyProductTypes, package))
        return CATEGORY_HARD_CURRENCY;
    if (In(GrellProductPackageCategories::mSoftCurrencyProductTypes, package))
        return CATEGORY_SOFT_CURRENCY;
    return CATEGORY_NONE;
}
} // namespace

BuyProgressDialogView::BuyProgressDialogView(Robotlegs::ServiceLocator& locator, CSceneObject& parent,
                                             const BuyProgressDialogViewData& data)
    : BuyDialogViewBase(locator, &parent, BUY_DIALOG_SCENE)
    , boosters(locator.Resolve<BoostersModel>())
    , boosterNames(locator.Resolve<BoosterIdToNameMapping>())
{
    continueButton = Button("button_continue");
    exitButton = Button("button_exit");

    // An amount of 3 reads "x3". For a life package SetProductSpecifics hides this text again
    // further down.
    if (CSceneObject* amount = Child("amount_text"); amount != nullptr && coreSystems != nullptr)
        SceneObjectUtil::SetText(*amount, "x%d", static_cast<int>(data.amount), *coreSystems);
    Show("description_text_with_icon");
    if (CSceneObject* status = Child("purchase_status_icon"))
    {
        status->SetVisibility(CSceneObject::VISIBILITY_ALWAYS);
        if (status->GetParent() != nullptr)
            status->GetParent()->SetVisibility(CSceneObject::VISIBILITY_ALWAYS);
    }
    // These are the defaults for a settled purchase. The undelivered and checking blocks below
    // rewrite the same objects, so they have to stay after this.
    Localize("description_text_with_icon",
             data.success ? "payment.item.description" : "payment.item.description.failed");
    Icon("purchase_status_icon", data.success ? "tophud_requirement_success_tick" : "failure_tick_big");
    // Writes title_text, so it must run before the blocks below that replace the title.
    SetProductSpecifics(data.productPackageType, data.success);
    if (data.undelivered)
    {
        // Undelivered takes precedence over data.success: even a successful payment loses its tick
        // here and gets the cross.
        Icon("purchase_status_icon", "failure_tick_big");
        Localize("title_text", UNDELIVERED_TITLE);
        Localize("description_text_with_icon", UNDELIVERED_DESCRIPTION);
    }
    // Neither a tick nor a cross: nothing is known yet.
    if (data.checking && !data.success)
    {
        // Only the icon is hidden, not its parent, which was made visible above. This block runs
        // last, so when undelivered and checking are both set without success, its texts win.
        if (CSceneObject* status = Child("purchase_status_icon"))
            status->SetVisibility(CSceneObject::VISIBILITY_NEVER);
        Localize("title_text", CHECKING_TITLE);
        Localize("description_text_with_icon", CHECKING_DESCRIPTION);
    }

    // The scene is shared with the other buy dialogs, so the parts that only they use are hidden
    // here, including the plain description that description_text_with_icon replaces.
    Hide("button_buy");
    Hide("button_ask");
    Hide("description_text");
    // The shared scene shows the no-lives dialog's line by default; an outcome never asks for lives.
    Hide("ask_friends");
    FinishConstruction();
}

BuyProgressDialogView::~BuyProgressDialogView() = default;

// Composes the key from a word, an optional suffix and an optional failure ending. A failed hard
// currency package gives "payment.currencyAdded.title.hardCurrency.failed", a delivered life
// package "payment.life.title".
CString BuyProgressDialogView::GetTitleKey(Vedozorari::ProductPackageType package, bool success)
{
    // Both currencies and packages without a category keep this word; the currencies differ only
    // in the suffix.
    const char* word = "currencyAdded";
    const char* suffix = "";
    switch (CategoryOf(package))
    {
    case CATEGORY_BOOSTER:
        word = "booster";
        break;
    case CATEGORY_LIFE:
        word = "life";
        break;
    case CATEGORY_COLLABORATION:
        word = "collaboration";
        break;
    case CATEGORY_HARD_CURRENCY:
        suffix = ".hardCurrency";
        break;
    case CATEGORY_SOFT_CURRENCY:
        suffix = ".softCurrency";
        break;
    case CATEGORY_NONE:
        break;
    }
    // The longest key built here has 47 characters, so it fits with its terminator. A longer word
    // or suffix needs this size checked again, since snprintf would cut the key without notice.
    char key[64];
    std::snprintf(key, sizeof(key), "payment.%s.title%s%s", word, suffix, success ? "" : ".failed");
    return CString(key);
}

// Sets the title and the product picture for the category. The normal panel is shown first, and
// the collaboration case then swaps it for the special one.
void BuyProgressDialogView::SetProductSpecifics(Vedozorari::ProductPackageType package, bool success)
{
    const CString title = GetTitleKey(package, success);
    Show("normal_panel");
    Localize("title_text", title.Get());
    switch (CategoryOf(package))
    {
    case CATEGORY_BOOSTER:
    {
        // Without a matching booster the scene's own icon stays.
        const SP<Booster> booster = boosters != nullptr ? boosters->GetBoosterWithPackageId(package) : SP<Booster>();
        // Each link may be missing: the model, the booster for this package, its description or
        // the name mapping. The icon name is the booster's prefixed name from the mapping.
        if (booster && booster->GetDescription() && boosterNames != nullptr)
        {
            CString name;
            boosterNames->GetPrefixedName(booster->GetDescription()->GetId(), name);
            Icon("product_icon", name.Get());
        }
        break;
    }
    case CATEGORY_LIFE:
        Icon("product_icon", "icon_life_big");
        Hide("amount_text");
        break;
    case CATEGORY_HARD_CURRENCY:
        Icon("product_icon", "icon_goldbar_big");
        break;
    case CATEGORY_SOFT_CURRENCY:
        Icon("product_icon", "icon_magicbean_big");
        break;
    case CATEGORY_COLLABORATION:
    {
        // Collaboration packages use their own title and panel in the scene, so the normal pair is
        // hidden.
        Show("special_title");
        Hide("normal_title");
        Hide("normal_panel");
        Show("special_panel");
        CSceneObject* special = Child("special_title");
        // This title_text is looked up beneath special_title, apart from the lookup by name at the
        // top of the method, so the key has to be set on it as well.
        CSceneObject* specialText =
            special != nullptr ? Wexmoor::SceneObjectUtils::MustFindChildSceneObject(*special, CStringId("title_text"))
                               : nullptr;
        if (specialText != nullptr && coreSystems != nullptr)
            SceneObjectUtil::LocalizeFromKey(*specialText, title.Get(), *coreSystems);
        Icon("product_icon", "road_blocker");
        break;
    }
    case CATEGORY_NONE:
        break;
    }
}
