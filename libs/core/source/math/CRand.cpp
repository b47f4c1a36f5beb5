/*
 * Wraps std::rand, whose state the whole program shares, and scales integers by 2^-31.
 */
#include "core/math/CRand.h"

#include <cstdlib>

int CRand::Rand() { return std::rand(); }

float CRand::RandFloat() { return ToFloat(Rand()); }

float CRand::ToFloat(int value) { return static_cast<float>(value) * (1.0f / 2147483648.0f); }
