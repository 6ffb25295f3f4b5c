// The five searches driven through the browser on the headless machine, over a
// small chronicle of their own (search_fixture) with one personal event added.
#include "browser/search_dialog.h"

#include <gtest/gtest.h>

#include "browser/browser_dialogs.h"
#include "browser/search_rules.h"
#include "core/names.h"
#include "platform/speaker.h"
#include "store/chronicle_sets.h"
#include "store/personal_entries.h"
#include "tests/browser/browser_harness.h"

namespace {

using browser::StandardDialogs;

const std::string& SearchChronicle() {
  static const std::string folder = [] {
    const std::string dir = browser_test::BuildChronicleOf(std::string(KALVORA_SOURCE_DIR) +
                                                           "/tests/browser/search_fixture");
    store::ChronicleStart(nullptr, platform::SystemDosFiles());
    store::IdxHandle set = 0;
    store::IdxOpen(set, dir + "Kalvora8");
    store::PersonalRecord entry;
    entry.entry_number = store::NextEntryNumber(set);
    entry.date = core::PackedDate::Of(1985, 4, 2);
    entry.name = "Tante Frieda";
    entry.lines = {"Geburtstag feiern", "im Garten", ""};
    store::StorePersonalEntry(set, entry);
    store::IdxClose(set);
    store::ChronicleStop();
    return dir;
  }();
  return folder;
}

std::vector<std::string> Trimmed(const std::vector<core::Text>& lines) {
  std::vector<std::string> out;
  for (core::Text line : lines) {
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out.push_back(line);
  }
  return out;
}

struct SearchRun {
  StandardDialogs dialogs;
  browser_test::BrowserRun run;
};

std::unique_ptr<SearchRun> Search(const std::string& script) {
  auto r = std::make_unique<SearchRun>();
  r->run = browser_test::RunBrowser("1992-05-22", script, {true, false, ""}, &r->dialogs,
                                    SearchChronicle());
  return r;
}

TEST(SearchDialogTest, HitsOfEachSearch) {
  const std::string zug = core::ShortDateText(core::PackedDate::Of(1950, 5, 5));
  struct Case {
    const char* script;
    std::vector<std::string> hits;
  };
  const Case cases[] = {
      // Folding: ss finds ß, Ü finds U and Ü; the name or the description matches.
      {"S-F9 strasse Enter Enter", {"1. Juni"}},
      {"S-F5 \"M\xC3\x9CLLER\" Enter Enter Enter Enter",
       {"Karl Weber", "Hans M\x81ller", "Jean Muller"}},
      // Birth month 12 alone: every December birth in birthday order.
      {"S-F6 Down Down 12 Enter Enter Enter Enter",
       {"Eva Schmidt", "Hans M\x81ller", "Jean Muller"}},
      // Keyword 3 alone, reached with Down and with Alt+F3.
      {"S-F7 Down Down Zug Enter Enter", {zug}},
      {"S-F7 A-F3 Zug Enter Enter", {zug}},
      // Up from the first field cycles to the occupation; numbers collected first.
      {"S-F5 Up maler Enter Enter Enter Enter", {"Marco Rossi", "Eva Schmidt", "Jean Muller"}},
      {"S-F5 A-F8 DEUT A-F9 maler Enter Enter", {"Eva Schmidt"}},
      {"S-F5 A-F7 1860 Enter Enter", {"Karl Weber"}},
      {"S-F8 jos Enter Enter", {"19. M\x84rz"}},
      {"S-F4 frieda Enter Enter", {core::ShortDateText(core::PackedDate::Of(1985, 4, 2))}},
      {"S-F4 Down garten Enter Enter", {core::ShortDateText(core::PackedDate::Of(1985, 4, 2))}},
      // Esc on a hit ends the scan; the dialog comes back.
      {"S-F5 \"M\xC3\x9CLLER\" Enter Esc", {"Karl Weber"}},
      {"S-F9 nirgends Enter", {}},
  };
  for (const Case& c : cases) {
    auto r = Search(c.script);
    EXPECT_EQ(r->run.status, 0);
    EXPECT_EQ(Trimmed(r->dialogs.hit_lines()), c.hits) << c.script;
  }
}

TEST(SearchDialogTest, EscDuringTheScanAndTermsKept) {
  // Esc typed while the bar moves stops at the next entry.
  auto stopped = Search("S-F5 \"M\xC3\x9CLLER\" Enter ahead:Esc");
  EXPECT_EQ(stopped->dialogs.hits_shown(), 0);
  EXPECT_EQ(stopped->dialogs.entries_read(), 1);
  EXPECT_EQ(stopped->dialogs.terms().person.name, "M\x9ALLER");

  // The term stays for the next search; the shown date does not change.
  auto again = Search("S-F9 strasse Enter Enter Esc S-F9 Enter Enter");
  EXPECT_EQ(again->dialogs.hits_shown(), 2);
  EXPECT_EQ(again->dialogs.terms().feast, "strasse");
  EXPECT_EQ(again->run.app->navigator().shown(), core::PackedDate::Of(1992, 5, 22));

  // Enter with every field empty closes the search: F7 then reaches the main loop.
  auto empty = Search("S-F7 Enter F7");
  EXPECT_EQ(empty->dialogs.entries_read(), 0);
  EXPECT_EQ(empty->run.app->view_mode(), 3);

  // A click on the Esc hint of the dialog closes it as well.
  auto clicked = Search("S-F9 click:452,112 F7");
  EXPECT_EQ(clicked->run.app->view_mode(), 3);
}

TEST(SearchDialogTest, PersonNumberLimits) {
  // 32 is refused (beep, the field is edited again); 3 is taken.
  auto r = Search("S-F5 Down 32 Enter BS BS 3 Enter Enter");
  const std::vector<platform::ToneEvent>& tones = r->run.machine->recording_speaker.tones;
  ASSERT_FALSE(tones.empty());
  EXPECT_EQ(tones.front(), (platform::ToneEvent{1397, 100}));
  EXPECT_EQ(r->dialogs.terms().person.birth_day, 3);
  EXPECT_EQ(Trimmed(r->dialogs.hit_lines()), (std::vector<std::string>{"Marco Rossi"}));
  // Esc leaves with the refused value dropped.
  auto dropped = Search("S-F5 A-F4 2101 Esc");
  EXPECT_EQ(dropped->dialogs.terms().person.birth_year, 0);
}

// The fullest hit of each search fits its progress window whole, every line at
// least four pixels above the line over the progress bar (a patron with a
// two-line description and all dates has six lines; a personal event five).
TEST(SearchDialogTest, TheFullestHitOfEachSearchClearsTheLowerLine) {
  using browser::ScanWindow;
  browser::PatronEntry patron{"Wilhelm",
                              "Wilhelm von Dijon, Abt und Erneuerer vieler Kl\x94ster in Burgund",
                              "962 bei Novara", "1. Januar 1031", "962 bis 1031"};
  browser::PersonalEntry personal{
      core::PackedDate::Of(1985, 4, 2), "Tante Frieda", {"eins", "zwei", "drei"}};
  browser::EventEntry event{core::PackedDate::Of(1950, 5, 5), std::string(240, 'e')};
  browser::FeastEntry feast{"Fest", "Beschreibung"};
  const struct {
    browser::SearchKind kind;
    std::vector<core::Text> hit;
  } cases[] = {
      {browser::SearchKind::kPatrons, browser::PatronResult(1, 1, patron)},
      {browser::SearchKind::kPersonal, browser::PersonalResult(personal)},
      {browser::SearchKind::kEvents, browser::EventResult(event)},
      {browser::SearchKind::kFeasts, browser::FeastResult(1, 1, feast)},
  };
  for (const auto& c : cases) {
    const ScanWindow window = browser::ScanWindowOf(c.kind);
    for (std::size_t i = 0; i < c.hit.size(); ++i) {
      const int top = window.LineTop(i);
      ASSERT_GE(top, 0) << window.title << " line " << i + 1 << " of " << c.hit.size();
      EXPECT_LE(top + ScanWindow::kResultLineHeight + 4, window.LowerLineY()) << window.title;
    }
    EXPECT_LE(window.y2 + 6, 350) << window.title;  // the shadow stays on the screen
  }
  // A patron hit is six lines long: the case the window is sized for.
  EXPECT_EQ(browser::PatronResult(1, 1, patron).size(), 6u);
}

}  // namespace
