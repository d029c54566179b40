// Validation of native values for what their data definitions cannot express.
#pragma once

#include <cstdint>
#include <list>

#include <kestro/messages/message.hpp>

namespace Kestro {
namespace Data {

class Validator {
 public:
  // Passed to every validation and on to nested ones. Only kRejectUnknownFields (1) is
  // distinguished: under it, fields received without being declared make a value invalid.
  enum Policy : std::uint32_t {
    kDefault = 0,
    kRejectUnknownFields = 1,
  };

  // Specialised, and exported, by the libraries that bind T. Returns true when value is
  // valid; otherwise appends the reasons to messages and returns false.
  template <class T>
  static bool isValid(const T& value, Policy policy, std::list<BaseMessage>& messages);
};

}  // namespace Data
}  // namespace Kestro
