#pragma once
// The boss pre-level dialog: hard (free), medium and easy, the last two priced under their
// buttons. Its mediator answers the back button, so the dialog ignores it.

#include "core/containers/CVector.h"
#include "shared/view/DialogView.h"

#include <memory>

namespace GenericSwitcher
{
class ButtonViewController;
}

class BossDifficultySelectionDialogView : public DialogView
{
public:
    static const int NUMBER_OF_DIFFICULTIES = 3;
    static const int COST_TEXT_SIZE = 32;

    // costs are in the level's difficulty order: hard, medium, easy. Entries 1 and 2 are
    // printed; a shorter list leaves the scene's texts as they are (logged).
    BossDifficultySelectionDialogView(Robotlegs::ServiceLocator& locator, CSceneObject& parent, unsigned int levelId,
                                      const CVector<int>& costs);
    ~BossDifficultySelectionDialogView() override;

    void BackButtonPressed(const Flash::Event&) override {}
    void BackButtonClose() override {}

    unsigned int GetLevelId() const { return levelId; }
    // 0 for "boss_difficulty_button_1" to 2 for "boss_difficulty_button_3"; 3 is "CloseButton".
    GenericSwitcher::ButtonViewController* GetButton(int index) const;
    // The price printed under a difficulty's button (1 or 2); empty when none was printed.
    const char* GetCostText(int difficulty) const;

private:
    void SetCostText(int difficulty, const char* objectName, int cost);

    unsigned int levelId;
    std::unique_ptr<GenericSwitcher::ButtonViewController> buttons[NUMBER_OF_DIFFICULTIES + 1];
    char costTexts[NUMBER_OF_DIFFICULTIES][COST_TEXT_SIZE];
};
