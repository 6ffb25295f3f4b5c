// A headless text screen with an empty Kalvora8 in a fresh folder, the
// chronicle unit started around each test, and helpers to fill the set and
// read the form and list back from the screen.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/dates.h"
#include "platform/machine.h"
#include "store/chronicle_records.h"
#include "store/chronicle_sets.h"
#include "store/personal_entries.h"
#include "tests/support/files_in_front.h"
#include "tests/support/screen_fixture.h"

namespace testing_personal {

// Keeps the rows of the screen at the moment its keys have run out (a dialog
// then ends with Esc and puts back the screen under it).
class SnapshotKeyboard : public platform::HeadlessKeyboard {
 public:
  explicit SnapshotKeyboard(const platform::TextScreen& screen) : screen_(screen) {}
  std::optional<platform::Keystroke> ReadKey(int wait_ms) override {
    if (pending() == 0 && rows.empty()) {
      for (int row = 1; row <= platform::kScreenRows; ++row)
        rows.push_back(platform::RowText(screen_, row));
    }
    return HeadlessKeyboard::ReadKey(wait_ms);
  }
  std::vector<std::string> rows;

 private:
  const platform::TextScreen& screen_;
};

inline std::string MakeTempFolder() {
  std::string pattern =
      (std::filesystem::temp_directory_path() / "kalvora-personal-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) return {};
  return pattern + "/";
}

class PersonalTest : public testing_screen::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    dir_ = MakeTempFolder();
    ASSERT_FALSE(dir_.empty());
    ASSERT_TRUE(store::ChronicleStart(nullptr, test_files_)) << store::IdxError();
    ASSERT_TRUE(files_.Open(dir_, store::ChronicleFile::kPersonal)) << files_.error();
  }
  void TearDown() override {
    files_.Close();
    store::ChronicleStop();
    std::filesystem::remove_all(dir_);
    ScreenTest::TearDown();
  }
  store::IdxHandle Set() const { return files_.set(store::ChronicleFile::kPersonal); }

  static store::PersonalRecord Entry(std::uint32_t number, int year, int month, int day,
                                     const std::string& name, const std::string& line1 = "") {
    return {number, core::PackedDate::Of(year, month, day), name, {line1, "", ""}};
  }
  void Add(const store::PersonalRecord& entry) {
    ASSERT_TRUE(store::StorePersonalEntry(Set(), entry)) << store::StoreFailure();
  }
  // Entry n from the set, or an entry numbered 0 when there is none.
  store::PersonalRecord Stored(std::uint32_t number) {
    store::RecordRef ref = 0;
    store::PersonalRecord entry;
    if (!store::FindPersonalEntry(Set(), number, &ref, &entry)) return {};
    return entry;
  }
  std::string Trimmed(int column, int row, int count) const {
    std::string text = Text(column, row, count);
    while (!text.empty() && (text.back() == ' ' || text.back() == '_')) text.pop_back();
    return text;
  }

  std::string dir_;
  // The files of the engine and of the machine; a test puts its own layer in
  // front with test_files_.Use.
  testing_files::FilesInFront test_files_;
  platform::HeadlessMachine machine_;
  store::ChronicleFiles files_{testing_files::OnFiles(machine_, test_files_)};
};

}  // namespace testing_personal
