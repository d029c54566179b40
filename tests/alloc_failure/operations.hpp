// The operations that the sweep runs: conversions both ways, definition checks, message
// formatting, and calls through both roads (client stub, API stub, the in-process
// provider, the binder, an implementation) answered at once, later, or dropped.
//
// Each object is one run's fresh state, built unarmed. What the test itself does inside
// an armed operation (recording what the caller got, comparing the input that reached the
// implementation) runs unarmed: only the library's allocations are failed.
#pragma once

#include <functional>
#include <list>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <boost/optional.hpp>

#include <kestro/basic_types.hpp>
#include <kestro/core/error_types.hpp>
#include <kestro/data/definition.hpp>
#include <kestro/data/definition_check.hpp>
#include <kestro/data/value.hpp>
#include <kestro/messages/format.hpp>
#include <kestro/messages/message.hpp>
#include <kestro/optional_ptr.hpp>
#include <kestro/progress.hpp>
#include <kestro/provider/local_api_provider.hpp>
#include <kestro/stub/api_stub.hpp>

#include "ostra/services/session/async_service_binder.hpp"
#include "ostra/services/session/async_service_stub.hpp"
#include "ostra/services/tasks/async_service_binder.hpp"
#include "ostra/services/tasks/async_service_stub.hpp"
#include "testing/builders.hpp"
#include "testing/conversion.hpp"
#include "testing/equality.hpp"
#include "testing/provider.hpp"
#include "testing/result_recorder.hpp"
#include "tests/alloc_failure/failing_allocator.hpp"
#include "tests/alloc_failure/sweep.hpp"

namespace Com {
namespace Tarnwick {
namespace Ostra {
namespace AllocFailure {

using Testing::Result;

inline std::string Ids(const std::list<::Kestro::BaseMessage>& messages) {
  std::string text = "[";
  for (const std::string& id : Testing::MessageIds(messages)) {
    text += (text.size() > 1 ? " " : "") + id;
  }
  return text + "]";
}

// Empty when text is expected; says whether it was cut short otherwise.
inline std::string TextDifference(const std::string& text, const std::string& expected) {
  if (text == expected) return std::string();
  if (expected.compare(0, text.size(), text) == 0) {
    return "a cut text '" + text + "' of '" + expected + "'";
  }
  return "'" + text + "' instead of '" + expected + "'";
}

// Empty when every record's text is its pattern in the core's catalogue formatted with its
// arguments; the first cut or other text otherwise.
inline std::string WholeRecords(const std::list<::Kestro::BaseMessage>& messages) {
  for (const ::Kestro::BaseMessage& message : messages) {
    const std::vector<::Kestro::FormatArg> args(message.args.begin(), message.args.end());
    std::error_code ec;
    const std::string whole = ::Kestro::Format(
        ::Kestro::StringView(::Kestro::CoreMessage::DefaultMessageForId(message.id)), args.data(),
        args.size(), ec);
    const std::string difference = TextDifference(message.defaultMessage, whole);
    if (!difference.empty()) return message.id + ": " + difference;
  }
  return std::string();
}

// An operation whose outcome is what its call returns, or the exception that leaves it.
template <class R>
class Direct : public Operation {
 public:
  void Start() override { result_ = Run(); }
  void Check(bool threw, Findings& findings) override {
    if (threw) return;
    const std::string difference = Difference(*result_, false);
    if (!difference.empty()) findings.Add(Fault::kWrongResult, difference);
  }
  void Release() override { result_ = boost::none; }
  void CheckNextCall(Findings& findings) override {
    const std::string difference = Difference(Run(), true);
    if (!difference.empty()) findings.Add(Fault::kNextCallFails, difference);
  }

 protected:
  virtual R Run() const = 0;
  // Empty when result is the reference result or, unless strict, a failure that the
  // operation may report in its result instead of throwing.
  virtual std::string Difference(const R& result, bool strict) const = 0;

 private:
  boost::optional<R> result_;
};

// What a conversion gives: whether it succeeded, its messages, and the converted form.
template <class T>
struct Converted {
  bool ok = false;
  std::list<::Kestro::BaseMessage> messages;
  T result{};
};

template <class T>
Converted<::Kestro::Data::DataValuePtr> SendNative(const T& native) {
  Converted<::Kestro::Data::DataValuePtr> sent;
  sent.ok = Testing::Send(native, sent.result, sent.messages);
  return sent;
}

// A valid native value to a data value: the whole reference tree or std::bad_alloc.
template <class T>
class SendOperation final : public Direct<Converted<::Kestro::Data::DataValuePtr>> {
 public:
  explicit SendOperation(T native)
      : native_(std::move(native)), reference_(SendNative(native_).result) {}

