#pragma once
// 32-bit FNV-1a over bytes; each byte enters sign-extended, so bytes above 0x7F also flip the
// upper 24 bits. Every name id of the system is this hash.

class CFnv
{
public:
    static constexpr unsigned int BASIS = 0x811C9DC5u;
    static constexpr unsigned int PRIME = 16777619u;

    static constexpr unsigned int Step(unsigned int hash, char byte)
    {
        return (hash ^ static_cast<unsigned int>(static_cast<int>(static_cast<signed char>(byte)))) * PRIME;
    }

    static unsigned int CalculateFNV(const char* data, unsigned int length);
    static unsigned int CalculateFNV(unsigned int hash, const char* data, unsigned int length);
};
