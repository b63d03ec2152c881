// The typed object store: names with and without ".txt", the data folder before the resources,
// which failures are logged, damaged files set aside, names that leave the data folder, and the
// JSON resource reader of the file helpers.

#include <gtest/gtest.h>

#include "data/files/kxFileIO.h"
#include "data/storage/XmlDataAccesor.h"
#include "engine/testing/Harness.h"
#include "tests/data/StoredScore.h"
#include "tests/engine/StorageTestSupport.h"

using namespace storage_test;

namespace {

// Matched as a substring of the log lines, so a test can append " : " and a path to pin down which
// resource was looked for. The bytes must equal what the store logs, or the checks that expect no
// such line would pass for nothing.
constexpr const char* kResourceError = "해당 리소스 파일을 읽을수가 없다";

// The player holds <, &, > and quotes, so this value survives a round trip only when the markup
// characters are escaped on the way out and restored on the way in.
const Score kSaved{42, "Mina <&> \"quoted\"", {3, 1, 4}};
// Differs from kSaved in every field, so comparing a loaded object with the two tells which source
// it came from. The empty history covers a list element without children.
const Score kShipped{7, "shipped", {}};

// Builds the record by hand instead of through the store, so the load tests don't depend on the
// save. The player goes in unescaped: pass only scores whose text has no markup, which rules out
// kSaved.
std::string xmlOf(const Score& s) {
    std::string out = "<Score><best>" + std::to_string(s.best) + "</best><player>" + s.player + "</player><history>";
    for (int h : s.history) out += "<int>" + std::to_string(h) + "</int>";
    return out + "</history></Score>";
}

bool mentions(const engine::testing::Harness& h, std::string_view part) {
    for (const auto& line : h.logTexts())
        if (line.find(part) != std::string::npos) return true;
    return false;
}

// The resource folder has to be in the options before the harness is built, which is why the
// fixture calls this in a member initialiser.
engine::testing::HarnessOptions withResources(const fs::path& dir) {
    engine::testing::HarnessOptions o;
    o.resources = dir;
    return o;
}

// Member order matters. h is initialised from resources.path(), so resources must be declared
// first; destruction runs in reverse, so the harness goes before the TempDir it reads from.
struct ObjectStore : ::testing::Test {
    TempDir resources;
    engine::testing::Harness h{withResources(resources.path())};
    fs::path data() const { return h.dataDir(); }
    // Tests call this after the harness has started and between loads, so the store has to find
    // resource files that appear or change at run time.
    void shipResource(const std::string& name, const std::string& text) { writeRaw(resources / "_Data" / name, text); }
};

}  // namespace

TEST_F(ObjectStore, ANameWithOrWithoutTxtIsOneFileAndRoundTrips) {
    for (const char* name : {"Score", "Score.txt"}) {
        SCOPED_TRACE(name);
        Score changed = kSaved;
        // Gives each pass its own value: "Score" has 5 characters, so best is 47, and "Score.txt"
        // has 9, so it is 51. A second save that went to some other file would leave 47 here and
        // fail the comparison.
        changed.best += static_cast<int>(std::string_view(name).size());
        ASSERT_TRUE(CXmlDataAccesor::SavePersistanceData(changed, name));
        EXPECT_TRUE(fs::exists(data() / "Score.txt"));
        EXPECT_FALSE(fs::exists(data() / "Score.txt.txt"));
        // Both spellings are read after each save, so all four pairs of written and read name are
        // covered.
        for (const char* readName : {"Score", "Score.txt"}) {
            Score read;
            EXPECT_TRUE(CXmlDataAccesor::LoadPersistanceData(read, readName));
            EXPECT_EQ(read, changed);
        }
    }
    // The record form: byte-order mark, declaration, root named after the type.
    const std::string text = readRaw(data() / "Score.txt");
    // The mark has to be the very first bytes of the file. The \xBF escape ends at '<' because
    // that is not a hexadecimal digit.
    EXPECT_TRUE(text.starts_with("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>")) << text;
    EXPECT_NE(text.find("<Score>"), std::string::npos);
}

TEST_F(ObjectStore, TextMembersReadBackAsWritten) {
    // Text that XML handling tends to change: whitespace alone may be dropped as formatting, ends
    // may be trimmed, and a standard parser turns \r\n and a lone \r into \n. The carriage returns
    // therefore need a written form that the reader does not normalise.
    for (const std::string& player : {std::string("  "), std::string("\t"), std::string("a\tb\nc\r\nd\re"),
                                      std::string(" padded "), std::string()}) {
        SCOPED_TRACE(player);
        const Score saved{1, player, {}};
        ASSERT_TRUE(CXmlDataAccesor::SavePersistanceData(saved, "Score"));
        Score read;
        ASSERT_TRUE(CXmlDataAccesor::LoadPersistanceData(read, "Score"));
        EXPECT_EQ(read, saved);
    }
}

