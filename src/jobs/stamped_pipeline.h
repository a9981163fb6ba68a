// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A prefetch pipeline over a job's source files that hands out nothing made
// from a file that has changed since: each result carries the stamp its
// source had before a helper read it, and one whose source no longer matches
// is made again on the job's thread, from the file as it is now. A job may
// write over a later source of its own list (a page over an old page, a copy
// over a source).

#include <atomic>
#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "jobs/prefetch_options.h"
#include "jobs/prefetch_pipeline.h"
#include "jobs/source_stamp.h"

namespace kivra {

template <typename Result>
class TStampedPipeline {
 public:
  using Producer = std::function<Result(std::size_t index)>;
  using Weigher = std::function<std::size_t(const Result&)>;
  using Estimator = typename TPrefetchPipeline<Result>::Estimator;

  // Items 0..count-1; item index is made from sources[index], and sources
  // must outlive the pipeline.
  TStampedPipeline(std::size_t count, const std::vector<std::string>& sources, Producer produce,
                   const std::atomic<bool>& stopped, PrefetchOptions options = {},
                   Weigher weigh = {}, Estimator estimate = {})
      : sources_(sources),
        produce_(std::move(produce)),
        pipeline_(
            count, [this](std::size_t index) { return Stamped(index); }, stopped,
            std::move(options), Weighed(std::move(weigh)), std::move(estimate)) {}

  TStampedPipeline(const TStampedPipeline&) = delete;
  TStampedPipeline& operator=(const TStampedPipeline&) = delete;

  // The result of item index, as TPrefetchPipeline::Take, made from its source as it is now.
  Result Take(std::size_t index) {
    StampedResult made = pipeline_.Take(index);
    if (made.stamp != StampOf(sources_[index])) return produce_(index);
    return std::move(made.result);
  }

 private:
  struct StampedResult {
    SourceStamp stamp;  // of the source, taken before it was read
    Result result;
  };

  StampedResult Stamped(std::size_t index) const {
    SourceStamp stamp = StampOf(sources_[index]);
    return {stamp, produce_(index)};
  }

  static typename TPrefetchPipeline<StampedResult>::Weigher Weighed(Weigher weigh) {
    if (!weigh) return {};
    return [weigh = std::move(weigh)](const StampedResult& made) { return weigh(made.result); };
  }

  const std::vector<std::string>& sources_;
  const Producer produce_;
  // Last: its helpers call back into the members above.
  TPrefetchPipeline<StampedResult> pipeline_;
};

}  // namespace kivra
