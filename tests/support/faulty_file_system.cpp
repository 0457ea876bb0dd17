/*
 * Numbers each call within its kind and looks that number up among the planned faults; the base
 * class then fails the call with the error returned, or makes it with the size lowered here.
 */
#include "support/faulty_file_system.hpp"

#include <algorithm>
#include <numeric>

namespace tallix::test {

void FaultyFileSystem::fail(FileCall call, int nth, int error, int times) {
  // The range is inclusive: nth 2 with times 3 covers calls 2, 3 and 4.
  faults_.push_back({call, nth, nth + times - 1, error, 0});
}

void FaultyFileSystem::shorten(FileCall call, int nth, std::size_t bytes) {
  faults_.push_back({call, nth, nth, 0, bytes});
}

int FaultyFileSystem::total_calls() const {
  return std::accumulate(calls_.begin(), calls_.end(), 0);
}

int FaultyFileSystem::before(SeamCall& call) {
  const int nth = ++calls_[static_cast<std::size_t>(call.kind)];
  // Where ranges overlap, the fault added first wins.
  const auto fault = std::find_if(faults_.begin(), faults_.end(), [&](const Fault& f) {
    return f.call == call.kind && nth >= f.first && nth <= f.last;
  });
  if (fault == faults_.end()) return 0;
  if (fault->error == 0) call.size = std::min(call.size, fault->byte_limit);
  return fault->error;
}

}  // namespace tallix::test
