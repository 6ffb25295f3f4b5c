// The merge of chronik import: installed persons with each other and with
// ours, installed events and feast titles with ours. A person is the same when
// one name's words lie within the other's and the dates agree (or make one
// plausible life); the first file read wins among installed files, ours always
// win over theirs, and every date on which two disagree is reported as a line.
#pragma once

#include <string>
#include <vector>

#include "tools/chronicle_source.h"
#include "tools/import_batch.h"
#include "tools/import_persons.h"

namespace tools {

// Adds the person of one installed line (its date and occupation already
// read) to batch->candidates, or completes the candidate it is the same person
// as. A line without an occupation word is counted as skipped in *counter;
// a taken one is counted for file.
void AddCandidate(const PersonLine& line, int month, int day, int year,
                  const std::string& occupation, const std::string& origin, Counter& counter,
                  const std::string& file, ImportBatch* batch,
                  std::vector<std::string>* report_lines);

// Drops the candidates that are persons of ours, reporting where they disagree.
void MergeWithOurs(const ChronicleSource& ours, ImportBatch* batch,
                   std::vector<std::string>* report_lines);

// Leaves out the installed events that tell of the same thing as one of ours
// on the same date (they share a word of five or more letters: "Leipzig",
// "Mauerfall"), counting each in batch->events_count.
void DropEventsWeTell(const ChronicleSource& ours, ImportBatch* batch);

// Leaves out the installed feast titles on a day that has a feast of ours or
// an earlier title, counting each in batch->feasts_count.
void DropFeastsOnTakenDays(const ChronicleSource& ours, ImportBatch* batch);

}  // namespace tools
