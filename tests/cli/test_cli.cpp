// SPDX-License-Identifier: GPL-3.0-or-later
// kivra-cli: exit codes, option parsing and the console's report rows.

#include <gtest/gtest.h>

#include <FreeImage.h>
#include <signal.h>
#include <sys/resource.h>
#include <tiffio.h>
#include <unistd.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>

#include "cli/cli.h"
#include "cli/command_line.h"
#include "cli/console_sink.h"
#include "cli/terminal_text.h"
#include "cli/verbose_option.h"
#include "core/fi_bitmap.h"
#include "core/image_formats.h"
#include "core/library_messages.h"
#include "core/picture_loader.h"
#include "test_pictures.h"
#include "test_support.h"
#include "upright_fixture.h"

namespace kivra::cli {
namespace {

// What one run of the built program left behind: its exit code and everything it wrote to standard
// output and standard error.
struct CliRun {
  int exitCode;
  std::string out;
  std::string err;
};

// Starts the program built for the tests, writes the input to its standard input and then closes
// that channel, so a program reading a list from standard input sees its end instead of waiting;
// the streams are read once the process has finished or the 60 second wait has run out.
CliRun RunCli(const QStringList& args, const std::string& input = {}) {
  QProcess p;
  p.start(QStringLiteral(KIVRA_CLI_PATH), args);
  p.write(input.data(), static_cast<qint64>(input.size()));
  p.closeWriteChannel();
  p.waitForFinished(60000);
  return {p.exitCode(), p.readAllStandardOutput().toStdString(),
          p.readAllStandardError().toStdString()};
}

// Each case gives the arguments, the exit code and a text that must appear in standard output and
// standard error taken together; an empty text is always found, so the formats --help case checks
// only the exit code.
TEST(KivraCli, ExitCodes) {
  struct Case {
    QStringList args;
    int exitCode;
    const char* inOutput;
  };
  const Case cases[] = {
      {{"--help"}, ExitOk, "formats"},
      {{"--version"}, ExitOk, "Kivra for Linux"},
      {{}, ExitUsage, "no command"},
      {{"frobnicate"}, ExitUsage, "unknown command"},
      {{"formats", "--bogus"}, ExitUsage, "unknown option '--bogus'"},
      {{"formats", "--help"}, ExitOk, ""},
      {{"help", "resize"}, ExitOk, "Usage: kivra-cli resize"},
      {{"help", "frobnicate"}, ExitUsage, "unknown command 'frobnicate'"},
  };
  for (const auto& c : cases) {
    const CliRun r = RunCli(c.args);
    SCOPED_TRACE(c.args.join(' ').toStdString());
    EXPECT_EQ(r.exitCode, c.exitCode);
    EXPECT_NE((r.out + r.err).find(c.inOutput), std::string::npos) << r.out << r.err;
    // Usage errors are one line on stderr.
    if (c.exitCode == ExitUsage) {
      // Counting newlines on standard error pins usage errors to exactly one line, whatever the
      // message says.
      EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1);
    }
  }
}

// Splits on newline characters; a final newline adds no empty last line while an empty line in
// between is kept, so "a", "" and "b" come from a text of a, two newlines, b and a newline, and
// empty text gives no lines.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end - start));
    start = end == std::string::npos ? text.size() : end + 1;
  }
  return lines;
}

// Runs the program against files in the test's temporary folder.
class KivraCliRun : public test::TempDirTest {
 protected:
  // A blank 24-bit PNG of the given size; the ASSERT inside ends only this helper, so a caller
  // goes on even if the write failed.
  void WritePicture(const std::string& name, int width, int height) {
    FiBitmap bitmap(FreeImage_Allocate(width, height, 24));
    ASSERT_TRUE(FreeImage_Save(FIF_PNG, bitmap.get(), Path(name).c_str(), 0)) << name;
  }
  // Arguments starting with @ are rewritten to paths in the temporary folder, so "@out" becomes
  // Path("out"); the list is taken by value, leaving the caller's list as written.
  CliRun Run(QStringList args, const std::string& input = {}) {
    for (QString& arg : args)
      if (arg.startsWith('@')) arg = QString::fromStdString(Path(arg.mid(1).toStdString()));
    return RunCli(args, input);
  }
};

// What a command prints must reach its file: a full disk is a failure,
// whether the output is a few bytes flushed at the end or more than a buffer.
TEST_F(KivraCliRun, OutputThatCannotBeWrittenFailsTheRun) {
  WritePicture("a.png", 8, 6);
  const QStringList commands[] = {{"formats", "--json"},
                                  {"formats"},
                                  {"--help"},
                                  {"--version"},
                                  {"thumbs", "--help"},
                                  {"profiles"},
                                  {"convert", "-f", "png", "-o", "@out", "@a.png"}};
  // This test starts the process itself to send standard output to a file, so it repeats the @
  // rewrite that Run does.
  for (QStringList args : commands) {
    for (QString& arg : args)
      if (arg.startsWith('@')) arg = QString::fromStdString(Path(arg.mid(1).toStdString()));
    // Each command runs twice: into /dev/null, which accepts every write, and into /dev/full,
    // which fails every write with "No space left on device", so a command passes only if it
    // notices a failed write.
    for (const char* file : {"/dev/null", "/dev/full"}) {
      QProcess p;
      p.setStandardOutputFile(file);
      p.start(QStringLiteral(KIVRA_CLI_PATH), args);
      p.waitForFinished(60000);
      const std::string err = p.readAllStandardError().toStdString();
      if (std::string(file) == "/dev/null") {
        // Against /dev/null the run must succeed with nothing at all on standard error.
        EXPECT_EQ(p.exitCode(), ExitOk) << args.join(' ').toStdString() << err;
        EXPECT_EQ(err, "") << args.join(' ').toStdString();
      } else {
        // Against /dev/full the exit code is the job-failure one and standard error holds exactly
        // one line naming the write error.
        EXPECT_EQ(p.exitCode(), ExitJobFailed) << args.join(' ').toStdString();
        EXPECT_EQ(err, "kivra-cli: write error: No space left on device\n")
            << args.join(' ').toStdString();
      }
    }
  }
}

