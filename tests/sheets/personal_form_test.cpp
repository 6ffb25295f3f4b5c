// The entry form driven by keys on the headless screen. The screen is taken
// when the key script has run out, before the dialog is left with Esc.
#include <string>
#include <vector>

#include "core/screen_frames.h"
#include "platform/dos_file.h"
#include "sheets/help_hook.h"
#include "sheets/personal_data.h"
#include "store/chronicle_keys.h"
#include "store/idx_check.h"
#include "tests/support/personal_fixture.h"

namespace sheets {
namespace {

using testing_personal::SnapshotKeyboard;

std::string Trim(std::string text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '_')) text.pop_back();
  return text;
}

class PersonalFormTest : public testing_personal::PersonalTest {
 protected:
  void SetUp() override {
    PersonalTest::SetUp();
    ClearHelpLog();
  }
  // Runs the dialog on keys; the screen rows are kept in snapshot_.
  void RunForm(const std::string& keys) {
    snapshot_.rows.clear();
    snapshot_.Push(testing_screen::Keys(keys));
    DirectPersonalSet set(Set());
    EditPersonalData(snapshot_console_, set);
  }
  std::string Cells(int column, int row, int count) const {
    return Trim(snapshot_.rows[static_cast<std::size_t>(row - 1)].substr(
        static_cast<std::size_t>(column - 1), static_cast<std::size_t>(count)));
  }
  std::string Number() const { return Cells(17, 9, 4); }
  std::string Name() const { return Cells(17, 13, 30); }
  std::string Message() const { return Cells(2, 25, 28); }
  static std::string MessageOf(int number) { return Trim(core::MessageText(number)); }
  std::vector<std::uint32_t> NumbersOnKey(int key, int month, int day) {
    std::vector<std::uint32_t> numbers;
    store::ForEachRecordOfDay(Set(), key, store::DayKeyForm::kDayKey, month, day,
                              [&](store::RecordRef, std::string_view stored) {
                                store::PersonalRecord entry;
                                if (store::DecodePersonal(stored, &entry))
                                  numbers.push_back(entry.entry_number);
                                return true;
                              });
    return numbers;
  }

  SnapshotKeyboard snapshot_{screen_};
  // The form's console: the fixture's screen, the keys of snapshot_.
  core::Console snapshot_console_{screen_, snapshot_, speaker_};
};

TEST_F(PersonalFormTest, NumberTooHighOnAnEmptySetBecomesOne) {
  RunForm("5 Enter");
  EXPECT_EQ(Message(), MessageOf(13));
  EXPECT_EQ(Number(), "1");
}

TEST_F(PersonalFormTest, NumbersAndLoading) {
  Add(Entry(1, 1990, 2, 1, "Anna", "Geburtstag"));
  Add(Entry(2, 1991, 3, 4, "Bert"));
  Add(Entry(7, 1992, 5, 6, "Carl"));
  struct Case {
    const char* keys;
    const char* number;
    int message;
    const char* name;
  } cases[] = {
      {"F2", "8", 8, ""},             // next free number, a new entry
      {"2 Enter Up F2", "8", 8, ""},  // also after an entry was loaded
      {"2 Enter", "2", 9, "Bert"},
      {"5 Enter", "5", 8, ""},            // below the next number: new
      {"9 Enter", "8", 13, ""},           // above: corrected
      {"0 Enter Enter", "1", 9, "Anna"},  // the list, first entry taken
      {"F5 Down Enter", "2", 9, "Bert"},
      {"2 Enter Up F5 Esc", "2", 0, "Bert"},  // Esc in the list changes nothing
  };
  for (const Case& c : cases) {
    RunForm(c.keys);
    EXPECT_EQ(Number(), c.number) << c.keys;
    EXPECT_EQ(Message(), MessageOf(c.message)) << c.keys;
    EXPECT_EQ(Name(), c.name) << c.keys;
  }
}

TEST_F(PersonalFormTest, ZeroOpensTheListOfRecordedEntries) {
  Add(Entry(3, 1990, 12, 24, "Anna", "Geburtstag"));
  Add(Entry(4, 1985, 1, 2, "", "Nur Text"));
  RunForm("0 Enter");
  // By month and day: 02.01. first.
  EXPECT_EQ(Cells(5, 6, 10), "02.01.1985");
  EXPECT_EQ(Cells(16, 6, 59), "Nur Text");
  EXPECT_EQ(Cells(5, 7, 10), "24.12.1990");
  EXPECT_EQ(Cells(16, 7, 59), "Anna / Geburtstag");
  std::string keys = Trim(core::KeysText(14));
  for (char& c : keys)
    if (c == '[' || c == ']') c = ' ';  // the brackets show as blanks
  EXPECT_EQ(Cells(32, 25, 48), Trim(keys));
}

