#pragma once
// The method of a request and the direction a header belongs to.

namespace Http
{
enum EPacketType
{
    PACKET_TYPE_GET = 1,
    // Only a POST carries a body; every other type is sent as a GET.
    PACKET_TYPE_POST = 2,
};

enum EHeaderVersion
{
    HEADER_VERSION_REQUEST = 1,
    HEADER_VERSION_RESPONSE = 2,
};
} // namespace Http
