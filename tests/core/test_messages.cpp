// SPDX-License-Identifier: GPL-3.0-or-later
// Message boxes and folder browser behind the MessageUi interface.

#include "core/messages.h"

#include <string>
#include <vector>

#include "test_support.h"

namespace kivra {
namespace {

// Records every box and answers as told.
class FakeMessageUi : public MessageUi {
 public:
  // Warnings, information and errors are all answered Ok, so the tests check what the wrappers
  // pass on.
  DialogButton warning(const std::string& text) override { return Record("warning", text); }
  DialogButton information(const std::string& text) override { return Record("information", text); }
  DialogButton error(const std::string& text) override { return Record("error", text); }
  // The recorded kind shows whether a cancel button was asked for; the reply is whatever the test
  // put in answer.
  DialogButton question(const std::string& text, bool withCancel) override {
    Record(withCancel ? "question+cancel" : "question", text);
    return answer;
  }
  bool browseForFolder(const std::string& title, const std::string& initialFolder,
                       std::string& chosen) override {
    Record("browse", title + "|" + initialFolder);
    // An empty folder acts as a cancelled dialog; the nonsense written to chosen lets tests check
    // that BrowseForFolder copies a result only when it was accepted.
    if (folder.empty()) {
      chosen = "garbage the caller must not see";
      return false;
    }
    chosen = folder;
    return true;
  }

  DialogButton Record(const std::string& kind, const std::string& text) {
    calls.push_back(kind + ": " + text);
    return DialogButton::Ok;
  }

  std::vector<std::string> calls;
  // Yes by default, so a test that sets no answer still gets one.
  DialogButton answer = DialogButton::Yes;
  std::string folder;
};

class MessagesTest : public ::testing::Test {
 protected:
  // The fake is installed for each test, and TearDown puts back the previous interface even if a
  // test switched to another.
  void SetUp() override { previous_ = SetMessageUi(&ui_); }
  void TearDown() override { SetMessageUi(previous_); }

  FakeMessageUi ui_;
  MessageUi* previous_ = nullptr;
};

TEST_F(MessagesTest, SetMessageUiReturnsThePreviousOne) {
  EXPECT_EQ(CurrentMessageUi(), &ui_);
  FakeMessageUi other;
  // Swaps to another fake and back, so ui_ is installed again before other goes out of scope.
  EXPECT_EQ(SetMessageUi(&other), &ui_);
  EXPECT_EQ(SetMessageUi(&ui_), &other);
}

TEST_F(MessagesTest, WarningsAndInformationAreFormattedPrintfStyle) {
  EXPECT_EQ(ShowWarning("Plain text"), DialogButton::Ok);
  EXPECT_EQ(ShowWarningFmt("Cannot create %s - Error Code %d", "/tmp/x", 13), DialogButton::Ok);
  EXPECT_EQ(ShowInfoFmt("%d files converted", 7), DialogButton::Ok);
  EXPECT_EQ(ShowError("Broken"), DialogButton::Ok);
  EXPECT_EQ(ui_.calls, (std::vector<std::string>{
                           "warning: Plain text", "warning: Cannot create /tmp/x - Error Code 13",
                           "information: 7 files converted", "error: Broken"}));
}

TEST_F(MessagesTest, AskYesNoPassesTheCancelFlagAndReturnsTheAnswer) {
  ui_.answer = DialogButton::No;
  EXPECT_EQ(AskYesNo("Abort?"), DialogButton::No);
  ui_.answer = DialogButton::Cancel;
  EXPECT_EQ(AskYesNo("Save changes?", true), DialogButton::Cancel);
  EXPECT_EQ(ui_.calls,
            (std::vector<std::string>{"question: Abort?", "question+cancel: Save changes?"}));
}

TEST_F(MessagesTest, BrowseForFolderNormalisesTheStartAndGivesTheChoice) {
  ui_.folder = "/home/user/Pictures";
  std::string chosen = "before";
  // The trailing slash of the start folder is gone by the time it reaches the UI, as the recorded
  // call shows.
  EXPECT_TRUE(BrowseForFolder("Select a directory", "/home/user/", chosen));
  EXPECT_EQ(chosen, "/home/user/Pictures");
  EXPECT_EQ(ui_.calls, (std::vector<std::string>{"browse: Select a directory|/home/user"}));
}

TEST_F(MessagesTest, CancelledBrowseLeavesTheResultAsItWas) {
  std::string chosen = "before";
  EXPECT_FALSE(BrowseForFolder("", "/", chosen));
  EXPECT_EQ(chosen, "before");
  // The root stays "/" rather than losing its only slash.
  EXPECT_EQ(ui_.calls, (std::vector<std::string>{"browse: |/"}));
}

TEST(MessagesWithoutUi, PrintToStderrAndAnswerNo) {
  // With no interface, boxes go to stderr and questions answer No, even when Cancel was offered.
  MessageUi* previous = SetMessageUi(nullptr);
  testing::internal::CaptureStderr();
  EXPECT_EQ(ShowWarningFmt("Disk %s full", "A"), DialogButton::Ok);
  EXPECT_EQ(ShowInfoFmt("Done %d", 3), DialogButton::Ok);
  EXPECT_EQ(AskYesNo("Really?", true), DialogButton::No);
  const std::string printed = testing::internal::GetCapturedStderr();
  std::string chosen = "unchanged";
  EXPECT_FALSE(BrowseForFolder("t", "/tmp", chosen));
  EXPECT_EQ(chosen, "unchanged");
  SetMessageUi(previous);
  EXPECT_NE(printed.find("Disk A full"), std::string::npos) << printed;
  EXPECT_NE(printed.find("Done 3"), std::string::npos) << printed;
  EXPECT_NE(printed.find("Really?"), std::string::npos) << printed;
}

TEST(FormatText, FormatsLikePrintfWithoutLengthLimit) {
  EXPECT_EQ(FormatText("Processing %s", "a.jpg"), "Processing a.jpg");
  // %% gives a single percent sign, as in printf.
  EXPECT_EQ(FormatText("%d%%", 50), "50%");
  EXPECT_EQ(FormatText("%s", ""), "");
  // 5000 characters, so a fixed-size buffer would have cut the result short.
  const std::string longText(5000, 'x');
  EXPECT_EQ(FormatText("<%s>", longText.c_str()), "<" + longText + ">");
}

}  // namespace
}  // namespace kivra
