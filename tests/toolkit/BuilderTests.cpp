/*
 * Exercises creating UI elements by class name, from XML fragments, and from description files on
 * disk or inside a package archive. XML is parsed by TinyXML, its tags are looked up in the class
 * registry, and the resulting elements are checked for attributes, children, package names and
 * reference counts. Probe frames share one counter of live instances, which must be back at zero
 * once a test has released what it built. The registry outlives a single test, so tests that use
 * Probe tags register them first instead of relying on test order. A separate nesting check is
 * compared with the depth TinyXML really reaches.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <tinyxml.h>

#include "builder/ClassRegistry.h"
#include "builder/XmlBuilder.h"
#include "builder/XmlNesting.h"
#include "draw/XBrush.h"
#include "fixtures/PackageWriter.h"
#include "frame/XFrame.h"

namespace {

// A frame that records what it saw when its attributes were applied.
struct Probe : CXFrame {
    // Counting in the constructor and destructor turns a leaked reference into a nonzero count at
    // the end of a test.
    Probe() { ++alive; }
    ~Probe() override { --alive; }
    HRESULT SetAttribute(const XAttributeMap* map) override {
        // Copied because the tests look at the entries after the build has returned. The copy also
        // holds references to objects in the map until the probe dies.
        seen = *map;
        // Sampled during the call, since the question is whether the parent link exists at this
        // moment. A later look would find the parent in any case.
        parentVisibleAtAttributes = IsParentVisible();
        return CXFrame::SetAttribute(map);
    }
    XAttributeMap seen;
    // Starts at -1, which is neither TRUE nor FALSE, so a probe whose SetAttribute never ran fails
    // a comparison with either.
    BOOL parentVisibleAtAttributes = -1;
    static int alive;
};
int Probe::alive = 0;

// Adds only a distinct dynamic type, so that dynamic_cast can tell which of two registered
// creators ran. It shares the counter of Probe.
struct ProbeB : Probe {};

// May be called by test after test, because registering a name again just replaces its creator.
// "Nothing" is a registered name whose creator yields no element, which differs from a name that
// is not registered.
void RegisterProbes() {
    RegisterElementClass("Probe", &CreateElementOfClass<Probe>);
    RegisterElementClass("Nothing", [] { return static_cast<CXElement*>(nullptr); });
}

// Parses a description and builds its root element without a parent.
CXElement* Build(const char* xml, const wchar_t* package = L"") {
    // The document is destroyed on return, so whatever the tests inspect afterwards must live in
    // the elements themselves.
    TiXmlDocument doc;
    doc.Parse(xml, nullptr, TIXML_ENCODING_UTF8);
    // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function
    // returning void.
    EXPECT_FALSE(doc.Error()) << xml;
    CXElement* out = nullptr;
    // The result code is dropped here. On failure the caller gets null, otherwise one reference
    // that it has to release.
    CreateElementFromXml(doc.RootElement(), &out, nullptr, package);
    return out;
}

// Writes the bytes unchanged to a file in the user's temp directory and returns its path.
// CREATE_ALWAYS truncates an existing file, so loops can reuse one name; deleting it is left to
// the caller.
std::wstring TempFile(const wchar_t* name, const std::string& content) {
    wchar_t dir[MAX_PATH];
    GetTempPathW(MAX_PATH, dir);
    std::wstring path = std::wstring(dir) + name;
    HANDLE f = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(f, content.data(), static_cast<DWORD>(content.size()), &written, nullptr);
    // The file was opened with share mode 0, so the loader could not open it while this handle is
    // still open.
    CloseHandle(f);
    return path;
}

TEST(ClassRegistryTest, CreatesRegisteredClassesWithAReference) {
    RegisterProbes();
    // A null output pointer is an error even for a registered name.
    EXPECT_EQ(E_FAIL, CreateElementByClassName("Probe", nullptr, nullptr, L""));
    CXElement* out = nullptr;
    // An unknown class is not an error: the call succeeds and leaves null, so callers must test
    // the pointer and not just the result code.
    EXPECT_EQ(S_OK, CreateElementByClassName("NoSuchClass", &out, nullptr, L""));
    EXPECT_EQ(nullptr, out);
    EXPECT_EQ(S_OK, CreateElementByClassName("probe", &out, nullptr, L""));  // case-sensitive
    EXPECT_EQ(nullptr, out);
    EXPECT_EQ(S_OK, CreateElementByClassName("Nothing", &out, nullptr, L""));
    EXPECT_EQ(nullptr, out);

    CXFrame* parent = new CXFrame;
    parent->AddRef();
    EXPECT_EQ(S_OK, CreateElementByClassName("Probe", &out, parent, L"skin"));
    ASSERT_NE(nullptr, out);
    EXPECT_EQ(L"skin", out->GetPackageName());
    EXPECT_EQ(2u, out->GetRefCount());  // the caller's and the parent's
    EXPECT_EQ(out, parent->GetFrame(0));
    // Giving up the caller's reference leaves the parent's, so the probe lives on until the parent
    // goes. The zero count below shows that the parent released it.
    out->Release();
    parent->Release();
    EXPECT_EQ(0, Probe::alive);
}

TEST(ClassRegistryTest, EveryClassOfTheseAreasIsRegistered) {
    for (const char* name :
         {"CXElement", "CXFrame", "CXDockPanel", "CXDockPanelEx", "CQuickPaintFrame"}) {
        EXPECT_TRUE(IsElementClassRegistered(name)) << name;
        CXElement* e = nullptr;
        // The package name is null here, and the element reports it as an empty string.
        CreateElementByClassName(name, &e, nullptr, nullptr);
        ASSERT_NE(nullptr, e) << name;
        EXPECT_EQ(L"", e->GetPackageName());
        e->Release();
    }
}

TEST(ClassRegistryTest, SecondRegistrationWins) {
    RegisterElementClass("Twice", &CreateElementOfClass<Probe>);
    RegisterElementClass("Twice", &CreateElementOfClass<ProbeB>);
    CXElement* e = nullptr;
    CreateElementByClassName("Twice", &e, nullptr, L"");
    ASSERT_NE(nullptr, e);
    // ProbeB derives from Probe, so this cast would give null if the first creator were still in
    // use.
    EXPECT_NE(nullptr, dynamic_cast<ProbeB*>(e));
    e->Release();
}

TEST(XmlBuilderTest, AttributesArriveAsUtf16AndPropertiesReplaceThem) {
    RegisterProbes();
    // "Background" comes both as attribute text and as a property element, to see which one
    // survives. "Empty" has no child and "Broken" holds a tag of no registered class.
    CXElement* e = Build(
        "<Probe Name=\"\xE6\x8C\x89\xE9\x92\xAE\" Rect=\"1,2,3,4\" Background=\"text\" "
        "Extra=\"a&amp;b\">"
        "<Properties><Background><CXFrame Name=\"obj\"/></Background><Empty/>"
        "<Broken><NoSuchClass/></Broken></Properties></Probe>",
        L"pkg");
    ASSERT_NE(nullptr, e);
    Probe* p = static_cast<Probe*>(e);
    // The six UTF-8 bytes E6 8C 89 E9 92 AE are two characters of three bytes each, U+6309 and
    // U+94AE, so the name has two UTF-16 units.
    EXPECT_EQ(L"\u6309\u94AE", p->GetName());
    EXPECT_EQ(3, p->GetRect().right);
    EXPECT_EQ(L"a&b", p->seen.Find("Extra")->Text());
    const XAttrValue* bg = p->seen.Find("Background");
    ASSERT_NE(nullptr, bg);
    // The property takes over the whole entry: the text "text" is gone and only the object is
    // left.
    EXPECT_EQ(L"", bg->Text());
    ASSERT_NE(nullptr, bg->Object());
    // QueryElement hands out a reference of its own, which the Release further down gives back.
    CXFrame* obj = QueryElement<CXFrame>(bg->Object());
    ASSERT_NE(nullptr, obj);
    EXPECT_EQ(L"obj", obj->GetName());
    EXPECT_EQ(L"pkg", obj->GetPackageName());
    EXPECT_EQ(nullptr, obj->GetParentFrame());  // built without a parent
    obj->Release();
    // A property without a usable child still gets an entry in the map, with a null object. The
    // same holds for "Broken", whose only child cannot be created.
    ASSERT_NE(nullptr, p->seen.Find("Empty"));
    EXPECT_EQ(nullptr, p->seen.Find("Empty")->Object());
    EXPECT_EQ(nullptr, p->seen.Find("Broken")->Object());
    EXPECT_EQ(1u, e->GetRefCount());
    e->Release();
    EXPECT_EQ(0, Probe::alive);
}

TEST(XmlBuilderTest, ChildrenSkipUnregisteredTagsWithTheirSubtrees) {
    RegisterProbes();
    CXElement* e = Build(
        "<CXFrame><Children><Probe Name=\"1\"/>"
        "<NoSuchClass Name=\"2\"><Children><Probe Name=\"2a\"/></Children></NoSuchClass>"
        "<Probe Name=\"3\"><Children><Probe Name=\"3a\"/></Children></Probe>"
        "</Children><Other><Probe Name=\"ignored\"/></Other></CXFrame>");
    ASSERT_NE(nullptr, e);
    CXFrame* root = static_cast<CXFrame*>(e);
    // Only "1" and "3" count. "2" is dropped together with "2a", which is not moved up to the
    // root, and an element inside "Other" is not taken as a child.
    ASSERT_EQ(2, root->GetFrameCount());
    EXPECT_EQ(L"1", root->GetFrame(0)->GetName());
    EXPECT_EQ(L"3", root->GetFrame(1)->GetName());
    EXPECT_EQ(1u, root->GetFrame(0)->GetRefCount());  // held by the parent alone
    ASSERT_EQ(1, root->GetFrame(1)->GetFrameCount());
    EXPECT_EQ(L"3a", root->GetFrame(1)->GetFrame(0)->GetName());
    // The probes are "1", "3" and "3a". A higher number would mean that "2a" or "ignored" had been
    // created after all.
    EXPECT_EQ(3, Probe::alive);
    e->Release();
    EXPECT_EQ(0, Probe::alive);
}

TEST(XmlBuilderTest, BackgroundBrushFromPropertiesIsHeldByTheFrameAlone) {
    CXElement* e = Build(
        "<CXFrame Background=\"ignored\"><Properties><Background><CXBrush/></Background>"
        "<Background2><CXFrame/></Background2></Properties></CXFrame>");
    ASSERT_NE(nullptr, e);
    CXFrame* frame = static_cast<CXFrame*>(e);
    CXDraw* background = frame->GetBackground();
    ASSERT_NE(nullptr, background);
    EXPECT_NE(nullptr, dynamic_cast<CXBrush*>(background));
    // By now the builder's attribute map has let go of the brush. A count of two would mean that a
    // reference had been leaked on the way.
    EXPECT_EQ(1u, background->GetRefCount());
    EXPECT_EQ(nullptr, frame->GetBackground2());  // a frame is no drawable

    // Plain text clears it again.
    XAttributeMap map;
    map.SetText("Background", L"none");
    frame->SetAttribute(&map);
    EXPECT_EQ(nullptr, frame->GetBackground());
    e->Release();
}

TEST(XmlBuilderTest, ChildIsAttachedBeforeItsAttributesApply) {
    RegisterProbes();
    CXElement* e = Build(
        "<CXFrame Visible=\"false\"><Children><Probe Name=\"c\" Visible=\"true\"/></Children>"
        "</CXFrame>");
    ASSERT_NE(nullptr, e);
    Probe* child = static_cast<Probe*>(static_cast<CXFrame*>(e)->GetFrame(0));
    ASSERT_NE(nullptr, child);
    // FALSE depends on two steps in order: the root's Visible is applied before its children are
    // built, and the child is linked to the root before its own attributes. The child's
    // Visible="true" has no influence on it.
    EXPECT_EQ(FALSE, child->parentVisibleAtAttributes);
    e->Release();
}

TEST(XmlBuilderTest, ArgumentErrors) {
    TiXmlDocument doc;
    doc.Parse("<CXFrame/>");
    CXElement* out = nullptr;
    EXPECT_EQ(E_FAIL, CreateElementFromXml(nullptr, &out, nullptr, L""));
    EXPECT_EQ(E_FAIL, CreateElementFromXml(doc.RootElement(), nullptr, nullptr, L""));
    TiXmlDocument unknown;
    unknown.Parse("<NoSuchClass/>");
    // Unlike a lookup by class name, which succeeds with null, building from XML reports an
    // unregistered root tag as a failure.
    EXPECT_EQ(E_FAIL, CreateElementFromXml(unknown.RootElement(), &out, nullptr, L""));
    EXPECT_EQ(nullptr, out);
}

// Shared by the loading tests. The two elements named "B" differ in Data, 2 against 3, so the
// value tells which was picked, and "U" is a match whose class cannot be created.
const char kFile[] =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
    "<Skin>"
    "<Probe Rect=\"0,0,1,1\"/>"  // no Name: passed over
    "<Probe Name=\"A\" Data=\"1\"/>"
    "<Probe Name=\"B\" Data=\"2\"><Children><CXFrame Name=\"kid\"/></Children></Probe>"
    "<NoSuchClass Name=\"U\"/>"
    "<Probe Name=\"B\" Data=\"3\"/>"
    "</Skin>";

TEST(XmlBuilderTest, LoadElementFromFilePicksTheFirstNamedMatch) {
    RegisterProbes();
    const std::wstring path = TempFile(L"ql_builder_ok.xml", kFile);
    CXElement* out = nullptr;
    EXPECT_EQ(S_OK, LoadElementFromFile(path.c_str(), "B", &out, L""));
    ASSERT_NE(nullptr, out);
    // Data 2 belongs to the first "B"; a search that went on to the last match would give 3.
    EXPECT_EQ(2, static_cast<CXFrame*>(out)->GetData());
    EXPECT_EQ(1, static_cast<CXFrame*>(out)->GetFrameCount());
    EXPECT_EQ(1u, out->GetRefCount());
    out->Release();

    // "b" differs from "B" in case only, "Missing" is nowhere in the file, and "U" is found but
    // has no registered class. All three end as success with a null element.
    for (const char* name : {"b", "Missing", "U"}) {
        // The pointer still holds the element released before, so it is reset to make the null
        // check below mean something.
        out = nullptr;
        EXPECT_EQ(S_OK, LoadElementFromFile(path.c_str(), name, &out, L"")) << name;
        EXPECT_EQ(nullptr, out) << name;
    }
    EXPECT_EQ(0, Probe::alive);
    DeleteFileW(path.c_str());
}

TEST(XmlBuilderTest, BrokenFilesGiveAnErrorAndBuildNothing) {
    RegisterProbes();
    // The first two contents hold a complete "A" ahead of the damage. It must not be built, so a
    // match counts only once the whole file has parsed.
    struct {
        const char* what;
        std::string content;
    } cases[] = {
        {"not well-formed", "<Skin><Probe Name=\"A\"/><Probe Name=\"B\"><Children>"},
        {"unclosed tags after a match", "<Skin><Probe Name=\"A\"/><Probe"},
        {"no element", "<?xml version=\"1.0\"?><!-- nothing -->"},
        {"empty", ""},
        {"not XML", "just text"},
    };
    for (auto& c : cases) {
        const std::wstring path = TempFile(L"ql_builder_bad.xml", c.content);
        CXElement* out = nullptr;
        EXPECT_EQ(E_FAIL, LoadElementFromFile(path.c_str(), "A", &out, L"")) << c.what;
        EXPECT_EQ(nullptr, out) << c.what;
        CXFrame* target = new CXFrame;
        target->AddRef();
        EXPECT_EQ(E_FAIL, LoadElementInto(L"", path.c_str(), "A", target)) << c.what;
        // A failed load must leave the target as it was, without children taken from the readable
        // part.
        EXPECT_EQ(0, target->GetFrameCount());
        target->Release();
        EXPECT_EQ(0, Probe::alive) << c.what;
        DeleteFileW(path.c_str());
    }
    CXElement* out = nullptr;
    EXPECT_EQ(E_FAIL, LoadElementFromFile(L"C:\\no\\such\\file.xml", "A", &out, L""));
}

// A description file whose element "A" holds a chain of `probes` Probe
// elements in "Children"; with a container it nests 2 * probes levels, and
// `leaf` puts an empty "Children" one level deeper still.
std::string ChainFile(int probes, bool leaf) {
    std::string xml = "<Skin><Probe Name=\"A\">";
    // "Skin" and "A" make two levels and each pass adds "Children" and "Probe". With 128 probes
    // that is 2 + 127 * 2 = 256 levels.
    for (int i = 1; i < probes; ++i) xml += "<Children><Probe>";
    if (leaf) xml += "<Children/>";
    for (int i = 1; i < probes; ++i) xml += "</Probe></Children>";
    return xml + "</Probe></Skin>";
}

TEST(XmlBuilderTest, FilesNestedDeeperThanTheLimitAreRefusedBeforeParsing) {
    RegisterProbes();
    // The last two rows sit on either side of the limit of 256. TinyXML parses nested elements by
    // recursion, so a very deep file has to be turned down before it reaches the parser.
    struct {
        const char* what;
        std::string content;
        bool loads;
    } cases[] = {
        {"20,000 levels", ChainFile(10000, false), false},
        {"256 levels", ChainFile(128, false), true},
        {"257 levels through an empty element", ChainFile(128, true), false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::wstring path = TempFile(L"ql_builder_deep.xml", c.content);
        CXElement* out = nullptr;
        EXPECT_EQ(c.loads ? S_OK : E_FAIL, LoadElementFromFile(path.c_str(), "A", &out, L""));
        EXPECT_EQ(c.loads, out != nullptr);
        if (out) {
            // One probe per pass plus "A" itself, which shows that the deepest allowed file is
            // built to its end.
            EXPECT_EQ(128, Probe::alive);
            out->Release();
        }
        CXFrame* target = new CXFrame;
        target->AddRef();
        EXPECT_EQ(c.loads ? S_OK : E_FAIL, LoadElementInto(L"", path.c_str(), "A", target));
        target->Release();
        EXPECT_EQ(0, Probe::alive);
        DeleteFileW(path.c_str());
    }
}

// How deep TinyXML got: elements are linked into the tree also when the
// parse fails further on.
int TreeDepth(const TiXmlNode* node) {
    // A node without element children gives 0, and text or comments add nothing. Called on the
    // document, "<a><b><c/></b></a>" gives 3.
    int deepest = 0;
    for (const TiXmlNode* c = node->FirstChild(); c; c = c->NextSibling())
        if (c->ToElement()) deepest = std::max(deepest, 1 + TreeDepth(c));
    return deepest;
}

// The nesting check never counts fewer open elements than TinyXML reaches,
// also where quotes, comments, CDATA, declarations and multi-byte characters
// hide markup from one reader but not the other; on documents TinyXML
// accepts it counts exactly as deep.
TEST(XmlNestingTest, CountsAsDeepAsTheParserGets) {
    // An array, because the text contains zero bytes: a string made from the pointer alone would
    // stop at the first. sizeof minus one drops just the terminator.
    static const char kZeros[] = "<a>\xE3\0\0<b><c/></b></a>";
    // In the byte-order mark row the literal is split before the letter a, which is a hex digit
    // and would otherwise become part of the escape.
    struct {
        const char* what;
        std::string xml;
    } cases[] = {
        {"plain", "<a><b><c/></b></a>"},
        {"\"/>\" and '>' inside values", "<a x=\"/>\" y='>'><b/></a>"},
        {"tags inside a comment", "<a><!-- <b><c><d> --><e/></a>"},
        {"tags inside CDATA", "<a><![CDATA[<b><c>]]><d/></a>"},
        {"'>' inside the declaration's version", "<?xml version=\"1.0>\"?><a><b/></a>"},
        {"a quote the declaration does not take", "<?xml x=\"><a><a><a>\"?>"},
        {"'>' inside a quoted DOCTYPE value", "<!DOCTYPE r [<!ENTITY e \"<a>\">]><r><s/></r>"},
        {"a lead byte takes the '<' of an end tag", "<a>\xE3</a><b><c><d/></c></b></a>"},
        {"a lead byte takes a closing quote", "<a x=\"\xE3\"><b><c/></b>\"/>"},
        {"a lead byte steps over zero bytes", std::string(kZeros, sizeof kZeros - 1)},
        {"two top-level elements", "<a/><b><c/></b>"},
        {"entities", "<a>x &amp; &#x3C;b&#62; <b>t</b></a>"},
        {"a byte-order mark before a name",
         "<\xEF\xBB\xBF"
         "a><b/></a>"},
        {"a space after '<'", "< a><b/></a>"},
        {"unclosed", "<a><b><c>"},
        {"a wrong end tag", "<a></b><c><d/></c></a>"},
        {"text at the top", "text<a><b/></a>"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A lead byte makes the parser step over several bytes at once. The extra zeros keep such
        // a step at the end of the text inside the buffer.
        std::string padded = c.xml + std::string(4, '\0');
        TiXmlDocument doc;
        doc.Parse(padded.data(), nullptr, TIXML_ENCODING_UTF8);
        const int depth = TreeDepth(&doc);
        // The depth is a lower bound, also for documents that failed to parse. With three levels a
        // limit of 2 must be refused; with no elements the limit would be -1, so that case is left
        // out.
        if (depth > 0) {
            EXPECT_FALSE(IsXmlNestingWithin(padded.data(), padded.size(), depth - 1));
        }
        // The upper bound is checked only for accepted documents. On broken ones the check may
        // count deeper than the parser got.
        if (!doc.Error()) {
            EXPECT_TRUE(IsXmlNestingWithin(padded.data(), padded.size(), depth));
        }
    }
    EXPECT_TRUE(IsXmlNestingWithin(nullptr, 0));
    const std::string deep = std::string(300, '<') + "a>";  // no element at all
    // Counting bare '<' characters would give 300 here and break the limit of one.
    EXPECT_TRUE(IsXmlNestingWithin(deep.data(), deep.size(), 1));
}

TEST(XmlBuilderTest, LoadElementIntoFillsAnExistingElement) {
    RegisterProbes();
    const std::wstring path = TempFile(L"ql_builder_into.xml", kFile);
    CXFrame* page = new CXFrame;
    page->AddRef();
    // The matched tag is a Probe but the page stays a plain CXFrame: attributes and children are
    // applied to the given element and no new one is made for the tag.
    EXPECT_EQ(S_OK, LoadElementInto(L"", path.c_str(), "B", page));
    EXPECT_EQ(2, page->GetData());
    ASSERT_EQ(1, page->GetFrameCount());
    EXPECT_EQ(L"kid", page->GetFrame(0)->GetName());
    EXPECT_EQ(L"B", page->GetName());
    // No match counts as success and leaves the page unchanged, so its one child is still there.
    EXPECT_EQ(S_OK, LoadElementInto(L"", path.c_str(), "none", page));
    EXPECT_EQ(1, page->GetFrameCount());
    EXPECT_EQ(E_FAIL, LoadElementInto(L"", path.c_str(), "B", nullptr));
    page->Release();
    DeleteFileW(path.c_str());
}

TEST(XmlBuilderTest, DescriptionsAreReadFromThePackageArchive) {
    fixtures::TempDir dir;
    fixtures::WriteBytes(dir.File(L"Builder.uiz"),
                         fixtures::BuildZip({{"Xml/Wnd.xml",
                                              "<W><CXDockPanel Name=\"Main\"><Children>"
                                              "<CXBrush/><CXFrame Name=\"inner\"/>"
                                              "</Children></CXDockPanel></W>"}})
                             .bytes);
    // The package is named by its path without the .uiz extension of the file written above.
    const std::wstring package = dir.File(L"Builder");
    CXElement* out = nullptr;
    // The archive entry is "Xml/Wnd.xml". The leading backslash, the kind of separator and the
    // letter case do not matter for finding it.
    EXPECT_EQ(S_OK, LoadElementFromFile(L"\\xml\\wnd.xml", "Main", &out, package.c_str()));
    ASSERT_NE(nullptr, out);
    CXFrame* panel = static_cast<CXFrame*>(out);
    EXPECT_EQ(package, panel->GetPackageName());
    ASSERT_EQ(1, panel->GetFrameCount());  // a brush is no frame child
    EXPECT_EQ(package, panel->GetFrame(0)->GetPackageName());
    out->Release();
    EXPECT_EQ(E_FAIL, LoadElementFromFile(L"\\xml\\none.xml", "Main", &out, package.c_str()));
}

}  // namespace
