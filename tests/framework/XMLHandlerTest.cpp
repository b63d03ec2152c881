// The small node-list XML reader and writer: its narrow grammar case by case, its failures, the
// nesting bound, the written form and where it is written.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "framework/storage/XMLHandler.h"
#include "tests/data/ScratchResources.h"

namespace {

// A node list in one line: name(k=v,...) then 'content' or [children], nodes separated by
// blanks. Attributes are sorted, since their order is not part of the format.
std::string describe(const XmlNodeList& list) {
    // Recursive: a child list is rendered by the same function and put in brackets. An empty list
    // gives an empty string, so a node that has a child list with nothing in it prints as "a[]",
    // while a node with no child list prints as "a".
    std::string out;
    for (const XmlNodeTable& n : list) {
        if (!out.empty()) out += " ";
        out += n.name();
        std::vector<std::string> attributes;
        // The three reserved keys hold the name, the content and the children, which are printed
        // apart from the attributes. An attribute whose value is not text shows as "?", so a wrong
        // value type makes the comparison fail instead of dereferencing null.
        for (const auto& [k, v] : n.entries())
            if (k != XMLHandler::NODE_NAME && k != XMLHandler::CONTENT && k != XMLHandler::NODES)
                attributes.push_back(k + "=" + (v.text() ? *v.text() : "?"));
        std::sort(attributes.begin(), attributes.end());
        if (!attributes.empty()) {
            out += "(";
            for (std::size_t i = 0; i < attributes.size(); ++i) out += (i ? "," : "") + attributes[i];
            out += ")";
        }
        if (n.has(XMLHandler::CONTENT)) out += "'" + n.content() + "'";
        if (const XmlNodeList* children = n.nodes()) out += "[" + describe(*children) + "]";
    }
    return out;
}

std::string readFile(const std::filesystem::path& p) {
    // Binary mode keeps line ends and byte order marks as they are on disk, which the byte
    // comparisons below rely on. A file that can't be opened reads as an empty string.
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Matched as a part of a log line, so whatever follows the colon may differ from case to case.
const char* const kParseError = "Error: XML couldn't be parsed: ";


}  // namespace

TEST(XMLHandlerReader, ReadsItsOwnGrammar) {
    struct Case {
        const char* name;
        const char* text;
        const char* nodes;
        const char* logged;  // a line that must be logged, or null for a quiet read
    };
    // A parse error keeps the nodes already read and drops the rest of that list: in "blank in a
    // value" the node a stays, while b and the valid c after it are lost. An unclosed node is
    // different, since it stays in the list with its attributes but without its content. Around
    // CDATA, the blanks before it and the text after it are both dropped.
    const std::vector<Case> cases = {
        {"word content, blanks before skipped and after kept", "<a>\n\t word </a>", "a'word '", nullptr},
        {"CDATA holding < with text after it", "<a> <![CDATA[x < y]]> tail</a>", "a'x < y'", nullptr},
        {"self-closing with a blank", "<a x=\"1\" y=\"2\" />", "a(x=1,y=2)", nullptr},
        {"self-closing without a blank", "<a x=\"1\" y=\"2\"/>", "a(x=1,y=2)", nullptr},
        {"self-closing without attributes", "<a/>", "a", nullptr},
        {"nothing inside", "<a> \r\n </a>", "a", nullptr},
        {"text then a child stays text", "<a>word <b>c</b></a>", "a'word <b>c</b>'", nullptr},
        {"two children", "<a>\n  <b>1</b>\n  <c x=\"2\"/>\n</a>", "a[b'1' c(x=2)]", nullptr},
        {"comment before and between", "<!-- c --><a>1</a><!-- d --><b>2</b>", "a'1' b'2'", nullptr},
        {"unterminated comment ends quietly", "<a>1</a><!-- never <b>2</b>", "a'1'", nullptr},
        {"text outside elements is ignored", "x<a>1</a>y", "a'1'", nullptr},
        {"entities stay as written", "<a x=\"&amp;\">&lt;b&gt;</a>", "a(x=&amp;)'&lt;b&gt;'", nullptr},
        {"declaration is a node", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>1</a>",
         "?xml(encoding=UTF-8,version=1.0) a'1'", nullptr},
        // The outer element ends at the first closing tag of its name, so the inner one is unclosed
        // and the outer closing tag is read as a stray element.
        {"same name inside is cut at the inner close", "<a><a>1</a>2</a>", "a[a] /a", "Error: Unclosed node (a)"},
        {"blank in a value", "<a>1</a><b x=\"two words\">2</b><c/>", "a'1'", kParseError},
        {"single quotes", "<a>1</a><b x='2'/><c/>", "a'1'", kParseError},
        {"unclosed node keeps its attributes", "<a>1</a><b x=\"1\">2<c/>", "a'1' b(x=1)", "Error: Unclosed node (b)"},
        {"a < with no >", "<a>1</a><b", "a'1'", kParseError},
        {"attribute given twice", "<a>1</a><b x=\"1\" x=\"2\"/>", "a'1'", kParseError},
        {"attribute colliding with the name key", "<b _node_name=\"x\"/>", "", kParseError},
        {"attribute colliding with the content key", "<b _content=\"x\">y</b>", "", kParseError},
        {"CDATA without its end", "<a>1</a><b><![CDATA[x</b>", "a'1'", kParseError},
        {"a failure among children ends only that list", "<a><b>1</b><c x='1'/></a><d>2</d>", "a[b'1'] d'2'",
         kParseError},
    };
    ScratchResources scratch;
    for (const auto& c : cases) {
        // One harness serves the whole table, so the log is emptied first; an error left by an
        // earlier case would fail the next quiet one.
        scratch.harness().clearLog();
        EXPECT_EQ(describe(XMLHandler::ParseXML(c.text)), c.nodes) << c.name;
        if (c.logged) {
            EXPECT_TRUE(0 < scratch.countContaining(c.logged)) << c.name;
        } else {
            // A quiet read must log no error of any kind, so the test looks for the bare "Error:"
            // and not for one particular message.
            EXPECT_FALSE(0 < scratch.countContaining("Error:")) << c.name;
        }
    }
}

TEST(XMLHandlerReader, NestingPastTheBoundFailsThatLevelAndTheStackHolds) {
    ScratchResources scratch;
    // With kMaxDepth + 2 elements the innermost one stands at level kMaxDepth + 1, exactly one
    // past the bound. The depth of 100000 shows that the reader's recursion follows the bound and
    // not the length of the input.
    for (int depth : {XMLHandler::kMaxDepth + 2, 100000}) {
        std::string text;
        // The level number makes each tag name unique. With equal names an element would end at
        // the first closing tag of that name, and the nesting would be cut short before the bound
        // is reached.
        for (int i = 0; i < depth; ++i) text += "<n" + std::to_string(i) + ">";
        text += "x";
        for (int i = depth - 1; i >= 0; --i) text += "</n" + std::to_string(i) + ">";
        // A sibling after the deep element shows that the failure ends the list at the bound and
        // not the outermost one.
        text += "<after>1</after>";
        scratch.harness().clearLog();

        XmlNodeList list = XMLHandler::ParseXML(text);
        // Fatal on failure, because list[0] and list[1] are indexed below.
        ASSERT_EQ(list.size(), 2u) << depth;
        EXPECT_EQ(describe({list[1]}), "after'1'");
        int levels = 1;
        const XmlNodeTable* node = &list[0];
        // Follows the first child downwards. The walk stops at a node with a null child list or
        // with an empty one, and leaves node on the deepest element that was read, whose list is
        // checked after the loop.
        while (const XmlNodeList* children = node->nodes()) {
            if (children->empty()) break;
            node = &children->front();
            ++levels;
        }
        // Levels 0 to kMaxDepth are read; the deepest one read keeps an empty child list.
        EXPECT_EQ(levels, XMLHandler::kMaxDepth + 1) << depth;
        // A null list would mean that no children were ever begun; here the list was begun and
        // then failed on its first element. The check also guards the dereference in the next one.
        ASSERT_NE(node->nodes(), nullptr);
        EXPECT_TRUE(node->nodes()->empty());
        EXPECT_TRUE(0 < scratch.countContaining(kParseError));
    }
}

TEST(XMLHandlerWriter, WritesTheDeclarationFirstWithoutIndentation) {
    ScratchResources scratch;
    XmlNodeTable language("language");
    language.add("id", "0");
    language.add(std::string(XMLHandler::CONTENT), "English");
    XmlNodeTable languages("languages");
    // The child list is held by value under its reserved key, so language has to be complete
    // before it is put in here.
    languages.add(std::string(XMLHandler::NODES), XmlNodeList{language});
    XmlNodeTable declaration("?xml");
    declaration.add("version", "1.0");

    // The declaration is passed last and must still come out first. It gets no closing tag; the
    // other elements do, and children start on a line of their own, while content stays on the
    // line of its tags.
    EXPECT_EQ(XMLHandler::ParseArrayList({languages, declaration}),
              "<?xml version=\"1.0\"?>\n"
              "<languages>\n"
              "<language id=\"0\"><![CDATA[English]]></language>\n"
              "</languages>\n");
    EXPECT_TRUE(scratch.harness().logged("?xml"));

    // Empty elements get both tags; content goes into CDATA unchanged, "]]>" and all.
    XmlNodeTable odd("b");
    odd.add(std::string(XMLHandler::CONTENT), "x]]>y & <z>");
    EXPECT_EQ(XMLHandler::ParseArrayList({XmlNodeTable("a"), odd}), "<a></a>\n<b><![CDATA[x]]>y & <z>]]></b>\n");
}

TEST(XMLHandlerWriter, ANodeWithoutAUsableNameEndsItsList) {
    struct Case {
        const char* name;
        XmlNodeTable bad;
    };
    // Built without a name, so the reserved name key is absent altogether; the next table has the
    // key but with a list as its value, and the third case below has it with an empty text.
    XmlNodeTable noName;
    noName.add("x", "1");
    XmlNodeTable listName;
    listName.add(std::string(XMLHandler::NODE_NAME), XmlNodeList{});
    const std::vector<Case> cases = {{"missing", noName}, {"not a text", listName}, {"empty", XmlNodeTable("")}};
    ScratchResources scratch;
    for (const auto& c : cases) {
        scratch.harness().clearLog();
        XmlNodeTable parent("p");
        // The bad node stands between two good ones: a is written, the bad one and b are not. The
        // parent still gets its closing tag and its sibling q is written, so the failure stays
        // inside the child list.
        parent.add(std::string(XMLHandler::NODES), XmlNodeList{XmlNodeTable("a"), c.bad, XmlNodeTable("b")});
        EXPECT_EQ(XMLHandler::ParseArrayList({parent, XmlNodeTable("q")}), "<p>\n<a></a>\n</p>\n<q></q>\n") << c.name;
        EXPECT_TRUE(0 < scratch.countContaining("Error: ArrayList couldn't be parsed: ")) << c.name;
    }
}

TEST(XMLHandlerWriter, WhatItWritesReadsBack) {
    ScratchResources scratch;
    const std::string text =
        "<?xml version=\"1.0\"?><grade><item level=\"1\" name=\"A\"/><item level=\"2\">x</item></grade>";
    XmlNodeList list = XMLHandler::ParseXML(text);
    // The node lists are compared, not the texts: the writer adds line breaks and writes the
    // self-closed item with both tags, yet both forms must read as the same nodes.
    EXPECT_EQ(XMLHandler::ParseXML(XMLHandler::ParseArrayList(list)), list);
}

TEST(XMLHandlerFiles, SavesUnderTheDataFolderAtomicallyAndLoadsResources) {
    ScratchResources scratch;
    XmlNodeTable a("a");
    a.add(std::string(XMLHandler::CONTENT), "é");
    const XmlNodeList list{a};

    // Given a folder, the name is resolved under Assets/Resources; without one, as in the UTF-16
    // save below, the file lands directly in the data folder. The ".xml" ending is added in both
    // forms.
    ASSERT_TRUE(XMLHandler::SaveXML("_Settings/", "languages", list));
    auto written = scratch.dataDir() / "Assets/Resources/_Settings/languages.xml";
    EXPECT_EQ(readFile(written), "<a><![CDATA[é]]></a>\n");

    ASSERT_TRUE(XMLHandler::SaveXML("plain", list, XMLHandler::Encoding::Utf16LE));
    std::string utf16 = readFile(scratch.dataDir() / "plain.xml");
    // The length of 4 is passed because the text holds a zero byte, at which a plain C string
    // would end. The bytes are the little-endian byte order mark and "<" as two bytes.
    EXPECT_EQ(utf16.substr(0, 4), std::string("\xFF\xFE<\0", 4));
    EXPECT_NE(utf16.find(std::string("\xE9\0", 2)), std::string::npos);

    // Names that leave the data folder are refused, and nothing is written where they lead.
    struct Escape {
        std::string dir, file;
        // Where the file would appear if the name were followed, so a write that reports failure
        // but still happens is caught.
        std::filesystem::path landing;
    };
    const std::filesystem::path absolute = scratch.root() / "absolute";
    // Three steps up from Assets/Resources pass Assets and the data folder and reach the scratch
    // root. The last case stays inside the data folder but leaves Assets/Resources, and that is
    // refused as well.
    const std::vector<Escape> escapes = {
        {"", "../outside", scratch.root() / "outside.xml"},
        {"", absolute.string(), scratch.root() / "absolute.xml"},
        {"../../../", "up", scratch.root() / "up.xml"},
        {"../", "x", scratch.dataDir() / "Assets/x.xml"},
    };
    for (const auto& e : escapes) {
        SCOPED_TRACE(e.dir + e.file);
        // An empty dir selects the overload without a folder, so both overloads are tried with
        // names that lead outside.
        EXPECT_FALSE(e.dir.empty() ? XMLHandler::SaveXML(e.file, list) : XMLHandler::SaveXML(e.dir, e.file, list));
        EXPECT_FALSE(std::filesystem::exists(e.landing));
    }

    // The UTF-8 byte order mark in front must not disturb the first tag. The name passed to
    // LoadXML carries no ending, although the file has one.
    scratch.write("_Settings/table.xml", "\xEF\xBB\xBF<a>1</a>");
    EXPECT_EQ(describe(XMLHandler::LoadXML("_Settings/table")), "a'1'");
    // A missing resource gives an empty list and a log line, so from the list alone a caller can't
    // tell it from a file without nodes.
    EXPECT_TRUE(XMLHandler::LoadXML("_Settings/none").empty());
    EXPECT_TRUE(scratch.harness().logged("textAsset is null"));
}
