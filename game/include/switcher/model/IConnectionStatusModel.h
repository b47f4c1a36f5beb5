#pragma once
// The level's screens share the one social-connection model interface of the shared model;
// this path keeps their includes working.

#include "shared/model/IConnectionStatusModel.h"
