/*
 * Checks the XML code from text to typed values. Text, from a test file or a string in the test,
 * is parsed into a CXmlDocument, and CXmlNode and CXmlAttribute then read names, children and
 * values from it. The cases pin down a forgiving parser: stray or missing end tags are repaired
 * where possible, and entities stay as written. They also pin down getters that hand back the
 * caller's default when a node or attribute is missing. One test feeds CXmlReader straight into a
 * recording IXMLParser to check line numbers.
 */
#include "core/strings/CStaticString.h"
#include "core/strings/CString.h"
#include "coretest/LogCapture.h"
#include "coretest/TestData.h"
#include "coretest/XmlText.h"
#include "xml/CXml.h"
#include "xml/CXmlDocument.h"
#include "xml/CXmlFile.h"
#include "xml/CXmlNode.h"
#include "xml/CXmlReader.h"
#include "xml/IXMLParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Xml::CXmlAttribute;
using Xml::CXmlDocument;
using Xml::CXmlNode;

namespace
{
// Keeps its text alive for the document's spans.
struct SParsed
{
    explicit SParsed(const std::string& source) : text(source)
    {
        // Parses the member and not the source argument, which is often a temporary that dies
        // after the constructor while the document still points into the text.
        complete = Xml::CXml::Parse(document, text.data(), static_cast<unsigned int>(text.size()));
    }
    CXmlNode Root() const { return CXmlNode(document); }

    std::string text;
    CXmlDocument document;
    bool complete;
};

std::string Value(const CXmlNode& node)
{
    CString out;
    node.GetValue(out, "<none>");
    return out.Get();
}

std::string Attribute(const CXmlNode& node, const char* name)
{
    CString out;
    node.GetAttribute(name, out, "<none>");
    return out.Get();
}
} // namespace

TEST(CXmlFile, ReadsAFileWithDeclarationCommentAndChildrenInOrder)
{
    Xml::CXmlFile file(TestDataPath("xml/scene.xml").c_str());
    const CXmlNode root(file);
    ASSERT_FALSE(root.IsNull());
    EXPECT_TRUE(root.CompareName("scene"));
    EXPECT_EQ(Attribute(root, "name"), "menu");
    // Asserted before the children are indexed, so a wrong count ends the test here.
    ASSERT_EQ(root.GetNumChildren(), 2);
    EXPECT_EQ(Attribute(root[0], "id"), "logo");
    EXPECT_EQ(root[0].GetNumChildren(), 0);
    EXPECT_TRUE(root[0].GetAttributeBool("visible", false));
    EXPECT_EQ(root[0].GetAttributeInt("x", 0), 10);
    EXPECT_EQ(Attribute(root[1], "id"), "button");
    EXPECT_FLOAT_EQ(root[1].GetAttributeFloat("scale", 0.0f), 1.5f);
    EXPECT_EQ(Attribute(root[1], "label"), "a > b / c");
    // The two spaces at the end belong to the value; text is not trimmed on the right.
    EXPECT_EQ(Value(root[1]), "Play  ");
    // Find lands on the child with id "logo", the same one as root[0].
    EXPECT_EQ(root.Find("object").FindAttribute("id").CompareValue("logo"), true);
    EXPECT_STREQ(file.GetName(), TestDataPath("xml/scene.xml").c_str());
}

TEST(CXmlFile, AMissingFileGivesANullRootWhoseGettersGiveDefaults)
{
    LogCapture log;
    Xml::CXmlFile file(TestDataPath("xml/no_such.xml").c_str());
    // Counted before any getter runs, so the one error comes from the failed load alone.
    EXPECT_EQ(log.ErrorCount(), 1);
    const CXmlNode root(file);
    EXPECT_TRUE(root.IsNull());
    EXPECT_EQ(root.GetNumChildren(), 0);
    EXPECT_TRUE(root[0].IsNull());
    EXPECT_TRUE(root.Find("x").IsNull());
    EXPECT_FALSE(root.CompareName("x"));
    EXPECT_EQ(root.GetNameStringId(), CStringId());
    EXPECT_EQ(root.GetAttributeInt("a", 7), 7);
    EXPECT_FLOAT_EQ(root.GetAttributeFloat("a", 1.5f), 1.5f);
    EXPECT_TRUE(root.GetAttributeBool("a", true));
    EXPECT_EQ(root.GetAttributeStringId("a", CStringId("d")), CStringId("d"));
    EXPECT_EQ(Attribute(root, "a"), "<none>");
    EXPECT_EQ(Value(root), "<none>");
    // Starts at 5 so that the 0 below proves the getter writes the length even when it has no
    // value to give.
    unsigned int length = 5;
    EXPECT_EQ(root.GetValue(length), nullptr);
    EXPECT_EQ(length, 0u);
    EXPECT_EQ(root.GetAttribute("a", length), nullptr);
    // An attribute that does not exist is not equal to an empty one.
    EXPECT_FALSE(CXmlAttribute().CompareValue(""));
}

