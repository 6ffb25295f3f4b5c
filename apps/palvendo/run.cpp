// The sheet printer's interactive run, in a terminal or headless.
#include "apps/palvendo/run.h"

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "apps/common/modes.h"
#include "apps/common/report.h"
#include "apps/palvendo/options.h"
#include "base/cp437.h"
#include "core/console.h"
#include "core/screen_dump.h"
#include "core/screen_frames.h"
#include "help/text_screen_help.h"
#include "platform/clock.h"
#include "platform/delay.h"
#include "platform/ems.h"
#include "platform/key_script.h"
#include "platform/machine.h"
#include "platform/printer_ports_linux.h"
#include "platform/program_dir.h"
#include "platform/terminal.h"
#include "render/dev_page.h"
#include "render/fonts.h"
#include "render/spool_file.h"
#include "sheets/chronicle_access.h"
#include "sheets/help_hook.h"
#include "sheets/personal_data.h"
#include "sheets/printer_entries.h"
#include "sheets/settings.h"
#include "sheets/sheet_dialogs.h"
#include "sheets/sheet_printer.h"
#include "sheets/sheet_source.h"
#include "store/open_advice.h"
#include "store/whole_file.h"

namespace palvendo {
namespace {

// A headless keyboard that writes the dump of the screen when its script has
// run out, which is the moment the script's last key has had its effect.
class DumpingKeyboard : public platform::HeadlessKeyboard {
 public:
  DumpingKeyboard(std::vector<platform::Keystroke> keys, std::string dump_path,
                  const platform::TextScreen& screen)
      : HeadlessKeyboard(std::move(keys)), dump_path_(std::move(dump_path)), screen_(screen) {}
  std::optional<platform::Keystroke> ReadKey(int wait_ms) override {
    if (pending() == 0 && wait_ms != 0) WriteDump();
    return HeadlessKeyboard::ReadKey(wait_ms);
  }
  void WriteDump() {
    if (dumped_ || dump_path_.empty()) return;
    dumped_ = true;
    const base::Status written =
        store::ReplaceFile(platform::SystemDosFiles(), dump_path_, core::DumpScreen(screen_));
    if (written.ok()) return;
    failed_ = true;
    apps::Report("kann " + dump_path_ + " nicht schreiben (" + written.message() + ")");
  }
  // True when the dump was asked for and could not be written.
  bool failed() const { return failed_; }

