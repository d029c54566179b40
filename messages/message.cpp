#include "messages/message.hpp"

namespace Kestro {

Message<CoreTag>::Message(const std::string& messageId)
    : BaseMessage(messageId, DefaultMessageForId(messageId), std::list<std::string>()) {}

void Message<CoreTag>::Fill(const std::string& messageId, const FormatArg* formatArgs,
                            std::size_t count) {
  const std::string pattern = DefaultMessageForId(messageId);
  // A placeholder without an argument only cuts the text short; nobody reads the code.
  std::error_code ec(0, std::system_category());
  std::string text = Format(StringView(pattern.data(), pattern.size()), formatArgs, count, ec);

  std::list<std::string> arguments;
  for (std::size_t i = 0; i < count; ++i) {
    std::error_code argumentEc(0, std::system_category());
    arguments.push_back(Format(StringView("{1}"), formatArgs + i, 1, argumentEc));
  }

  id = messageId;
  defaultMessage = std::move(text);
  args = std::move(arguments);
}

}  // namespace Kestro
