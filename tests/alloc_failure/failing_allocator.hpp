// A switch over the global operator new of this test program: it counts the allocations
// that the calling thread makes while armed and fails one of them with std::bad_alloc.
//
// The program replaces every replaceable form of operator new and delete
// (testing/replaced_operator_new.cpp, on malloc and free, so that AddressSanitizer still
// tracks every block), with this switch as its hook; the project's shared libraries bind
// to those definitions, so their allocations are counted and failed as the program's own
// are.
//
// One allocation fails, the k-th counted after Arm(k); every later one succeeds again
// (SQLite's transient mode). After the failure the code has to go on: unwind, answer with
// an error, release what it built, serve the next call. Those are the paths where a call
// gets two outcomes or none, and they must work with the memory they then get. Were every
// later allocation to fail too, each recovery path would stop at its first allocation;
// failing each k in turn reaches every allocation of every path, one at a time.
//
// Threads: the switch is per thread. Allocations of other threads are neither counted nor
// failed.
#pragma once

#include <cstdint>

namespace Com {
namespace Tarnwick {
namespace Ostra {
namespace AllocFailure {

// Starts counting this thread's allocations from zero; the failAt-th fails. 0 fails none.
void Arm(std::uint64_t failAt);

// Stops counting; returns the allocations counted since Arm.
std::uint64_t Disarm();

// Whether the armed allocation has failed since the last Arm.
bool Injected();

// Within its scope this thread's allocations are neither counted nor failed: for the
// test's own bookkeeping inside an armed operation (its checks, what the caller records).
// Scopes nest.
class Unarmed {
 public:
  Unarmed();
  Unarmed(const Unarmed&) = delete;
  Unarmed& operator=(const Unarmed&) = delete;
  ~Unarmed();

 private:
  bool wasPaused_;
};

}  // namespace AllocFailure
}  // namespace Ostra
}  // namespace Tarnwick
}  // namespace Com