// Nothing to work on is a usage error for every command alike, not a "Done".
TEST_F(KivraCliRun, AnEmptyFolderOrListIsNoPicturesFoundForEveryCommand) {
  // An empty folder and an empty list file are the two ways of naming nothing.
  std::filesystem::create_directories(Path("empty"));
  test::WriteFileBytes(Path("empty.list"), "");
  const QStringList commands[] = {{"convert", "-f", "png"},       {"rotate", "--angle", "90"},
                                  {"flip", "--vertical"},         {"resize", "--percent", "50"},
                                  {"thumbs", "-o", "@out/sheet"}, {"gallery"}};
  for (const QStringList& command : commands) {
    for (const QStringList& inputs : {QStringList{"@empty"}, {"--files-from", "@empty.list"}}) {
      QStringList args = command;
      // The thumbs command already names its output; the others get @out, which must then not be
      // created.
      if (!args.contains("-o"))
        args << "-o"
             << "@out";
      const CliRun r = Run(args + inputs);
      const std::string what = (args + inputs).join(' ').toStdString();
      EXPECT_EQ(r.exitCode, ExitUsage) << what;
      // The message is led by the command's own name, so each of the six commands is checked for
      // its own wording.
      EXPECT_EQ(r.err, "kivra-cli " + command.front().toStdString() +
                           ": no pictures found in the files and folders given\n")
          << what;
      EXPECT_EQ(r.out, "") << what;
      EXPECT_FALSE(std::filesystem::exists(Path("out"))) << what;
    }
  }
}

// Named inputs that give no picture each get one row on standard error, in argument order, and
// fail the run, while the good file and the folder's picture are still converted; the folder's
// readme.txt gets no row.
TEST_F(KivraCliRun, NamedInputsThatGiveNoPictureAreReportedAndFailTheRun) {
  std::filesystem::create_directories(Path("folder"));
  WritePicture("good.png", 8, 6);
  WritePicture("folder/inside.png", 8, 6);
  test::WriteFileBytes(Path("folder/readme.txt"), "a folder says nothing of this");
  test::WriteFileBytes(Path("notes.txt"), "not a picture");
  // Twelve bytes of binary content that must be refused like the text file.
  test::WriteFileBytes(Path("photo.jxl"), std::string("\0\0\0\x0cJXL \r\n\x87\n", 12));
  // An empty file is reported as empty rather than as an unreadable format.
  test::WriteFileBytes(Path("empty.jpg"), "");
  const CliRun r = Run({"convert", "-f", "png", "-o", "@out", "@good.png", "@notes.txt",
                        "@photo.jxl", "@empty.jpg", "@missing.jpg", "@folder"});
  EXPECT_EQ(r.exitCode, ExitJobFailed);
  const std::string refused = "not a picture in a format kivra-cli can read";
  EXPECT_EQ(Lines(r.err), (std::vector<std::string>{
                              "kivra-cli: " + Path("notes.txt") + ": " + refused,
                              "kivra-cli: " + Path("photo.jxl") + ": " + refused,
                              "kivra-cli: " + Path("empty.jpg") + ": empty file",
                              "kivra-cli: " + Path("missing.jpg") + ": No such file or directory",
                          }));
  EXPECT_EQ(Lines(r.out),
            (std::vector<std::string>{"Processing good.png", "Processing inside.png", "Done"}));
  EXPECT_TRUE(std::filesystem::exists(Path("out/good.png")));
  EXPECT_TRUE(std::filesystem::exists(Path("out/inside.png")));

  // Nothing left to do: no job, no output folder.
  for (const char* command : {"convert", "thumbs", "gallery"}) {
    // When the only input is missing no job starts: one error line, the job-failure exit code, and
    // the folder named in -o is never made.
    const CliRun none = Run({command, "-o", "@none/x", "@missing.jpg"});
    EXPECT_EQ(none.exitCode, ExitJobFailed) << command;
    EXPECT_EQ(Lines(none.err).size(), 1u) << none.err;
    EXPECT_FALSE(std::filesystem::exists(Path("none"))) << command;
  }
}

// A folder's pictures come in the order a file manager shows them, in
// every command: numbers by value, letter case aside.
// A configuration folder that cannot be made (here a file is in the way;
// a read-only folder fails the same way for anyone but root): each profiles
// file says why once, and the jobs run with the built-in profiles.
TEST_F(KivraCliRun, ConfigurationFolderThatCannotBeMadeGivesTheBuiltInProfiles) {
  // A plain file at "blocked" makes any folder below it impossible to create, which the system
  // reports as "Not a directory"; the started program inherits the changed environment variable.
  test::WriteFileBytes(Path("blocked"), "a file where the folder should be");
  setenv("XDG_CONFIG_HOME", Path("blocked/config").c_str(), 1);
  WritePicture("photo.png", 8, 6);
  const std::string reason = ": Not a directory. The built-in default profiles are used.";
  const CliRun thumbs = Run({"thumbs", "-f", "png", "-o", "@out/sheet", "@photo.png"});
  EXPECT_EQ(thumbs.exitCode, ExitOk) << thumbs.err;
  // The sheet is still written, so the job ran on the built-in profiles.
  EXPECT_TRUE(std::filesystem::exists(Path("out/sheet-1.png")));
  EXPECT_NE(
      thumbs.err.find("Cannot create " + Path("blocked/config") + "/kivra/profiles.xml" + reason),
      std::string::npos)
      << thumbs.err;
  // The failure must be reported as a file that cannot be created, not as a missing profiles file.
  EXPECT_EQ(thumbs.err.find("File was not found"), std::string::npos) << thumbs.err;

  const CliRun gallery = Run({"gallery", "-o", "@web", "@photo.png"});
  EXPECT_EQ(gallery.exitCode, ExitOk) << gallery.err;
  EXPECT_TRUE(std::filesystem::exists(Path("web/index1.html")));
  // The gallery reads its own web profiles file in the same folder and gives the same reason for
  // it.
  EXPECT_NE(gallery.err.find("/kivra/web_profiles.xml" + reason), std::string::npos) << gallery.err;
}

// Names are written in scrambled order; the expected rows show numbers compared by value (6, 7,
// 10) and letter case ignored (A before b, Q7 between q6b and q10).
TEST_F(KivraCliRun, FolderPicturesComeInNaturalOrder) {
  std::filesystem::create_directories(Path("in"));
  for (const char* name : {"q10.png", "q6.png", "Q7.png", "b.png", "A.png", "q6b.png"})
    WritePicture(std::string("in/") + name, 8, 6);
  const std::vector<std::string> expected = {"Processing A.png",
                                             "Processing b.png",
                                             "Processing q6.png",
                                             "Processing q6b.png",
                                             "Processing Q7.png",
                                             "Processing q10.png",
                                             "Done"};
  for (const QStringList& args : {QStringList{"convert", "-f", "png", "-o", "@conv", "@in"},
                                  QStringList{"thumbs", "-o", "@sheets/s", "@in"}}) {
    const CliRun r = Run(args);
    EXPECT_EQ(r.exitCode, ExitOk) << r.err;
    std::vector<std::string> rows;
    for (const std::string& line : Lines(r.out))
      if (line.rfind("Processing", 0) == 0 || line == "Done") rows.push_back(line);
    EXPECT_EQ(rows, expected) << args.first().toStdString();
  }
}

