// SPDX-License-Identifier: GPL-3.0-or-later
#include "jobs/kv_thread.h"

#include <pthread.h>

#include <exception>

#include "core/decoder_wall.h"

namespace kivra {

// The qualified call runs only this class's defaults; each derived constructor calls its own
// InitDefaults, per the header.
TKvThread::TKvThread() { TKvThread::InitDefaults(); }

TKvThread::~TKvThread() { EndWorker(); }

// Stopped is set before joining, so the wait lasts one item rather than the rest of the list.
void TKvThread::EndWorker() {
  Terminate();
  WaitFor();
}

void TKvThread::InitDefaults() {
  Stopped = false;
  FormatIndex = 0;
  OutputFormat = 2;
  ResampleFilter = 2;
  ProgressWindow = nullptr;
  FormatEntry = TExportFormat{};
}

void TKvThread::Resume() {
  // A live worker or a finished run makes this a no-op, so a job never runs twice.
  if (worker_.joinable() || finished_) return;
  worker_ = std::thread([this] { Execute(); });
}

void TKvThread::WaitFor() {
  // Joining from the worker itself would throw std::system_error, so a destructor running on the
  // worker skips the join.
  if (worker_.joinable() && worker_.get_id() != std::this_thread::get_id()) worker_.join();
}

std::string TKvThread::FatalError() const {
  std::lock_guard lock(mutex_);
  return fatalError_;
}

void TKvThread::Send(JobMessage message, int param, const std::string& text) {
  if (ProgressWindow) ProgressWindow->JobMessageReceived(message, param, text);
}

void TKvThread::NameThread() { pthread_setname_np(pthread_self(), "TKvThread"); }

void TKvThread::Execute() {
  NameThread();
  // A decode behind the wall ends as soon as the job is stopped.
  const WallStopScope stop(Stopped);
  try {
    Run();
  } catch (const std::exception& e) {
    // An unforeseen error ends the job silently, without WM_JOB_DONE.
    std::lock_guard lock(mutex_);
    fatalError_ = e.what();
  } catch (...) {
    std::lock_guard lock(mutex_);
    fatalError_ = "unknown error";
  }
  // Set before the callback, so the callback already sees Finished() as true.
  finished_ = true;
  if (onFinished_) onFinished_();
}

}  // namespace kivra
