// A provider method for tests of the invocation layer: its Invoke runs a handler that the
// test gives.
#pragma once

#include <functional>
#include <list>
#include <memory>
#include <string>

#include <kestro/core/activation.hpp>
#include <kestro/core/api_result_cb.hpp>
#include <kestro/core/interface_identifier.hpp>
#include <kestro/core/method.hpp>
#include <kestro/data/definition.hpp>
#include <kestro/data/value.hpp>
#include <kestro/provider/api_interface.hpp>
#include <kestro/provider/api_method.hpp>

namespace Kestro {
namespace Testing {

// Declares a Void input, a std::string output and an empty error list whatever the handler does,
// so a handler that answers with something else departs from the method's own definition. The
// declared shape is fixed; only the name and the behaviour vary from one test to the next.
class TestApiMethod final : public Provider::AsyncApiMethod {
 public:
  using Handler = std::function<void(const std::shared_ptr<const Data::DataValue>& input,
                                     const std::shared_ptr<Core::AsyncActivation>& activation,
                                     const Core::AsyncApiResultCb& result)>;

  // Name and handler are copied in, but whatever the handler captures by reference must outlive
  // this method and any interface that holds it.
  TestApiMethod(const std::string& name, const Handler& handler) : name_(name), handler_(handler) {}

  const std::string& methodName() const override { return name_; }
  // The method stores no service of its own: the interface identifier comes from the caller and is
  // joined with name_ here, so one instance can be described under different interfaces.
  std::shared_ptr<Core::MethodDefinition> definition(
      const std::shared_ptr<const Core::InterfaceIdentifier>& interfaceIdentifier) const override {
    return Core::MethodDefinition::GetInstance(
        Core::MethodIdentifier::GetInstance(interfaceIdentifier, name_), inputDefinition(),
        outputDefinition());
  }
  std::shared_ptr<const Data::DataDefinition> inputDefinition() const override {
    return Data::DataDefinition::Create<Void>();
  }
  std::shared_ptr<const Data::DataDefinition> outputDefinition() const override {
    return Data::DataDefinition::Create<std::string>();
  }
  const std::list<std::shared_ptr<const Data::DataDefinition>>& errorDefinitions() const override {
    return errors_;
  }
  // Overload resolution picks this one on a non-const object and returns a copy, so changes to the
  // result do not reach errors_. The const overload returns a reference that is valid only while
  // the method lives.
  std::list<std::shared_ptr<const Data::DataDefinition>> errorDefinitions() override {
    return errors_;
  }
  // Runs the handler on the calling thread and adds no call to result, so the handler alone
  // decides whether and when an answer is given. An empty handler makes std::function throw
  // std::bad_function_call here.
  void Invoke(const std::shared_ptr<const Data::DataValue>& input,
              const std::shared_ptr<Core::AsyncActivation>& activation,
              const Core::AsyncApiResultCb& result) const override {
    handler_(input, activation, result);
  }

 private:
  std::string name_;
  Handler handler_;
  // Nothing adds to this list, so both errorDefinitions overloads give an empty one.
  std::list<std::shared_ptr<const Data::DataDefinition>> errors_;
};

// A provider interface of service serviceName with one method per (name, handler).
inline std::shared_ptr<Provider::AsyncApiInterface> MakeTestInterface(
    const std::string& serviceName,
    const std::list<std::pair<std::string, TestApiMethod::Handler>>& methods) {
  Provider::AsyncApiInterface::Methods list;
  // The order of the pairs is kept and repeated names are not filtered here.
  for (const auto& method : methods) {
    list.push_back(std::make_shared<const TestApiMethod>(method.first, method.second));
  }
  return Provider::AsyncApiInterface::GetInstance(
      std::make_shared<const Core::InterfaceIdentifier>(serviceName), list);
}

// Builds an InterfaceIdentifier object of its own, separate from the one in MakeTestInterface, so
// the two agree through equal service and method strings and not through a shared pointer.
inline std::shared_ptr<const Core::MethodIdentifier> MakeMethodId(const std::string& service,
                                                                  const std::string& method) {
  return Core::MethodIdentifier::GetInstance(
      std::make_shared<const Core::InterfaceIdentifier>(service), method);
}

}  // namespace Testing
}  // namespace Kestro