// A web profile of kind 2 makes the modern gallery from the command line
// too; a page it could not write is an error row and fails the run.
TEST_F(KivraCliRun, ModernWebProfileMakesTheModernGallery) {
  WritePicture("a.png", 40, 30);
  // Listing the gallery profiles first leaves the profiles file on disk, which the test then
  // edits; the ASSERT stops the test if that run failed.
  ASSERT_EQ(Run({"profiles", "gallery"}).exitCode, ExitOk);
  const std::string file = Path("config/kivra/web_profiles.xml");
  std::string profiles = test::ReadFileBytes(file);
  const std::string simple = "<GalleryKind value=\"0\" />";
  ASSERT_NE(profiles.find(simple), std::string::npos) << profiles;
  // Changing GalleryKind from 0 to 2 switches the default profile to the modern gallery, which the
  // listing then reports.
  profiles.replace(profiles.find(simple), simple.size(), "<GalleryKind value=\"2\" />");
  test::WriteFileBytes(file, profiles);
  EXPECT_NE(Run({"profiles", "gallery"}).out.find("Default  modern, slideshow"), std::string::npos);

  const CliRun made = Run({"gallery", "-o", "@g", "@a.png"});
  EXPECT_EQ(made.exitCode, ExitOk) << made.err;
  // rfind from position 0 succeeds only at the start, so the page must begin with the doctype
  // line.
  EXPECT_EQ(test::ReadFileBytes(Path("g/index1.html")).rfind("<!DOCTYPE html>\n", 0), 0u);
  EXPECT_TRUE(std::filesystem::exists(Path("g/view/picture_0.html")));
  EXPECT_TRUE(std::filesystem::exists(Path("g/images/th2x_a.jpg")));

  std::filesystem::create_directories(Path("h"));
  // A file where the view folder should be makes the viewer page impossible to save; the index
  // page is still written, but the error row fails the run.
  test::WriteFileBytes(Path("h/view"), "a file where the viewer folder goes");
  const CliRun failed = Run({"gallery", "-o", "@h", "@a.png"});
  EXPECT_EQ(failed.exitCode, ExitJobFailed);
  EXPECT_NE(failed.err.find("Could not save picture_0.html"), std::string::npos) << failed.err;
  EXPECT_TRUE(std::filesystem::exists(Path("h/index1.html")));
}

// Phone and web pictures: written upright by a batch job (as lossless WebP,
// which reads back), drawn upright on a thumb page, and given upright
// thumbnails in a gallery.
TEST_F(KivraCliRun, HeifAndAvifPicturesGoThroughBatchThumbsAndGallery) {
  // A turned HEIC and an AVIF are copied in from the fixtures so all three commands read the same
  // inputs.
  std::filesystem::create_directories(Path("in"));
  for (const char* name : {"quarters-turned.heic", "quarters.avif"})
    std::filesystem::copy_file(test::TurnedFixture(name), Path(std::string("in/") + name));

  const CliRun batch = Run({"convert", "-f", "webp", "-q", "100", "-o", "@out", "@in"});
  ASSERT_EQ(batch.exitCode, ExitOk) << batch.err;
  for (const char* name : {"out/quarters-turned.webp", "out/quarters.webp"}) {
    SCOPED_TRACE(name);
    // The format is checked from the file's content, not its name.
    EXPECT_EQ(ReadableImageFormat(Path(name)), FIF_WEBP);
    test::ExpectUprightQuarters(LoadPicture(Path(name)).bitmap.get());
  }

  const CliRun thumbs =
      Run({"thumbs", "-f", "png", "-o", "@pages/sheet", "@in/quarters-turned.heic"});
  ASSERT_EQ(thumbs.exitCode, ExitOk) << thumbs.err;
  FiBitmap page(FreeImage_Load(FIF_PNG, Path("pages/sheet-1.png").c_str(), 0));
  ASSERT_TRUE(page);
  FiBitmap thumbnail(test::ColouredPart(page.get()));
  ASSERT_TRUE(thumbnail);
  // The thumbnail must be wider than high as well as showing its quarters upright.
  EXPECT_GT(FreeImage_GetWidth(thumbnail.get()), FreeImage_GetHeight(thumbnail.get()));
  test::ExpectUprightQuarters(thumbnail.get());

  const CliRun gallery = Run({"gallery", "-o", "@gallery", "@in"});
  ASSERT_EQ(gallery.exitCode, ExitOk) << gallery.err;
  // The default web profile converts the copies to JPEG.
  for (const char* name :
       {"quarters-turned.jpg", "th_quarters-turned.jpg", "quarters.jpg", "th_quarters.jpg"}) {
    SCOPED_TRACE(name);
    const std::string path = Path(std::string("gallery/images/") + name);
    // Both the copies and their th_ thumbnails are loaded as JPEG, and each must show its quarters
    // upright.
    FiBitmap written(FreeImage_Load(FIF_JPEG, path.c_str(), 0));
    test::ExpectUprightQuarters(written.get());
  }
}

TEST_F(KivraCliRun, UnreadableFileIsReported) {
  // Root reads files regardless of their permission bits, so the check could not fail there.
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
  WritePicture("locked.png", 8, 6);
  // Removing every permission bit makes opening the file fail, which must be reported with the
  // full path and the system's wording.
  std::filesystem::permissions(Path("locked.png"), std::filesystem::perms::none);
  const CliRun r = Run({"convert", "-o", "@out", "@locked.png"});
  EXPECT_EQ(r.exitCode, ExitJobFailed);
  EXPECT_EQ(r.err, "kivra-cli: " + Path("locked.png") + ": Permission denied\n");
}

// 10 x 10 at 5 % gives 0 x 0 pixels; each skipped file still gets its Processing row on standard
// output, while the error rows go to standard error alone.
TEST_F(KivraCliRun, JobErrorRowsGoToStderrAndFailTheRun) {
  WritePicture("tiny.png", 10, 10);
  WritePicture("fine.png", 40, 40);
  test::WriteFileBytes(Path("broken.jpg"), "named like a picture");
  const CliRun r = Run({"resize", "--percent", "5", "-f", "png", "-o", "@out", "@tiny.png",
                        "@broken.jpg", "@fine.png"});
  EXPECT_EQ(r.exitCode, ExitJobFailed);
  EXPECT_EQ(Lines(r.err),
            (std::vector<std::string>{"tiny.png would be 0 x 0 pixels. The file was skipped!",
                                      "Could not read broken.jpg. The file was skipped!"}));
  EXPECT_EQ(Lines(r.out), (std::vector<std::string>{"Processing tiny.png", "Processing broken.jpg",
                                                    "Processing fine.png", "Done"}));
}

// The file names of the Processing rows, with the 11 characters of "Processing " removed; every
// other row is ignored.
std::vector<std::string> ProcessedRows(const std::string& out) {
  std::vector<std::string> rows;
  for (const std::string& line : Lines(out))
    if (line.rfind("Processing ", 0) == 0) rows.push_back(line.substr(11));
  return rows;
}

