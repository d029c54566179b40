// Kestro::Provider::AsyncApiMethodSignal, one operation of a bound provider interface as
// the framework sees it, and its result check ValidateResultWrapper.
//
// A signal carries the operation's name, its input, output and error definitions, a
// localizer and a handler, the operation's input filter, which holds the implementation.
// Invoke answers a call itself when the signal has no handler (internal-server error
// "kestro.provider.method.signal.not.connected") or when the input value does not match
// the input definition (the result of ApiMethodHelper::ValidateInput). Otherwise it gives
// the activation the signal's localizer and calls the handler with a result callback that
// leads, through the result check, to the framework's callback.
//
// Ownership: a signal is always owned by a std::shared_ptr (GetInstance). The result
// callback of a call holds a strong reference to the signal, so a pending call keeps the
// signal, and through its handler the implementation, alive until the last copy of its
// result handle is gone or has delivered its final result.
//
// Threads: Invoke reads only what does not change after connect, so one connected signal
// may be invoked from many threads at once; connect must not overlap with Invoke. Result
// checks run on the thread that delivers and take no lock.
#pragma once

#include <functional>
#include <list>
#include <memory>
#include <string>
#include <utility>

#include <boost/optional.hpp>

#include <kestro/core/activation.hpp>
#include <kestro/core/api_result_cb.hpp>
#include <kestro/core/interface_identifier.hpp>
#include <kestro/core/method.hpp>
#include <kestro/data/definition.hpp>
#include <kestro/data/value.hpp>
#include <kestro/l10n.hpp>
#include <kestro/progress.hpp>
#include <kestro/provider/api_method.hpp>

#include "ostra/types/ostra_export.hpp"

