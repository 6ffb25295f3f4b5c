// Faults of the DOS file layer: each write and each read of a run
// of inserts fails or comes up short in turn. The operation must report an
// error, and afterwards the set either is refused as not closed properly
// (10010) or opens and passes the whole-set check; nothing crashes.
#include <gtest/gtest.h>

#include <random>

#include "platform/dos_file.h"
#include "store/idx_check.h"
#include "store/var_records.h"
#include "tests/store/engine_fixture.h"

namespace store {
namespace {

using platform::FaultyDosFiles;
using testing::EngineTest;
using testing::FourByteKey;

class FaultTest : public EngineTest, public ::testing::WithParamInterface<FaultyDosFiles::Fault> {
 protected:
  int CacheBuffers() const override { return 8; }
  void TearDown() override {
    files_.Use(nullptr);
    EngineTest::TearDown();
  }

  // The run: records and keys of a three-key set, as the personal events use it.
  // Returns the first error met (0 when the run went through).
  std::uint16_t Run(IdxHandle h) {
    std::mt19937 rng(99);
    for (int i = 0; i < 160; ++i) {
      std::string text(static_cast<std::size_t>(rng() % 70), 'x');
      RecordRef ref = 0;
      VarAdd(h, ref, std::vector<std::uint8_t>(text.begin(), text.end()));
      if (!IdxOk()) return IdxError();
      const auto v = static_cast<std::uint32_t>(rng());
      for (int k = 1; k <= 3; ++k) {
        std::string key =
            k == 2 ? FourByteKey(static_cast<std::uint32_t>(i)) : FourByteKey(v % 5000);
        key.resize(k == 3 ? 30 : 4, 'k');
        IdxInsertKey(h, k, ref, key);
        if (!IdxOk()) return IdxError();
      }
      if (i % 5 == 4) {
        std::string key = FourByteKey(static_cast<std::uint32_t>(i - 2));
        IdxRemoveKey(h, 2, 0, key);
        if (!IdxOk()) return IdxError();
      }
    }
    return 0;
  }

  IdxHandle Fresh() {
    files_.Use(nullptr);
    return CreateOpen("faulty", {{4, true}, {4, false}, {30, true}});
  }
};

TEST_P(FaultTest, EveryWriteInTurn) {
  FaultyDosFiles faulty(platform::SystemDosFiles());
  // The number of writes of a clean run, close included.
  IdxHandle h = Fresh();
  files_.Use(&faulty);
  faulty.ArmWrite(0, FaultyDosFiles::Fault::kNone);
  ASSERT_EQ(Run(h), 0);
  IdxClose(h);
  ASSERT_TRUE(IdxOk());
  const int writes = faulty.writes_seen();
  ASSERT_GT(writes, 200);

  int refused = 0;
  for (int n = 1; n <= writes; ++n) {
    h = Fresh();
    files_.Use(&faulty);
    faulty.ArmWrite(n, GetParam());
    const std::uint16_t run_error = Run(h);
    IdxClose(h);
    const std::uint16_t close_error = IdxError();
    ASSERT_TRUE(faulty.fired()) << n;
    ASSERT_TRUE(run_error != 0 || close_error != 0) << "write " << n << " failed unreported";
    faulty.Disarm();
    IdxOpen(h, Name("faulty"));
    if (IdxError() == err::kNotClosed) {
      ++refused;
      continue;
    }
    ASSERT_TRUE(IdxOk()) << "write " << n << ": open gave " << IdxError();
    const IdxCheckReport report = IdxCheck(h);
    ASSERT_TRUE(report.ok) << "write " << n << ": " << report.problems.front();
    IdxClose(h);
  }
  EXPECT_GT(refused, 0);
}

TEST_P(FaultTest, ReadsOfARunOverAFullCache) {
  FaultyDosFiles faulty(platform::SystemDosFiles());
  IdxHandle h = Fresh();
  files_.Use(&faulty);
  faulty.ArmRead(0, FaultyDosFiles::Fault::kNone);
  ASSERT_EQ(Run(h), 0);
  IdxClose(h);
  const int reads = faulty.reads_seen();
  ASSERT_GT(reads, 20);
  for (int n = 1; n <= reads; ++n) {
    h = Fresh();
    files_.Use(&faulty);
    faulty.ArmRead(n, GetParam());
    const std::uint16_t run_error = Run(h);
    ASSERT_TRUE(run_error != 0) << "read " << n << " failed unreported";
    IdxClose(h);
    faulty.Disarm();
    IdxOpen(h, Name("faulty"));
    if (IdxError() == err::kNotClosed) continue;
    ASSERT_TRUE(IdxOk()) << "read " << n << ": open gave " << IdxError();
    const IdxCheckReport report = IdxCheck(h);
    ASSERT_TRUE(report.ok) << "read " << n << ": " << report.problems.front();
    IdxClose(h);
  }
}

// Pages read straight from the index file's mapping fail and come up short as
// copied reads do: the find reports the fault, the set stays whole, and the
// same find goes through once the fault has passed.
TEST_P(FaultTest, MappedPageReadsFailAsReads) {
  FaultyDosFiles faulty(platform::SystemDosFiles());
  IdxHandle h = CreateOpen("mapped", {{4, false}});
  for (std::uint32_t v = 0; v < 2000; ++v) IdxInsertKey(h, 1, AddRecord(h), FourByteKey(v));
  IdxClose(h);
  IdxOpen(h, Name("mapped"));
  files_.Use(&faulty);
  RecordRef ref = 0;
  for (std::uint32_t v = 0; v < 2000; v += 7) IdxFindExact(h, 1, ref, FourByteKey(v));
  ASSERT_TRUE(IdxOk()) << IdxError();
  const std::string far = FourByteKey(1000);
  IdxFindExact(h, 1, ref, FourByteKey(1));  // the cache now holds the left edge
  faulty.ArmRead(1, GetParam());
  IdxFindExact(h, 1, ref, far);
  ASSERT_TRUE(faulty.fired());
  EXPECT_EQ(IdxError(),
            GetParam() == FaultyDosFiles::Fault::kFail ? err::kOtherDos : err::kShortRead);
  faulty.Disarm();
  IdxFindExact(h, 1, ref, far);
  ASSERT_TRUE(IdxOk()) << IdxError();
  EXPECT_EQ(ref, 1001);
  IdxClose(h);
  ASSERT_TRUE(IdxOk()) << IdxError();
}

INSTANTIATE_TEST_SUITE_P(Faults, FaultTest,
                         ::testing::Values(FaultyDosFiles::Fault::kFail,
                                           FaultyDosFiles::Fault::kShorten),
                         [](const auto& param_info) {
                           return param_info.param == FaultyDosFiles::Fault::kFail ? "Fail"
                                                                                   : "Shorten";
                         });

}  // namespace
}  // namespace store
