#pragma once
// The buy dialogs' common part: the scene made from its id, laid out for the screen and kept
// hidden until the modal layer shows it, and the helpers that fill its named children. A
// child the scene lacks is logged once and skipped, never a crash.

#include "core/scene/CSceneResources.h"
#include "shared/view/DialogView.h"

#include <memory>

class IAssetManager;

namespace GenericSwitcher
{
class ButtonViewController;
}

class BuyDialogViewBase : public DialogView
{
public:
    static const CStringId BUY_DIALOG_SCENE;
    static const CStringId BUY_CURRENCY_SCENE;

    BuyDialogViewBase(Robotlegs::ServiceLocator& locator, CSceneObject* parent, const CStringId& sceneId);
    ~BuyDialogViewBase() override;

    // The named child of the dialog's scene, null (logged) when it lacks one.
    CSceneObject* Child(const char* name) const;

    // The gold-bar icon for the hard currency, the magic-bean icon for anything else.
    static const char* CurrencyIconName(const CStringId& currency);

protected:
    // Takes the scene's layouts and lays the view out for the screen; then hidden.
    void FinishConstruction();

    void Hide(const char* name) const;
    void Show(const char* name) const;
    void Localize(const char* name, const char* key) const;
    void Icon(const char* name, const char* iconName);
    // Prints the text as it stands, never as a format.
    void Print(const char* name, const char* text) const;
    std::unique_ptr<GenericSwitcher::ButtonViewController> Button(const char* name) const;

    static void Hide(CSceneObject* object);
    static void Show(CSceneObject* object);

    IAssetManager* assetManager;
    CSceneResources resources;
    CStringId sceneId;
};
