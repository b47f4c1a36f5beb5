#pragma once
// One component entry of an entity description file, read from the entry's JSON value. A DTO
// is made with its defaults by its registry factory and then reads the value once.

namespace Json
{
class CJsonNode;
}

namespace GenericSwitcher
{
class IComponentDescriptionDTO
{
public:
    // False when a required member was missing or unusable; the defaults then stand.
    virtual bool FromJson(const Json::CJsonNode& node) = 0;
    virtual ~IComponentDescriptionDTO() {}
};
} // namespace GenericSwitcher