// The names in a folder, sorted; std::filesystem::directory_iterator throws if the folder does not
// exist.
std::vector<std::string> FileNamesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A cut-off JPEG decodes with its lower part grey, and a text file can bear
// a picture's name: neither passes for a picture in any command.
TEST_F(KivraCliRun, DamagedPicturesAndTextNamedAsPicturesFailEveryCommand) {
  // A cut-off JPEG and a short text file with a .jpg name must fail each of the seven commands
  // with one row each; thumbs words them as empty cells instead.
  std::filesystem::copy_file(KIVRA_TEST_PICTURES_DIR "/photo-cut.jpg", Path("cut.jpg"));
  test::WriteFileBytes(Path("text.jpg"), "hi\n");
  const std::string cutRow = "Could not read cut.jpg. The file was skipped!";
  const std::string textRow = "Could not read text.jpg. The file was skipped!";
  const struct {
    QStringList args;
    std::vector<std::string> rows;
  } cases[] = {
      {{"convert", "-f", "png"}, {cutRow, textRow}},
      {{"convert", "-f", "jpg"}, {cutRow, textRow}},  // neither copied as it is
      {{"rotate", "--angle", "90"}, {cutRow, textRow}},
      {{"flip"}, {cutRow, textRow}},
      {{"resize", "--longest", "16"}, {cutRow, textRow}},
      {{"thumbs"},
       {"Could not make a thumbnail of cut.jpg. Its cell stays empty",
        "Could not make a thumbnail of text.jpg. Its cell stays empty"}},
      {{"gallery"}, {cutRow, textRow}},
  };
  int run = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.join(' ').toStdString());
    // Each case writes into out<N>/o, N counting the cases, so no run sees another's files.
    const QString out = QStringLiteral("@out%1/o").arg(run++);
    const CliRun r = Run(c.args + QStringList{"-o", out, "@cut.jpg", "@text.jpg"});
    EXPECT_EQ(r.exitCode, ExitJobFailed);
    EXPECT_EQ(Lines(r.err), c.rows);
  }
  // The first five cases are the batch jobs; their folders must exist and hold no file, since the
  // directory iterator throws for a missing folder.
  for (int i = 0; i < 5; ++i)  // the batch jobs wrote nothing
    EXPECT_EQ(FileNamesIn(Path("out" + std::to_string(i) + "/o")), std::vector<std::string>{});

  // The decoder's own words still show with --verbose.
  const CliRun loud = Run({"-v", "convert", "-f", "png", "-o", "@loud", "@cut.jpg"});
  // With -v the JPEG decoder's own message about the early end of the file also reaches standard
  // error.
  EXPECT_EQ(loud.exitCode, ExitJobFailed);
  EXPECT_NE(loud.err.find("FreeImage: JPEG: Premature end of JPEG file"), std::string::npos)
      << loud.err;
}

// Names come byte for byte from a list, whatever they hold, after the
// files given as arguments.
TEST_F(KivraCliRun, FilesFromListsJoinTheArgumentsWithAnyName) {
  std::filesystem::create_directories(Path("in"));
  WritePicture("first.png", 8, 6);
  // Names with a space, a newline and two bytes that are not text; the rows show the newline as \n
  // and the two bytes as octal escapes.
  const std::vector<std::string> odd = {"sp ace.png", "new\nline.png", "bad\xff\xfe.png"};
  std::string nulList;
  for (const std::string& name : odd) {
    WritePicture("in/" + name, 8, 6);
    // Each name ends with a NUL byte, the form that -0 and --null read.
    nulList += Path("in/" + name) + '\0';
  }
  // A newline-separated list with a blank line, which adds no entry: that run shows just the two
  // names.
  test::WriteFileBytes(Path("list.txt"), Path("in/sp ace.png") + "\n\n" + Path("first.png") + "\n");
  const struct {
    QStringList args;
    std::string input;
    std::vector<std::string> rows;
  } cases[] = {
      {{"--files-from", "-", "-0", "@first.png"},
       nulList,
       {"first.png", "sp ace.png", "new\\nline.png", "bad\\377\\376.png"}},
      {{"--null", "--files-from=-"},
       nulList,
       {"sp ace.png", "new\\nline.png", "bad\\377\\376.png"}},
      {{"--files-from", "@list.txt"}, "", {"sp ace.png", "first.png"}},
      {{"--files-from", "-"},
       Path("first.png") + "\n" + Path("in"),
       {"first.png", "bad\\377\\376.png", "new\\nline.png", "sp ace.png"}},
  };
  int run = 0;
  // Arguments come before the list's entries, as first.png leads the first case, and a folder
  // named in a list expands to its pictures in natural order, as in the last case.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.join(' ').toStdString());
    const std::string out = "out" + std::to_string(run++);
    const CliRun r =
        Run(QStringList{"convert", "-f", "png", "-o", QString::fromStdString("@" + out)} + c.args,
            c.input);
    EXPECT_EQ(r.exitCode, ExitOk) << r.err;
    EXPECT_EQ(ProcessedRows(r.out), c.rows);
    // One file is written per row.
    EXPECT_EQ(FileNamesIn(Path(out)).size(), c.rows.size());
  }
  // The odd names themselves were written, not look-alikes.
  std::vector<std::string> expected = {"first.png", odd[0], odd[1], odd[2]};
  std::sort(expected.begin(), expected.end());
  // The names in out0 are compared byte for byte with the originals, so the newline and the raw
  // bytes were written as they are.
  EXPECT_EQ(FileNamesIn(Path("out0")), expected);
}

// Subfolders in natural order after the folder's own pictures; a link back
// up the tree and a second way into a folder add nothing.
TEST_F(KivraCliRun, RecursiveWalksSubfoldersOnceEach) {
  // The tree has pictures at three depths, a notes file that is not a picture, a link from top
  // back to itself and a second link into sub9.
  for (const char* folder : {"top/sub9/deeper", "top/sub10"})
    std::filesystem::create_directories(Path(folder));
  for (const char* name :
       {"top/b.png", "top/A.png", "top/sub10/x.png", "top/sub9/y.png", "top/sub9/deeper/z.png"})
    WritePicture(name, 8, 6);
  test::WriteFileBytes(Path("top/sub9/notes.txt"), "not a picture");
  std::filesystem::create_directory_symlink(Path("top"), Path("top/loop"));
  std::filesystem::create_directory_symlink(Path("top/sub9"), Path("top/again"));
  const struct {
    QStringList args;
    std::vector<std::string> rows;
  } cases[] = {
      {{"@top"}, {"A.png", "b.png"}},
      {{"-r", "@top"}, {"A.png", "b.png", "y.png", "z.png", "x.png"}},
      {{"--recursive", "@top/sub9", "@top/sub10/x.png"}, {"y.png", "z.png", "x.png"}},
  };
  // Without -r only top's own pictures are taken; with it sub9 comes before sub10 by natural order
  // and its deeper folder is finished before sub10 starts, loop and again add no row, and a file
  // named after a folder follows that folder's pictures.
  int run = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.join(' ').toStdString());
    const QString out = QString("@out%1").arg(run++);
    const CliRun r = Run(QStringList{"convert", "-f", "png", "-o", out} + c.args);
    EXPECT_EQ(r.exitCode, ExitOk) << r.err;
    EXPECT_EQ(ProcessedRows(r.out), c.rows);
  }
}

