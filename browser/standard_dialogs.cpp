#include "base/cp437.h"
#include "browser/browser_dialogs.h"
#include "browser/colours_dialog.h"
#include "browser/info_screens.h"
#include "browser/search_dialog.h"
#include "browser/settings_dialog.h"
#include "platform/printer_ports.h"

namespace browser {

bool WriteToPrinterPort(platform::PrinterPorts& ports, std::string_view bytes,
                        const std::string& device) {
  if (device.size() != 4 || device.compare(0, 3, "LPT") != 0 || device[3] < '1' || device[3] > '3')
    return false;
  const int port = device[3] - '1';
  // A printer takes the form in its own character set; a print queue is given
  // it as text to set for whatever printer it has.
  std::string text;
  if (ports.RouteOf(port).kind == platform::PortRoute::Kind::kQueue) {
    ports.BeginJob(platform::QueueFormat::kText);
    text = base::Cp437ToUtf8(bytes);
    bytes = text;
  } else {
    ports.BeginJob(platform::QueueFormat::kPrinterLanguage);
  }
  if (!ports.OpenParallel(port)) return false;
  bool ok = true;
  for (char c : bytes) {
    // A port that stays busy is given up on rather than waited for without end.
    int tries = 0;
    while (!platform::LptReady(ports.PrintParallel(static_cast<std::uint8_t>(c))))
      if (++tries > 100) {
        ok = false;
        break;
      }
    if (!ok) break;
  }
  if (ok) {
    int tries = 0;
    while (!platform::LptReady(ports.FlushParallel()))
      if (++tries > 100) {
        ok = false;
        break;
      }
  }
  ports.CloseParallel();
  return ok;
}

void StandardDialogs::Help(BrowserApp& app) {
  const HelpOutcome outcome = ShowHelp(app);
  help_pages_ = outcome.pages;
  help_last_page_ = outcome.last_page;
}

bool StandardDialogs::Settings(BrowserApp& app) {
  return RunSettingsDialog(app.screen(), app.mouse(), app.keys(), *app.machine().speaker,
                           app.settings());
}

bool StandardDialogs::WindowColours(BrowserApp& app) {
  return RunColoursDialog(app.screen(), app.mouse(), app.keys(), *app.machine().speaker,
                          app.settings());
}

void StandardDialogs::Information(BrowserApp& app) {
  ShowInformation(app);
}

void StandardDialogs::Search(BrowserApp& app, int command) {
  SearchKind kind;
  if (!SearchKindOfCommand(command, &kind)) return;
  const SearchCounts counts = RunSearchDialog(app, kind, terms_);
  hits_shown_ += counts.hits;
  entries_read_ += counts.entries;
  hit_lines_.insert(hit_lines_.end(), counts.first_lines.begin(), counts.first_lines.end());
}

void StandardDialogs::ExitScreen(BrowserApp& app) {
  if (printer_) {
    ShowExitScreen(app, printer_);
    return;
  }
  platform::PrinterPorts& ports = *app.machine().ports;
  ShowExitScreen(app, [&ports](std::string_view bytes, const std::string& device) {
    return WriteToPrinterPort(ports, bytes, device);
  });
}

}  // namespace browser
