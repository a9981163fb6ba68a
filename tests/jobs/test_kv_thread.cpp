// SPDX-License-Identifier: GPL-3.0-or-later
// The job base: message order, the stop flag, the worker's queue and errors.

#include <gtest/gtest.h>
#include <pthread.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "jobs/kv_thread.h"
#include "jobs/recording_sink.h"
#include "quit_queue.h"

namespace kivra {
namespace {

using M = JobMessage;

// A job of the usual shape: one processing row per file, done unless stopped.
class CountingJob : public TKvThread {
 public:
  std::vector<std::string> processed;
  std::string threadName;
  bool throwOnSecond = false;
  test::TQuitQueue queue;

  // Run uses this class's members, so the worker must end before they go.
  ~CountingJob() override { EndWorker(); }

 protected:
  void Run() override {
    char name[32] = {};
    pthread_getname_np(pthread_self(), name, sizeof name);
    threadName = name;
    const int count = static_cast<int>(Files.size());
    for (int i = 0; i < count; ++i) {
      queue.PumpMessages(Stopped);
      if (Stopped) break;
      if (throwOnSecond && i == 1) throw std::runtime_error("disk on fire");
      Send(M::WM_JOB_PROCESSING, (i + 1) * 100 / count, Files[i]);
      processed.push_back(Files[i]);
    }
    if (!Stopped) {
      Send(M::WM_JOB_DONE);
      Stopped = true;
    }
  }
};

TEST(KvThread, DefaultsBeforeTheJobStarts) {
  CountingJob job;
  EXPECT_FALSE(job.Stopped);
  EXPECT_EQ(job.FormatIndex, 0);
  EXPECT_EQ(job.OutputFormat, 2);
  EXPECT_EQ(job.ResampleFilter, 2);
  EXPECT_EQ(job.ProgressWindow, nullptr);
  EXPECT_TRUE(job.Files.empty());
}

TEST(KvThread, SendsMessagesInOrderAndDoneAtTheEnd) {
  RecordingSink sink;
  CountingJob job;
  job.SetProgressWindow(&sink);
  job.SetFiles({"a.jpg", "b.jpg", "c.jpg"});
  job.Resume();
  job.WaitFor();
  const std::vector<RecordedMessage> expected = {
      {M::WM_JOB_PROCESSING, 33, "a.jpg"},
      {M::WM_JOB_PROCESSING, 66, "b.jpg"},
      {M::WM_JOB_PROCESSING, 100, "c.jpg"},
      {M::WM_JOB_DONE, 0, ""},
  };
  EXPECT_EQ(sink.Messages(), expected);
  EXPECT_TRUE(job.Stopped);
  EXPECT_TRUE(job.Finished());
  EXPECT_EQ(job.threadName, "TKvThread");
}

TEST(KvThread, EmptyListStillSendsDone) {
  RecordingSink sink;
  CountingJob job;
  job.SetProgressWindow(&sink);
  job.Resume();
  job.WaitFor();
  ASSERT_EQ(sink.Messages().size(), 1u);
  EXPECT_EQ(sink.Messages()[0].message, M::WM_JOB_DONE);
}

TEST(KvThread, AbortFinishesTheItemInWorkAndSendsNoDone) {
  RecordingSink sink;
  CountingJob job;
  // The abort arrives while the second file is being reported.
  sink.onMessage = [&](const RecordedMessage& m) {
    if (m.text == "b.jpg") job.SetStopped(true);
  };
  job.SetProgressWindow(&sink);
  job.SetFiles({"a.jpg", "b.jpg", "c.jpg"});
  job.Resume();
  job.WaitFor();
  EXPECT_EQ(job.processed, (std::vector<std::string>{"a.jpg", "b.jpg"}));
  for (const auto& m : sink.Messages()) EXPECT_NE(m.message, M::WM_JOB_DONE);
}

TEST(KvThread, QuitInTheWorkersQueueStopsBeforeTheFirstFile) {
  RecordingSink sink;
  CountingJob job;
  job.SetProgressWindow(&sink);
  job.SetFiles({"a.jpg"});
  job.queue.PostQuit();
  job.Resume();
  job.WaitFor();
  EXPECT_TRUE(job.Stopped);
  EXPECT_TRUE(job.processed.empty());
  EXPECT_TRUE(sink.Messages().empty());
}

TEST(KvThread, TerminateStopsTheJobAfterTheItemInWork) {
  RecordingSink sink;
  CountingJob job;
  std::vector<std::string> files;
  for (int i = 0; i < 100; ++i) files.push_back(std::to_string(i) + ".jpg");
  sink.onMessage = [&](const RecordedMessage& m) {
    if (m.text == "2.jpg") job.Terminate();
  };
  job.SetProgressWindow(&sink);
  job.SetFiles(files);
  job.Resume();
  job.WaitFor();
  EXPECT_EQ(job.processed, (std::vector<std::string>{"0.jpg", "1.jpg", "2.jpg"}));
  EXPECT_TRUE(job.Stopped);
  for (const auto& m : sink.Messages()) EXPECT_NE(m.message, M::WM_JOB_DONE);
}

TEST(KvThread, UnforeseenErrorEndsTheJobWithoutDone) {
  RecordingSink sink;
  CountingJob job;
  job.throwOnSecond = true;
  bool finishedCalled = false;
  job.SetOnFinished([&] { finishedCalled = true; });
  job.SetProgressWindow(&sink);
  job.SetFiles({"a.jpg", "b.jpg", "c.jpg"});
  job.Resume();
  job.WaitFor();
  EXPECT_EQ(job.FatalError(), "disk on fire");
  EXPECT_TRUE(finishedCalled);
  ASSERT_EQ(sink.Messages().size(), 1u);
  EXPECT_EQ(sink.Messages()[0].text, "a.jpg");
}

// The first row waits until the job is being destroyed on the test's thread;
// the destructor must stop the job, rather than wait for the whole list, and
// wait for the item in work. The wait is bounded so that a destructor that
// does not stop fails the test.
TEST(KvThread, DestroyingARunningJobStopsItAfterTheItemInWork) {
  RecordingSink sink;
  std::mutex mutex;
  std::condition_variable firstRow;
  bool reported = false;
  std::vector<std::string> files;
  for (int i = 0; i < 100; ++i) files.push_back(std::to_string(i) + ".jpg");
  auto job = std::make_unique<CountingJob>();
  sink.onMessage = [&, running = job.get()](const RecordedMessage& m) {
    if (m.text != "0.jpg") return;
    {
      std::lock_guard lock(mutex);
      reported = true;
    }
    firstRow.notify_all();
    for (long spins = 0; !running->Stopped && spins < 10'000'000; ++spins)
      std::this_thread::yield();
  };
  job->SetProgressWindow(&sink);
  job->SetFiles(files);
  job->Resume();
  {
    std::unique_lock lock(mutex);
    firstRow.wait(lock, [&] { return reported; });
  }
  job.reset();
  ASSERT_EQ(sink.Messages().size(), 1u);
  EXPECT_EQ(sink.Messages()[0].text, "0.jpg");
}

}  // namespace
}  // namespace kivra