// Quiet keeps the error rows exactly as they are and drops everything else.
TEST_F(KivraCliRun, QuietPrintsTheErrorRowsOnly) {
  WritePicture("good.png", 8, 6);
  test::WriteFileBytes(Path("broken.jpg"), "named like a picture");
  test::WriteFileBytes(Path("notes.txt"), "not a picture");
  const QStringList inputs = {"@good.png", "@broken.jpg", "@notes.txt"};
  const CliRun loud = Run(QStringList{"convert", "-f", "png", "-o", "@loud"} + inputs);
  const CliRun quiet = Run(QStringList{"convert", "--quiet", "-f", "png", "-o", "@quiet"} + inputs);
  EXPECT_EQ(Lines(loud.err).size(), 2u) << loud.err;
  EXPECT_FALSE(loud.out.empty());
  EXPECT_EQ(quiet.exitCode, ExitJobFailed);
  EXPECT_EQ(quiet.out, "");
  // Quiet changes nothing on standard error: the same two rows as the normal run, while standard
  // output stays empty and the good file is still written.
  EXPECT_EQ(quiet.err, loud.err);
  EXPECT_TRUE(std::filesystem::exists(Path("quiet/good.png")));

  const CliRun thumbs = Run({"thumbs", "--quiet", "-o", "@pages/s", "@good.png"});
  EXPECT_EQ(thumbs.exitCode, ExitOk);
  // With no errors a quiet thumbs run prints nothing on either stream; the sheet is still written,
  // as JPEG when no format is given.
  EXPECT_EQ(thumbs.out + thumbs.err, "");
  EXPECT_TRUE(std::filesystem::exists(Path("pages/s-1.jpg")));
}

// Six pictures of slightly different widths run with no -j, -j 1, -j1, --jobs=3 and --jobs 16; the
// standard output and every written file must match the first run byte for byte.
TEST_F(KivraCliRun, JobsOptionChangesNothingButTheThreads) {
  QStringList inputs;
  for (int i = 0; i < 6; ++i) {
    const std::string name = "p" + std::to_string(i) + ".png";
    WritePicture(name, 40 + i, 30);
    inputs << QString::fromStdString("@" + name);
  }
  const struct {
    QStringList command;
    std::string output;
  } commands[] = {
      {{"resize", "--percent", "50", "-f", "jpg", "-o"}, ""},
      {{"thumbs", "-o"}, "/s"},
  };
  int run = 0;
  for (const auto& command : commands) {
    std::string reference;
    for (const QStringList jobs : {QStringList{}, QStringList{"-j", "1"}, QStringList{"-j1"},
                                   QStringList{"--jobs=3"}, QStringList{"--jobs", "16"}}) {
      SCOPED_TRACE((command.command + jobs).join(' ').toStdString());
      const std::string folder = "out" + std::to_string(++run);
      const CliRun r =
          Run(command.command + QStringList{QString::fromStdString("@" + folder + command.output)} +
              jobs + inputs);
      EXPECT_EQ(r.exitCode, ExitOk) << r.err;
      // A std::set orders the paths, so the file order does not depend on how the directory is
      // listed.
      std::set<std::filesystem::path> files;
      for (const auto& entry : std::filesystem::directory_iterator(Path(folder)))
        files.insert(entry.path());
      std::string written = r.out;
      for (const std::filesystem::path& file : files)
        written += file.filename().string() + " " + test::ReadFileBytes(file.string());
      // The first run's text becomes the reference for the other four.
      if (reference.empty()) reference = written;
      EXPECT_EQ(written, reference);
    }
  }
}

// Parses standard output as JSON; a parse error is recorded as a failure but an object is still
// returned, and lookups in it then find nothing.
QJsonObject ParsedJson(const CliRun& r) {
  QJsonParseError error{};
  const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(r.out), &error);
  EXPECT_EQ(error.error, QJsonParseError::NoError) << r.out;
  return document.object();
}

// The JSON holds what the plain listing shows, row for row.
TEST_F(KivraCliRun, FormatsAsJsonHoldTheListedFormats) {
  const CliRun plain = Run({"formats"});
  const QJsonObject json = ParsedJson(Run({"formats", "--json"}));
  const QJsonArray output = json["output"].toArray();
  ASSERT_GE(output.size(), 10);
  std::set<std::string> extensions;
  for (const QJsonValue& entry : output) {
    const QJsonObject format = entry.toObject();
    // Rebuilds the plain listing's row from the JSON fields: two spaces, the id right-aligned in
    // four columns, two spaces, the extension padded to nine, two spaces and the description; the
    // newlines on both sides make it match only a whole line.
    const QString row = QString::asprintf("\n  %4d  %-9s  %s\n", format["id"].toInt(),
                                          qPrintable(format["extension"].toString()),
                                          qPrintable(format["description"].toString()));
    EXPECT_NE(plain.out.find(row.toStdString()), std::string::npos) << row.toStdString();
    extensions.insert(format["extension"].toString().toStdString());
  }
  for (const char* known : {"jpg", "png", "tif", "bmp", "webp"})
    EXPECT_EQ(extensions.count(known), 1u) << known;
  // The output formats form the first block of the plain listing, up to the first blank line; two
  // of its lines are not format rows, so it has the JSON's count plus two.
  const auto outputRows = Lines(plain.out.substr(0, plain.out.find("\n\n")));
  EXPECT_EQ(static_cast<qsizetype>(outputRows.size()) - 2, output.size());

  bool readsJpeg = false;
  for (const QJsonValue& entry : json["readable"].toArray()) {
    const QJsonObject format = entry.toObject();
    // Readable formats carry a list of extensions; JPEG's must include "jpeg".
    if (format["id"].toInt() == FormatJPEG)
      readsJpeg = format["extensions"].toArray().contains(QJsonValue("jpeg"));
  }
  EXPECT_TRUE(readsJpeg);
}