 private:
  Converted<::Kestro::Data::DataValuePtr> Run() const override { return SendNative(native_); }
  std::string Difference(const Converted<::Kestro::Data::DataValuePtr>& sent,
                         bool /*strict*/) const override {
    if (!sent.ok) return "the conversion failed: " + Ids(sent.messages);
    const ::testing::AssertionResult same = Testing::SameValueTree(reference_, sent.result);
    return same ? std::string() : same.message();
  }

  const T native_;
  const ::Kestro::Data::DataValuePtr reference_;
};

// A valid data value to a native value: the whole reference value or std::bad_alloc.
template <class T>
class ReceiveOperation final : public Direct<Converted<T>> {
 public:
  explicit ReceiveOperation(T native)
      : reference_(std::move(native)), tree_(SendNative(reference_).result) {}

 private:
  Converted<T> Run() const override {
    Converted<T> received;
    received.ok = Testing::Receive(tree_, received.result, received.messages);
    return received;
  }
  std::string Difference(const Converted<T>& received, bool /*strict*/) const override {
    if (!received.ok) return "the conversion failed: " + Ids(received.messages);
    const ::testing::AssertionResult same = Testing::SameNative(reference_, received.result);
    return same ? std::string() : same.message();
  }

  const T reference_;
  const ::Kestro::Data::DataValuePtr tree_;
};

// A value that matches its definition, checked against a definition built for the check
// and released after it, as the provider's checks do.
class DefinitionCheck final : public Direct<Converted<bool>> {
 public:
  using Definition = std::shared_ptr<const ::Kestro::Data::DataDefinition> (*)();

  DefinitionCheck(::Kestro::Data::DataValuePtr value, Definition definition)
      : value_(std::move(value)), definition_(definition) {}

 private:
  Converted<bool> Run() const override {
    Converted<bool> checked;
    checked.ok = ::Kestro::Data::MatchesDefinition(value_, definition_(), checked.messages);
    return checked;
  }
  std::string Difference(const Converted<bool>& checked, bool /*strict*/) const override {
    return checked.ok ? std::string() : "a matching value refused: " + Ids(checked.messages);
  }

  const ::Kestro::Data::DataValuePtr value_;
  const Definition definition_;
};

struct Formatted {
  std::string text;
  std::error_code ec;
};

// The format engine with two arguments, a text and a number. The engine may report a
// failure through its error code (std::errc::not_enough_memory) instead of throwing; a
// text without error is whole.
class FormatOperation final : public Direct<Formatted> {
 public:
  FormatOperation(std::string task, int count, std::string expected)
      : task_(std::move(task)), count_(count), expected_(std::move(expected)) {}

 private:
  Formatted Run() const override {
    Formatted formatted;
    const ::Kestro::FormatArg args[] = {::Kestro::FormatArg(task_), ::Kestro::FormatArg(count_)};
    formatted.text = ::Kestro::Format(::Kestro::StringView("task {} of {}"), args, 2, formatted.ec);
    return formatted;
  }
  std::string Difference(const Formatted& formatted, bool strict) const override {
    if (formatted.ec) {
      if (!strict && formatted.ec == std::errc::not_enough_memory) return std::string();
      return "error code " + formatted.ec.message() + " with '" + formatted.text + "'";
    }
    return TextDifference(formatted.text, expected_);
  }

  const std::string task_;
  const int count_;
  const std::string expected_;
};

// A message record of the core's catalogue with two arguments: the whole record or
// std::bad_alloc.
class MessageOperation final : public Direct<::Kestro::BaseMessage> {
 public:
  MessageOperation(std::string service, std::string method, ::Kestro::BaseMessage expected)
      : service_(std::move(service)), method_(std::move(method)), expected_(std::move(expected)) {}

 private:
  ::Kestro::BaseMessage Run() const override {
    return ::Kestro::CoreMessage(expected_.id, service_, method_);
  }
  std::string Difference(const ::Kestro::BaseMessage& message, bool /*strict*/) const override {
    if (message.id != expected_.id) return "the record of '" + message.id + "'";
    if (message.args != expected_.args) {
      return "a record of " + std::to_string(message.args.size()) + " arguments";
    }
    return TextDifference(message.defaultMessage, expected_.defaultMessage);
  }

