/*
 * Records call stacks as plain text and puts function names to them later. RawStack writes a mark
 * and one "module+0xoffset" word per frame; NameStacks finds that mark in each detail string,
 * gathers the offsets by module, has addr2line resolve them and replaces the raw words with a
 * short chain of names. Splitting the work lets many stacks share one addr2line process per
 * module.
 */
#include "tests/alloc_failure/stack_names.hpp"

#include <dlfcn.h>
#include <execinfo.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>
#include <utility>

namespace Com {
namespace Tarnwick {
namespace Ostra {
namespace AllocFailure {
namespace {

// Joins the two halves: RawStack starts its text with it, and NameStacks reads everything after
// its first occurrence as frames.
constexpr const char kMark[] = " @stack";
constexpr int kMostFrames = 48;
constexpr int kFramesShown = 5;

// One function of a stack, inlined ones included.
struct Place {
  std::string function;
  std::string where;  // file:line
  bool foreign;       // the standard library's, a system library's, or unknown
};

// A demangled name without its parameter list.
std::string ShortName(std::string function) {
  // Scans back to the parenthesis that matches the last one, so nested ones in parameter types go
  // too: "Run(void (*)(int))" becomes "Run". A name that ends otherwise, as in "Get() const",
  // keeps its parameters.
  if (!function.empty() && function.back() == ')') {
    int depth = 0;
    for (std::size_t i = function.size(); i-- > 0;) {
      if (function[i] == ')') ++depth;
      if (function[i] == '(' && --depth == 0) {
        function.erase(i);
        break;
      }
    }
  }
  return function.substr(0, 100);
}

// The places of each address of module ("0x..." offsets), innermost inlined one first.
std::map<std::string, std::vector<Place>> Addr2Line(const std::string& module,
                                                    const std::set<std::string>& addresses) {
  std::map<std::string, std::vector<Place>> places;
  // With -a and -i the output for each address is the address line, then a function line and a
  // file:line line for every inlined level.
  std::string command = "addr2line -a -f -i -C -e '" + module + "'";
  for (const std::string& address : addresses) command += " " + address;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return places;
  const bool system = module.rfind("/lib/", 0) == 0 || module.rfind("/usr/", 0) == 0;
  std::vector<Place>* current = nullptr;
  std::string function;
  bool haveFunction = false;
  char buffer[1024];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
    std::string line(buffer);
    if (!line.empty() && line.back() == '\n') line.pop_back();
    if (line.rfind("0x", 0) == 0) {
      // addr2line writes the address with leading zeros.
      std::ostringstream address;
      // Rewrites the address as RawStack spells it, "0x0000000000001a2b" as "0x1a2b", because
      // NameStacks looks the places up by that text.
      address << "0x" << std::hex << std::stoull(line, nullptr, 16);
      current = &places[address.str()];
      current->clear();
      haveFunction = false;
    } else if (!haveFunction) {
      function = line;
      haveFunction = true;
    } else if (current != nullptr) {
      // Library templates compiled into the program's own module are recognised by their header's
      // path.
      const bool header = line.find("/include/") != std::string::npos;
      const std::size_t slash = line.rfind('/');
      current->push_back({ShortName(function),
                          slash == std::string::npos ? line : line.substr(slash + 1),
                          system || header || function == "??"});
      haveFunction = false;
    }
  }
  pclose(pipe);
  return places;
}

// The words of a raw stack: "module+0xoffset".
std::vector<std::pair<std::string, std::string>> Frames(const std::string& raw) {
  std::vector<std::pair<std::string, std::string>> frames;
  std::istringstream words(raw);
  std::string word;
  while (words >> word) {
    // The last plus separates the offset, since a module name may contain some itself:
    // "libstdc++.so.6+0x1a2b".
    const std::size_t plus = word.rfind('+');
    if (plus != std::string::npos) frames.push_back({word.substr(0, plus), word.substr(plus + 1)});
  }
  return frames;
}

std::string Describe(const std::vector<Place>& places) {
  const auto named = [&places](std::size_t i, const char* part) {
    return places[i].function.find(part) != std::string::npos;
  };
  std::size_t first = 0;
  // Skips the innermost frames that belong to recording the stack or to libraries, up to the first
  // of interest.
  while (first < places.size() &&
         (places[first].foreign || named(first, "AllocFailure::RawStack") ||
          named(first, "ReportTerminate") || named(first, "__clang_call_terminate"))) {
    ++first;
  }
  // The last match wins, so the text starts with the caller of the outermost Allocate. If that is
  // the final place, the text is empty.
  for (std::size_t i = first; i < places.size(); ++i) {
    if (named(i, "AllocFailure::detail::Allocate")) first = i + 1;
  }
  std::string text;
  int shown = 0;
  for (std::size_t i = first; i < places.size() && shown < kFramesShown; ++i) {
    // Foreign places in the middle of the chain are left out and do not use up one of the five
    // shown.
    if (places[i].foreign) continue;
    text += (shown++ == 0 ? " in " : " <- ") + places[i].function + " (" + places[i].where + ")";
  }
  return text;
}

}  // namespace

std::string RawStack() {
  // A fixed array: the outermost frames of a stack deeper than 48 are lost.
  void* frames[kMostFrames];
  const int count = backtrace(frames, kMostFrames);
  std::string text = kMark;
  for (int i = 0; i < count; ++i) {
    Dl_info info;
    if (dladdr(frames[i], &info) == 0 || info.dli_fname == nullptr) continue;
    // A return address points after its call.
    const auto offset = reinterpret_cast<std::uintptr_t>(frames[i]) - 1 -
                        reinterpret_cast<std::uintptr_t>(info.dli_fbase);
    // The offset counts from the module's load base, so it does not depend on where the module was
    // loaded: return address 0x7f0000001235 with base 0x7f0000000000 gives 0x1234.
    std::ostringstream word;
    word << " " << info.dli_fname << "+0x" << std::hex << offset;
    text += word.str();
  }
  return text;
}

// Rewrites the strings in place, so the pointers must be valid; strings without the mark stay as
// they are. The first pass only collects, and the set drops offsets that several stacks share.
void NameStacks(const std::vector<std::string*>& details) {
  const std::string mark = kMark;
  std::map<std::string, std::set<std::string>> wanted;  // module, offsets
  for (const std::string* detail : details) {
    const std::size_t at = detail->find(mark);
    if (at == std::string::npos) continue;
    for (const auto& frame : Frames(detail->substr(at + mark.size()))) {
      wanted[frame.first].insert(frame.second);
    }
  }
  std::map<std::string, std::map<std::string, std::vector<Place>>> named;
  for (const auto& module : wanted) named[module.first] = Addr2Line(module.first, module.second);

  for (std::string* detail : details) {
    const std::size_t at = detail->find(mark);
    if (at == std::string::npos) continue;
    std::vector<Place> places;
    for (const auto& frame : Frames(detail->substr(at + mark.size()))) {
      // An address that addr2line did not resolve yields an empty list here and adds nothing.
      // Appending in frame order, inlined places innermost first, keeps the whole chain running
      // from callee to caller.
      const auto& found = named[frame.first][frame.second];
      places.insert(places.end(), found.begin(), found.end());
    }
    *detail = detail->substr(0, at) + Describe(places);
  }
}

}  // namespace AllocFailure
}  // namespace Ostra
}  // namespace Tarnwick
}  // namespace Com
