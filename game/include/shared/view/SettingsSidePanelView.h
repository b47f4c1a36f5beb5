#pragma once
// Kept for the level screen's includes; the panel lives in LevelSettingsView.h.

#include "shared/view/LevelSettingsView.h"
