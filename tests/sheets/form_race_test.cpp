// The entry form against another program that changes Kalvora8 between the
// moment the form read it and the moment it stores or deletes: nothing the
// other program stored is overwritten or deleted unseen.
#include <functional>
#include <string>
#include <vector>

#include "core/screen_frames.h"
#include "sheets/personal_data.h"
#include "store/idx_check.h"
#include "tests/support/personal_fixture.h"

namespace sheets {
namespace {

// Runs `meanwhile` (the other program's change) once: when the form asks for
// the set the `at_handle`-th time (a change that went through between two of
// the form's looks at the set), or else just before the form's first change,
// as if the other program had taken the write lock first.
class MeanwhileSet : public PersonalSet {
 public:
  MeanwhileSet(store::IdxHandle handle, std::function<void(store::IdxHandle)> meanwhile,
               int at_handle)
      : handle_(handle), meanwhile_(std::move(meanwhile)), at_handle_(at_handle) {}
  ReadingHandle Handle() override {
    if (++handles_ == at_handle_) RunMeanwhile();
    return ReadingHandle(handle_);
  }
  bool Write(const std::function<bool(store::IdxHandle)>& change) override {
    RunMeanwhile();
    return change(handle_);
  }

 private:
  void RunMeanwhile() {
    if (meanwhile_) std::exchange(meanwhile_, nullptr)(handle_);
  }
  store::IdxHandle handle_;
  std::function<void(store::IdxHandle)> meanwhile_;
  int at_handle_ = 0;
  int handles_ = 0;
};

class FormRaceTest : public testing_personal::PersonalTest {
 protected:
  // Cells of the screen as it was when the keys had run out.
  std::string Cells(int column, int row, int count) const {
    std::string text = snapshot_.rows[static_cast<std::size_t>(row - 1)].substr(
        static_cast<std::size_t>(column - 1), static_cast<std::size_t>(count));
    while (!text.empty() && (text.back() == ' ' || text.back() == '_')) text.pop_back();
    return text;
  }
  // Runs the form on keys; the other program stores `other` (or deletes
  // entry `other.entry_number` when its name is empty) meanwhile.
  void Run(const std::string& keys, const store::PersonalRecord& other, int at_handle = 0) {
    snapshot_.rows.clear();
    snapshot_.Push(testing_screen::Keys(keys));
    MeanwhileSet set(
        Set(),
        [&](store::IdxHandle handle) {
          if (other.name.empty()) {
            store::DeletePersonalEntry(handle, other.entry_number);
          } else {
            ASSERT_TRUE(store::StorePersonalEntry(handle, other));
          }
        },
        at_handle);
    EditPersonalData(snapshot_console_, set);
  }
  static std::string MessageOf(int number, const std::string& tail = "") {
    std::string text = core::MessageText(number);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return tail.empty() ? text : text + " " + tail;
  }
  std::string Message() const { return Cells(2, 25, 28); }
  std::string Name() const { return Cells(17, 13, 30); }

  testing_personal::SnapshotKeyboard snapshot_{screen_};
  // The form's console: the fixture's screen, the keys of snapshot_.
  core::Console snapshot_console_{screen_, snapshot_, speaker_};
};

TEST_F(FormRaceTest, ANumberTakenMeanwhileGivesTheNewEntryTheNextOne) {
  // F2 shows number 1 for a new entry; another program stores 1 first: before
  // the form stores, or already right after F2 chose the number (the form's
  // second look at the set then finds an entry 1 it never loaded).
  for (const int at_handle : {0, 2}) {
    SCOPED_TRACE(at_handle);
    store::DeletePersonalEntry(Set(), 1);
    store::DeletePersonalEntry(Set(), 2);
    Run("F2 01021990 Enter Anna Enter Enter Enter Enter", Entry(1, 2001, 5, 5, "Importiert"),
        at_handle);
    EXPECT_EQ(Message(), MessageOf(19, "2"));
    EXPECT_EQ(Stored(1), Entry(1, 2001, 5, 5, "Importiert"));
    EXPECT_EQ(Stored(2), Entry(2, 1990, 2, 1, "Anna"));
    EXPECT_TRUE(store::IdxCheck(Set()).ok);
  }
}

TEST_F(FormRaceTest, AnEntryChangedOrDeletedMeanwhileIsNotOverwrittenUnseen) {
  struct Case {
    const char* keys;
    store::PersonalRecord other;
    int message;
    store::PersonalRecord left;  // entry 1 afterwards
    const char* name_in_form;
  };
  const store::PersonalRecord anders = Entry(1, 1970, 7, 7, "Anders");
  const Case cases[] = {
      {"1 Enter 05061991 Enter Bert Enter Enter Enter Enter", anders, 20, anders, "Bert"},
      {"1 Enter 05061991 Enter Bert Enter Enter Enter Enter",
       Entry(1, 1990, 1, 1, ""),
       21,
       {},
       "Bert"},
      {"1 Enter S-F3", anders, 20, anders, "Anna"},
      {"1 Enter S-F3", Entry(1, 1990, 1, 1, ""), 21, {}, "Anna"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys + std::string(" / ") + c.other.name);
    store::DeletePersonalEntry(Set(), 1);
    Add(Entry(1, 1990, 2, 1, "Anna"));
    Run(c.keys, c.other);
    EXPECT_EQ(Message(), MessageOf(c.message));
    EXPECT_EQ(Stored(1), c.left);
    EXPECT_EQ(Name(), c.name_in_form);  // what was typed or loaded stays in the form
    EXPECT_TRUE(store::IdxCheck(Set()).ok);
  }
}

TEST_F(FormRaceTest, ASecondTryAfterTheWarningStores) {
  Add(Entry(1, 1990, 2, 1, "Anna"));
  Run("1 Enter 05061991 Enter Bert Enter Enter Enter Enter Enter Enter Enter Enter Enter",
      Entry(1, 1970, 7, 7, "Anders"));
  EXPECT_EQ(Message(), MessageOf(11));
  EXPECT_EQ(Stored(1), Entry(1, 1991, 6, 5, "Bert"));
}

}  // namespace
}  // namespace sheets
