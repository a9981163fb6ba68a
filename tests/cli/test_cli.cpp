// kivra-cli: exit codes, option parsing and the console's report rows.

#include <gtest/gtest.h>

#include <QProcess>
#include <algorithm>
#include <cstdio>

#include "cli/cli.h"
#include "cli/console_sink.h"

namespace kivra::cli {
namespace {

struct CliRun {
  int exitCode;
  std::string out;
  std::string err;
};

CliRun RunCli(const QStringList& args) {
  QProcess p;
  p.start(QStringLiteral(KIVRA_CLI_PATH), args);
  p.waitForFinished(60000);
  return {p.exitCode(), p.readAllStandardOutput().toStdString(),
          p.readAllStandardError().toStdString()};
}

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
  };
  for (const auto& c : cases) {
    const CliRun r = RunCli(c.args);
    SCOPED_TRACE(c.args.join(' ').toStdString());
    EXPECT_EQ(r.exitCode, c.exitCode);
    EXPECT_NE((r.out + r.err).find(c.inOutput), std::string::npos) << r.out << r.err;
    // Usage errors are one line on stderr.
    if (c.exitCode == ExitUsage) {
      EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1);
    }
  }
}

TEST(ArgParser, ShortLongInlineAndPositional) {
  ArgParser p;
  p.AddOption('o', "output", true);
  p.AddOption('q', "quality", true);
  p.AddOption(0, "vertical", false);
  p.Parse({"-oout", "--quality=70", "a.jpg", "--vertical", "--", "-b.jpg"});
  EXPECT_EQ(p.Value("output"), "out");
  EXPECT_EQ(p.IntValue("quality", 80, 0, 100), 70);
  EXPECT_TRUE(p.Has("vertical"));
  EXPECT_EQ(p.Positional(), (std::vector<std::string>{"a.jpg", "-b.jpg"}));
}

TEST(ArgParser, RefusesWhatItCannotRead) {
  const std::vector<std::vector<std::string>> bad = {
      {"-x"}, {"--output"}, {"--vertical=yes"}, {"-q", "101"}, {"-q", "7x"}, {"-q", ""}};
  for (const auto& args : bad) {
    ArgParser p;
    p.AddOption('o', "output", true);
    p.AddOption('q', "quality", true);
    p.AddOption(0, "vertical", false);
    EXPECT_THROW(
        {
          p.Parse(args);
          p.IntValue("quality", 80, 0, 100);
        },
        UsageError)
        << args[0];
  }
}

TEST(ConsoleSink, PrintsRowsAsTheProgressWindowWordsThem) {
  std::fflush(stdout);
  testing::internal::CaptureStdout();
  ConsoleSink sink;
  sink.JobMessageReceived(JobMessage::WM_JOB_PROCESSING, 50, "a.jpg");
  sink.JobMessageReceived(JobMessage::WM_JOB_TILING, 0, "wall.png");
  sink.JobMessageReceived(JobMessage::WM_JOB_CREATE, 100, "sheet-1.jpg");
  sink.JobMessageReceived(JobMessage::WM_JOB_ERROR, 0, "Could not save x. Changes were discarded!");
  sink.JobMessageReceived(JobMessage::WM_JOB_DONE, 0, "");
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Processing a.jpg\nTiling image with wall.png\nCreate sheet-1.jpg\n"
            "Could not save x. Changes were discarded!\nDone\n");
  EXPECT_TRUE(sink.Done());
  EXPECT_EQ(sink.ErrorCount(), 1);
}

}  // namespace
}  // namespace kivra::cli
