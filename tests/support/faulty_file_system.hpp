// A FileSystem in front of another that counts every call by operation and makes chosen
// calls fail: a fault hits the Nth call of one operation, counted from 1 over the object's life.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "support/forwarding_file_system.hpp"

namespace tallix::test {

class FaultyFileSystem final : public ForwardingFileSystem {
 public:
  explicit FaultyFileSystem(FileSystem& real) : ForwardingFileSystem(real) {}

  // Calls nth to nth + times - 1 of `call` do nothing and fail with `error`.
  void fail(FileCall call, int nth, int error, int times = 1);
  // The nth pread, pwrite, write or read moves at most `bytes`.
  void shorten(FileCall call, int nth, std::size_t bytes);

  int calls(FileCall call) const { return calls_[static_cast<std::size_t>(call)]; }
  int total_calls() const;

 protected:
  int before(SeamCall& call) override;

 private:
  struct Fault {
    FileCall call;
    int first;
    int last;
    int error;               // 0: the call runs, limited to `byte_limit`
    std::size_t byte_limit;  // for pread, pwrite, write and read
  };

  std::array<int, file_call_kinds> calls_{};
  std::vector<Fault> faults_;
};

}  // namespace tallix::test
