#pragma once
// A message to friends as the managers hand it to the social message helper.

namespace Vedozorari
{
struct SSocialMessage
{
    const char* data = nullptr;
    const char* title = nullptr;
    const char* message = nullptr;
    // Carried along; no sender reads it.
    const char* further = nullptr;
    const char* messageType = nullptr;
    const char* trackingType = nullptr;
};
} // namespace Vedozorari
