/*
 * Loads a comma-separated table into the static InstanceManager, reads and changes it by row key
 * and field name, and saves it again. The first column decides whether a line is a row, and the
 * field names end at the END column. The table is static and outlives a test, so the tests begin
 * by loading their own content. Missing keys and fields are logged, while files that cannot be
 * used and values that would not read back throw.
 */
#include <gtest/gtest.h>

#include "platform/base/Console.h"
#include "platform/base/Error.h"
#include "platform/base/Files.h"
#include "second/map/InstanceManager.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Paths.h"

namespace Testing {
namespace {

using namespace Zelkin;
using Lines = std::vector<std::string>;

class InstanceTable : public ::testing::Test {
protected:
    // Hands back the path so that a test can save to the same file and read it again. The file
    // name is fixed, so a second call replaces the content of the first.
    std::string Load(std::string_view content) {
        std::string path = folder.Write("instances.csv", content);
        InstanceManager::Init(path);
        return path;
    }
    // Taking the entries empties the capture, so each call returns only what was logged since the
    // one before.
    std::vector<std::string> Errors() {
        std::vector<std::string> texts;
        for (auto& entry : capture.Take()) texts.push_back(entry.text);
        return texts;
    }

    TemporaryFolder folder;
    Orvid::LogCapture capture;
};

// Mixes what the reader must cope with: a UTF-8 byte order mark before the first name, CRLF line
// ends, a blank line, a line marked FALSE, rows that stop before END, and a column after END.
constexpr std::string_view Table = "\xEF\xBB\xBFID,refId,chapterRefId,name,END,note\r\n"
                                   "TRUE,r1,c1,Tank,,first\r\n"
                                   "\r\n"
                                   "FALSE,x1,c1,Hidden\r\n"
                                   "TRUE,r2,c2,Jeep\r\n"
                                   "TRUE,r3,c1,Plane\r\n";

TEST_F(InstanceTable, RowsAreFoundByKeyAndGroupedByChapter) {
    Load(Table);
    EXPECT_EQ(InstanceManager::header(), (Lines{"refId", "chapterRefId", "name"}));
    // Field numbers start at 0 with refId, as in the header list; the first column of the file is
    // not counted.
    EXPECT_EQ(InstanceManager::fields().at("name"), 2);
    EXPECT_EQ(InstanceManager::GetValue("r1", "name"), "Tank");
    EXPECT_EQ(InstanceManager::GetValue("r3", "chapterRefId"), "c1");
    EXPECT_EQ(InstanceManager::data().size(), 6u);  // every line, the blank one and the non-row too
    EXPECT_TRUE(InstanceManager::data()[2].empty());
    Load(Table);  // loading again gives the same chapters, not twice as long
    EXPECT_EQ(InstanceManager::Chapters(),
              (std::map<std::string, std::vector<std::string>>{{"c1", {"r1", "r3"}}, {"c2", {"r2"}}}));
    // The line marked FALSE is kept in data() but cannot be found by its key, and "note" stands
    // after END and is no field. Both lookups answer with an empty string and log one message
    // each, in this order.
    EXPECT_EQ(InstanceManager::GetValue("x1", "name"), "");
    EXPECT_EQ(InstanceManager::GetValue("r1", "note"), "");
    EXPECT_EQ(Errors(), (Lines{"refId not found x1", "field not found r1"}));
}

// Spaces are dropped in front of a part but kept behind it. A separator at the end adds no empty
// part, though one at the start does. An unclosed quote is dropped and does not shield the comma
// after it, while an empty pair of quotes still counts as one part.
TEST_F(InstanceTable, SplittingSkipsLeadingSpacesAndHonoursQuotes) {
    struct Case {
        std::string_view line;
        Lines parts;
    } cases[] = {
        {"a, b,,\"x,y\",z", {"a", "b", "", "x,y", "z"}},
        {"a,b,", {"a", "b"}},
        {",a", {"", "a"}},
        {"a b , c", {"a b ", "c"}},
        {"\"unclosed,b", {"unclosed", "b"}},
        {"\"\"", {""}},
        {"", {}},
    };
    for (const auto& [line, parts] : cases) EXPECT_EQ(StringUtility::Split(line, ','), parts) << line;
}

// Each value strains the format in its own way: a comma needs quotes, leading spaces would be
// skipped, and an empty last column could vanish with its separator.
TEST_F(InstanceTable, SavedValuesReadBackAsTheyWere) {
    std::string path = Load(Table);
    InstanceManager::SetValue("r1", "name", "x,y");
    InstanceManager::SetValue("r2", "name", "  spaced");
    InstanceManager::SetValue("r3", "name", "");      // the last column
    InstanceManager::SetValue("r4", "name", "Boat");  // a new row
    InstanceManager::SetValue("r4", "chapterRefId", "c2");
    InstanceManager::Save(path);
    // A copy, because Init refills the table that the comparison is about.
    auto before = InstanceManager::data();
    InstanceManager::Init(path);
    EXPECT_EQ(InstanceManager::data(), before);
    EXPECT_EQ(InstanceManager::GetValue("r1", "name"), "x,y");
    EXPECT_EQ(InstanceManager::GetValue("r2", "name"), "  spaced");
    EXPECT_EQ(InstanceManager::GetValue("r4", "name"), "Boat");
    // The row added by SetValue joins its chapter when the file is read again, after r2, in the
    // order of the lines.
    EXPECT_EQ(InstanceManager::Chapters().at("c2"), (Lines{"r2", "r4"}));
    EXPECT_TRUE(Errors().empty());
}

// Line breaks, a value wrapped in quotes, and quotes together with a comma cannot be written so
// that Split returns them. Save must refuse before it touches the file, which is why the bytes are
// compared after each attempt.
TEST_F(InstanceTable, AValueThatWouldNotReadBackLeavesTheFileAlone) {
    std::string path = Load(Table);
    std::string saved = Orvid::ReadFile(path);
    for (std::string value : {"two\nlines", "\"quoted\"", "a \"b,c\"", "cr\r"}) {
        // Drops the bad value of the round before; otherwise that one would make Save throw again.
        Load(Table);
        InstanceManager::SetValue("r1", "name", value);
        EXPECT_THROW(InstanceManager::Save(path), Orvid::Error) << value;
        EXPECT_EQ(Orvid::ReadFile(path), saved);
    }
    Load(Table);
    // Quotes inside a value are fine as long as it neither starts with one nor needs quoting for a
    // comma.
    InstanceManager::SetValue("r1", "name", "a \"quote\" inside");
    InstanceManager::Save(path);
    InstanceManager::Init(path);
    EXPECT_EQ(InstanceManager::GetValue("r1", "name"), "a \"quote\" inside");
}

TEST_F(InstanceTable, FaultsOfTheFileAndOfShortRows) {
    std::string missing = folder / "missing.csv";
    EXPECT_THROW(InstanceManager::Init(missing), Orvid::Error);
    // There is no chapterRefId column here, which the table cannot do without.
    EXPECT_THROW(Load("ID,refId,name\nTRUE,r1,Tank\n"), Orvid::Error);
    // END in the first column does not close the header; only the later one does, which leaves
    // refId as the single field.
    EXPECT_THROW(Load("END,refId,END\nTRUE\n"), Orvid::Error);
    EXPECT_EQ(InstanceManager::header(), (Lines{"refId"}));  // what was read stays
    // The row ends before its chapter, so loading fails halfway. Had r1 kept its entry, it would
    // now lead to the row added for r2 and answer "Jeep".
    EXPECT_THROW(Load("ID,refId,chapterRefId,name,END\nTRUE,r1\n"), Orvid::Error);
    InstanceManager::SetValue("r2", "name", "Jeep");
    EXPECT_EQ(InstanceManager::GetValue("r1", "name"), "") << "the short row left no key to another row";
    EXPECT_EQ(Errors(), (Lines{"refId not found r1"}));

    // This row has its key and chapter but no cell for the name, so it loads and fails only when
    // that cell is read or set. An unknown field name is a milder case: it is logged and the call
    // returns.
    Load("ID,refId,chapterRefId,name,END\nTRUE,r1,c1\n");
    EXPECT_THROW(InstanceManager::GetValue("r1", "name"), Orvid::Error);
    EXPECT_THROW(InstanceManager::SetValue("r1", "name", "Tank"), Orvid::Error);
    InstanceManager::SetValue("r1", "speed", "3");
    EXPECT_EQ(Errors(), (Lines{"field not found r1"}));
}

class InstanceTableScript : public EngineTest {};

// Scripts reach the table by its type name, pass the paths, and see its collections live; a field number that a
// script makes too large raises.
TEST_F(InstanceTableScript, IsReadChangedAndSavedFromAScript) {
    // Makes the path a Lua global, which the script below reads as path.
    Lua().Publish("path", folder.Write("instances.csv", Table));
    // Indices stay zero-based in Lua: header[2] is "name" and parts[3] is the fourth part, "x,y".
    // Chapters and fields are reached by key, and writing to fields changes the table itself,
    // which is how the oversized field number gets in. The calls meant to fail run under pcall, so
    // that the script goes on after them.
    RunLua(R"(
        local Table = Varnu.FindType("Zelkin.InstanceManager")
        Table.Init(path)
        assert(Table.GetValue("r3", "name") == "Plane")
        assert(#Table.Chapters.c1 == 2 and Table.header[2] == "name")
        Table.SetValue("r2", "name", "Truck, red")
        Table.Save(path)
        Table.Init(path)
        assert(Table.GetValue("r2", "name") == "Truck, red")
        Table.fields.name = 2147483647
        assert(not pcall(Table.GetValue, "r2", "name"))
        local Split = Varnu.FindType("Zelkin.StringUtility").Split
        local parts = Split('a, b,,"x,y",z', ",")
        assert(#parts == 5 and parts[3] == "x,y")
        assert(not pcall(Split, "a,b", ""))
    )");
    // Takes whatever the script logged and drops it; the assertions inside the script are the
    // check.
    TakeErrors();
}

}  // namespace
}  // namespace Testing
