/*
 * Checks a JSON tree built by hand through the adding calls, with no text parsed. Single nodes are
 * compared through their getters and whole trees through the encoder, whose one string shows
 * kinds, order and nesting together. Ownership runs through the tests: a node added to a container
 * of the right kind belongs to that tree and goes with its root, while one added to the wrong kind
 * stays with the caller. The last test proves the release by counting heap bytes, so it runs only
 * in the sanitizer build.
 */
#include "json/CJsonNode.h"

#include "core/base/Sanitizers.h"
#include "json/CJsonEncoder.h"
#include "json/CJsonNamedNode.h"

#include <gtest/gtest.h>

#include <cstddef>

#if GRELL_ADDRESS_SANITIZER
// The sanitizer's own count of the bytes the program holds (GCC ships no header for it).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

using Json::CJsonNode;

TEST(JsonNode, NewNodesStartEmptyOrZero)
{
    for (CJsonNode::EType type : {CJsonNode::JSON_STRING, CJsonNode::JSON_DOUBLE, CJsonNode::JSON_INTEGER,
                                  CJsonNode::JSON_BOOL, CJsonNode::JSON_NULL})
    {
        // GetInteger must give 0 even for kinds that hold no integer, such as a string or null
        // node.
        CJsonNode node(type);
        EXPECT_EQ(node.GetType(), type);
        EXPECT_EQ(node.GetInteger(), 0);
    }
    CJsonNode object(CJsonNode::JSON_OBJECT);
    EXPECT_EQ(object.GetObject()->GetSize(), 0);
    CJsonNode array(CJsonNode::JSON_ARRAY);
    EXPECT_EQ(array.GetArray()->GetSize(), 0);
    EXPECT_EQ(Json::CJsonEncoder::Encode(CJsonNode(CJsonNode::JSON_STRING)), "\"\"");
}

TEST(JsonNode, AddingMakesNodesOfTheMatchingKind)
{
    CJsonNode root(CJsonNode::JSON_OBJECT);
    root.AddObjectValue("s", "text");
    // The last argument is a length limit: 2 keeps only "te" of "text", as the encoding below
    // shows.
    root.AddObjectValue("t", "text", 2);
    root.AddObjectValue("i", 5);
    root.AddObjectValue("m", -1);
    root.AddObjectValue("l", 1LL << 40);
    root.AddObjectValue("d", 2.5);
    root.AddObjectValue("b", true);
    root.AddObjectValue("n", CJsonNode::JSON_NULL);
    // The adding call returns the new child, so the chained call fills the inner object and not
    // the root.
    root.AddObjectValue("o", CJsonNode::JSON_OBJECT)->AddObjectValue("x", false);
    CJsonNode* array = root.AddObjectValue("a", CJsonNode::JSON_ARRAY);
    array->AddArrayValue("e");
    array->AddArrayValue("ef", 1);
    array->AddArrayValue(3);
    array->AddArrayValue(-(1LL << 40));
    array->AddArrayValue(0.5);
    array->AddArrayValue(false);
    array->AddArrayValue(CJsonNode::JSON_ARRAY);
    // The root takes over this very node without copying it, which is why the test never deletes
    // it.
    CJsonNode* given = new CJsonNode(CJsonNode::JSON_NULL);
    EXPECT_EQ(root.AddObjectValue("g", given), given);

    EXPECT_EQ(Json::CJsonEncoder::Encode(root),
              R"({"s":"text","t":"te","i":5,"m":-1,"l":1099511627776,"d":2.5,"b":true,"n":null,)"
              R"("o":{"x":false},"a":["e","e",3,-1099511627776,0.5,false,[]],"g":null})");
    EXPECT_EQ(root.GetObjectValue("i")->GetType(), CJsonNode::JSON_INTEGER);
    EXPECT_EQ(root.GetObjectValue("i")->GetInteger(), 5);
    EXPECT_EQ(root.GetObjectValue("m")->GetInteger(), -1LL);
    EXPECT_EQ(root.GetObjectValue("d")->GetType(), CJsonNode::JSON_DOUBLE);
    EXPECT_EQ(root.GetObjectValue("g"), given);
}

TEST(JsonNode, LookupFindsTheFirstMemberOfAName)
{
    CJsonNode root(CJsonNode::JSON_OBJECT);
    const CJsonNode* first = root.AddObjectValue("a", 1);
    root.AddObjectValue("b", 2);
    root.AddObjectValue("a", 3);
    // Duplicates stay in the tree in the order added, so the later "a" with 3 shows in the
    // encoding but not in a lookup by name.
    EXPECT_EQ(root.GetObjectValue("a"), first);
    EXPECT_EQ(root.GetObjectValue("A"), nullptr);
    EXPECT_EQ(root.GetObjectValue("c"), nullptr);
    EXPECT_EQ(root.GetObjectValue(nullptr), nullptr);
    EXPECT_EQ(Json::CJsonEncoder::Encode(root), R"({"a":1,"b":2,"a":3})");

    CJsonNode array(CJsonNode::JSON_ARRAY);
    array.AddArrayValue(1);
    EXPECT_EQ(array.GetObjectValue("a"), nullptr);
}

TEST(JsonNode, AddingToTheWrongKindLeavesTheNodeWithTheCaller)
{
    CJsonNode object(CJsonNode::JSON_OBJECT);
    // An object cannot hold an unnamed value, yet the node is still made and returned. It hangs in
    // no tree, so the test must delete it itself.
    CJsonNode* loose = object.AddArrayValue(3.5);
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->GetDouble(), 3.5);
    EXPECT_EQ(object.GetObject()->GetSize(), 0);
    delete loose;

    CJsonNode array(CJsonNode::JSON_ARRAY);
    CJsonNode* member = array.AddObjectValue("x", "y");
    EXPECT_EQ(array.GetArray()->GetSize(), 0);
    EXPECT_STREQ(member->GetString(), "y");
    delete member;
}

TEST(JsonNode, DeletingTheRootDeletesEveryLevel)
{
#if GRELL_ADDRESS_SANITIZER
    const size_t before = __sanitizer_get_current_allocated_bytes();
    CJsonNode* root = new CJsonNode(CJsonNode::JSON_OBJECT);
    CJsonNode* level = root->AddObjectValue("a", CJsonNode::JSON_ARRAY);
    for (int i = 0; i < 10; ++i)
    {
        level->AddArrayValue("text");
        // Stepping down makes the tree ten arrays deeper, each holding a text beside the next
        // array, so freeing must recurse and not stop at the first level.
        level = level->AddArrayValue(CJsonNode::JSON_ARRAY);
    }
    level->AddArrayValue(CJsonNode::JSON_OBJECT)->AddObjectValue("k", "v");
    // Guards the final check: if the counter did not move here, equal counts after the delete
    // would prove nothing.
    EXPECT_GT(__sanitizer_get_current_allocated_bytes(), before);
    delete root;
    // Every node, name, text and list the tree held is given back.
    EXPECT_EQ(__sanitizer_get_current_allocated_bytes(), before);
#else
    GTEST_SKIP() << "the heap is counted only in the sanitizer build";
#endif
}