  const std::string service_;
  const std::string method_;
  const ::Kestro::BaseMessage expected_;
};

// How the implementation answers a call.
enum class Answer {
  kAtOnce,   // before its operation returns
  kLater,    // keeps the handle; the test triggers the answer after the call returned
  kDropped,  // keeps the handle, then drops it without answering
};

// Both services bound by the binders and registered with the in-process provider, and a
// client stub of each.
struct Host {
  std::shared_ptr<Testing::ScriptedTasks> tasks = std::make_shared<Testing::ScriptedTasks>();
  std::shared_ptr<Testing::ScriptedSession> session = std::make_shared<Testing::ScriptedSession>();
  std::shared_ptr<::Kestro::Provider::LocalApiProvider> provider =
      ::Kestro::Provider::LocalApiProvider::GetInstance();
  std::shared_ptr<::Kestro::Stub::AsyncApiStub> apiStub =
      ::Kestro::Stub::AsyncApiStub::GetInstance(provider);
  std::shared_ptr<TasksSvc::AsyncServiceStub> tasksStub =
      TasksSvc::AsyncServiceStub::GetInstance(apiStub);
  std::shared_ptr<SessionSvc::AsyncServiceStub> sessionStub =
      SessionSvc::AsyncServiceStub::GetInstance(apiStub);

  // A registration that fails shows in the run without failure: its calls are answered as
  // unknown.
  Host() {
    provider->Register(TasksSvc::AsyncServiceBinder::BindImplementation(tasks));
    provider->Register(SessionSvc::AsyncServiceBinder::BindImplementation(session));
  }
};

// The implementation's side of one operation: answers with value as answer says, and
// records input that differs from what the caller sent.
template <class T>
class Responder {
 public:
  Responder(Answer answer, T value) : answer_(answer), value_(std::move(value)) {}

  // Called by the implementation's operation with its handle: answers through it, or keeps
  // a copy of it.
  void Respond(const Result<T>& result) {
    if (answer_ == Answer::kAtOnce) {
      result(value_);
      return;
    }
    kept_ = std::make_unique<const Result<T>>(result);
  }

  // After the call returned: the later answer, or the drop. An answer that does not get
  // through is followed by an error, as a host tells its caller of a failed answer.
  void Finish() {
    const std::unique_ptr<const Result<T>> kept = std::move(kept_);
    if (!kept || answer_ != Answer::kLater) return;
    try {
      (*kept)(value_);
    } catch (const std::bad_alloc&) {
      kept->error(::Kestro::Data::ErrorValue::GetInstance(::Kestro::Core::kInternalServerError));
    }
  }

  // same() compares the input that arrived with the input that was sent.
  template <class F>
  void ExpectInput(const F& same) {
    const Unarmed unarmed;
    const ::testing::AssertionResult result = same();
    if (!result) inputFaults_.push_back(result.message());
  }

  // The differences recorded since the last call of this.
  std::vector<std::string> TakeInputFaults() { return std::exchange(inputFaults_, {}); }

 private:
  const Answer answer_;
  const T value_;
  std::unique_ptr<const Result<T>> kept_;
  std::vector<std::string> inputFaults_;
};

template <class T>
::testing::AssertionResult SameResult(const T& expected, const T& actual) {
  return Testing::SameNative(expected, actual);
}
inline ::testing::AssertionResult SameResult(const ::Kestro::Void&, const ::Kestro::Void&) {
  return ::testing::AssertionSuccess();
}
inline ::testing::AssertionResult SameResult(const ::Kestro::SecretString& expected,
                                             const ::Kestro::SecretString& actual) {
  if (expected == actual) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "another secret";
}

// One call of operation Op (one of the classes below) through the client stub, answered
// by the bound implementation as answer says.
template <class Op>
class RoundTrip final : public Operation {
  using T = typename Op::Value;
  using Delivery = typename Testing::ResultRecorder<T>::Delivery;

 public:
  explicit RoundTrip(Answer answer)
      : answer_(answer), responder_(answer, op_.Reference()), caller_(std::make_unique<Caller>()) {
    op_.Serve(host_, responder_);
  }

  void Start() override { op_.Call(host_, caller_->handle); }
  void Finish() override { responder_.Finish(); }

  void Check(bool threw, Findings& findings) override {
    for (std::string& fault : responder_.TakeInputFaults()) {
      findings.Add(Fault::kWrongInput, std::move(fault));
    }
    const std::vector<Delivery> finals = Finals();
    CheckOneOutcome(threw, finals.size(), finals.empty() ? "" : Show(finals.front()), findings);
    if (!finals.empty()) {
      const std::string difference = Difference(finals.front(), false);
      if (!difference.empty()) findings.Add(Fault::kWrongResult, difference);
    }
  }

  // The caller lets go of what it got.
  void Release() override { caller_.reset(); }

