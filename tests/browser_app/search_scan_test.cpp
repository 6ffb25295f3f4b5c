// The scans under the search dialogs and the command-line search: damaged
// files end a scan quietly, and the printed forms of the hits.
#include "browser/search_scan.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "browser/search_batch.h"
#include "tests/browser_app/browser_harness.h"

namespace {

namespace fs = std::filesystem;

long ScanNames(const std::string& dir, long* entries) {
  long hits = -1;
  *entries = 0;
  if (!store::ChronicleStart()) return hits;
  {
    store::ChronicleFiles files;
    if (files.OpenForBrowser(dir)) {
      browser::SearchTerms terms;
      terms.person.name = "E";
      browser::ScanHooks hooks;
      hooks.progress = [&](long, long) { return ++*entries < 1000000; };
      hits = browser::RunSearchScan(files, browser::SearchKind::kPersons, terms, hooks);
    }
  }
  store::ChronicleStop();
  return hits;
}

TEST(SearchScanTest, DamagedPersonFileEndsTheScan) {
  const std::string source = browser_test::BuildChronicleOf(std::string(KALVORA_SOURCE_DIR) +
                                                            "/tests/browser_app/search_fixture");
  long entries = 0;
  ASSERT_EQ(ScanNames(source, &entries), 5);  // every name holds an E
  EXPECT_EQ(entries, 5);

  // Records overwritten with garbage, and the file cut short: whatever opens
  // is scanned without reading outside the file, and no more than the five.
  const auto size = fs::file_size(source + "Kalvora1.DAT");
  for (int damage = 0; damage < 2; ++damage) {
    const std::string dir =
        source.substr(0, source.size() - 1) + "-damaged" + std::to_string(damage) + "/";
    fs::remove_all(dir);
    fs::copy(source, dir);
    if (damage == 0) {
      std::fstream f(dir + "Kalvora1.DAT", std::ios::in | std::ios::out | std::ios::binary);
      f.seekp(static_cast<std::streamoff>(size / 3));
      for (std::uintmax_t i = size / 3; i < size; ++i) f.put(static_cast<char>(0xFF));
    } else {
      fs::resize_file(dir + "Kalvora1.DAT", size / 2);
    }
    const long hits = ScanNames(dir, &entries);
    EXPECT_LE(hits, 5) << damage;
    EXPECT_LE(entries, 5) << damage;
  }
}

TEST(SearchBatchTest, TextAndJsonForms) {
  const std::vector<std::vector<core::Text>> hits = {{"Hans M\x81ller    ", "", "* 5. Dez. 1900"},
                                                     {"Er sagte \"Ja\"\\"}};
  EXPECT_EQ(browser::RenderSearchText(hits),
            "Hans M\xC3\xBCller\n\n* 5. Dez. 1900\n\nEr sagte \"Ja\"\\\n\n");
  EXPECT_EQ(browser::RenderSearchJson(browser::SearchKind::kPersons, hits),
            "{\"search\": \"persons\", \"hits\": [[\"Hans M\xC3\xBCller\", \"\", \"* 5. Dez. "
            "1900\"], [\"Er sagte \\\"Ja\\\"\\\\\"]]}\n");
  EXPECT_EQ(browser::RenderSearchJson(browser::SearchKind::kFeasts, {}),
            "{\"search\": \"feasts\", \"hits\": []}\n");
  browser::SearchKind kind;
  EXPECT_TRUE(browser::SearchKindOfWord("patrons", &kind));
  EXPECT_EQ(kind, browser::SearchKind::kPatrons);
  EXPECT_FALSE(browser::SearchKindOfWord("people", &kind));
}

}  // namespace
