#include "tools/import_read_ours.h"

namespace tools {

ChronicleSource ReadOurSources(const std::string& project_data,
                               std::vector<std::string>* report_lines) {
  ChronicleSource ours;
  if (project_data.empty()) return ours;
  std::vector<SourceError> errors;
  ReadChronicleSource(project_data, &ours, &errors);
  for (const SourceError& error : errors)
    report_lines->push_back("unsere Quellen: " + error.Text());
  report_lines->push_back("unsere Quellen: " + std::to_string(ours.persons.size()) + " Personen, " +
                          std::to_string(ours.events.size()) + " Ereignisse, " +
                          std::to_string(ours.patrons.size()) + " Namenspatrone, " +
                          std::to_string(ours.feasts.size()) + " Feste");
  return ours;
}

}  // namespace tools