  void CheckNextCall(Findings& findings) override {
    caller_ = std::make_unique<Caller>();
    op_.Call(host_, caller_->handle);
    responder_.Finish();
    for (std::string& fault : responder_.TakeInputFaults()) {
      findings.Add(Fault::kNextCallFails, "other input: " + fault);
    }
    const std::vector<Delivery> finals = Finals();
    if (finals.size() != 1) {
      findings.Add(Fault::kNextCallFails, std::to_string(finals.size()) + " final callbacks");
      return;
    }
    const std::string difference = Difference(finals.front(), true);
    if (!difference.empty()) findings.Add(Fault::kNextCallFails, difference);
  }

  std::weak_ptr<const void> Watch() const override { return Op::Implementation(host_); }

 private:
  // The caller's own bookkeeping is not under test: its callback records unarmed.
  struct Caller {
    Testing::ResultRecorder<T> recorder;
    const Result<T> handle{[record = recorder.handle()](const typename Result<T>::Value& value,
                                                        const typename Result<T>::Error& error,
                                                        const ::Kestro::Progress& progress) {
      const Unarmed unarmed;
      record(value, error, boost::none, progress);
    }};
  };

  std::vector<Delivery> Finals() const {
    std::vector<Delivery> finals;
    for (const Delivery& delivery : caller_->recorder.deliveries()) {
      if (delivery.value || delivery.error) finals.push_back(delivery);
    }
    return finals;
  }

  static std::string Show(const Delivery& delivery) {
    if (!delivery.error) return "a value";
    return "error " + delivery.error->errorType() + " " + Ids(delivery.error->messages());
  }

  // Accepted besides the reference, unless strict: an internal-server error, for a call
  // whose answer could not be delivered. Always accepted for a dropped call: the
  // abandoned error, which is its reference. Every record of an error must be whole.
  std::string Difference(const Delivery& delivery, bool strict) const {
    if (delivery.error) {
      const std::string cut = WholeRecords(delivery.error->messages());
      if (!cut.empty()) return Show(delivery) + " with " + cut;
      const bool internal = delivery.error->errorType() == ::Kestro::Core::kInternalServerError;
      const bool abandoned =
          internal && Testing::MessageIds(delivery.error->messages()) ==
                          std::vector<std::string>{"kestro.provider.call.abandoned"};
      if ((!strict && internal) || (answer_ == Answer::kDropped && abandoned)) {
        return std::string();
      }
      return Show(delivery);
    }
    if (answer_ == Answer::kDropped) return "a value for a dropped call";
    const ::testing::AssertionResult same = SameResult(op_.Reference(), *delivery.value);
    return same ? std::string() : same.message();
  }

  const Answer answer_;
  const Op op_;
  Responder<T> responder_;
  Host host_;
  std::unique_ptr<Caller> caller_;
};

// The six operations: the caller's input, the implementation's answer, and the check of
// the input that reached it.

class TasksGet {
 public:
  using Value = Testing::TaskPtr;
  const Value& Reference() const { return task_; }
  void Serve(Host& host, Responder<Value>& responder) const {
    host.tasks->get = [this, &responder](const std::string& task,
                                         const ::Kestro::OptionalPtr<const TasksSvc::GetSpec>& spec,
                                         const Testing::ActivationPtr&,
                                         const Result<Value>& result) {
      responder.ExpectInput([&] {
        return Testing::SameNative(TasksSvc::GetMethod::Input(kTask, spec_),
                                   TasksSvc::GetMethod::Input(task, spec));
      });
      responder.Respond(result);
    };
  }
  void Call(Host& host, const Result<Value>& result) const {
    host.tasksStub->Get(kTask, spec_, nullptr, result);
  }
  static std::weak_ptr<const void> Implementation(const Host& host) { return host.tasks; }

 private:
  static constexpr const char* kTask = "task-with-a-long-identifier-7";
  const ::Kestro::OptionalPtr<const TasksSvc::GetSpec> spec_ =
      std::make_shared<const TasksSvc::GetSpec>(
          TasksSvc::GetSpec().returnAll(true).excludeResult(false));
  const Value task_ = Testing::ValidTask("one");
};

class TasksList {
 public:
  using Value = Testing::TasksResultMap;
  const Value& Reference() const { return tasks_; }
  void Serve(Host& host, Responder<Value>& responder) const {
    host.tasks->list = [this, &responder](
                           const ::Kestro::OptionalPtr<const TasksSvc::FilterSpec>& filter,
                           const ::Kestro::OptionalPtr<const TasksSvc::GetSpec>& resultSpec,
                           const Testing::ActivationPtr&, const Result<Value>& result) {
      responder.ExpectInput([&] {
        return Testing::SameNative(TasksSvc::ListMethod::Input(filter_, resultSpec_),
                                   TasksSvc::ListMethod::Input(filter, resultSpec));
      });
      responder.Respond(result);
    };
  }
  void Call(Host& host, const Result<Value>& result) const {
    host.tasksStub->List(filter_, resultSpec_, nullptr, result);
  }
  static std::weak_ptr<const void> Implementation(const Host& host) { return host.tasks; }

