/*
 * Builds the game's tutorials in a fixed sequence, each from its class, its id and the group it
 * belongs to. The order of the calls is the order in which the tutorials are reached, so moving a
 * line changes behaviour even when no number changes. The id and the group are written out
 * separately and nothing here checks them against each other, so a new entry has to keep both in
 * step by hand.
 */
#include "shell/controller/CreateTutorialsCommand.h"

#include "shell/model/Tutorial/TutorialAlligatorEgg.h"
#include "shell/model/Tutorial/TutorialAntiGrass.h"
#include "shell/model/Tutorial/TutorialBossLevel1.h"
#include "shell/model/Tutorial/TutorialBossLevel2.h"
#include "shell/model/Tutorial/TutorialBossPreLevel1.h"
#include "shell/model/Tutorial/TutorialBossPreLevel2.h"
#include "shell/model/Tutorial/TutorialChameleon.h"
#include "shell/model/Tutorial/TutorialCleanUpBooster.h"
#include "shell/model/Tutorial/TutorialCollectionMechanic.h"
#include "shell/model/Tutorial/TutorialContextualUseGoldBarToBuyLives.h"
#include "shell/model/Tutorial/TutorialEggsCollectable1.h"
#include "shell/model/Tutorial/TutorialEggsCollectable2.h"
#include "shell/model/Tutorial/TutorialFinalMove.h"
#include "shell/model/Tutorial/TutorialFirstBoosterRechargeExplanation.h"
#include "shell/model/Tutorial/TutorialFirstLevelFailedPopup.h"
#include "shell/model/Tutorial/TutorialFlower1.h"
#include "shell/model/Tutorial/TutorialFlower2.h"
#include "shell/model/Tutorial/TutorialFlower3.h"
#include "shell/model/Tutorial/TutorialFounts1.h"
#include "shell/model/Tutorial/TutorialFounts2.h"
#include "shell/model/Tutorial/TutorialGrass.h"
#include "shell/model/Tutorial/TutorialGrumpyTuberkins1.h"
#include "shell/model/Tutorial/TutorialGrumpyTuberkinsOnGrass.h"
#include "shell/model/Tutorial/TutorialHeroMode.h"
#include "shell/model/Tutorial/TutorialHowToMatch.h"
#include "shell/model/Tutorial/TutorialHunterBooster.h"
#include "shell/model/Tutorial/TutorialIceBlocker.h"
#include "shell/model/Tutorial/TutorialMoveLimit.h"
#include "shell/model/Tutorial/TutorialPlus1GiverBooster.h"
#include "shell/model/Tutorial/TutorialPlusOneExplanation1.h"
#include "shell/model/Tutorial/TutorialPlusOneExplanation2.h"
#include "shell/model/Tutorial/TutorialRabbit1.h"
#include "shell/model/Tutorial/TutorialRabbit2.h"
#include "shell/model/Tutorial/TutorialSeedWithSlime.h"
#include "shell/model/Tutorial/TutorialSeedingGoldBars.h"
#include "shell/model/Tutorial/TutorialShovelBooster1.h"
#include "shell/model/Tutorial/TutorialShovelBooster2.h"
#include "shell/model/Tutorial/TutorialShovelBooster3.h"
#include "shell/model/Tutorial/TutorialTargetElements.h"
#include "shell/model/Tutorial/TutorialTractorBooster.h"

CreateTutorialsCommand::CreateTutorialsCommand(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Command(locator), tutorialModel(locator.Resolve<TutorialModel>())
{
}

// Each hook reaches the tutorials in this order, and a tutorial's id is its group times 100
// plus 10 for each further step of the lesson. A group is stored once all its steps have ended in
// one run, so the steps of a group stand on one level: the targets-and-moves lesson of level 2 is
// a group of its own (2), apart from the collection lesson of level 14, whose group 3 a saved game
// may already hold.
void CreateTutorialsCommand::Execute()
{
    // The three steps of group 1 show the numbering: 1 * 100 gives 100 for the first, and the
    // second and third add 10 and 20 for 110 and 120.
    CreateTutorial<TutorialHowToMatch>(100, 1);
    CreateTutorial<TutorialTargetElements>(110, 1);
    CreateTutorial<TutorialFinalMove>(120, 1);
    // As a group of its own, this lesson can be stored as done whether or not the three steps of
    // group 1 have ended.
    CreateTutorial<TutorialMoveLimit>(200, 2);
    CreateTutorial<TutorialCollectionMechanic>(300, 3);
    CreateTutorial<TutorialSeedingGoldBars>(400, 4);
    // Two steps share group 5, so the group counts as done only when both 500 and 510 have ended
    // in one run.
    CreateTutorial<TutorialPlusOneExplanation1>(500, 5);
    CreateTutorial<TutorialPlusOneExplanation2>(510, 5);
    CreateTutorial<TutorialHeroMode>(600, 6);
    CreateTutorial<TutorialShovelBooster1>(700, 7);
    CreateTutorial<TutorialShovelBooster2>(710, 7);
    // The third step of group 7: 7 * 100 + 2 * 10 = 720.
    CreateTutorial<TutorialShovelBooster3>(720, 7);
    CreateTutorial<TutorialTractorBooster>(1000, 10);
    // The steps before the boss level form group 11 and those on it group 12, so each pair is
    // completed on its own.
    CreateTutorial<TutorialBossPreLevel1>(1100, 11);
    CreateTutorial<TutorialBossPreLevel2>(1110, 11);
    CreateTutorial<TutorialBossLevel1>(1200, 12);
    CreateTutorial<TutorialBossLevel2>(1210, 12);
    CreateTutorial<TutorialFlower1>(1300, 13);
    CreateTutorial<TutorialFlower2>(1310, 13);
    CreateTutorial<TutorialFlower3>(1320, 13);
    CreateTutorial<TutorialPlus1GiverBooster>(1400, 14);
    // Group numbers may have gaps, here 15. Closing one by renumbering would change the meaning of
    // groups that a saved game already holds.
    CreateTutorial<TutorialHunterBooster>(1600, 16);
    CreateTutorial<TutorialEggsCollectable1>(1700, 17);
    CreateTutorial<TutorialEggsCollectable2>(1710, 17);
    CreateTutorial<TutorialIceBlocker>(1800, 18);
    CreateTutorial<TutorialGrass>(1900, 19);
    CreateTutorial<TutorialFirstLevelFailedPopup>(2000, 20);
    CreateTutorial<TutorialFirstBoosterRechargeExplanation>(2100, 21);
    CreateTutorial<TutorialFounts1>(2200, 22);
    CreateTutorial<TutorialFounts2>(2210, 22);
    // Groups 23 and 24 are separate lessons despite the similar class names, hence 2400 and not
    // 2310.
    CreateTutorial<TutorialGrumpyTuberkins1>(2300, 23);
    CreateTutorial<TutorialGrumpyTuberkinsOnGrass>(2400, 24);
    CreateTutorial<TutorialCleanUpBooster>(2900, 29);
    CreateTutorial<TutorialAlligatorEgg>(3100, 31);
    CreateTutorial<TutorialContextualUseGoldBarToBuyLives>(3200, 32);
    // The same goes for these two: they are numbered as the first steps of groups 33 and 34, so
    // either can be stored without the other.
    CreateTutorial<TutorialRabbit1>(3300, 33);
    CreateTutorial<TutorialRabbit2>(3400, 34);
    CreateTutorial<TutorialAntiGrass>(3500, 35);
    CreateTutorial<TutorialChameleon>(3700, 37);
    CreateTutorial<TutorialSeedWithSlime>(3900, 39);
}
