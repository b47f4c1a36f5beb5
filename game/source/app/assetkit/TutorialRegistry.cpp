/*
 * Tells the asset manager where the tutorial overlays are stored. For each overlay name it maps
 * one scene id to a scene file and, for each known layout suffix, one layout id to a layout file.
 * Ids and paths are derived from the name alone, so a new overlay needs only a new table entry and
 * files that follow the naming pattern.
 */
#include "app/assetkit/TutorialRegistry.h"

#include "app/AssetManager.h"
#include "app/assetkit/TutorialLayoutSuffix.h"
#include "core/strings/CString.h"
#include "core/strings/CStringId.h"

// The closing slash is required, because the path builders append the overlay name directly to
// this text.
const char* const TutorialRegistry::BASE_FOLDER = "res/scenes/entities/tutorials/";

// Each entry serves as scene id, folder name and file stem at once, so its spelling must match the
// files on disk. OVERLAY_COUNT must change with the list: too many names do not compile, and too
// few leave null pointers at the end, which cannot be turned into strings in AddTutorials.
const char* const TutorialRegistry::OVERLAYS[OVERLAY_COUNT] = {
    "TutorialOverlayMatching1Symbol",
    "TutorialOverlayMatching2Symbol",
    "TutorialOverlayMatching3Symbol",
    "TutorialOverlayMapSkulverSymbol",
    "TutorialOverlayClickOnLevel2Symbol",
    "TutorialOverlayCollectionSymbol",
    "TutorialOverlayTargetsAndMoveLimitSymbol",
    "TutorialOverlayHardCurrencySymbol",
    "TutorialOverlayPlusOneMechanic1Symbol",
    "TutorialOverlayPlusOneMechanic2Symbol",
    "TutorialOverlayHeroModeSymbol",
    "TutorialOverlayBoosterShovelSymbol",
    "TutorialOverlayBoosterShovelSymbolTuberkinSelection",
    "TutorialOverlayBoosterShovelSymbolConfirmation",
    "TutorialOverlayBoosterTractorSymbol",
    "TutorialOverlaySoftCurrencySymbol",
    "TutorialOverlayBossPowerUpsSymbol",
    "TutorialOverlayBossRequiredResourcesSymbol",
    "TutorialOverlayBossMatchRequiredResourcesSymbol",
    "TutorialOverlayFlower1Symbol",
    "TutorialOverlayFlower2Symbol",
    "TutorialOverlayFlower3Symbol",
    "TutorialOverlayBoosterPlusOneGiverSymbol",
    "TutorialOverlayBoosterColourWipeSymbol",
    "TutorialOverlayEggs1Symbol",
    "TutorialOverlayEggs2Symbol",
    "TutorialOverlayIceSymbol",
    "TutorialOverlayGrassSymbol",
    "TutorialOverlayLevelFailedSymbol",
    "TutorialOverlayBoosterRechargeSymbol",
    "TutorialOverlayFounts1Symbol",
    "TutorialOverlayFounts2Symbol",
    "TutorialOverlayGrumpyTuberkinsSymbol",
    "TutorialOverlayGrumpyTuberkinsWithGrassSymbol",
    "TutorialOverlayCleanUpBoosterSymbol",
    "TutorialOverlayAlligatorEggsSymbol",
    "TutorialOverlayBuyMoreLivesSymbol",
    "TutorialOverlayRabbit1Symbol",
    "TutorialOverlayRabbit2Symbol",
    "TutorialOverlaySlimeSymbol",
    "TutorialOverlayChameleonLevelSymbol",
    "TutorialOverlayChameleonBoosterSymbol",
    "TutorialOverlaySeedWithSlimeSymbol",
    "TutorialOverlayEggCrackerSymbol",
};

void TutorialRegistry::AddTutorials(AssetManager& assets)
{
    for (const char* name : OVERLAYS)
    {
        // For TutorialOverlayIceSymbol the path is
        // res/scenes/entities/tutorials/TutorialOverlayIceSymbol/TutorialOverlayIceSymbol.xml. The
        // temporary string behind c_str() lives until the whole statement ends, which is long
        // enough for CString to be built from it.
        assets.AddSceneIdToFilenameMapping(CStringId(name), CString(SceneFile(BASE_FOLDER, name).c_str()));
        AddTutorialLayouts(assets, BASE_FOLDER, name);
    }
}

void TutorialRegistry::AddTutorialLayouts(AssetManager& assets, const std::string& base, const std::string& name)
{
    for (const char* suffix : TutorialLayoutSuffix::SUFFIXES)
    {
        assets.AddLayoutIdToFilenameMapping(CStringId(LayoutId(name, suffix).c_str()),
                                            CString(LayoutFile(base, name, suffix).c_str()));
    }
}

std::string TutorialRegistry::SceneFile(const std::string& base, const std::string& name)
{
    return base + name + "/" + name + ".xml";
}

std::string TutorialRegistry::LayoutId(const std::string& name, const char* suffix)
{
    // No separator is put between name and suffix, so any that is wanted has to be part of the
    // suffix itself.
    return name + suffix + "_layout";
}

std::string TutorialRegistry::LayoutFile(const std::string& base, const std::string& name, const char* suffix)
{
    // The file stem comes from LayoutId, which keeps the registered id and the file name
    // identical.
    return base + name + "/" + LayoutId(name, suffix) + ".xml";
}