TEST_F(KivraCliRun, ProfilesAsJsonHoldTheListedProfiles) {
  const QJsonObject all = ParsedJson(Run({"profiles", "--json"}));
  // The first thumbs profile is the active Default, 1024 wide with 7 columns, and its file must be
  // config/kivra/profiles.xml under the temporary folder.
  const QJsonObject thumbs = all["thumbs"]["profiles"][0].toObject();
  EXPECT_EQ(thumbs["name"].toString(), "Default");
  EXPECT_TRUE(thumbs["active"].toBool());
  EXPECT_EQ(thumbs["width"].toInt(), 1024);
  EXPECT_EQ(thumbs["columns"].toInt(), 7);
  EXPECT_EQ(all["thumbs"]["file"].toString().toStdString(), Path("config/kivra/profiles.xml"));
  const QJsonObject web = all["gallery"]["profiles"][0].toObject();
  EXPECT_EQ(web["name"].toString(), "Default");
  EXPECT_EQ(web["kind"].toString(), "simple");
  EXPECT_EQ(web["convertedTo"].toString(), "JPG");
  // The default web profile has no longest side, given as JSON null.
  EXPECT_TRUE(web["longestSide"].isNull());

  const QJsonObject gallery = ParsedJson(Run({"profiles", "gallery", "--json"}));
  // Naming a kind limits the output to that kind's key.
  EXPECT_EQ(gallery.keys(), QStringList{"gallery"});
}

// Usage errors are one line and touch nothing; a list that cannot be read
// stops the run before any work too.
TEST_F(KivraCliRun, NewOptionsRefuseWhatTheyCannotUse) {
  // Each case must print its exact one-line message with nothing on standard output and make no
  // output folder; the unreadable list is the one case with the job-failure exit code rather than
  // the usage one.
  WritePicture("good.png", 8, 6);
  const struct {
    QStringList args;
    int exitCode;
    std::string message;
  } cases[] = {
      {{"convert", "-0", "-o", "@out", "@good.png"},
       ExitUsage,
       "kivra-cli convert: -0 applies to --files-from lists"},
      {{"convert", "-o", "@out", "--files-from"},
       ExitUsage,
       "kivra-cli convert: missing value after '--files-from'"},
      {{"thumbs", "-r", "-o", "@out/s"}, ExitUsage, "kivra-cli thumbs: no files or folders given"},
      {{"convert", "--quiet=yes", "-o", "@out", "@good.png"},
       ExitUsage,
       "kivra-cli convert: unexpected value after '--quiet'"},
      {{"thumbs", "-j", "0", "-o", "@out/s", "@good.png"},
       ExitUsage,
       "kivra-cli thumbs: --jobs must be a whole number from 1 to 1024, not '0'"},
      {{"gallery", "--jobs=all", "-o", "@out", "@good.png"},
       ExitUsage,
       "kivra-cli gallery: --jobs must be a whole number from 1 to 1024, not 'all'"},
      {{"convert", "-o", "@out", "-j2x", "@good.png"},
       ExitUsage,
       "kivra-cli convert: --jobs must be a whole number from 1 to 1024, not '2x'"},
      {{"formats", "--json", "extra"},
       ExitUsage,
       "kivra-cli formats: takes no arguments, got 'extra'"},
      {{"profiles", "--json", "nothing"},
       ExitUsage,
       "kivra-cli profiles: unknown kind 'nothing'; kinds: thumbs, gallery"},
      {{"--json", "formats"},
       ExitUsage,
       "kivra-cli: unknown option '--json'; try 'kivra-cli --help'"},
      {{"convert", "-o", "@out", "--files-from", "@missing.txt", "@good.png"},
       ExitJobFailed,
       "kivra-cli convert: cannot read the file list '" + Path("missing.txt") +
           "': No such file or directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.join(' ').toStdString());
    const CliRun r = Run(c.args);
    EXPECT_EQ(r.exitCode, c.exitCode);
    EXPECT_EQ(r.err, c.message + "\n");
    EXPECT_EQ(r.out, "");
    EXPECT_FALSE(std::filesystem::exists(Path("out")));
  }
}

// Help for each command starts with its usage line; the six job commands list the input and thread
// options and no --json, the two listing commands the reverse, and no line passes 80 characters.
TEST(KivraCli, EveryCommandsHelpListsItsOptionsWithin80Columns) {
  for (const char* command :
       {"convert", "rotate", "flip", "resize", "thumbs", "gallery", "formats", "profiles"}) {
    SCOPED_TRACE(command);
    const CliRun r = RunCli({command, "--help"});
    EXPECT_EQ(r.exitCode, ExitOk);
    EXPECT_EQ(r.out.rfind(std::string("Usage: kivra-cli ") + command + " ", 0), 0u) << r.out;
    // None of the six job command names occurs inside "formats profiles", so this find tells the
    // two groups apart.
    const bool job = std::string("formats profiles").find(command) == std::string::npos;
    for (const char* option :
         {"--files-from LIST", "-0, --null", "-r, --recursive", "--quiet", "-j, --jobs N"})
      EXPECT_EQ(r.out.find(option) != std::string::npos, job) << option;
    EXPECT_EQ(r.out.find("--json") != std::string::npos, !job);
    for (const std::string& line : Lines(r.out)) EXPECT_LE(line.size(), 80u) << line;
  }
}

TEST_F(KivraCliRun, NamesWithControlCharactersAreShownEscaped) {
  std::filesystem::create_directories(Path("in"));
  // The file name holds an escape character, a bell and a newline followed by Done; printed raw it
  // would add a false Done row, so the row must show them escaped and standard output hold neither
  // control character.
  WritePicture("in/x\033]0;owned\a\nDone.png", 8, 6);
  for (const char* command : {"convert", "thumbs"}) {
    const CliRun r = Run({command, "-o", "@out/sheet", "@in"});
    EXPECT_EQ(r.exitCode, ExitOk) << command << r.err;
    EXPECT_EQ(Lines(r.out).front(), "Processing x\\033]0;owned\\a\\nDone.png") << command;
    EXPECT_EQ(r.out.find_first_of("\033\a"), std::string::npos) << command;
  }
}

// libtiff names every EXIF tag it does not know, reading a TIFF and writing
// one from a JPEG with EXIF; that is for --verbose only.
TEST_F(KivraCliRun, TheLibrariesMessagesShowOnlyWithVerbose) {
  // A TIFF read and a TIFF written from a JPEG with EXIF both make libtiff report unknown tags;
  // without -v standard error must stay empty.
  for (const auto& [input, format] :
       {std::pair{"orientation-6.tif", "png"}, std::pair{"orientation-6.jpg", "tif"}}) {
    SCOPED_TRACE(input);
    const QString path = QStringLiteral(KIVRA_TEST_PICTURES_DIR "/") + input;
    const std::vector<std::string> rows = {std::string("Processing ") + input, "Done"};
    const CliRun quiet = Run({"convert", "-f", format, "-o", "@quiet", path});
    EXPECT_EQ(quiet.exitCode, ExitOk);
    EXPECT_EQ(quiet.err, "");
    EXPECT_EQ(Lines(quiet.out), rows);
    // Verbose works both as the command's option and as the program's option before the command.
    for (const QStringList& verbose : {QStringList{"convert", "--verbose"}, {"-v", "convert"}}) {
      const CliRun r = Run(verbose + QStringList{"-f", format, "-o", "@loud", path});
      EXPECT_EQ(r.exitCode, ExitOk);
      EXPECT_EQ(Lines(r.out), rows);
      const auto lines = Lines(r.err);
      ASSERT_FALSE(lines.empty());
      // Every line on standard error must be a library message led by "libtiff: ".
      for (const std::string& line : lines) EXPECT_EQ(line.rfind("libtiff: ", 0), 0u) << line;
      EXPECT_NE(r.err.find("libtiff: TIFFFieldWithTag: Internal error, unknown tag 0x"),
                std::string::npos);
    }
  }
}

// The decoders behind libheif print on stderr themselves; their notes are
// library messages like the others: shown with --verbose only.
TEST_F(KivraCliRun, TheDecodersNotesShowOnlyWithVerbose) {
  for (const auto& [input, note] :
       {std::pair{"unknown-obu.avif", "decoder: Unknown OBU type 9 of size 0"},
        std::pair{"sps-cb-alignment.heic", "decoder: SPS error: CB alignment"}}) {
    SCOPED_TRACE(input);
    const QString path = QStringLiteral(KIVRA_TEST_PICTURES_DIR "/") + input;
    for (const QStringList& quiet : {QStringList{"convert"}, {"convert", "--quiet"}}) {
      const CliRun r = Run(quiet + QStringList{"-f", "png", "-o", "@quiet", path});
      // Adding the length of "decoder: " to the string pointer skips that prefix, so this searches
      // for the bare note, such as "Unknown OBU type 9 of size 0", which must not appear either.
      EXPECT_EQ(r.err.find(note + std::string_view("decoder: ").size()), std::string::npos)
          << r.err;
      // Nor may any line mention the decoder at all.
      EXPECT_EQ(r.err.find("decoder"), std::string::npos) << r.err;
    }
    const CliRun r = Run({"-v", "convert", "--quiet", "-f", "png", "-o", "@loud", path});
    // With -v the note appears as its own full line, even though --quiet is given.
    EXPECT_NE(r.err.find(std::string(note) + "\n"), std::string::npos) << r.err;
  }
}

// Installs the printing handler, sends libtiff a warning whose text and argument hold control
// characters, and resets the handler with an empty one so later code prints nothing; the output
// must be led by the library and module names with each control character escaped.
TEST(VerboseOption, LibraryMessagesAreLedByTheLibraryAndEscaped) {
  // Flushing before the capture keeps earlier buffered output out of the captured text.
  std::fflush(stderr);
  testing::internal::CaptureStderr();
  PrintLibraryMessages();
  TIFFWarning("TIFFReadDirectory", "odd tag in \033]0;owned\a%s", "\nDone");
  SetLibraryMessageHandler({});
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "libtiff: TIFFReadDirectory: odd tag in \\033]0;owned\\a\\nDone\n");
}

