// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Base of every job: a worker thread created suspended, given its inputs
// through setters, then resumed. Destruction stops the job and waits for the
// worker; a job whose Run uses members of its own class calls EndWorker() in
// its destructor, since those members are gone by the time this base
// destructor runs.

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/image_formats.h"
#include "jobs/job_messages.h"
#include "jobs/prefetch_options.h"

namespace kivra {

class TKvThread {
 public:
  TKvThread();
  virtual ~TKvThread();
  TKvThread(const TKvThread&) = delete;
  TKvThread& operator=(const TKvThread&) = delete;

  void SetStopped(bool value) { Stopped = value; }
  void SetFormatIndex(int index) { FormatIndex = index; }
  void SetFiles(std::vector<std::string> files) { Files = std::move(files); }
  void SetOutputFormat(int format) { OutputFormat = format; }
  void SetResampleFilter(int filter) { ResampleFilter = filter; }
  void SetProgressWindow(JobSink* sink) { ProgressWindow = sink; }
  // OutputFormat follows the entry.
  void SetFormatEntry(const TExportFormat& entry) {
    FormatEntry = entry;
    OutputFormat = entry.id;
  }
  // How the job decodes ahead on helper threads; the default uses every core.
  void SetPrefetch(PrefetchOptions options) { Prefetch = std::move(options); }
  // The helpers for this many cores (kivra-cli -j), with the room this kind of job needs.
  void SetCores(unsigned cores) { SetHelperThreads(HelperThreadsForCores(cores)); }
  void SetHelperThreads(unsigned threads) {
    Prefetch = PrefetchOptionsFor(threads, PictureRoomOfJob());
  }

  // Called on the worker right before it ends (e.g. to wake a waiting GUI loop).
  void SetOnFinished(std::function<void()> callback) { onFinished_ = std::move(callback); }

  // Starts the worker; a job runs once.
  void Resume();
  // Stops the job: it finishes the item in work and ends without WM_JOB_DONE.
  void Terminate() { Stopped = true; }
  // Waits for the worker to end; returns at once when it never started.
  void WaitFor();
  bool Finished() const { return finished_; }
  // The text of an unforeseen error that ended Run, empty otherwise.
  std::string FatalError() const;

  std::atomic<bool> Stopped{false};
  // What the job wrote and which source files gave nothing, for the
  // summary at its end; final once WM_JOB_DONE is sent.
  std::atomic<int> MadeFiles{0};
  std::atomic<int> SkippedFiles{0};
  int FormatIndex = 0;
  int OutputFormat = 2;
  int ResampleFilter = 2;
  JobSink* ProgressWindow = nullptr;
  std::vector<std::string> Files;
  TExportFormat FormatEntry{};
  PrefetchOptions Prefetch = JobPrefetchOptions();

 protected:
  // Called by the constructor of each class in the chain; overrides call the base first.
  virtual void InitDefaults();
  virtual PictureRoom PictureRoomOfJob() const { return JobPictureRoom; }
  virtual void Run() {}
  // Stops the job and waits for its worker: what every job's destructor does first.
  void EndWorker();

  void Send(JobMessage message, int param = 0, const std::string& text = {});
  static void NameThread();

 private:
  void Execute();

  std::thread worker_;
  std::atomic<bool> finished_{false};
  std::function<void()> onFinished_;
  mutable std::mutex mutex_;
  std::string fatalError_;
};

}  // namespace kivra