TEST_F(PersonalFormTest, StoringANewEntryAndTheMandatoryText) {
  // Field 4 refuses Enter while name and line 1 are empty.
  RunForm("F2 01021990 Enter Enter Enter");
  EXPECT_EQ(Message(), MessageOf(5));
  EXPECT_EQ(Stored(1).entry_number, 0u);
  // With a name the empty line is accepted; Enter on field 6 stores.
  RunForm("F2 01021990 Enter Anna Enter Enter Enter Enter");
  EXPECT_EQ(Message(), MessageOf(11));
  EXPECT_EQ(Number(), "0");  // the form starts over empty, in field 1
  EXPECT_EQ(Name(), "");
  EXPECT_EQ(Stored(1), Entry(1, 1990, 2, 1, "Anna"));
  // Down on field 6 stays there; nothing is stored until Enter.
  RunForm("F2 03041995 Down Bert Down Down Zeile Down Down Down");
  EXPECT_EQ(Stored(2).entry_number, 0u);
  RunForm("F2 03041995 Down Bert Down Down Zeile Down Down Down Enter");
  EXPECT_EQ(Stored(2), (store::PersonalRecord{
                           2, core::PackedDate::Of(1995, 4, 3), "Bert", {"", "Zeile", ""}}));
}

TEST_F(PersonalFormTest, DateFieldRefusesEmptyAndInvalidDates) {
  RunForm("F2 Enter");
  EXPECT_EQ(Message(), MessageOf(5));
  RunForm("F2 31021990 Enter");
  EXPECT_EQ(Message(), MessageOf(4));
  RunForm("F2 01011500 Enter");  // before 1583
  EXPECT_EQ(Message(), MessageOf(4));
  // Up still leaves the field.
  RunForm("F2 31021990 Up");
  EXPECT_EQ(Number(), "1");
}

TEST_F(PersonalFormTest, ChangingTheDateMovesTheDateKeys) {
  Add(Entry(1, 1990, 2, 1, "Anna", "Geburtstag"));
  RunForm("1 Enter 05061991 Enter Enter Enter Enter Enter");
  EXPECT_EQ(Message(), MessageOf(11));
  EXPECT_EQ(Stored(1), Entry(1, 1991, 6, 5, "Anna", "Geburtstag"));
  EXPECT_TRUE(NumbersOnKey(store::kDayKeyNumber, 2, 1).empty());
  EXPECT_EQ(NumbersOnKey(store::kDayKeyNumber, 6, 5), std::vector<std::uint32_t>{1});
  for (int key = 1; key <= 3; ++key) EXPECT_EQ(store::IdxKeyCount(Set(), key), 1) << key;
  EXPECT_TRUE(store::IdxCheck(Set()).ok);
}

TEST_F(PersonalFormTest, ShiftF3Deletes) {
  Add(Entry(1, 1990, 2, 1, "Anna"));
  RunForm("1 S-F3");  // on field 1: nothing
  EXPECT_EQ(Stored(1).entry_number, 1u);
  RunForm("2 Enter S-F3");  // no entry has number 2: nothing
  EXPECT_EQ(Message(), MessageOf(8));
  EXPECT_EQ(Stored(1).entry_number, 1u);
  RunForm("1 Enter S-F3");
  EXPECT_EQ(Message(), MessageOf(10));
  EXPECT_EQ(Number(), "0");
  EXPECT_EQ(Name(), "");
  EXPECT_EQ(Stored(1).entry_number, 0u);
  for (int key = 1; key <= 3; ++key) EXPECT_EQ(store::IdxKeyCount(Set(), key), 0) << key;
  // Back on field 1: the next keys edit the number.
  Add(Entry(1, 1990, 2, 1, "Anna"));
  Add(Entry(2, 1990, 2, 1, "Bert"));
  RunForm("1 Enter S-F3 2 Enter");
  EXPECT_EQ(Name(), "Bert");
}

TEST_F(PersonalFormTest, HelpTopicsByField) {
  RunForm("F1 F2 F1 01021990 Enter F1 Up F1 Up F1 C-F1 Down 01021990 Down Anna Enter F1 Down F1");
  EXPECT_EQ(HelpLog(), (std::vector<int>{51, 52, 53, 52, 51, 0, 54, 54}));
}

TEST_F(PersonalFormTest, AFailedStoreSaysSoAndKeepsTheForm) {
  Add(Entry(1, 1990, 2, 1, "Anna"));
  platform::FaultyDosFiles faulty(platform::SystemDosFiles());
  test_files_.Use(&faulty);
  faulty.ArmWrite(1, platform::FaultyDosFiles::Fault::kFail);
  RunForm("1 Enter 05061991 Enter Bert Enter Enter Enter Enter");
  test_files_.Use(nullptr);
  EXPECT_TRUE(faulty.fired());
  EXPECT_EQ(Message(), MessageOf(18));
  EXPECT_EQ(Number(), "1");
  EXPECT_EQ(Name(), "Bert");
  EXPECT_EQ(Stored(1), Entry(1, 1990, 2, 1, "Anna"));
}

}  // namespace
}  // namespace sheets
