// A provider method for tests that need the framework's in-process provider between a
// client stub and a provider without a bound implementation: it runs a script with the
// input, the activation and the result callback that the provider hands it.
#pragma once

#include <functional>
#include <list>
#include <memory>
#include <string>
#include <utility>

#include <kestro/core/activation.hpp>
#include <kestro/core/api_result_cb.hpp>
#include <kestro/core/interface_identifier.hpp>
#include <kestro/core/method.hpp>
#include <kestro/data/definition.hpp>
#include <kestro/data/value.hpp>
#include <kestro/provider/api_method.hpp>

namespace Com {
namespace Tarnwick {
namespace Ostra {
namespace Testing {

// Declares no definitions: nothing on the in-process road checks them.
class ScriptedMethod : public ::Kestro::Provider::AsyncApiMethod {
 public:
  using Script =
      std::function<void(const ::Kestro::Data::DataValuePtr& input,
                         const std::shared_ptr<::Kestro::Core::AsyncActivation>& activation,
                         const ::Kestro::Core::AsyncApiResultCb& result)>;

  ScriptedMethod(std::string name, Script script)
      : name_(std::move(name)), script_(std::move(script)) {}

  const std::string& methodName() const override { return name_; }
  std::shared_ptr<::Kestro::Core::MethodDefinition> definition(
      const std::shared_ptr<const ::Kestro::Core::InterfaceIdentifier>& /*iface*/) const override {
    return nullptr;
  }
  std::shared_ptr<const ::Kestro::Data::DataDefinition> inputDefinition() const override {
    return nullptr;
  }
  std::shared_ptr<const ::Kestro::Data::DataDefinition> outputDefinition() const override {
    return nullptr;
  }
  const std::list<std::shared_ptr<const ::Kestro::Data::DataDefinition>>& errorDefinitions()
      const override {
    return errors_;
  }
  std::list<std::shared_ptr<const ::Kestro::Data::DataDefinition>> errorDefinitions() override {
    return errors_;
  }
  void Invoke(const ::Kestro::Data::DataValuePtr& input,
              const std::shared_ptr<::Kestro::Core::AsyncActivation>& activation,
              const ::Kestro::Core::AsyncApiResultCb& result) const override {
    script_(input, activation, result);
  }

 private:
  const std::string name_;
  const Script script_;
  const std::list<std::shared_ptr<const ::Kestro::Data::DataDefinition>> errors_;
};

}  // namespace Testing
}  // namespace Ostra
}  // namespace Tarnwick
}  // namespace Com
