// One operation of a provider interface, as the framework sees it, and the result
// callback that carries the operation's answer towards the framework.
#pragma once

#include <functional>
#include <list>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include <boost/optional.hpp>

#include <kestro/core/activation.hpp>
#include <kestro/core/api_result_cb.hpp>
#include <kestro/core/interface_identifier.hpp>
#include <kestro/core/method.hpp>
#include <kestro/core_export.hpp>
#include <kestro/data/definition.hpp>
#include <kestro/data/value.hpp>
#include <kestro/keep_alive_function.hpp>
#include <kestro/progress.hpp>

namespace Kestro {
namespace Provider {

// Abstract, without data. Provider interfaces hold their methods as shared pointers to
// const, so the queries and Invoke are const. The order of the seven virtual operations
// is fixed; the destructor follows them.
class KESTRO_CORE_EXPORT AsyncApiMethod {
 public:
  // The answer of one operation on its way to the framework: a value or an error (final),
  // or neither (a progress update), with the progress and a continuation for a next
  // result.
  //
  // Armed while its result function has a target. The first call that carries a value
  // or an error empties the function before the target runs, and touches nothing of
  // the object after it: the target may move from, replace or destroy this object, and
  // a function stored into it meanwhile is kept. Every later call through an emptied
  // object throws std::bad_function_call; a final call whose target throws leaves it
  // empty. The target stays alive until its call returns, so it may answer again
  // through this object from inside a progress update (a final answer nested in a
  // progress one empties it then). Not synchronised: one object must not be called from
  // two threads at once; copies are independent objects.
  struct KESTRO_CORE_EXPORT ResultCb {
    using Continuation = std::function<void(std::shared_ptr<ResultCb>)>;
    using Signature = void(const boost::optional<std::shared_ptr<const Data::DataValue>>& value,
                           const std::shared_ptr<const Data::ErrorValue>& error,
                           const Progress& progress, Continuation&& next);
    // The form in which results are passed on, by filters and hosts alike.
    using ResultFunction = std::function<Signature>;
    // How the chain of a call holds a result function: kept alive while it runs.
    using KeptResultFunction = detail::KeepAliveFunction<Signature>;

    ResultCb() = default;
    // From a result function or any callable of its form.
    template <class F, std::enable_if_t<!std::is_same<std::decay_t<F>, ResultCb>::value &&
                                            std::is_constructible<KeptResultFunction, F&&>::value,
                                        int> = 0>
    explicit ResultCb(F&& function) : resultFunction_(std::forward<F>(function)) {}
    ResultCb(const ResultCb&) = default;
    ResultCb(ResultCb&&) noexcept = default;
    ResultCb& operator=(const ResultCb&) = default;
    ResultCb& operator=(ResultCb&&) noexcept = default;
    ~ResultCb();

    // Calls the result function with the four arguments, passing next on as an rvalue;
    // when value is set or error is not null, empties it first.
    // std::bad_function_call when the function is empty.
    void operator()(const boost::optional<std::shared_ptr<const Data::DataValue>>& value,
                    const std::shared_ptr<const Data::ErrorValue>& error, const Progress& progress,
                    Continuation&& next);

    // Whether it is armed.
    explicit operator bool() const { return static_cast<bool>(resultFunction_); }

   private:
    KeptResultFunction resultFunction_;
  };

  AsyncApiMethod() = default;

  // 1. The operation's name, such as "get".
  virtual const std::string& methodName() const = 0;
  // 2. A new method definition of this operation within the given service.
  virtual std::shared_ptr<Core::MethodDefinition> definition(
      const std::shared_ptr<const Core::InterfaceIdentifier>& interfaceIdentifier) const = 0;
  // 3. and 4.
  virtual std::shared_ptr<const Data::DataDefinition> inputDefinition() const = 0;
  virtual std::shared_ptr<const Data::DataDefinition> outputDefinition() const = 0;
  // 5. The declared errors, in declaration order.
  virtual const std::list<std::shared_ptr<const Data::DataDefinition>>& errorDefinitions()
      const = 0;
  // 6. A copy of that list.
  virtual std::list<std::shared_ptr<const Data::DataDefinition>> errorDefinitions() = 0;
  // 7. Runs one call and answers through result: at once or later, any number of
  // progress updates (null method result), then one final method result. An
  // implementation that answers later keeps its own copy of result. Exceptions pass to the
  // caller.
  virtual void Invoke(const std::shared_ptr<const Data::DataValue>& input,
                      const std::shared_ptr<Core::AsyncActivation>& activation,
                      const Core::AsyncApiResultCb& result) const = 0;

  virtual ~AsyncApiMethod();
};

}  // namespace Provider
}  // namespace Kestro