// Each entry gives a short letter (0 for none), the long name, a value name (empty for a flag) and
// a help text.
const std::vector<Option> TestOptions = {
    {'o', "output", "FOLDER", ""}, {'q', "quality", "Q", ""},  {0, "angle", "DEGREES", ""},
    {0, "vertical", "", ""},       {'r', "recursive", "", ""}, {'v', "verbose", "", ""},
};

TEST(ParseArguments, ShortLongInlineCompactedAndPositional) {
  // Covers each spelling: -oout joins a short option and its value, --quality=70 gives an inline
  // value, -rv holds two flags, and --angle takes -90 as its value though it starts with a dash; a
  // second -o replaces the first, a lone - is positional, everything after -- is too, --vertical
  // included, and the odd bytes in a name pass through unchanged.
  const Arguments a = ParseArguments(
      TestOptions, {"-oout", "--quality=70", "a.jpg", "-rv", "--angle", "-90", "--vertical", "-",
                    "-o", "later", "b\xff\n.jpg", "--", "-b.jpg", "--vertical"});
  EXPECT_EQ(a.Value("output"), "later");
  // The quality is read as a whole number, with 80 as default and 0 to 100 as the allowed range.
  EXPECT_EQ(a.IntValue("quality", 80, 0, 100), 70);
  EXPECT_EQ(a.Value("angle"), "-90");
  for (const char* flag : {"vertical", "recursive", "verbose"}) EXPECT_TRUE(a.Has(flag)) << flag;
  EXPECT_EQ(a.Positional(),
            (std::vector<std::string>{"a.jpg", "-", "b\xff\n.jpg", "-b.jpg", "--vertical"}));
}

// Options before the command are the program's; the command's own are left for it.
TEST(ParseArguments, StopsAtTheFirstPositionalWhenAsked) {
  // With the last argument true, parsing stops at convert: the -v before it is the program's, and
  // every word after it, -- included, stays positional for the command.
  const Arguments a =
      ParseArguments(TestOptions, {"-v", "convert", "-v", "-o", "x", "--", "y"}, true);
  EXPECT_TRUE(a.Has("verbose"));
  EXPECT_FALSE(a.Has("output"));
  EXPECT_EQ(a.Positional(), (std::vector<std::string>{"convert", "-v", "-o", "x", "--", "y"}));
}

