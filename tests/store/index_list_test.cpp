// The pick list over an index: paging, ends, type-ahead and the empty index,
// read back from the headless screen (line texts and the highlighted bar).
#include "store/index_list.h"

#include <cstdio>
#include <string>
#include <vector>

#include "core/colour_roles.h"
#include "core/key_commands.h"
#include "core/screen_write.h"
#include "store/var_records.h"
#include "tests/support/personal_fixture.h"

namespace store {
namespace {

constexpr int kX = 3, kY = 3, kW = 74, kH = 20, kLines = 16;

class IndexListTest : public testing_personal::PersonalTest {
 protected:
  struct Outcome {
    int command = 0;
    RecordRef ref = -1;
    std::string record;
    std::vector<std::string> lines;  // the 16 line texts, "" for a blank line
    int selected = 0;                // the highlighted line, 0 for none
  };

  // Entries E01..En on key 3, E01 first.
  void AddEntries(int count) {
    for (int i = 1; i <= count; ++i) {
      char name[16];
      std::snprintf(name, sizeof name, "E%02d", i);
      Add(Entry(static_cast<std::uint32_t>(i), 1900 + i, 1, 1, name));
    }
  }

  Outcome Run(const std::string& keys, IdxHandle set, int key) {
    const bool personal = set == Set();
    Type(keys);
    Outcome out;
    std::string found_key;
    out.command = IndexList(console_, "Liste", kX, kY, kW, kH, set, key, &out.record, &out.ref,
                            &found_key, [&](const std::string& record, int row_code) {
                              PersonalRecord entry;
                              const std::string text =
                                  personal && DecodePersonal(record, &entry) ? entry.name : record;
                              core::WriteAt(console_, 16, row_code + kY, 0x07, text);
                            });
    for (int line = 1; line <= kLines; ++line) {
      out.lines.push_back(Trimmed(16, kY + line + 2, 20));
      if (Attr(kX + 1, kY + line + 2) == core::ColourOf(console_, core::Role::kMenuBar)) {
        EXPECT_EQ(out.selected, 0) << "two bars";
        out.selected = line;
      }
    }
    return out;
  }
  Outcome RunPersonal(const std::string& keys) { return Run(keys, Set(), kDayYearKeyNumber); }
};

TEST_F(IndexListTest, EmptyIndexShowsBlankLinesAndEnterGivesNothing) {
  std::string record = "untouched";
  Outcome out = RunPersonal("Down PgDn C-PgDn x Enter");
  EXPECT_EQ(out.command, core::cmd::kEnter);
  EXPECT_EQ(out.ref, 0);
  EXPECT_TRUE(out.record.empty());
  EXPECT_EQ(out.lines, std::vector<std::string>(kLines));
  EXPECT_EQ(out.selected, 0);
}

TEST_F(IndexListTest, PagingOverFortyEntries) {
  AddEntries(40);
  struct Case {
    const char* keys;
    const char* top;
    const char* selected;
  } cases[] = {
      {"", "E01", "E01"},
      {"Down Down", "E01", "E03"},
      {"PgDn", "E16", "E16"},            // the old last line starts the page
      {"Down Down PgDn", "E16", "E18"},  // the selection keeps its line
      {"PgDn PgDn", "E31", "E31"},
      {"PgDn PgDn PgUp", "E16", "E16"},  // shows 16-31
      {"PgUp", "E01", "E01"},            // nothing before the first page
      {"C-PgDn", "E25", "E40"},          // last entry on the last line
      {"C-PgDn C-PgUp", "E01", "E01"},
      {"C-PgDn Down", "E40", "E40"},  // at the end: the page starts with it
      {"Up", "E01", "E01"},           // at the first entry nothing changes
  };
  for (const Case& c : cases) {
    Outcome out = RunPersonal(c.keys);
    EXPECT_EQ(out.command, core::cmd::kEsc) << c.keys;
    EXPECT_EQ(out.lines[0], c.top) << c.keys;
    ASSERT_GT(out.selected, 0) << c.keys;
    EXPECT_EQ(out.lines[static_cast<std::size_t>(out.selected - 1)], c.selected) << c.keys;
  }
  // PgUp from the page with top 31 shows 16..31 with the rest of the page.
  Outcome back = RunPersonal("PgDn PgDn PgUp");
  EXPECT_EQ(back.lines[15], "E31");
  Outcome tail = RunPersonal("PgDn PgDn");
  EXPECT_EQ(tail.lines[9], "E40");
  EXPECT_EQ(tail.lines[10], "");
}

TEST_F(IndexListTest, UpOnTheTopLineScrollsBackAPage) {
  AddEntries(40);
  // Sixteen Downs reach entry 17, which starts a new page.
  std::string downs;
  for (int i = 0; i < 16; ++i) downs += "Down ";
  Outcome at17 = RunPersonal(downs);
  EXPECT_EQ(at17.lines[0], "E17");
  EXPECT_EQ(at17.selected, 1);
  Outcome out = RunPersonal(downs + "Up");
  EXPECT_EQ(out.lines[0], "E01");
  EXPECT_EQ(out.lines[15], "E16");
  EXPECT_EQ(out.selected, 16);
}

TEST_F(IndexListTest, FewerEntriesThanLines) {
  AddEntries(3);
  Outcome first = RunPersonal("");
  EXPECT_EQ(first.lines[2], "E03");
  EXPECT_EQ(first.lines[3], "");
  EXPECT_EQ(first.selected, 1);
  // PgDn: the last line starts the page; line 1 stays selected.
  Outcome paged = RunPersonal("PgDn");
  EXPECT_EQ(paged.lines[0], "E03");
  EXPECT_EQ(paged.selected, 1);
  // Down past the last entry keeps it; being the last line it starts the page.
  Outcome end = RunPersonal("Down Down Down");
  EXPECT_EQ(end.lines[0], "E03");
  EXPECT_EQ(end.selected, 1);
  // Selecting by line index past the end takes the last line drawn.
  Outcome last = RunPersonal("Down Down PgDn PgUp");
  EXPECT_EQ(last.lines[0], "E01");
  EXPECT_EQ(last.lines[last.selected - 1], "E01");
}

TEST_F(IndexListTest, EnterReadsTheSelectedRecord) {
  AddEntries(20);
  Outcome out = RunPersonal("PgDn Down Enter");
  EXPECT_EQ(out.command, core::cmd::kEnter);
  PersonalRecord entry;
  ASSERT_TRUE(DecodePersonal(out.record, &entry));
  EXPECT_EQ(entry.name, "E17");
  RecordRef ref = 0;
  PersonalRecord found;
  ASSERT_TRUE(FindPersonalEntry(Set(), 17, &ref, &found));
  EXPECT_EQ(out.ref, ref);
}

TEST_F(IndexListTest, TypeAheadOverUpperCaseKeys) {
  IdxCreate(dir_ + "Names", 32, std::vector<KeySpec>{{30, true}});
  ASSERT_TRUE(IdxOk());
  IdxHandle names = 0;
  IdxOpen(names, dir_ + "Names");
  ASSERT_TRUE(IdxOk());
  for (const std::string name : {"ANNA", "MARIA", "MARTIN", "OTTO", "XAVER"}) {
    RecordRef ref = 0;
    VarAdd(names, ref, std::span(reinterpret_cast<const std::uint8_t*>(name.data()), name.size()));
    IdxInsertKey(names, 1, ref, name);
    ASSERT_TRUE(IdxOk());
  }
  struct Case {
    const char* keys;
    const char* selected;
  } cases[] = {
      {"m", "MARIA"},
      {"\"ma\"", "MARIA"},
      {"\"mart\"", "MARTIN"},
      {"\"max\"", "XAVER"},            // no MAX: X alone is tried
      {"\"maq\"", "MARIA"},            // neither MAQ nor Q: nothing moves
      {"\"maq\" o", "OTTO"},           // the failed prefix was dropped
      {"\"ma\" Down \"r\"", "MARIA"},  // MAR survives the cursor key
  };
  for (const Case& c : cases) {
    Outcome out = Run(c.keys, names, 1);
    ASSERT_GT(out.selected, 0) << c.keys;
    EXPECT_EQ(out.lines[static_cast<std::size_t>(out.selected - 1)], c.selected) << c.keys;
  }
  IdxClose(names);
}

}  // namespace
}  // namespace store
