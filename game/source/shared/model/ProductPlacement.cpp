#include "shared/model/ProductPlacement.h"

const char* const ProductPlacement::PRE = "Pre";
const char* const ProductPlacement::INGAME = "In";
const char* const ProductPlacement::POST = "Post";

ProductPlacement::ProductPlacement(const char* name, unsigned int levelId) : name(name), levelId(levelId) {}