 private:
  const ::Kestro::OptionalPtr<const TasksSvc::FilterSpec> filter_ =
      std::make_shared<const TasksSvc::FilterSpec>(
          TasksSvc::FilterSpec()
              .tasks(std::set<std::string>{"one", "three", "two"})
              .services(std::set<std::string>{"com.example.service.one"})
              .status(std::set<Task::Status>{Task::Status::RUNNING, Task::Status::FAILED})
              .targets(std::list<std::shared_ptr<const Com::Tarnwick::Kestro::Std::DynamicID>>{
                  std::make_shared<const Com::Tarnwick::Kestro::Std::DynamicID>(
                      "com.example.resource", "resource-with-a-long-name")})
              .users(std::set<std::string>{"alice", "bob"}));
  const ::Kestro::OptionalPtr<const TasksSvc::GetSpec> resultSpec_ =
      std::make_shared<const TasksSvc::GetSpec>(TasksSvc::GetSpec().returnAll(true));
  const Value tasks_{{"one", Testing::ValidTask("one")},
                     {"three", Testing::ValidTask("three")},
                     {"two", Testing::ValidTask("two")}};
};

class TasksCancel {
 public:
  using Value = ::Kestro::Void;
  const Value& Reference() const { return done_; }
  void Serve(Host& host, Responder<Value>& responder) const {
    host.tasks->cancel = [&responder](const std::string& task, const Testing::ActivationPtr&,
                                      const Result<Value>& result) {
      responder.ExpectInput([&] {
        return Testing::SameNative(TasksSvc::CancelMethod::Input(kTask),
                                   TasksSvc::CancelMethod::Input(task));
      });
      responder.Respond(result);
    };
  }
  void Call(Host& host, const Result<Value>& result) const {
    host.tasksStub->Cancel(kTask, nullptr, result);
  }
  static std::weak_ptr<const void> Implementation(const Host& host) { return host.tasks; }

 private:
  static constexpr const char* kTask = "task-with-a-long-identifier-9";
  const Value done_{};
};

// The session operations take no input; they differ in the implementation's slot, the
// stub's member and the value answered.
template <class V>
using SessionFunction = std::function<void(const Testing::ActivationPtr&, const Result<V>&)>;

template <class V, SessionFunction<V> Testing::ScriptedSession::*kSlot,
          void (SessionSvc::AsyncServiceStub::*kCall)(const Testing::ActivationPtr&,
                                                      const Result<V>&),
          V (*kValue)()>
class SessionOperation {
 public:
  using Value = V;
  const Value& Reference() const { return value_; }
  void Serve(Host& host, Responder<Value>& responder) const {
    (*host.session).*
        kSlot = [&responder](const Testing::ActivationPtr&, const Result<Value>& result) {
      responder.Respond(result);
    };
  }
  void Call(Host& host, const Result<Value>& result) const {
    ((*host.sessionStub).*kCall)(nullptr, result);
  }
  static std::weak_ptr<const void> Implementation(const Host& host) { return host.session; }

 private:
  const Value value_ = kValue();
};

inline ::Kestro::SecretString SessionToken() {
  return ::Kestro::SecretString(std::string("a-session-token-longer-than-any-small-string"));
}
inline ::Kestro::Void Done() { return ::Kestro::Void(); }
inline std::shared_ptr<const SessionSvc::Info> SessionInfo() {
  return std::make_shared<const SessionSvc::Info>(Testing::SampleSessionInfo());
}

using SessionCreate = SessionOperation<::Kestro::SecretString, &Testing::ScriptedSession::create,
                                       &SessionSvc::AsyncServiceStub::Create, &SessionToken>;
using SessionDelete = SessionOperation<::Kestro::Void, &Testing::ScriptedSession::remove,
                                       &SessionSvc::AsyncServiceStub::Delete, &Done>;
using SessionGet =
    SessionOperation<std::shared_ptr<const SessionSvc::Info>, &Testing::ScriptedSession::get,
                     &SessionSvc::AsyncServiceStub::Get, &SessionInfo>;

}  // namespace AllocFailure
}  // namespace Ostra
}  // namespace Tarnwick
}  // namespace Com
