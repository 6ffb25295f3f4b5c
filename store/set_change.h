// One change of a set brought to disk all or nothing. While the change runs,
// what the engine writes to the set's data and index file is kept in memory
// in blocks of kChangeBlockBytes (reads see it); the files are not touched.
// Committing writes the original bytes of every block the change overwrites
// to the set's journal (store/idx_journal.h), syncs it and its folder, then
// writes the blocks into the set's files, syncs them, and deletes the journal
// (syncing the folder again). A change that holds more than its memory limit is
// brought to the files in the same way in several steps, the journal growing
// with each; the journal then holds every original byte the change has
// overwritten so far, and the set is whole again only at the commit.
//
// The cost of a commit follows what the change wrote: a journal image for
// each block overwritten (once, however often it was written), never the
// whole set.
//
// Failure: a read or write that fails reports the engine's code. When a
// commit fails before the journal holds, the set's files are as before the
// change and the journal is gone; after that, the journal stays, and the next
// open of the set puts it back as it was.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/dos_file.h"
#include "store/idx_journal.h"

namespace store {

constexpr std::size_t kChangeBlockBytes = 512;

class SetChange {
 public:
  // files: the open data file and index file (kNoDosHandle when the set has
  // none); their lengths now are the lengths to go back to. 0 or the code.
  std::uint16_t Begin(platform::DosHandle data_file, platform::DosHandle index_file,
                      std::string journal_path, std::size_t memory_bytes);

  // Transfers of file 0 (data) or 1 (index) as FileRead/FileWrite do them.
  std::uint16_t Read(int file, std::uint64_t offset, void* data, std::size_t size_bytes);
  std::uint16_t Write(int file, std::uint64_t offset, const void* data, std::size_t size_bytes);

  // Brings the whole change to disk as above and ends it.
  std::uint16_t Commit();
  // Drops what has not reached the files. True when nothing of the change
  // reached them; else the journal left puts the set back at its next open.
  bool Discard();

  // Bytes written to the journal and to the set's files so far.
  std::uint64_t journal_bytes() const { return journal_bytes_; }
  std::uint64_t set_bytes_written() const { return set_bytes_written_; }

 private:
  struct File {
    platform::DosHandle handle = platform::kNoDosHandle;
    std::uint64_t original_length = 0;                          // before the change
    std::uint64_t disk_length = 0;                              // of the file now
    std::uint64_t length = 0;                                   // as the change sees it
    std::map<std::uint64_t, std::vector<std::uint8_t>> blocks;  // by block number
    std::set<std::uint64_t> journaled;  // blocks whose originals are in the journal
  };
  // The block held for writing, read from the file first; nullptr on error.
  std::vector<std::uint8_t>* BlockFor(File& file, std::uint64_t block, std::uint16_t& error);
  // Journals the original bytes of the blocks held, then writes them.
  std::uint16_t Spill();
  std::uint16_t AppendImages(std::vector<std::uint8_t>& images, std::uint32_t& count);
  std::uint16_t WriteSlot();
  std::uint16_t WriteBlocks();

  File files_[2];
  std::string journal_path_;
  platform::DosHandle journal_ = platform::kNoDosHandle;
  bool journal_holds_ = false;  // a whole slot is on the medium
  std::uint32_t sequence_ = 0;
  std::uint32_t images_ = 0;
  std::uint64_t image_bytes_ = 0;
  std::uint32_t image_checksum_ = kFnvStart;
  std::size_t held_bytes_ = 0;
  std::size_t memory_bytes_ = 0;
  std::uint64_t journal_bytes_ = 0;
  std::uint64_t set_bytes_written_ = 0;
};

}  // namespace store
