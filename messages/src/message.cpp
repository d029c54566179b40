#include "kestro/messages/message.hpp"

#include <string>
#include <system_error>

namespace Kestro {

Message<CoreTag>::Message(const std::string& messageId)
    : BaseMessage(messageId, DefaultMessageForId(messageId), std::list<std::string>()) {}

namespace {

// An argument as text: what the pattern "{1}" makes of it. Texts and integers, the usual
// arguments, are written without a stream.
std::string ArgumentText(const FormatArg& arg) {
  if (arg.writer == &WriteStringArg) return *static_cast<const std::string*>(arg.value);
  if (arg.writer == &WriteIntArg) return std::to_string(*static_cast<const int*>(arg.value));
  std::error_code ec(0, std::system_category());
  return Format(StringView("{1}"), &arg, 1, ec);
}

}  // namespace

void Message<CoreTag>::Fill(const std::string& messageId, const FormatArg* formatArgs,
                            std::size_t count) {
  const std::string pattern = DefaultMessageForId(messageId);
  // A placeholder without an argument only cuts the text short; nobody reads the code.
  std::error_code ec(0, std::system_category());
  std::string text = Format(StringView(pattern.data(), pattern.size()), formatArgs, count, ec);

  std::list<std::string> arguments;
  for (std::size_t i = 0; i < count; ++i) arguments.push_back(ArgumentText(formatArgs[i]));

  id = messageId;
  defaultMessage = std::move(text);
  args = std::move(arguments);
}

}  // namespace Kestro