TEST(CXmlAttribute, TypedGettersConvertOrFallBack)
{
    SParsed xml("<a f1=\"1e3\" f2=\"2\" f3=\"+1\" f4=\"-0.25\" i1=\"abc\" i2=\"-42\" i3=\"12px\" b1=\"TRUE\" "
                "b2=\"false\" b3=\"true \" e=\"\" s=\"name\"/>");
    const CXmlNode a = xml.Root();
    struct SFloatCase
    {
        const char* name;
        float expected;
    };
    // The default 9 appears in no attribute, so a 9 means the text was refused. That holds for an
    // exponent ("1e3") and a leading plus ("+1") as well as for an empty or missing value.
    const SFloatCase floats[] = {{"f1", 9.0f}, {"f2", 2.0f}, {"f3", 9.0f}, {"f4", -0.25f}, {"e", 9.0f}, {"none", 9.0f}};
    for (const SFloatCase& c : floats)
        EXPECT_FLOAT_EQ(a.GetAttributeFloat(c.name, 9.0f), c.expected) << c.name;
    struct SIntCase
    {
        const char* name;
        int expected;
    };
    // Integers are read more loosely than floats: "12px" gives its leading 12, and "abc" gives 0
    // and not the default 9. Only an empty or missing value falls back.
    const SIntCase ints[] = {{"i1", 0}, {"i2", -42}, {"i3", 12}, {"e", 9}, {"none", 9}};
    for (const SIntCase& c : ints)
        EXPECT_EQ(a.GetAttributeInt(c.name, 9), c.expected) << c.name;
    struct SBoolCase
    {
        const char* name;
        bool defaultValue;
        bool expected;
    };
    // "TRUE" is tried with both defaults and gives each of them back, so it is not recognised: the
    // match is case-sensitive. "true " with its trailing space fails too, while "false" overrides
    // a default of true.
    const SBoolCase bools[] = {{"b1", true, true},   {"b1", false, false}, {"b2", true, false},
                               {"b3", false, false}, {"e", true, true},    {"f2", true, true}};
    for (const SBoolCase& c : bools)
        EXPECT_EQ(a.GetAttributeBool(c.name, c.defaultValue), c.expected) << c.name;

    EXPECT_EQ(a.GetAttributeStringId("s", CStringId()), CStringId("name"));
    EXPECT_EQ(a.GetAttributeStringId("e", CStringId("d")), CStringId("d"));
    EXPECT_EQ(Attribute(a, "e"), ""); // present but empty: not the default
    unsigned int length = 0;
    const char* value = a.GetAttribute("s", length);
    // Built from pointer and length, since the value is a span inside the parsed text and need not
    // end in a zero byte.
    EXPECT_EQ(std::string(value, length), "name");
    EXPECT_TRUE(a.FindAttribute("s").CompareValue("name"));
    EXPECT_FALSE(a.FindAttribute("s").CompareValue("nam"));
    EXPECT_TRUE(a.FindAttribute("S").IsNull()); // names are case-sensitive
}