TEST(ParseArguments, RefusesWhatItCannotRead) {
  const struct {
    std::vector<std::string> args;
    const char* message;
  } bad[] = {
      {{"-x"}, "unknown option '-x'"},
      {{"-rx"}, "unknown option '-x'"},
      {{"--bogus=1", "-y"}, "unknown option '--bogus'"},
      {{"--output"}, "missing value after '--output'"},
      {{"--vertical=yes"}, "unexpected value after '--vertical'"},
      {{"-q", "101"}, "--quality must be a whole number from 0 to 100, not '101'"},
      {{"-q", "7x"}, "--quality must be a whole number from 0 to 100, not '7x'"},
      {{"-q", ""}, "--quality must be a whole number from 0 to 100, not ''"},
  };
  for (const auto& c : bad) {
    // Each case must throw UsageError, from parsing or from reading the quality; a case that
    // returns normally is reported as taken. In -rx the unknown letter is named alone, and of two
    // unknown options only the first is reported.
    try {
      ParseArguments(TestOptions, c.args).IntValue("quality", 80, 0, 100);
      ADD_FAILURE() << c.args[0] << " was taken";
    } catch (const UsageError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

TEST(OptionList, LinesUpAndWrapsTheDescriptions) {
  const std::string words = "one two three four five six seven eight nine ten eleven twelve";
  // Descriptions start after 23 columns, the width of "  -o, --output FOLDER  ", and wrap at word
  // boundaries within 80: 23 columns plus "one" to "eleven" make 78, and " twelve" would make 85.
  // An option too long for the column puts its description on the next line.
  EXPECT_EQ(OptionList({{'o', "output", "FOLDER", "where"},
                        {0, "quiet", "", words + " " + words},
                        {0, "a-very-long-option-name", "VALUE", "short"}}),
            "  -o, --output FOLDER  where\n"
            "      --quiet          one two three four five six seven eight nine ten eleven\n"
            "                       twelve one two three four five six seven eight nine ten\n"
            "                       eleven twelve\n"
            "      --a-very-long-option-name VALUE\n"
            "                       short\n");
}

// Each message kind gets its own wording: processing, tiling and create rows go to standard
// output, error rows to standard error with carriage returns joined as ": ", and a name's newlines
// and control characters are escaped; the Done message sets Done(), and the two error rows make
// the count 2.
TEST(ConsoleSink, PrintsRowsAsTheProgressWindowWordsThemWithErrorsOnStderr) {
  // Both streams are flushed before capture so nothing printed earlier lands in the captured text.
  std::fflush(stdout);
  std::fflush(stderr);
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  ConsoleSink sink;
  sink.JobMessageReceived(JobMessage::WM_JOB_PROCESSING, 50, "a.jpg");
  sink.JobMessageReceived(JobMessage::WM_JOB_TILING, 0, "wall.png");
  sink.JobMessageReceived(JobMessage::WM_JOB_CREATE, 100, "sheet-1.jpg");
  sink.JobMessageReceived(JobMessage::WM_JOB_ERROR, 0, "Could not save x. Changes were discarded!");
  sink.JobMessageReceived(
      JobMessage::WM_JOB_ERROR, 0,
      "Can't create file y\rWindows error code: 2)\r(No such file or directory)");
  // A name cannot forge a row nor steer the terminal.
  sink.JobMessageReceived(JobMessage::WM_JOB_PROCESSING, 75, "b.jpg\nDone\n\033]0;owned\a");
  sink.JobMessageReceived(JobMessage::WM_JOB_DONE, 0, "");
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Processing a.jpg\nTiling image with wall.png\nCreate sheet-1.jpg\n"
            "Processing b.jpg\\nDone\\n\\033]0;owned\\a\nDone\n");
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Could not save x. Changes were discarded!\n"
            "Can't create file y: Windows error code: 2): (No such file or directory)\n");
  EXPECT_TRUE(sink.Done());
  EXPECT_EQ(sink.ErrorCount(), 2);
}

TEST(TerminalText, MessagePartsAreJoinedNotReturnedOver) {
  // Carriage returns between parts become ": ", those at either end are dropped, and a newline is
  // shown as \n instead of breaking the line.
  EXPECT_EQ(MessageForTerminal("Can't open file a\rWindows error code: 13)\r(Permission denied)"),
            "Can't open file a: Windows error code: 13): (Permission denied)");
  EXPECT_EQ(MessageForTerminal("\rtrailing\r"), "trailing");
  EXPECT_EQ(MessageForTerminal("two\nlines"), "two\\nlines");
}

// NamesImageFormat is true when the word is an extension or library name of that very format in
// any letter case: pgmraw names the raw PGM format but not plain PGM, and an empty word or a
// partial one such as jp names nothing.
TEST(FormatNames, ExtensionsAndLibraryNamesInAnyCase) {
  const struct {
    const char* word;
    int format;
    bool names;
  } cases[] = {
      {"jpg", FormatJPEG, true},    {"JPEG", FormatJPEG, true},     {"jpe", FormatJPEG, true},
      {"tif", FormatTIFF, true},    {"Tiff", FormatTIFF, true},     {"targa", FormatTARGA, true},
      {"tga", FormatTARGA, true},   {"pgmraw", FormatPGMRAW, true}, {"pgm", FormatPGM, true},
      {"pgmraw", FormatPGM, false}, {"png", FormatJPEG, false},     {"", FormatJPEG, false},
      {"jp", FormatJPEG, false},
  };
  for (const auto& c : cases) EXPECT_EQ(NamesImageFormat(c.word, c.format), c.names) << c.word;
}

}  // namespace
}  // namespace kivra::cli

namespace kivra::cli {
namespace {

// The crafted files that once crashed, hung or took gigabytes: every job
// gives each an error row and goes on, within bounded time and memory.
TEST_F(KivraCliRun, DamagedPicturesOfTheLibrarysOwnCodecsEndInErrorRows) {
  // Every file in the regression folder except the .jpg, .avif and .ico ones goes to both commands
  // in a single run; there must be at least 14 of them.
  const std::filesystem::path regressions(KIVRA_PICTURE_REGRESSIONS);
  QStringList inputs;
  std::vector<std::string> walled;
  for (const auto& entry : std::filesystem::directory_iterator(regressions)) {
    const std::string extension = entry.path().extension().string();
    if (extension == ".jpg" || extension == ".avif" || extension == ".ico") continue;
    inputs << QString::fromStdString(entry.path().string());
    walled.push_back(entry.path().filename().string());
  }
  ASSERT_GE(walled.size(), 14u);
  for (const QStringList& job : {QStringList{"convert", "-f", "png", "-o", "@out"},
                                 QStringList{"thumbs", "-f", "png", "-o", "@pages/sheet"}}) {
    SCOPED_TRACE(job.front().toStdString());
    QProcess p;
    // The program's own memory and time stay bounded; the helper limits itself further.
    p.setChildProcessModifier([] {
#ifndef __SANITIZE_ADDRESS__
      // The address sanitizer reserves terabytes of shadow memory up front.
      const rlimit memory{rlim_t{8} << 30, rlim_t{8} << 30};
      setrlimit(RLIMIT_AS, &memory);
#endif
      const rlimit cpu{300, 300};
      setrlimit(RLIMIT_CPU, &cpu);
    });
    QStringList args = job;
    for (QString& arg : args)
      if (arg.startsWith('@')) arg = QString::fromStdString(Path(arg.mid(1).toStdString()));
    p.start(QStringLiteral(KIVRA_CLI_PATH), args + inputs);
    // The test waits at most 240 seconds of wall time; the run must end normally, not by a signal,
    // with the job-failure exit code.
    ASSERT_TRUE(p.waitForFinished(240000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), ExitJobFailed);
    const std::string err = p.readAllStandardError().toStdString();
    // A damaged file the helper still made a picture of is converted.
    if (job.front() == "convert")
      for (const std::string& name : walled) {
        const std::string converted =
            Path("out/" + std::filesystem::path(name).stem().string() + ".png");
        // For the convert run each damaged file must either be named on standard error or have its
        // PNG written.
        EXPECT_TRUE(err.find(name) != std::string::npos || std::filesystem::exists(converted))
            << name << "\n"
            << err;
      }
  }
}

}  // namespace
}  // namespace kivra::cli
