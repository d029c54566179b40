// Records what a result handle delivers, for tests of both roads: every delivery with its
// value, error, progress and thread, in order. The handles it makes share the record, so
// a copy kept by a provider or another thread may deliver after the recorder is gone.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <boost/optional.hpp>

#include <kestro/data/value.hpp>
#include <kestro/progress.hpp>

#include "ostra/services/async_result.hpp"

namespace Com {
namespace Tarnwick {
namespace Ostra {
namespace Testing {

template <class T>
class ResultRecorder {
 public:
  using Handle = ::Kestro::AsyncResult<T, ::Kestro::AsyncResultTerminateCbPolicy>;

  struct Delivery {
    boost::optional<T> value;
    std::shared_ptr<const ::Kestro::Data::ErrorValue> error;
    ::Kestro::Progress progress;
    std::thread::id thread;
  };

  ResultRecorder() : record_(std::make_shared<Record>()) {}

  // A new handle whose callback (in the first slot) appends to this record. Thread-safe:
  // handles may deliver on several threads at once.
  Handle handle() const {
    const std::shared_ptr<Record> record = record_;
    return Handle([record](const typename Handle::Value& value, const typename Handle::Error& error,
                           const ::Kestro::Progress& progress) {
      {
        const std::lock_guard<std::mutex> lock(record->mutex);
        record->deliveries.push_back(Delivery{value, error, progress, std::this_thread::get_id()});
      }
      record->arrived.notify_all();
    });
  }

  std::vector<Delivery> deliveries() const {
    const std::lock_guard<std::mutex> lock(record_->mutex);
    return record_->deliveries;
  }

  std::size_t count() const {
    const std::lock_guard<std::mutex> lock(record_->mutex);
    return record_->deliveries.size();
  }

  // Waits until at least count deliveries are recorded; false on timeout.
  bool WaitFor(std::size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(30)) {
    std::unique_lock<std::mutex> lock(record_->mutex);
    return record_->arrived.wait_for(lock, timeout,
                                     [&] { return record_->deliveries.size() >= count; });
  }

 private:
  struct Record {
    std::mutex mutex;
    std::condition_variable arrived;
    std::vector<Delivery> deliveries;
  };

  std::shared_ptr<Record> record_;
};

}  // namespace Testing
}  // namespace Ostra
}  // namespace Tarnwick
}  // namespace Com
