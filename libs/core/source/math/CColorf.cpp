/*
 * Defines shared colour constants as red, green, blue and alpha, all opaque.
 */
#include "core/math/CColorf.h"

const CColorf CColorf::Black(0.0f, 0.0f, 0.0f, 1.0f);
const CColorf CColorf::White(1.0f, 1.0f, 1.0f, 1.0f);
const CColorf CColorf::Blue(0.0f, 0.0f, 1.0f, 1.0f);
const CColorf CColorf::Magenta(1.0f, 0.0f, 1.0f, 1.0f);
