// chronik import: sources built from data installed on the user's machine,
// together with the sources this project writes itself.
//   - our own files (patrons, feasts, persons, events, occupations) are copied
//     through byte for byte;
//   - German date files give persons (births and deaths with places) and
//     German events; fixed-date holiday titles give feasts on days that have
//     none of ours;
//   - English date files and the gcal files give persons only: names, dates
//     and places (English descriptions are dropped, occupation words are
//     translated through our table, places through our table of German names);
//   - fortune files give 366 "Heiter" and 366 "Besinnlich" sayings.
// Imported persons are merged with ours by name and dates; ours always win,
// and a date on which an installed file disagrees with ours is reported.
// With sayings_only, only ours and the sayings are written: the default
// chronicle holds no persons, events or feasts of the installed date files.
// Every row written obeys the limits of the stored form, so the result builds.
#pragma once

#include <string>
#include <vector>

#include "base/status.h"
#include "platform/dos_file.h"

namespace tools {

struct ImportOptions {
  std::string system_root = "/";  // the installed files lie under root/usr/share/...
  std::string project_data;       // our data/chronicle folder, "" for none
  bool sayings_only = false;      // ours and the sayings, no persons, events or feasts
};

struct ImportReport {
  base::Status status;             // why it failed, when it did
  std::vector<std::string> lines;  // counts taken and skipped, disagreements (UTF-8)
};

// Writes the sources into out_folder (created when missing; its .tsv files
// are replaced) through files. Also writes the report as
// out_folder/import-report.txt; one that cannot be written fails the import.
ImportReport ImportChronicle(platform::DosFileLayer& files, const std::string& out_folder,
                             const ImportOptions& options);

}  // namespace tools
