// Every button of the bundle's dialogs, panels and swipes shows its label in its middle: the
// label's drawn box is centred on the button's picture from top to bottom, and from side to side
// where the label is alone on the button (a switch's label stands beside its icon). The shipped
// scenes are loaded as the application loads them, in a 540 x 960 window.
#include "app/SceneRegistry.h"
#include "app/assetkit/MultiSpriteLoader.h"
#include "core/math/CAABB3D.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/CSceneObjectUtil.h"
#include "core/scene/ManagedSceneObject.h"
#include "core/sceneloading/CSceneLoader.h"
#include "core/text/CSceneObjectText.h"
#include "gametest/HalfSizeScreen.h"
#include "gametest/ShippedScenes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// The game's portrait column, drawn at half size: a pixel is two units.
using HalfSizeScreen::GAME_HEIGHT;
using HalfSizeScreen::GAME_WIDTH;
constexpr float UNITS_PER_PIXEL = 2.0f;
constexpr float LEAST_OFF_CENTRE_PIXELS = 2.0f;
// Across, a line is centred by its letters' advances, so the letters' side bearings may leave
// the drawn box a little more off the middle ("OK" in the large help button: 2.6 px).
constexpr float LEAST_OFF_CENTRE_PIXELS_ACROSS = 3.0f;

// The scenes with buttons, by their registered names.
const char* const SCENES[] = {
    "MainMenu",
    "main_menu_settings_view",
    "map_settings_view",
    "level_settings_view",
    "FacebookConnexionView",
    "quit_game_view",
    "LevelInfoDialogView",
    "BossPreLevelInfoDialogView",
    "CollectionLevelPreviewView",
    "QuitGameOverDialogView",
    "FailedGameOverDialogView",
    "BossModeFailedGameOverDialogView",
    "FailedCollectionGameOverDialogView",
    "SuccessDialogView",
    "SuccessBossDialogView",
    "SuccessCollectionDialogView",
    "quit_game_swipe_view",
    "end_game_swipe_view",
    "boss_end_game_swipe_view",
    "buy_dialog_view",
    "SoftPaymentDialogView",
    "HardPaymentDialogView",
    "CollaborationDialogView",
    "CollaborationHelpDialogView",
    "growing_more_levels_view",
    "multi_friend_selector_dialog_view",
};

std::string Describe(const CAABB3D& box)
{
    std::ostringstream text;
    text << box.minX << "," << box.minY << " .. " << box.maxX << "," << box.maxY;
    return text.str();
}

bool HasBox(const CAABB3D& box) { return box.minX <= box.maxX && box.minY <= box.maxY; }

bool Contains(const CAABB3D& box, float x, float y)
{
    return x >= box.minX && x <= box.maxX && y >= box.minY && y <= box.maxY;
}

struct SLabel
{
    // The label's text key (or its text).
    std::string label;
    CAABB3D buttonBox;
    CAABB3D labelBox;
    // No other picture or text on the button: the label is centred across it too.
    bool alone;
};

// A button is a picture with a text child whose middle lies on it; a text set beside or above
// the picture (a hint) is not its label.
void CollectLabels(CSceneObject* object, std::vector<SLabel>& out)
{
    const bool picture = object->GetMesh() != nullptr && object->GetComponent<CSceneObjectText>() == nullptr;
    const CAABB3D box = picture ? object->GetWorldBoundingBox() : CAABB3D();
    std::vector<SLabel> found;
    int others = 0;
    for (CSceneObject* child : object->GetChildren())
    {
        CollectLabels(child, out);
        if (!picture)
            continue;
        const CAABB3D childBox = CSceneObjectUtil::GetWorldBoundRecursive(child);
        if (child->GetComponent<CSceneObjectText>() == nullptr || !HasBox(childBox) || !HasBox(box) ||
            !Contains(box, (childBox.minX + childBox.maxX) * 0.5f, (childBox.minY + childBox.maxY) * 0.5f))
        {
            others += HasBox(childBox) ? 1 : 0;
            continue;
        }
        const CSceneObjectText* text = child->GetComponent<CSceneObjectText>();
        const char* key =
            text->GetKey() != nullptr && text->GetKey()[0] != '\0' ? text->GetKey() : text->GetSourceText();
        found.push_back(SLabel{key != nullptr ? key : "", box, childBox, true});
    }
    for (SLabel& label : found)
    {
        label.alone = others == 0 && found.size() == 1;
        out.push_back(label);
    }
}

class DialogButtonLabels : public ShippedScenes
{
protected:
    DialogButtonLabels() : ShippedScenes(GAME_WIDTH / 2, GAME_HEIGHT / 2) {}

    void SetUp() override
    {
        ShippedScenes::SetUp();
        SceneRegistry::Register(*assets);
        LoadScenes();
        systems = std::make_unique<CoreSystems>(Systems(Math::CVector2i(GAME_WIDTH, GAME_HEIGHT)));
        // The settings' switches show their pictures through it.
        multiSprite = std::make_unique<MultiSpriteLoader>(systems.get());
        sceneLoader->meshTagLoaders.PushBack(CSceneLoader::CTagLoader(CStringId("MultiSprite"), multiSprite.get()));
    }

    void TearDown() override
    {
        ShippedScenes::TearDown();
        multiSprite.reset();
    }

    std::unique_ptr<CoreSystems> systems;
    std::unique_ptr<MultiSpriteLoader> multiSprite;
};
} // namespace

TEST_F(DialogButtonLabels, EachLabelStandsInTheMiddleOfItsButton)
{
    const float tolerance = LEAST_OFF_CENTRE_PIXELS * UNITS_PER_PIXEL;
    for (const char* name : SCENES)
    {
        SCOPED_TRACE(name);
        SP<ManagedSceneObject> made = assets->CreateSceneObject(CStringId(name));
        ASSERT_TRUE(made && made->Get() != nullptr);
        CSceneObject* root = made->Get();
        root->GetTransformation().translation = Math::CVector3f(GAME_WIDTH / 2.0f, GAME_HEIGHT / 2.0f, 0.0f);
        root->GetTransformation().changed = true;
        scene->GetRootObject()->AddSceneObject(root, -1);
        // Hidden buttons too (the offline ones, the other states): each is shown in its turn.
        root->Update(true);
        std::vector<SLabel> labels;
        CollectLabels(root, labels);
        EXPECT_FALSE(labels.empty()) << "no labelled button found";
        for (const SLabel& label : labels)
        {
            SCOPED_TRACE(label.label + " " + Describe(label.labelBox) + " on " + Describe(label.buttonBox));
            const float dy =
                (label.labelBox.minY + label.labelBox.maxY - label.buttonBox.minY - label.buttonBox.maxY) * 0.5f;
            EXPECT_LE(std::fabs(dy), tolerance) << "off centre up or down by " << dy / UNITS_PER_PIXEL << " px";
            if (!label.alone)
                continue;
            const float dx =
                (label.labelBox.minX + label.labelBox.maxX - label.buttonBox.minX - label.buttonBox.maxX) * 0.5f;
            EXPECT_LE(std::fabs(dx), LEAST_OFF_CENTRE_PIXELS_ACROSS * UNITS_PER_PIXEL)
                << "off centre across by " << dx / UNITS_PER_PIXEL << " px";
        }
        root->RemoveFromParent();
    }
}
