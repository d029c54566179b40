/*
 * Runs one operation over and over with a different allocation failing each time, and collects
 * what went wrong. A forked child does the runs and writes its findings as text lines down a pipe;
 * the parent reads them to the end, reaps the child and turns lines and exit status back into
 * findings. When a child dies in the middle of a run, the parent charges that run and forks
 * another child for the rest. The terminate handler shares the pipe descriptor and the current run
 * number with the run loop through two globals.
 */
#include "tests/alloc_failure/sweep.hpp"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>
#include <sstream>
#include <typeinfo>
#include <utility>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#define OSTRA_ALLOC_FAILURE_LEAK_CHECK 1
#endif

#include "tests/alloc_failure/failing_allocator.hpp"

namespace Com {
namespace Tarnwick {
namespace Ostra {
namespace AllocFailure {
namespace {

// A run that takes longer than this hangs.
constexpr unsigned kSecondsPerRun = 60;

// A newline inside a detail would cut its record in two for the parent, which reads the report
// line by line.
std::string OneLine(std::string text) {
  for (char& c : text) {
    if (c == '\n' || c == '\t') c = ' ';
  }
  return text;
}

// The child's report, one line per finding and one per finished run:
//   k <tab> fault number or "done" <tab> detail <newline>
void WriteAll(int fd, const std::string& text) {
  std::size_t written = 0;
  while (written < text.size()) {
    const ssize_t n = write(fd, text.data() + written, text.size() - written);
    if (n < 0 && errno == EINTR) continue;
    // A report that cannot be written ends the child with a nonzero status, so the parent still
    // records a finding.
    if (n <= 0) _exit(3);
    written += static_cast<std::size_t>(n);
  }
}

void WriteFinding(int fd, const Finding& finding) {
  WriteAll(fd, std::to_string(finding.k) + "\t" + std::to_string(static_cast<int>(finding.fault)) +
                   "\t" + OneLine(finding.detail) + "\n");
}

// Set by RunChild, because a terminate handler takes no arguments.
int reportFd = -1;
std::uint64_t runningK = 0;

[[noreturn]] void ReportTerminate() {
  // Comes first because building and writing the report allocates.
  Disarm();
  std::string what = "std::terminate";
  if (const std::exception_ptr pending = std::current_exception()) {
    try {
      std::rethrow_exception(pending);
    } catch (const std::bad_alloc&) {
      what += " with std::bad_alloc pending";
    } catch (const std::exception& e) {
      what += std::string(" with ") + typeid(e).name() + " pending: " + e.what();
    } catch (...) {
      what += " with an exception pending";
    }
  } else {
    what += " with no exception pending";
  }
  WriteFinding(reportFd, Finding{runningK, Fault::kTerminated, what});
  // The parent sees SIGABRT as well as the finding written above, and counts the two as one fault.
  std::abort();
}

[[noreturn]] void RunChild(MakeOperation make, std::uint64_t first, std::uint64_t last,
                           std::uint64_t total, int fd) {
  reportFd = fd;
  std::set_terminate(&ReportTerminate);
  for (std::uint64_t k = first; k <= last; ++k) {
    runningK = k;
    // Each call replaces the alarm of the run before, so the limit holds per run; SIGALRM then
    // kills a hung child and EndOf names the hang.
    alarm(kSecondsPerRun);
    RunResult run = RunOnce(make, k);
    // With a total of 3, runs 1 to 3 must reach their failing allocation; runs 4 and 5 must not,
    // and must count exactly 3.
    if (run.injected != (k <= total) || (k > total && run.allocations != total)) {
      run.findings.push_back(
          {k, Fault::kCountDrift,
           std::to_string(run.allocations) + " allocations instead of " + std::to_string(total)});
    }
    for (const Finding& finding : run.findings) WriteFinding(fd, finding);
    // Written after the run's findings: the parent takes every run up to this number as finished.
    WriteAll(fd, std::to_string(k) + "\tdone\t\n");
  }
  alarm(0);
#ifdef OSTRA_ALLOC_FAILURE_LEAK_CHECK
  // The recoverable check returns instead of ending the process, so the leak can still be
  // reported. A child that died during a run never gets here, and its finished runs go without a
  // leak check.
  if (__lsan_do_recoverable_leak_check() != 0) {
    WriteFinding(fd, Finding{last, Fault::kLeak,
                             "in the runs with k from " + std::to_string(first) + " to " +
                                 std::to_string(last) + " (the report is above)"});
  }
#endif
  // Nothing of the parent's (its atexit handlers, its buffered output) runs here.
  _exit(0);
}

std::string ReadAll(int fd) {
  std::string text;
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  return text;
}

std::string EndOf(int status) {
  if (WIFSIGNALED(status)) {
    const int signal = WTERMSIG(status);
    return "signal " + std::to_string(signal) + " (" + strsignal(signal) + ")" +
           (signal == SIGALRM ? ": the run hung" : "");
  }
  if (WIFEXITED(status)) {
    return "exit status " + std::to_string(WEXITSTATUS(status)) +
           " (a sanitizer's report, if any, is above)";
  }
  return "status " + std::to_string(status);
}

}  // namespace

const char* Describe(Fault fault) {
  switch (fault) {
    case Fault::kTwoOutcomes:
      return "two outcomes: the final callback ran and an exception left the call";
    case Fault::kNoOutcome:
      return "no outcome: neither a final callback nor an exception out of the call";
    case Fault::kSeveralFinals:
      return "more than one final callback";
    case Fault::kOtherException:
      return "an exception other than std::bad_alloc left the call";
    case Fault::kWrongResult:
      return "a result that is neither the reference nor an accepted error";
    case Fault::kWrongInput:
      return "the implementation received other input than the caller sent";
    case Fault::kNextCallFails:
      return "the next call, without failure, did not give the reference result";
    case Fault::kChainKept:
      return "the implementation outlived its host: a call chain was never released";
    case Fault::kCountDrift:
      return "the run allocates differently from the counting run";
    case Fault::kTerminated:
      return "the process ended in std::terminate";
    case Fault::kCrashed:
      return "the process ended otherwise";
    case Fault::kLeak:
      return "LeakSanitizer found blocks that nothing holds";
  }
  return "?";
}

// One call can break two rules: an exception after two finals adds both kTwoOutcomes and
// kSeveralFinals. An exception with no final adds nothing.
void CheckOneOutcome(bool threw, std::size_t finals, const std::string& first, Findings& findings) {
  if (threw && finals > 0) findings.Add(Fault::kTwoOutcomes, "the callback got " + first);
  if (!threw && finals == 0) findings.Add(Fault::kNoOutcome, "");
  if (finals > 1) findings.Add(Fault::kSeveralFinals, std::to_string(finals));
}

RunResult RunOnce(MakeOperation make, std::uint64_t k) {
  Findings findings;
  std::unique_ptr<Operation> operation = make();
  // Weak, so that watching does not itself keep the implementation alive. The default Watch gives
  // an empty pointer, which counts as expired and never yields kChainKept.
  const std::weak_ptr<const void> watch = operation->Watch();
  bool threw = false;
  Arm(k);
  try {
    operation->Start();
  } catch (const std::bad_alloc&) {
    threw = true;
  } catch (const std::exception& e) {
    threw = true;
    // Recording the finding allocates, which must neither fail nor add to the run's count.
    const Unarmed unarmed;
    findings.Add(Fault::kOtherException, std::string(typeid(e).name()) + ": " + e.what());
  } catch (...) {
    threw = true;
    const Unarmed unarmed;
    findings.Add(Fault::kOtherException, "not a std::exception");
  }
  // Runs even when Start threw, and before Check, so a final callback given late still counts
  // toward the outcome.
  try {
    operation->Finish();
  } catch (...) {  // NOLINT(bugprone-empty-catch): not the caller's outcome
  }
  {
    const Unarmed unarmed;
    operation->Check(threw, findings);
  }
  operation->Release();
  RunResult result;
  result.injected = Injected();
  // Taken after Release, so allocations made while destroying the result belong to the total too.
  result.allocations = Disarm();

  try {
    operation->CheckNextCall(findings);
  } catch (const std::exception& e) {
    findings.Add(Fault::kNextCallFails, std::string("it threw ") + typeid(e).name());
  }
  // The operation must be gone before the watch is read, since it may own what is watched.
  operation.reset();
  if (!watch.expired()) findings.Add(Fault::kChainKept, "");

  result.findings = std::move(findings.all());
  // Findings::Add stores 0 for k; the real number is filled in here.
  for (Finding& finding : result.findings) finding.k = k;
  return result;
}

std::vector<Finding> SweepInChildren(MakeOperation make, std::uint64_t first, std::uint64_t last,
                                     std::uint64_t total) {
  std::vector<Finding> findings;
  std::uint64_t next = first;
  while (next <= last) {
    int fds[2];
    if (pipe(fds) != 0) {
      findings.push_back({next, Fault::kCrashed, "no pipe for a child"});
      break;
    }
    // Nothing buffered is written twice.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) {
      close(fds[0]);
      close(fds[1]);
      findings.push_back({next, Fault::kCrashed, "no child process"});
      break;
    }
    if (child == 0) {
      close(fds[0]);
      RunChild(make, next, last, total, fds[1]);
    }
    // While the parent held this write end open, ReadAll would never see the end of the pipe.
    close(fds[1]);
    // Reading comes before waitpid: a child blocked on a full pipe would never exit.
    const std::string report = ReadAll(fds[0]);
    close(fds[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }

    std::uint64_t done = next - 1;
    bool terminated = false;
    std::istringstream lines(report);
    std::string line;
    while (std::getline(lines, line)) {
      const std::size_t tab = line.find('\t');
      const std::size_t second = line.find('\t', tab + 1);
      if (tab == std::string::npos || second == std::string::npos) continue;
      const std::uint64_t k = std::stoull(line.substr(0, tab));
      const std::string code = line.substr(tab + 1, second - tab - 1);
      if (code == "done") {
        done = k;
        continue;
      }
      const auto fault = static_cast<Fault>(std::stoi(code));
      // Only a terminate in the first unfinished run explains the child's death; it suppresses the
      // extra kCrashed below.
      terminated = terminated || (fault == Fault::kTerminated && k == done + 1);
      findings.push_back({k, fault, line.substr(second + 1)});
    }
    const bool cleanExit = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    // All runs finished, so a bad status comes from what follows them, and is charged to the last
    // k.
    if (done >= last) {
      if (!cleanExit)
        findings.push_back({last, Fault::kCrashed, "after the runs: " + EndOf(status)});
      break;
    }
    // The run after the last one finished ended the child.
    if (!terminated) findings.push_back({done + 1, Fault::kCrashed, EndOf(status)});
    // Skips the run that died. If a child started at 1 aborts in run 2, done is 1, the finding
    // goes to 2 and the next child starts at 3.
    next = done + 2;
  }
  return findings;
}

}  // namespace AllocFailure
}  // namespace Ostra
}  // namespace Tarnwick
}  // namespace Com
