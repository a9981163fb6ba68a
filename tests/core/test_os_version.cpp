// SPDX-License-Identifier: GPL-3.0-or-later
// The file-open dialog's record size as a function of the system version.

#include "core/os_version.h"

#include <gtest/gtest.h>

namespace kivra {
namespace {

struct VersionCase {
  OsVersionInfo os;
  int expected;
};

class FileDialogStructSizeTable : public ::testing::TestWithParam<VersionCase> {};

// Going by the cases, 88 comes for WinNT from major 5 up, for Win9x 4.90, and when the first field
// is false whatever the rest says; WinNT 4, the other Win9x releases and an Unknown platform give
// 76.
TEST_P(FileDialogStructSizeTable, ExtendedRecordFromNt5And9xMillennium) {
  EXPECT_EQ(FileDialogStructSize(GetParam().os), GetParam().expected);
}

// Win9x 4.10 and 3.95 both stay at 76, so a high minor number only reaches 88 together with major
// 4 and minor 90.
INSTANTIATE_TEST_SUITE_P(Cases, FileDialogStructSizeTable,
                         ::testing::Values(VersionCase{{false, OsPlatform::Unknown, 0, 0}, 88},
                                           VersionCase{{true, OsPlatform::WinNT, 5, 0}, 88},
                                           VersionCase{{true, OsPlatform::WinNT, 10, 0}, 88},
                                           VersionCase{{true, OsPlatform::WinNT, 4, 0}, 76},
                                           VersionCase{{true, OsPlatform::Win9x, 4, 90}, 88},
                                           VersionCase{{true, OsPlatform::Win9x, 4, 10}, 76},
                                           VersionCase{{true, OsPlatform::Win9x, 3, 95}, 76},
                                           VersionCase{{true, OsPlatform::Unknown, 6, 0}, 76}));

}  // namespace
}  // namespace kivra