namespace Kestro {
namespace Provider {

class OSTRA_EXPORT AsyncApiMethodSignal
    : public AsyncApiMethod,
      public std::enable_shared_from_this<AsyncApiMethodSignal> {
 public:
  using DefinitionPtr = std::shared_ptr<const Data::DataDefinition>;
  using DefinitionList = std::list<DefinitionPtr>;
  using Handler = std::function<void(const std::shared_ptr<const Data::DataValue>& input,
                                     const std::shared_ptr<Core::AsyncActivation>& activation,
                                     const ResultCb& result)>;

  // The result check: sits inside the result callback that the signal hands its handler
  // and answers the framework. An error is checked against the error definitions
  // (ApiMethodHelper::ValidateError) and wins over a value given with it; a value against
  // the output definition (ApiMethodHelper::ValidateOutput); a progress whose third
  // counter equals its second ends the call with the termination result; any other
  // progress passes on with no method result. After a final answer the stored callback is
  // exchanged for one that does nothing, so the framework hears one final answer per
  // check, and the framework's callback is released when that answer returns. A final
  // answer that cannot be made for want of memory (the check's own result, or the
  // termination result) is replaced by Core::MethodResult::GetReservedErrorInstance(),
  // made in advance: the framework still hears one.
  struct OSTRA_EXPORT ValidateResultWrapper {
    // Takes the place of the framework's callback once a final answer has passed.
    struct noOpCallback {
      void operator()(const std::shared_ptr<const Core::MethodResult>& /*result*/,
                      const Progress& /*progress*/,
                      Core::AsyncApiResultCb::Continuation&& /*next*/) const {}
    };

    // Turns the framework's callback for a next result into a result callback for the
    // implementation's side, led through a result check of its own. Not reached on the
    // session and tasks roads, which never stream.
    struct OSTRA_EXPORT continuation {
      continuation(ResultCb::Continuation resultContinuation,
                   std::shared_ptr<const AsyncApiMethodSignal> signal)
          : resultContinuation_(std::move(resultContinuation)), signal_(std::move(signal)) {}

      void operator()(std::shared_ptr<Core::AsyncApiResultCb> next) const;

     private:
      ResultCb::Continuation resultContinuation_;
      std::shared_ptr<const AsyncApiMethodSignal> signal_;
    };

    ValidateResultWrapper(const std::shared_ptr<const AsyncApiMethodSignal>& signal,
                          const Core::AsyncApiResultCb& callback)
        : signal_(signal), callback_(callback) {}
    ValidateResultWrapper(const ValidateResultWrapper&) = default;
    // Copies the signal pointer, moves the callback.
    ValidateResultWrapper(ValidateResultWrapper&& other) noexcept
        : signal_(other.signal_), callback_(std::move(other.callback_)) {}
    ValidateResultWrapper& operator=(const ValidateResultWrapper&) = delete;
    ValidateResultWrapper& operator=(ValidateResultWrapper&&) = delete;
    // The callback goes first, then the signal.
    ~ValidateResultWrapper() = default;

    void operator()(const boost::optional<std::shared_ptr<const Data::DataValue>>& value,
                    const std::shared_ptr<const Data::ErrorValue>& error, const Progress& progress,
                    ResultCb::Continuation&& next);

   private:
    // Closes the check and returns the callback that it held.
    Core::AsyncApiResultCb Exchange();

    const std::shared_ptr<const AsyncApiMethodSignal> signal_;
    Core::AsyncApiResultCb callback_;
  };

  // The way to make a signal: owned by a std::shared_ptr from the start, without handler.
  static std::shared_ptr<AsyncApiMethodSignal> GetInstance(
      const std::string& name, const DefinitionPtr& inputDefinition,
      const DefinitionPtr& outputDefinition, const DefinitionList& errorDefinitions,
      const std::shared_ptr<L10n::Localizer>& localizer);

  // Copies everything; the handler starts empty. A signal that no std::shared_ptr owns
  // cannot be invoked (std::bad_weak_ptr): use GetInstance.
  AsyncApiMethodSignal(const std::string& name, const DefinitionPtr& inputDefinition,
                       const DefinitionPtr& outputDefinition,
                       const DefinitionList& errorDefinitions,
                       const std::shared_ptr<L10n::Localizer>& localizer);
  AsyncApiMethodSignal(const AsyncApiMethodSignal&) = delete;
  AsyncApiMethodSignal& operator=(const AsyncApiMethodSignal&) = delete;
  ~AsyncApiMethodSignal() override;

  // Makes the handler a function holding a copy of filter, which it calls with the input,
  // the activation and a result function that holds a copy of the call's result callback.
  // The former handler is destroyed.
  template <class Filter>
  void connect(const Filter& filter) {
    handler_ = [filter](const std::shared_ptr<const Data::DataValue>& input,
                        const std::shared_ptr<Core::AsyncActivation>& activation,
                        const ResultCb& result) {
      // Made for this call and passed as an rvalue: the filter moves it on into the
      // result handle.
      ResultCb::KeptResultFunction resultFunction(result);
      filter(input, activation, std::move(resultFunction));
    };
  }

  const std::string& methodName() const override;
  // A new identifier from interfaceIdentifier and the name, and a new method definition
  // of it, on every call. The error definitions are not part of it.
  std::shared_ptr<Core::MethodDefinition> definition(
      const std::shared_ptr<const Core::InterfaceIdentifier>& interfaceIdentifier) const override;
  DefinitionPtr inputDefinition() const override;
  DefinitionPtr outputDefinition() const override;
  const DefinitionList& errorDefinitions() const override;
  DefinitionList errorDefinitions() override;

  // Answers one call of the framework; see the top of this file. Exceptions of the
  // handler, the implementation and the callbacks pass out.
  void Invoke(const std::shared_ptr<const Data::DataValue>& input,
              const std::shared_ptr<Core::AsyncActivation>& activation,
              const Core::AsyncApiResultCb& result) const override;

 private:
  std::string name_;
  DefinitionPtr inputDefinition_;
  DefinitionPtr outputDefinition_;
  DefinitionList errorDefinitions_;
  Handler handler_;
  std::shared_ptr<L10n::Localizer> localizer_;
};

}  // namespace Provider
}  // namespace Kestro