TEST(CXml, StructureCases)
{
    struct SCase
    {
        const char* text;
        // Says whether the elements were all closed, not whether there is a root: empty text is
        // complete with a null root, while "<r><a>" is incomplete.
        bool complete;
        int rootChildren; // -1: null root
        const char* firstChildValue;
    };
    // In the second case the spaces before "hi there" are dropped and the two after it are kept.
    // The line breaks and indentation around the a element do not become children, so the root
    // still counts one.
    const SCase cases[] = {
        {"<r><a/><b x=\"1\"/></r>", true, 2, "<none>"},
        {"<r>\n  <a>  hi there  </a>\n</r>", true, 1, "hi there  "},
        {"<r><a><b></a></r>", true, 1, "<none>"},         // b's end tag repaired by a's
        {"<r><a></b></a></r>", true, 1, "<none>"},        // stray end tag ignored
        {"</x><r/>", true, 0, nullptr},                   // end tag with nothing open
        {"<r><a>", false, -1, nullptr},                   // never closed: nothing kept
        {"<r><a>x<!-- c --><b/>y</a></r>", true, 1, "y"}, // a later text replaces an earlier one
        {"<!DOCTYPE r><r/>", true, 0, nullptr},
        {"<?xml version=\"1.0\"?><r/>", true, 0, nullptr},
        {"<r a = \"1\" b=\"x/y>z\"/>", true, 0, nullptr},
        {"", true, -1, nullptr},
        {"just text", true, -1, nullptr},
        {"<r/><s><t/></s>", true, 1, "<none>"},      // the last top-level element is the root
        {"<r><![CDATA[x]]></r>", true, 1, "<none>"}, // read as an odd start tag, then repaired
    };
    for (const SCase& c : cases)
    {
        SParsed xml(c.text);
        EXPECT_EQ(xml.complete, c.complete) << c.text;
        const CXmlNode root = xml.Root();
        if (c.rootChildren < 0)
        {
            EXPECT_TRUE(root.IsNull()) << c.text;
            continue;
        }
        ASSERT_FALSE(root.IsNull()) << c.text;
        EXPECT_EQ(root.GetNumChildren(), c.rootChildren) << c.text;
        // The check is needed because comparing a std::string with a null pointer is undefined.
        if (c.firstChildValue != nullptr)
        {
            EXPECT_EQ(Value(root[0]), c.firstChildValue) << c.text;
        }
    }
}

TEST(CXml, DocumentTypesAreSkippedWholeWithTheirInternalSubset)
{
    // Each text ends in the same small document, so one set of checks serves them all. A scan that
    // stopped at the first '>' would take the rest of the subset for content. In the fourth text
    // the '[' sits inside a quoted literal and must not open a subset.
    const char* const texts[] = {
        "<!DOCTYPE r [ <!ELEMENT r (a)> <!ATTLIST a k CDATA \"0\"> ]><r><a k=\"1\"/></r>",
        "<!DOCTYPE r [\n  <!ELEMENT r (a)>\n  <!ELEMENT a EMPTY>\n  <!ATTLIST a k CDATA #IMPLIED>\n]>\n<r><a "
        "k=\"1\"/></r>",
        // Literals and comments in the subset may hold '>' and ']'.
        "<!DOCTYPE r [ <!ENTITY e \"]>\"> <!ENTITY f 'a>b'> <!-- ]> --> ]><r><a k=\"1\"/></r>",
        "<!DOCTYPE r SYSTEM \"r>[.dtd\"><r><a k=\"1\"/></r>",
        "<!DOCTYPE r PUBLIC \"-//x//EN\" \"r.dtd\" [ <!ELEMENT r ANY> ] ><r><a k=\"1\"/></r>",
    };
    for (const char* text : texts)
    {
        SParsed xml(text);
        EXPECT_TRUE(xml.complete) << text;
        const CXmlNode root = xml.Root();
        EXPECT_TRUE(root.CompareName("r")) << text;
        ASSERT_EQ(root.GetNumChildren(), 1) << text;
        EXPECT_TRUE(root[0].CompareName("a")) << text;
        EXPECT_EQ(root[0].GetAttributeInt("k", 0), 1) << text;
    }
    // A subset that never closes takes the rest of the text with it.
    SParsed open("<!DOCTYPE r [ <!ELEMENT r ANY> <r/>");
    EXPECT_TRUE(open.Root().IsNull());
}

TEST(CXml, NodeStorageFollowsTheElementsNotTheTextLength)
{
    // A document that is mostly one comment holds two elements and one attribute.
    const std::string text = "<r k=\"1\"><!--" + std::string(8 << 20, 'x') + "--><a/></r>";
    SParsed xml(text);
    EXPECT_TRUE(xml.complete);
    ASSERT_EQ(xml.Root().GetNumChildren(), 1);
    EXPECT_EQ(xml.Root().GetAttributeInt("k", 0), 1);
    // Only two nodes and one attribute are stored. The bound of 64 leaves slack for how the arrays
    // grow, while a size guessed from the 8 << 20 = 8388608 characters of comment would go far
    // past it.
    EXPECT_LE(xml.document.GetNodes().GetCapacity(), 64);
    EXPECT_LE(xml.document.GetAttributes().GetCapacity(), 64);
}

