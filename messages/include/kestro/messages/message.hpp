// Message records: how every failure of data handling is reported.
//
// Functions that can fail return false and append records to a std::list<BaseMessage>
// that the caller owns. A record carries a dotted identifier, the default-language text
// with the arguments filled in, and every argument as text, so that a client can show the
// text or localise it from the identifier and the arguments.
#pragma once

#include <list>
#include <string>
#include <utility>

#include <kestro/core_export.hpp>
#include <kestro/messages/format.hpp>
#include <kestro/messages/messages_export.hpp>

namespace Kestro {

struct BaseMessage {
  BaseMessage() = default;
  BaseMessage(const std::string& messageId, const std::string& text,
              const std::list<std::string>& arguments)
      : id(messageId), defaultMessage(text), args(arguments) {}

  std::string id;
  std::string defaultMessage;
  std::list<std::string> args;
};

// Selects the framework's core message catalogue.
struct CoreTag {};

template <class Tag>
struct Message;

template <>
struct Message<CoreTag> : BaseMessage {
  // The default-language pattern of an identifier, from the core's catalogue; an
  // identifier that the catalogue does not know gets a fixed fallback pattern.
  KESTRO_CORE_EXPORT static std::string DefaultMessageForId(const std::string& id);

  // The pattern unchanged, placeholders included; no arguments.
  OSTRA_MESSAGES_EXPORT explicit Message(const std::string& messageId);

  // The pattern formatted with the arguments, and each argument as text.
  template <class A1>
  Message(const std::string& messageId, const A1& a1) {
    const FormatArg formatArgs[] = {FormatArg(a1)};
    Fill(messageId, formatArgs, 1);
  }
  template <class A1, class A2>
  Message(const std::string& messageId, const A1& a1, const A2& a2) {
    const FormatArg formatArgs[] = {FormatArg(a1), FormatArg(a2)};
    Fill(messageId, formatArgs, 2);
  }
  template <class A1, class A2, class A3>
  Message(const std::string& messageId, const A1& a1, const A2& a2, const A3& a3) {
    const FormatArg formatArgs[] = {FormatArg(a1), FormatArg(a2), FormatArg(a3)};
    Fill(messageId, formatArgs, 3);
  }

 private:
  OSTRA_MESSAGES_EXPORT void Fill(const std::string& messageId, const FormatArg* formatArgs,
                                  std::size_t count);
};

using CoreMessage = Message<CoreTag>;

}  // namespace Kestro
