#include "shell/model/AudioHandler.h"

#include "shell/model/AudioSettings.h"

bool AudioHandler::GetSound() const { return settings.GetSound(); }

bool AudioHandler::GetMusic() const { return settings.GetMusic(); }
