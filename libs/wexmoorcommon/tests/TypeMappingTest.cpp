/*
 * Checks a keyed factory: a key is registered with a concrete type or a callable, and a request
 * for that key builds an object behind the base interface. The two small shapes differ only in
 * their corner count, so the count reveals which registration answered. String, integer and
 * hashed-name keys are all exercised.
 */
#include "wexmoorcommon/utils/TypeMapping.h"

#include "core/strings/CStringId.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
struct IShape
{
    virtual ~IShape() {}
    virtual int Corners() const = 0;
};

struct STriangle : IShape
{
    int Corners() const override { return 3; }
};

struct SSquare : IShape
{
    int Corners() const override { return 4; }
};
} // namespace

TEST(TypeMapping, MakesANewObjectPerRequest)
{
    WexmoorCommon::TypeMapping<IShape, std::string> mapping;
    EXPECT_TRUE(mapping.AddTypeMapping<STriangle>("triangle"));
    SP<IShape> first = mapping.CreateMappedType("triangle");
    SP<IShape> second = mapping.CreateMappedType("triangle");
    ASSERT_FALSE(first.IsNull());
    EXPECT_EQ(first->Corners(), 3);
    // Compares the two pointers, so a mapping that cached its first object would fail here.
    EXPECT_FALSE(first == second);
}

TEST(TypeMapping, UnmappedKeyGivesEmpty)
{
    WexmoorCommon::TypeMapping<IShape, unsigned long> mapping;
    EXPECT_TRUE(mapping.CreateMappedType(7).IsNull());
    EXPECT_FALSE(mapping.HasTypeMapping(7));
}

TEST(TypeMapping, SecondRegistrationOfAKeyKeepsTheFirst)
{
    WexmoorCommon::TypeMapping<IShape, CStringId> mapping;
    EXPECT_TRUE(mapping.AddTypeMapping<STriangle>(CStringId("Shape")));
    EXPECT_FALSE(mapping.AddTypeMapping<SSquare>(CStringId("Shape")));
    // Three corners prove that the refused square did not overwrite the triangle.
    EXPECT_EQ(mapping.CreateMappedType(CStringId("Shape"))->Corners(), 3);
}

TEST(TypeMapping, FactoryFunctionsMayCarryArguments)
{
    WexmoorCommon::TypeMapping<IShape, unsigned long> mapping;
    int made = 0;
    mapping.AddTypeMapping(CStringId::CalculateFNV("SSquare"),
                           [&made]()
                           {
                               // Counting through the captured reference shows that one request
                               // runs the callable once.
                               ++made;
                               return SP<IShape>(new SSquare());
                           });
    EXPECT_EQ(mapping.CreateMappedType(CStringId::CalculateFNV("SSquare"))->Corners(), 4);
    EXPECT_EQ(made, 1);
}