TEST_F(ObjectStore, SaveWithoutANameOrPathGoesWhereTheLoadLooksFirst) {
    CXmlData<Score> store;
    // Without a name the file is named after the type, here Score.txt directly in the data folder,
    // and the load without a name must arrive at the same file.
    ASSERT_TRUE(store.SaveData(kSaved));
    EXPECT_TRUE(fs::exists(data() / "Score.txt"));
    Score read;
    // Cleared so that the check below covers the load alone.
    h.clearLog();
    EXPECT_TRUE(store.LoadData(read));
    EXPECT_EQ(read, kSaved);
    EXPECT_FALSE(mentions(h, kResourceError));
    // The second argument is the file name and the third a folder below the data folder. "sub"
    // does not exist yet, so the save has to create it.
    ASSERT_TRUE(store.SaveData(kSaved, "other", "sub"));
    EXPECT_TRUE(fs::exists(data() / "sub" / "other.txt"));
}

TEST_F(ObjectStore, PersistentFileComesBeforeTheResourceAndNeitherLogsTheResourceError) {
    // With the resource flag the second look is the resource "_Data/Score" (the .xml wins over
    // the .txt); without it, the shipped "_Data/Score.txt".
    const Score kShippedTxt{8, "shipped txt", {2}};
    // Both shipped files are present in all four cases, so the result depends on the flag and the
    // persistent file, not on which resource happens to exist.
    shipResource("Score.xml", xmlOf(kShipped));
    shipResource("Score.txt", xmlOf(kShippedTxt));
    struct Case {
        const char* what;
        bool resourceFlag;
        bool persistent;
        Score expected;
    };
    for (const Case& c : {Case{"only the resource", true, false, kShipped}, Case{"both", true, true, kSaved},
                          Case{"only the shipped file, flag clear", false, false, kShippedTxt},
                          Case{"both, flag clear", false, true, kSaved}}) {
        SCOPED_TRACE(c.what);
        // Removes what an earlier case saved; case two leaves a Score.txt that would otherwise
        // answer case three. fs::remove just returns false when there is no file, as in the first
        // pass.
        fs::remove(data() / "Score.txt");
        if (c.persistent) {
            ASSERT_TRUE(CXmlDataAccesor::SavePersistanceData(kSaved, "Score"));
        }
        h.clearLog();
        Score read;
        EXPECT_TRUE(CXmlDataAccesor::LoadData(read, std::nullopt, std::nullopt, c.resourceFlag));
        EXPECT_EQ(read, c.expected);
        EXPECT_FALSE(mentions(h, kResourceError));
    }
}

TEST_F(ObjectStore, NeitherFileNorResourceFailsAndLogsTheResourceOnly) {
    // Starts from a filled object, so a failed load that reset it to defaults would show.
    Score read = kShipped;
    h.clearLog();
    EXPECT_FALSE(CXmlDataAccesor::LoadData(read));
    EXPECT_EQ(read, kShipped) << "left as it was";
    // The logged path has no extension, since the resource is looked up by its bare name.
    EXPECT_TRUE(mentions(h, std::string(kResourceError) + " : _Data/Score"));
    // Without this the line logged by the first load would still be there and fail the check
    // further down.
    h.clearLog();
    EXPECT_FALSE(CXmlDataAccesor::LoadPersistanceData(read, "Score"));
    EXPECT_FALSE(CXmlDataAccesor::LoadData(read, std::nullopt, std::nullopt, false));
    EXPECT_EQ(read, kShipped);
    EXPECT_FALSE(mentions(h, kResourceError)) << "a missing file is not logged without the resource flag";
    EXPECT_FALSE(mentions(h, "파일 로드 예외 발생"));
}

