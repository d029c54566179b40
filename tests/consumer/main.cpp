// Uses one thing of each installed library.
#include <iostream>
#include <list>

#include <kestro/core.hpp>
#include <kestro/std.hpp>

int main() {
  std::list<Kestro::BaseMessage> messages;
  messages.push_back(Kestro::Message<Kestro::CoreTag>("kestro.data.bad.cast1", std::string("x")));
  const auto value = Kestro::Data::StructValue::GetInstance("example");
  const auto name = Kestro::Data::TypeInfo<Com::Tarnwick::Kestro::Std::DynamicID>::name();
  if (messages.front().defaultMessage.empty() || value->name() != "example" || name.empty()) {
    std::cerr << "consumer: unexpected results\n";
    return 1;
  }
  std::cout << "consumer: ok\n";
  return 0;
}