TEST(CXml, SpacesAroundEqualsAndSpecialBytesInValues)
{
    SParsed xml("<r a = \"1\" b=\"x/y>z\" c=\"&amp;\"/>");
    const CXmlNode r = xml.Root();
    EXPECT_EQ(r.GetAttributeInt("a", 0), 1);
    EXPECT_EQ(Attribute(r, "b"), "x/y>z");
    EXPECT_EQ(Attribute(r, "c"), "&amp;"); // no entity decoding
}

TEST(CXml, ChildrenKeepTheirOwnChildrenAndAttributes)
{
    // Each k has its own number, and -1 as the default matches none of them, so an attribute
    // credited to the wrong element shows up at once. The nested y comes between a and b to test
    // that b still gets its own k after a's children.
    SParsed xml("<r k=\"0\"><a k=\"1\"><x/><y k=\"2\"/></a><b k=\"3\"><z/></b></r>");
    const CXmlNode r = xml.Root();
    ASSERT_EQ(r.GetNumChildren(), 2);
    EXPECT_EQ(r.GetAttributeInt("k", -1), 0);
    EXPECT_EQ(r[0].GetAttributeInt("k", -1), 1);
    ASSERT_EQ(r[0].GetNumChildren(), 2);
    EXPECT_TRUE(r[0][0].CompareName("x"));
    EXPECT_EQ(r[0][1].GetAttributeInt("k", -1), 2);
    EXPECT_EQ(r[1].GetAttributeInt("k", -1), 3);
    EXPECT_TRUE(r.Find("b").Find("z").CompareName("z"));
    // An index equal to the number of children gives a null node.
    EXPECT_TRUE(r[2].IsNull());
    EXPECT_EQ(r.Find("b").GetNameStringId(), CStringId("b"));

    // A broken tag ends at its '/': what follows belongs neither to it nor to its parent.
    SParsed broken("<r k=\"0\"><a m=\"1\" / j=\"2\"/><b/></r>");
    const CXmlNode root = broken.Root();
    // Two children show that a was closed at the slash; otherwise b would have ended up inside it.
    ASSERT_EQ(root.GetNumChildren(), 2);
    EXPECT_TRUE(root.FindAttribute("m").IsNull());
    EXPECT_TRUE(root.FindAttribute("j").IsNull());
    EXPECT_EQ(root[0].GetAttributeInt("m", -1), 1);
    EXPECT_TRUE(root[0].FindAttribute("j").IsNull());
}

namespace
{
// Keeps only the line given with each start tag; the other callbacks are empty because the
// interface asks for them.
class CLineRecorder : public IXMLParser
{
public:
    void StartTag(const char*, unsigned int, unsigned int line) override { lines.push_back(line); }
    void SetTagValue(const char*, unsigned int, unsigned int) override {}
    void SetTagAttribute(const char*, unsigned int, const char*, unsigned int) override {}
    void EndTag(const char*, unsigned int, unsigned int) override {}

    std::vector<unsigned int> lines;
};
} // namespace

TEST(CXmlReader, ReportsTheLineOfEachTag)
{
    const std::string text = "<a>\n<!-- one\ntwo -->\n<b\n/>text\n<c/></a>";
    CLineRecorder recorder;
    CXmlReader::ReadXml(recorder, text.data(), static_cast<int>(text.size()));
    EXPECT_EQ(recorder.lines, (std::vector<unsigned int>{1, 4, 6}));
}

TEST(XmlAttribute, BoundedValuesAreCutAndMissingOnesTakeTheDefault)
{
    XmlText xml("<E long=\"abcdefghij\" empty=\"\"/>");
    const Xml::CXmlNode element = xml.Root();
    // Room for seven characters and the closing zero, so the ten letters of "long" are cut to
    // "abcdefg".
    CStaticString<8> text;
    EXPECT_TRUE(element.FindAttribute("long").GetValue(text, "x"));
    EXPECT_STREQ(text.Get(), "abcdefg");
    // The answer says whether the attribute exists, not whether its value had content or fitted.
    // The empty value also replaces the text left by the call before.
    EXPECT_TRUE(element.FindAttribute("empty").GetValue(text, "x"));
    EXPECT_STREQ(text.Get(), "");
    EXPECT_FALSE(element.FindAttribute("absent").GetValue(text, "fallback-too-long"));
    // The default is cut to seven characters just like a value.
    EXPECT_STREQ(text.Get(), "fallbac");
}