TEST_F(ObjectStore, DamagedPersistentFileIsSetAsideAndTheResourceRead) {
    shipResource("Score.xml", xmlOf(kShipped));
    struct Case {
        const char* what;
        std::string bytes;
    };
    // Three stages of failure: text cut off inside a closing tag, well-formed XML with the wrong
    // root, and the right root with a member that is not a number. All three must end the same
    // way.
    const std::vector<Case> cases = {
        {"not XML", "<Score><best>1</best"},
        {"another root", "<Other/>"},
        {"a value that does not fit", "<Score><best>many</best></Score>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeRaw(data() / "Score.txt", c.bytes);
        Score read;
        EXPECT_TRUE(CXmlDataAccesor::LoadData(read));
        EXPECT_EQ(read, kShipped);
        EXPECT_FALSE(fs::exists(data() / "Score.txt"));
        std::string aside;
        // Only the prefix is checked, because the rest of the name is left to the store.
        for (const auto& name : rawNames(data()))
            if (name.starts_with("Score.txt.bad-")) aside = name;
        ASSERT_FALSE(aside.empty());
        // The damaged bytes are kept unchanged under the new name, so nothing of the user's data
        // is lost when the resource takes over.
        EXPECT_EQ(readRaw(data() / aside), c.bytes);
        // Leaves the folder empty for the next case, whose search must find its own file and not
        // this one.
        fs::remove(data() / aside);
    }
}

TEST_F(ObjectStore, PresenceCheckLoadsOrLooksAtTheResources) {
    Score read;
    EXPECT_FALSE(CXmlDataAccesor::IsPersistanceDataExist(read, "Score"));
    shipResource("Score.txt", xmlOf(kShipped));
    // True does not mean that read was filled. With only a resource present the object is
    // untouched; it is loaded when the persistent file exists, as the second half shows.
    EXPECT_TRUE(CXmlDataAccesor::IsPersistanceDataExist(read, "Score"));
    EXPECT_EQ(read, Score{}) << "the resource is only looked at";
    ASSERT_TRUE(CXmlDataAccesor::SavePersistanceData(kSaved, "Score"));
    EXPECT_TRUE(CXmlDataAccesor::IsPersistanceDataExist(read, "Score"));
    EXPECT_EQ(read, kSaved);
}

TEST_F(ObjectStore, NamesThatLeaveTheDataFolderAreRefused) {
    TempDir outside;
    // The link lies inside the data folder but points out of it, so "link/Score" looks harmless as
    // text and leaves the folder only once the path is resolved.
    fs::create_symlink(outside.path(), data() / "link");
    for (const std::string& name : {std::string("../Score"), std::string("/tmp/Score"), std::string("link/Score")}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(CXmlDataAccesor::SaveData(kSaved, name, std::string()));
        Score read;
        EXPECT_FALSE(CXmlDataAccesor::LoadPersistanceData(read, name));
    }
    // The folder argument is held to the same rule as the name.
    EXPECT_FALSE(CXmlDataAccesor::SaveData(kSaved, std::string("Score"), std::string("link")));
    // The return value alone would not show a file written before the refusal, so the link's
    // target is checked too.
    EXPECT_TRUE(rawNames(outside.path()).empty());
}

TEST_F(ObjectStore, DownloadedTextLoadsOrLogsAPlainLine) {
    engine::HttpResponse download;
    download.status = 200;
    download.body = xmlOf(kShipped);
    Score read;
    EXPECT_TRUE(CXmlDataAccesor::LoadData(read, download));
    EXPECT_EQ(read, kShipped);
    // The first body is never closed and the second has another root; both give false and a log
    // line instead of an exception reaching the caller.
    for (const std::string& body : {std::string("<Score>"), std::string("<Other/>")}) {
        download.body = body;
        h.clearLog();
        EXPECT_FALSE(CXmlDataAccesor::LoadData(read, download));
        EXPECT_TRUE(mentions(h, "LoadData in www Exception : "));
    }
    // Still the value from the good download, so neither failed load wrote to the object.
    EXPECT_EQ(read, kShipped);
}

TEST_F(ObjectStore, JsonResourceFillsTheObjectOrLeavesIt) {
    Score read = kShipped;
    // No file has been shipped yet. The name comes from the type, as in the XML store, but with
    // .json.
    EXPECT_FALSE(kxFileIO::ReadJSon(read));
    EXPECT_TRUE(mentions(h, std::string(kResourceError) + " : _Data/Score.json"));
    shipResource("Score.json", R"({"best": 5, "player": "json", "history": [1, 2]})");
    EXPECT_TRUE(kxFileIO::ReadJSon(read));
    // The extra parentheses keep the commas inside the braces from being taken as separate macro
    // arguments.
    EXPECT_EQ(read, (Score{5, "json", {1, 2}}));
    // A value of the wrong type, text cut off before the closing brace, and an array where an
    // object is expected. After each one the object must hold the last good read, not a partly
    // filled one.
    for (const char* text : {"{\"best\": \"five\"}", "{\"best\": 5", "[]"}) {
        SCOPED_TRACE(text);
        shipResource("Score.json", text);
        EXPECT_FALSE(kxFileIO::ReadJSon(read));
        EXPECT_EQ(read, (Score{5, "json", {1, 2}}));
    }
}
