// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/about_dialog.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTreeWidget>
#include <sstream>

#include "test_support.h"
#include "version.h"
#include "widgets/process_modules.h"
#include "widgets/system_report.h"

namespace kivra {
namespace {

using test::TempDirTest;

// The text copies the layout of /proc/<pid>/maps. Only files with an r-xp mapping become modules,
// so the heap, the stack, the anonymous mapping and the read-only locale-archive are dropped. Each
// module's size adds up every mapping of its file, and names are lower-cased while paths keep
// their case.
TEST(ProcessModules, ExecutableMappingsMakeModulesInOrderWithTheirTotalSize) {
  std::istringstream maps(
      "55d0a0000000-55d0a0001000 r--p 00000000 08:01 100 /usr/bin/Kivra\n"
      "55d0a0001000-55d0a0003000 r-xp 00001000 08:01 100 /usr/bin/Kivra\n"
      "55d0a1000000-55d0a1021000 rw-p 00000000 00:00 0 [heap]\n"
      "7f0000000000-7f0000100000 r--p 00000000 08:01 200 /usr/lib/locale/locale-archive\n"
      "7f0000200000-7f0000201000 r--p 00000000 08:01 300 /usr/lib/libz.so.1.2.13\n"
      "7f0000201000-7f0000204000 r-xp 00001000 08:01 300 /usr/lib/libz.so.1.2.13\n"
      "7f0000300000-7f0000302000 r-xp 00000000 08:01 400 /opt/My Libs/libPlain.so\n"
      "7f0000400000-7f0000401000 rw-p 00000000 00:00 0\n"
      "7ffd00000000-7ffd00021000 rw-p 00000000 00:00 0 [stack]\n");
  const auto modules = ParseProcessMaps(maps);
  ASSERT_EQ(modules.size(), 3u);
  // "Kivra" in the path becomes "kivra" as the name, so later name checks are case-insensitive by
  // construction.
  EXPECT_EQ(modules[0].name, "kivra");
  EXPECT_EQ(modules[0].path, "/usr/bin/Kivra");
  // 0x1000 from the r--p mapping plus 0x2000 from the r-xp mapping of the same file gives 0x3000.
  EXPECT_EQ(modules[0].size, 0x3000u);
  EXPECT_EQ(modules[1].name, "libz.so.1.2.13");
  // The ".1.2.13" after ".so" is padded with a zero to four parts.
  EXPECT_EQ(modules[1].version, "1.2.13.0");
  // 0x1000 (r--p) plus 0x3000 (r-xp) gives 0x4000.
  EXPECT_EQ(modules[1].size, 0x4000u);
  // No version, also right after a module that has one; blanks in the path survive.
  EXPECT_EQ(modules[2].name, "libplain.so");
  EXPECT_EQ(modules[2].version, "");
  EXPECT_EQ(modules[2].path, "/opt/My Libs/libPlain.so");
}

TEST(ProcessModules, VersionFromFileName) {
  const struct {
    const char* name;
    const char* version;
  } cases[] = {
      {"libQt6Core.so.6.4.2", "6.4.2.0"},
      {"ld-linux-x86-64.so.2", "2.0.0.0"},
      {"libfreeimage-3.18.0.so", "3.18.0.0"},
      {"libc.so.6", "6.0.0.0"},
      {"libpugixml.so.1.13.0.1.9", "1.13.0.1"},
      {"libfoo.so", ""},
      {"kivra", ""},
      {"libbar.so.x1", ""},
      {"libbaz.so.1.", ""},
  };
  // Streaming the name into the failure message shows which case broke.
  for (const auto& c : cases) EXPECT_EQ(VersionFromFileName(c.name), c.version) << c.name;
}

// Reads the live test process, so the first module must be the test binary itself, and
// libfreeimage must be linked into it.
TEST(ProcessModules, TheRunningProcessListsItsOwnProgramAndItsLibraries) {
  const auto modules = ListProcessModules();
  ASSERT_FALSE(modules.empty());
  EXPECT_EQ(modules[0].name, "tests_dialogs_about");
  bool haveFreeImage = false;
  // find() == 0 means the name starts with "libfreeimage", so any version suffix still matches.
  for (const auto& m : modules) haveFreeImage |= m.name.find("libfreeimage") == 0;
  EXPECT_TRUE(haveFreeImage);
}

// Only the leading numeric parts are kept, up to three, and missing parts become zero.
// "6.1.0-18-amd64" stops at the dash, "5.15" gains ".0", and text with no number gives "0.0.0".
TEST(SystemReport, OsLineKeepsThreeNumbers) {
  EXPECT_EQ(OsVersionLine("Linux", "6.1.0-18-amd64"), "Linux 6.1.0");
  EXPECT_EQ(OsVersionLine("Linux", "5.15"), "Linux 5.15.0");
  EXPECT_EQ(OsVersionLine("Linux", "weird"), "Linux 0.0.0");
}

// Gives each test a temporary directory; Path() names a file inside it.
class SystemReportFiles : public TempDirTest {};

TEST_F(SystemReportFiles, DistributionLineOrNoServicePack) {
  test::WriteFileBytes(
      Path("os-release"),
      "NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n");
  // PRETTY_NAME is returned without its quotes, and NAME is not used.
  EXPECT_EQ(DistributionLine(Path("os-release")), "Debian GNU/Linux 12 (bookworm)");
  test::WriteFileBytes(Path("bare"), "NAME=Something\nPRETTY_NAME=\n");
  // An empty PRETTY_NAME falls back to the same text as a file that cannot be read.
  EXPECT_EQ(DistributionLine(Path("bare")), "No service pack installed");
  EXPECT_EQ(DistributionLine(Path("missing")), "No service pack installed");
}

TEST_F(SystemReportFiles, MemoryLineShowsFreeKilobytesAndFreePercent) {
  // 523,456 kB free at a memory load of 63 %.
  test::WriteFileBytes(
      Path("meminfo"),
      "MemTotal:        1414746 kB\nMemFree:  1 kB\nMemAvailable:     523456 kB\n");
  // The load comes from MemAvailable, not MemFree: 523456 / 1414746 is 37 %, so the load is 100 −
  // 37 = 63. The 1 kB MemFree would give almost 100 % if it were used.
  const MemoryStatus status = ReadMemoryStatus(Path("meminfo"));
  ASSERT_TRUE(status.valid);
  EXPECT_EQ(status.memoryLoad, 63);
  // The second argument is the thousands separator. The percentage shown is the free share, 100 −
  // memoryLoad.
  EXPECT_EQ(MemoryLine(status, ','), "Available memory: 523,456 (37%)");
}

// Every label is looked up by object name, so renaming a child in the dialog breaks these lookups.
// Fixed texts are compared with the build constants.
TEST(AboutDialog, ShowsTheBuildsNameVersionAndNotice) {
  TfrmAbout about;
  EXPECT_EQ(about.objectName(), "frmAbout");
  EXPECT_EQ(about.windowTitle(), "About");
  EXPECT_EQ(about.findChild<QLabel*>("lblProductName")->text(), build::ProductName);
  // The fourth version part is always a literal "0".
  EXPECT_EQ(about.findChild<QLabel*>("lblVersion")->text(), QString("Version %1.%2.%3.0")
                                                                .arg(build::VersionMajor)
                                                                .arg(build::VersionMinor)
                                                                .arg(build::VersionPatch));
  EXPECT_EQ(about.findChild<QLabel*>("lblCopyright")->text(), build::Copyright);
  EXPECT_EQ(about.findChild<QLabel*>("lblLicense")->text(),
            "Free software under the GNU General Public License, version 3 or later; there is no "
            "warranty.");
  EXPECT_EQ(about.findChild<QLabel*>("lblBugAddress")->text(),
            QString("Report bugs at ") + build::BugAddress);
  // Only the shape is checked, one word and three dotted numbers, which is the form OsVersionLine
  // produces, because the real kernel differs per machine.
  EXPECT_TRUE(about.findChild<QLabel*>("lblWinVer")
                  ->text()
                  .contains(QRegularExpression(R"(^\S+ \d+\.\d+\.\d+$)")));
  // Either the distribution name or the fallback text, so it is never empty.
  EXPECT_FALSE(about.findChild<QLabel*>("lblServicePack")->text().isEmpty());
  EXPECT_TRUE(about.findChild<QLabel*>("lblMemory")->text().startsWith("Available memory: "));
  // Column 1 holds the version, column 2 the size text and column 3 the path, as the rows added in
  // the next test show.
  auto* list = about.findChild<QTreeWidget*>("lstModules");
  ASSERT_GT(list->topLevelItemCount(), 0);
  // The program's own row carries the build's version.
  EXPECT_EQ(list->topLevelItem(0)->text(1).toStdString(),
            std::to_string(build::VersionMajor) + "." + std::to_string(build::VersionMinor) + "." +
                std::to_string(build::VersionPatch) + ".0");
}

// Sorting compares the cell text, not numbers. The shared ascending flag flips on every call, and
// the first call sorts descending.
TEST(AboutDialog, OneFlagSortsByTextFirstDescendingThenAscending) {
  TfrmAbout about;
  auto* list = about.findChild<QTreeWidget*>("lstModules");
  // The real module rows are cleared so that the order depends only on the three rows added below.
  list->clear();
  for (const char* size : {"10,240", "9,216", "512"})
    list->addTopLevelItem(new QTreeWidgetItem(QStringList{"m", "", size, "/p"}));
  auto sizes = [list] {
    QStringList texts;
    for (int i = 0; i < list->topLevelItemCount(); ++i) texts << list->topLevelItem(i)->text(2);
    return texts;
  };
  // Compared as text, "9,216" > "512" > "10,240" because '9' > '5' > '1', so descending gives this
  // order.
  about.SortByColumn(2);
  EXPECT_EQ(sizes(), (QStringList{"9,216", "512", "10,240"}));
  about.SortByColumn(2);
  EXPECT_EQ(sizes(), (QStringList{"10,240", "512", "9,216"}));
  // The flag is shared: another column continues where the last click left it.
  about.SortByColumn(3);
  // The third flip turns the ascending state left by the second call back to descending, even on a
  // new column.
  EXPECT_FALSE(about.SortAscending());
}

}  // namespace
}  // namespace kivra