 private:
  std::string dump_path_;
  const platform::TextScreen& screen_;
  bool dumped_ = false;
  bool failed_ = false;
};

}  // namespace

bool Prepare(const apps::Args& args, const std::vector<std::string>& modes, Options* options) {
  if (const apps::Refusal refusal = ParseOptions(args, modes, options); !refusal.ok()) {
    apps::Report(refusal.message());
    return false;
  }
  if (options->has_today) platform::FixSystemDate(&options->today);
  if (!options->directory.empty()) {
    if (options->directory.back() != '/') options->directory += '/';
    platform::SetProgramDirectory(options->directory);
  }
  options->directory = platform::ChronicleDirectory();
  options->data_directory = platform::UserDataDirectory();
  return true;
}

int WithBackends(const Options& options,
                 const std::function<int(platform::Machine&, core::Console&)>& body) {
  platform::HeadlessMachine machine(!options.monochrome);
  if (options.headless) {
    base::StatusOr<std::vector<platform::ScriptEvent>> script = platform::ParseKeyScript(
        options.keys, [](char32_t c) { return base::Cp437FromCodePoint(c); });
    if (!script.ok()) {
      return apps::Fail(script.message());
    }
    std::vector<platform::Keystroke> keys;
    for (const platform::ScriptEvent& event : *script)
      if (event.kind == platform::ScriptEvent::Kind::kKey) keys.push_back(event.key);
    DumpingKeyboard keyboard(std::move(keys), options.screen_dump, *machine.screen);
    machine.keyboard = &keyboard;
    core::Console console(machine);
    int code = body(machine, console);
    keyboard.WriteDump();
    return code == 0 && keyboard.failed() ? 1 : code;
  }
  base::StatusOr<std::unique_ptr<platform::TerminalSession>> opened =
      platform::OpenTerminalSession();
  if (!opened.ok()) {
    return apps::Fail(opened.message() + " (für einen Lauf ohne Terminal: --headless)", 1);
  }
  const std::unique_ptr<platform::TerminalSession> session = std::move(opened).value();
  machine.screen = &session->screen();
  machine.keyboard = &session->keyboard();
  machine.speaker = &session->speaker();
  // Waits (a message shown for two seconds) take their time in the terminal;
  // headless runs keep the machine's delay that only counts them.
  platform::SleepingDelay delay(&session->screen());
  machine.delay = &delay;
  core::Console console(machine);
  return body(machine, console);
}

namespace {

int RunInteractive(const apps::Args& args) {
  Options options;
  if (!Prepare(args, {}, &options)) return 2;
  std::vector<std::string> failures;
  const int status = WithBackends(options, [&](platform::Machine& machine, core::Console& console) {
    // With expanded memory the engine's page buffers lie there first, as in
    // the browser.
    machine.ems = &platform::ProgramEms();
    sheets::ParameterFileStore settings(*machine.files, options.data_directory);
    sheets::StoreChronicle store_chronicle(machine, options.directory, options.data_directory);
    sheets::NoChronicle no_chronicle;
    sheets::SheetPrinter printer;
    printer.console = &console;
    printer.settings_store = &settings;
    printer.chronicle = options.without_chronicle
                            ? static_cast<sheets::ChronicleAccess*>(&no_chronicle)
                            : &store_chronicle;
    if (!options.without_chronicle) {
      printer.entries.personal_data = [&] {
        sheets::SharedPersonalSet personal(store_chronicle.files(), options.data_directory);
        sheets::EditPersonalData(console, personal);
      };
    }
    sheets::SetHelpFunction([&machine, &console](int topic) {
      help::ShowSheetPrinterHelp(console, *machine.delay, *machine.files, topic);
    });
    sheets::InstallPrinterEntries(printer);
    sheets::StoreSheetSource store_source(store_chronicle.files());
    sheets::EmptySheetSource empty_source;
    sheets::SheetSource& source =
        options.without_chronicle ? static_cast<sheets::SheetSource&>(empty_source) : store_source;
    printer.entries.daily_sheet = [&] { sheets::PrintDailySheet(printer, source); };
    printer.entries.birth_sheet = [&] { sheets::PrintBirthSheet(printer, source); };
    // Pages wait for the port in the user's data folder, never in a folder
    // that only happens to be the current one.
    render::SetSpoolDirectory(options.data_directory);
    printer.entries.birthday_sheet = [&] { sheets::PrintBirthdaySheet(printer, source); };
    render::FontSetDirectory(*machine.files, options.directory);
    render::DevSetActivity([&console] { core::Spinner(console); });
    render::DevSetKeyPoll(render::KeyboardKeyPoll(console.keyboard()));
    std::vector<std::string> port_problems;
    // A headless run prints to the recording ports unless it asks for the real ones.
    const bool real_ports = !options.headless || options.with_ports;
    platform::LinuxPorts ports = real_ports ? platform::UserPorts(&port_problems)
                                            : platform::LinuxPorts(platform::PortMap{});
    if (real_ports) machine.ports = &ports;
    printer.machine = machine;
    const int code = sheets::RunSheetPrinter(printer, options.parameters);
    // They work on this run's machine and console.
    sheets::SetHelpFunction(nullptr);
    render::DevSetActivity(nullptr);
    render::DevSetKeyPoll(nullptr);
    if (!options.without_chronicle && store_chronicle.open_failed()) {
      const store::OpenFailure failure = store::DescribeOpenFailure(
          store_chronicle.files(), store_chronicle.directory(), store_chronicle.data_directory());
      failures.push_back("kann die Chronik in " + failure.folder + " nicht öffnen (" + failure.set +
                         ", " + failure.words + ")");
    }
    if (!settings.failure().empty()) failures.push_back(settings.failure());
    return code;
  });
  // Said once the terminal is back: the screen that showed them is gone.
  for (const std::string& failure : failures) apps::Report(failure);
  return status;
}

apps::ModeRegistration reg(
    "",
    "[/NC] [--dir ORDNER] [--today JJJJ-MM-TT] [--without-chronicle] [--headless [--keys SKRIPT] "
    "[--screen-dump DATEI] [--monochrome] [--with-ports]]: der Blattdrucker im Terminal (/NC: "
    "Blätter ohne Fußzeile; --without-chronicle ohne Chronikdateien; --headless ohne Terminal, "
    "Tasten aus SKRIPT, Bildschirm am Ende nach DATEI, --monochrome wie an einer einfarbigen "
    "Karte, --with-ports druckt über Palvendo.Ports statt nirgendwohin)",
    RunInteractive);

}  // namespace
}  // namespace palvendo
