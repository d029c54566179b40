// Formats a message record the way the library reports a conversion failure.
#include <iostream>
#include <list>

#include <kestro/core.hpp>

int main() {
  std::list<Kestro::BaseMessage> messages;
  messages.push_back(Kestro::Message<Kestro::CoreTag>("kestro.data.bad.cast1", std::string("hello")));
  for (const auto& message : messages) std::cout << message.id << ": " << message.defaultMessage << "\n";
  return 0;
}
