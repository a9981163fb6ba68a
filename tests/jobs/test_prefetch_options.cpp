// SPDX-License-Identifier: GPL-3.0-or-later
#include "jobs/prefetch_options.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "test_support.h"

namespace kivra {
namespace {

namespace fs = std::filesystem;

// Builds a fake cgroup tree in the fixture's temporary folder, so CgroupCoreLimit can be given
// that folder as its root. Quota writes one cpu.max line, quota then period, and creates any
// missing parent folders first.
class CgroupCoreLimitTest : public test::TempDirTest {
 protected:
  void Quota(const std::string& cgroup, const std::string& text) {
    fs::create_directories(Path(cgroup));
    std::ofstream(Path(cgroup + "/cpu.max")) << text << "\n";
  }
};

// Only the "0::" line of the self text names a unified cgroup, so the walk goes root, user.slice,
// job.scope. The lowest quota divided by period is taken and rounded up, and "max" everywhere
// gives 0, meaning no limit.
TEST_F(CgroupCoreLimitTest, TheLowestQuotaOnTheWayUpCountsRoundedUp) {
  Quota("", "max 100000");
  Quota("user.slice", "max 100000");
  Quota("user.slice/job.scope", "max 100000");
  const std::string self = "12:memory:/other\n0::/user.slice/job.scope\n";
  EXPECT_EQ(CgroupCoreLimit(Path(""), self), 0u);
  Quota("user.slice", "350000 100000");
  // 350000 / 100000 is 3.5 cores, which rounds up to 4.
  EXPECT_EQ(CgroupCoreLimit(Path(""), self), 4u);
  Quota("user.slice/job.scope", "150000 100000");
  // 1.5 rounds up to 2, and being lower than user.slice's 4, it wins.
  EXPECT_EQ(CgroupCoreLimit(Path(""), self), 2u);
  Quota("user.slice/job.scope", "10000 100000");  // a tenth of a core still runs
  EXPECT_EQ(CgroupCoreLimit(Path(""), self), 1u);
}

// A self text with only a version-1 controller, a cgroup with no cpu.max anywhere on its path, or
// a cpu.max that does not parse each give 0.
TEST_F(CgroupCoreLimitTest, NoUnifiedCgroupOrNoFileIsNoLimit) {
  Quota("a", "200000 100000");
  EXPECT_EQ(CgroupCoreLimit(Path(""), "4:cpu:/a\n"), 0u);  // version 1 only
  EXPECT_EQ(CgroupCoreLimit(Path(""), "0::/b\n"), 0u);
  EXPECT_EQ(CgroupCoreLimit(Path(""), "0::/a\n"), 2u);
  Quota("c", "garbage");
  EXPECT_EQ(CgroupCoreLimit(Path(""), "0::/c\n"), 0u);
}

// Narrows the calling thread to its first two allowed cores and restores the full mask before
// checking, so later tests keep every core.
TEST(AvailableCoresTest, FollowsTheAffinityOfTheCaller) {
  cpu_set_t all;
  ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
  if (CPU_COUNT(&all) < 2) GTEST_SKIP() << "one core only";
  cpu_set_t two;
  CPU_ZERO(&two);
  for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < 2; ++cpu)
    if (CPU_ISSET(cpu, &all)) CPU_SET(cpu, &two), ++taken;
  ASSERT_EQ(sched_setaffinity(0, sizeof two, &two), 0);
  const unsigned cores = CountAvailableCores();
  sched_setaffinity(0, sizeof all, &all);
  EXPECT_GE(cores, 1u);
  EXPECT_LE(cores, 2u);
}

// A single core gets no helpers; otherwise there is one helper per core, and 16 helpers look 64
// items ahead.
TEST(PrefetchOptionsTest, OneHelperPerCoreAndNoneForOne) {
  EXPECT_EQ(HelperThreadsForCores(1), 0u);
  EXPECT_EQ(HelperThreadsForCores(2), 2u);
  EXPECT_EQ(HelperThreadsForCores(16), 16u);
  EXPECT_EQ(JobPrefetchOptions(16).threads, 16u);
  EXPECT_EQ(JobPrefetchOptions(16).ahead, 64u);
}

// With 24 GB the job bound is 64 MB up to two helpers and 32 MB per helper above that, and the
// gallery bound is 32 MB more. An eighth of 2 GB, 256 MB, caps both at 16 helpers, and an eighth
// of 256 MB, 32 MB, wins even over the 64 MB floor.
TEST(PrefetchOptionsTest, TheBoundGrowsWithTheHelpersWithinAnEighthOfTheMemory) {
  constexpr std::size_t MB = std::size_t{1} << 20, GB = std::size_t{1} << 30;
  struct Case {
    unsigned threads;
    std::size_t memory, job, gallery;
  };
  for (const Case c : {Case{0, 24 * GB, 64 * MB, 96 * MB}, Case{2, 24 * GB, 64 * MB, 96 * MB},
                       Case{4, 24 * GB, 128 * MB, 160 * MB}, Case{16, 24 * GB, 512 * MB, 544 * MB},
                       Case{16, 2 * GB, 256 * MB, 256 * MB}, Case{2, 256 * MB, 32 * MB, 32 * MB}}) {
    SCOPED_TRACE(testing::Message() << c.threads << " helpers, " << c.memory / MB << " MB");
    EXPECT_EQ(HeldBytesFor(c.threads, JobPictureRoom, c.memory), c.job);
    EXPECT_EQ(HeldBytesFor(c.threads, GalleryPictureRoom, c.memory), c.gallery);
  }
}

}  // namespace
}  // namespace kivra
