#pragma once
// The platform's product package numbers; this game's lie from 5010 to 5338.

namespace Vedozorari
{
typedef int ProductPackageType;
} // namespace Vedozorari
