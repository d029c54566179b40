// Both roads end to end: implementations bound by the binders and registered with the
// in-process provider, called through the client stubs.
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <kestro/core/error_types.hpp>
#include <kestro/provider/local_api_provider.hpp>
#include <kestro/stub/api_stub.hpp>

#include "ostra/services/session/async_service_binder.hpp"
#include "ostra/services/session/async_service_stub.hpp"
#include "ostra/services/tasks/async_service_binder.hpp"
#include "ostra/services/tasks/async_service_stub.hpp"
#include "testing/builders.hpp"
#include "testing/conversion.hpp"
#include "testing/provider.hpp"
#include "testing/result_recorder.hpp"

namespace Com {
namespace Tarnwick {
namespace Ostra {
namespace {

using ::Kestro::OptionalPtr;
using ::Kestro::Progress;
using ::Kestro::Provider::LocalApiProvider;
using ::Kestro::Stub::AsyncApiStub;
using Testing::ActivationPtr;
using Testing::Result;
using Testing::ResultRecorder;
using Testing::ScriptedSession;
using Testing::ScriptedTasks;
using Testing::TaskPtr;
using Testing::TasksResultMap;
using SessionInfoPtr = std::shared_ptr<const SessionSvc::Info>;

// One host: both services bound and registered, and a client stub of each.
struct Host {
  std::shared_ptr<ScriptedTasks> tasks = std::make_shared<ScriptedTasks>();
  std::shared_ptr<ScriptedSession> session = std::make_shared<ScriptedSession>();
  std::shared_ptr<LocalApiProvider> provider = LocalApiProvider::GetInstance();
  std::shared_ptr<AsyncApiStub> apiStub = AsyncApiStub::GetInstance(provider);
  std::shared_ptr<TasksSvc::AsyncServiceStub> tasksStub =
      TasksSvc::AsyncServiceStub::GetInstance(apiStub);
  std::shared_ptr<SessionSvc::AsyncServiceStub> sessionStub =
      SessionSvc::AsyncServiceStub::GetInstance(apiStub);

  Host() {
    EXPECT_TRUE(provider->Register(TasksSvc::AsyncServiceBinder::BindImplementation(tasks)));
    EXPECT_TRUE(provider->Register(SessionSvc::AsyncServiceBinder::BindImplementation(session)));
  }

  // Tasks "get" answered by deliver.
  ResultRecorder<TaskPtr> Get(std::function<void(const Result<TaskPtr>&)> deliver) {
    tasks->get = [deliver](const std::string&, const OptionalPtr<const TasksSvc::GetSpec>&,
                           const ActivationPtr&,
                           const Result<TaskPtr>& result) { deliver(result); };
    ResultRecorder<TaskPtr> client;
    tasksStub->Get("abc", nullptr, nullptr, client.handle());
    return client;
  }
};

TEST(EndToEndTest, TheSixOperationsRoundTrip) {
  Host host;
  const TaskPtr task = Testing::ValidTask("one");
  const TasksResultMap tasks{{"one", task}, {"two", Testing::ValidTask("two")}};
  const SessionInfoPtr info =
      std::make_shared<const SessionSvc::Info>(Testing::SampleSessionInfo());
  std::vector<std::string> seen;
  host.tasks->get = [&](const std::string& id, const OptionalPtr<const TasksSvc::GetSpec>& spec,
                        const ActivationPtr& activation, const Result<TaskPtr>& result) {
    seen.push_back("get " + id + " " + activation->resourceId() +
                   (spec.isSet() && spec->returnAll() ? " all" : ""));
    result(task);
  };
  host.tasks->list = [&](const OptionalPtr<const TasksSvc::FilterSpec>& filter,
                         const OptionalPtr<const TasksSvc::GetSpec>&, const ActivationPtr&,
                         const Result<TasksResultMap>& result) {
    seen.push_back(std::string("list") + (filter.isSet() ? " filtered" : ""));
    result(tasks);
  };
  host.tasks->cancel = [&](const std::string& id, const ActivationPtr& activation,
                           const Result<::Kestro::Void>& result) {
    seen.push_back("cancel " + id + " " + activation->resourceId());
    result(::Kestro::Void());
  };
  host.session->create = [](const ActivationPtr&, const Result<::Kestro::SecretString>& result) {
    result(::Kestro::SecretString("s3cret"));
  };
  host.session->remove = [](const ActivationPtr&, const Result<::Kestro::Void>& result) {
    result(::Kestro::Void());
  };
  host.session->get = [&info](const ActivationPtr&, const Result<SessionInfoPtr>& result) {
    result(info);
  };

  ResultRecorder<TaskPtr> got;
  ResultRecorder<TasksResultMap> listed;
  ResultRecorder<::Kestro::Void> cancelled;
  ResultRecorder<::Kestro::SecretString> created;
  ResultRecorder<::Kestro::Void> deleted;
  ResultRecorder<SessionInfoPtr> described;
  host.tasksStub->Get(
      "one", std::make_shared<const TasksSvc::GetSpec>(TasksSvc::GetSpec().returnAll(true)),
      nullptr, got.handle());
  host.tasksStub->List(std::make_shared<const TasksSvc::FilterSpec>(), nullptr, nullptr,
                       listed.handle());
  host.tasksStub->Cancel("two", nullptr, cancelled.handle());
  host.sessionStub->Create(nullptr, created.handle());
  host.sessionStub->Delete(nullptr, deleted.handle());
  host.sessionStub->Get(nullptr, described.handle());

  EXPECT_EQ(seen,
            (std::vector<std::string>{"get one com.tarnwick.ostra.task.one all", "list filtered",
                                      "cancel two com.tarnwick.ostra.task.two"}));
  ASSERT_EQ(got.count(), 1u);
  ASSERT_TRUE(got.deliveries()[0].value) << got.deliveries()[0].error->ToString();
  EXPECT_TRUE(Testing::SameNative(task, *got.deliveries()[0].value));
  ASSERT_EQ(listed.count(), 1u);
  ASSERT_TRUE(listed.deliveries()[0].value);
  EXPECT_TRUE(Testing::SameNative(tasks, *listed.deliveries()[0].value));
  ASSERT_EQ(cancelled.count(), 1u);
  EXPECT_TRUE(cancelled.deliveries()[0].value);
  ASSERT_EQ(created.count(), 1u);
  ASSERT_TRUE(created.deliveries()[0].value);
  EXPECT_EQ(*created.deliveries()[0].value, ::Kestro::SecretString("s3cret"));
  ASSERT_EQ(deleted.count(), 1u);
  EXPECT_TRUE(deleted.deliveries()[0].value);
  ASSERT_EQ(described.count(), 1u);
  ASSERT_TRUE(described.deliveries()[0].value);
  EXPECT_TRUE(Testing::SameNative(info, *described.deliveries()[0].value));
}

// Errors as the client receives them: error type and message identifiers.
TEST(EndToEndTest, ErrorsArrive) {
  struct Case {
    const char* name;
    std::function<void(const Result<TaskPtr>&)> deliver;
    std::string errorType;
    std::vector<std::string> messageIds;
  };
  const Case cases[] = {
      {"declared error",
       [](const Result<TaskPtr>& r) {
         r.error(::Kestro::Data::ErrorValue::GetInstance(
             ::Kestro::Core::kNotFoundError, {::Kestro::CoreMessage("kestro.test.gone")}));
       },
       ::Kestro::Core::kNotFoundError,
       {"kestro.test.gone"}},
      {"native error",
       [](const Result<TaskPtr>& r) {
         r(boost::none, nullptr,
           ::Kestro::Data::NativeError("com.tarnwick.kestro.std.errors.unauthorized",
                                       {::Kestro::CoreMessage("kestro.test.denied")}),
           Progress::complete());
       },
       "com.tarnwick.kestro.std.errors.unauthorized",
       {"kestro.test.denied"}},
      {"undeclared error",
       [](const Result<TaskPtr>& r) {
         r.error(::Kestro::Data::ErrorValue::GetInstance("com.example.undeclared"));
       },
       ::Kestro::Core::kInternalServerError,
       {"kestro.provider.undeclared.error"}},
      {"null task info",
       [](const Result<TaskPtr>& r) { r(TaskPtr()); },
       ::Kestro::Core::kInternalServerError,
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Host host;
    const ResultRecorder<TaskPtr> client = host.Get(c.deliver);
    ASSERT_EQ(client.count(), 1u);
    const auto delivery = client.deliveries()[0];
    EXPECT_FALSE(delivery.value);
    ASSERT_NE(delivery.error, nullptr);
    EXPECT_EQ(delivery.error->errorType(), c.errorType);
    EXPECT_EQ(Testing::MessageIds(delivery.error->messages()), c.messageIds);
  }
}

// The client converts what it sends, so input that the provider refuses is sent through
// the API stub directly.
TEST(EndToEndTest, InputThatTheProviderRefuses) {
  Host host;
  int calls = 0;
  host.tasks->get = [&calls](const std::string&, const OptionalPtr<const TasksSvc::GetSpec>&,
                             const ActivationPtr&, const Result<TaskPtr>&) { ++calls; };
  TasksSvc::GetMethod::Input withExtraFields("abc", nullptr);
  Testing::AddUnknownFields(withExtraFields, "x");
  ::Kestro::Data::DataValuePtr extra;
  std::list<::Kestro::BaseMessage> messages;
  ASSERT_TRUE(Testing::Send(withExtraFields, extra, messages));
  const ::Kestro::Data::DataValuePtr inputs[] = {extra, Testing::Text("abc")};

  for (const auto& input : inputs) {
    Testing::AnswerRecorder answers;
    host.apiStub->Invoke(
        ::Kestro::Core::MethodIdentifier::GetInstance(
            std::make_shared<const ::Kestro::Core::InterfaceIdentifier>("com.tarnwick.ostra.tasks"),
            "get"),
        input, nullptr, answers.Callback());
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers.last().errorType(), ::Kestro::Core::kInvalidArgumentError);
    EXPECT_FALSE(answers.last().result->error()->messages().empty());
  }
  EXPECT_EQ(calls, 0);
}

TEST(EndToEndTest, ProgressPassesThroughAndACompleteOneEndsTheCall) {
  Host host;
  const ResultRecorder<TaskPtr> running = host.Get([](const Result<TaskPtr>& r) {
    r.progress(Progress(0, 5, 2));
    r.progress(Progress(0, 5, 4));
    r(Testing::ValidTask());
  });
  const auto deliveries = running.deliveries();
  ASSERT_EQ(deliveries.size(), 3u);
  EXPECT_EQ(deliveries[0].progress, Progress(0, 5, 2));
  EXPECT_FALSE(deliveries[0].value);
  EXPECT_EQ(deliveries[0].error, nullptr);
  EXPECT_EQ(deliveries[1].progress, Progress(0, 5, 4));
  EXPECT_TRUE(deliveries[2].value);

  const ResultRecorder<TaskPtr> ended = host.Get([](const Result<TaskPtr>& r) {
    r.progress(Progress(0, 4, 4));
    r(Testing::ValidTask());  // dropped: the call has ended
  });
  ASSERT_EQ(ended.count(), 1u);
  const auto end = ended.deliveries()[0];
  EXPECT_FALSE(end.value);
  ASSERT_NE(end.error, nullptr);
  EXPECT_EQ(end.error->errorType(), ::Kestro::Core::kInternalServerError);
  EXPECT_EQ(Testing::MessageIds(end.error->messages()),
            std::vector<std::string>{"kestro.invoke.terminated"});
}

// An answer from a worker thread after the host let go of the stub, the provider and the
// interface still arrives; the implementation is freed once it has answered.
TEST(EndToEndTest, LateAnswerFromAWorkerThreadAfterTheHostLetGo) {
  std::promise<void> answerNow;
  std::shared_future<void> go = answerNow.get_future().share();
  std::thread worker;
  ResultRecorder<::Kestro::Void> client;
  std::weak_ptr<ScriptedTasks> watch;
  {
    Host host;
    watch = host.tasks;
    host.tasks->cancel = [&worker, go](const std::string&, const ActivationPtr&,
                                       const Result<::Kestro::Void>& result) {
      worker = std::thread([result, go] {
        go.wait();
        result(::Kestro::Void());
      });
    };
    host.tasksStub->Cancel("abc", nullptr, client.handle());
  }
  // Only the pending handle on the worker keeps the implementation now.
  EXPECT_FALSE(watch.expired());
  answerNow.set_value();
  ASSERT_TRUE(client.WaitFor(1));
  worker.join();
  ASSERT_EQ(client.count(), 1u);
  EXPECT_TRUE(client.deliveries()[0].value);
  EXPECT_TRUE(watch.expired());
}

// Answers given from inside the callbacks of other answers. Each callback reads what it
// captured after the nested answer has returned: the chain it runs in must still be there.

std::shared_ptr<const ::Kestro::Data::ErrorValue> Cancelled() {
  return ::Kestro::Data::ErrorValue::GetInstance(::Kestro::Core::kNotFoundError,
                                                 {::Kestro::CoreMessage("kestro.test.cancelled")});
}

// Provider road alone: the framework's callback, told of a progress, ends the call through
// the implementation's pending handle.
TEST(EndToEndTest, FrameworkCallbackEndsTheCallFromInsideAProgressAnswer) {
  auto tasks = std::make_shared<ScriptedTasks>();
  std::shared_ptr<Result<TaskPtr>> pending;
  tasks->get = [&pending](const std::string&, const OptionalPtr<const TasksSvc::GetSpec>&,
                          const ActivationPtr&, const Result<TaskPtr>& result) {
    pending = std::make_shared<Result<TaskPtr>>(result);
  };
  const auto iface = TasksSvc::AsyncServiceBinder::BindImplementation(tasks);
  ::Kestro::Data::DataValuePtr input;
  std::list<::Kestro::BaseMessage> messages;
  ASSERT_TRUE(Testing::Send(TasksSvc::GetMethod::Input("abc", nullptr), input, messages));

  auto heard = std::make_shared<std::vector<std::string>>();
  iface->method("get")->Invoke(
      input, ::Kestro::Core::AsyncActivation::GetInstance(),
      [heard, &pending](const std::shared_ptr<const ::Kestro::Core::MethodResult>& result,
                        const Progress&, ::Kestro::Core::AsyncApiResultCb::Continuation&&) {
        if (result) {
          heard->push_back(result->error() ? result->error()->errorType() : "value");
          return;
        }
        heard->push_back("progress");
        pending->error(Cancelled());
        heard->push_back("after the nested answer");
      });
  ASSERT_NE(pending, nullptr);
  pending->progress(Progress(0, 10, 3));

  EXPECT_EQ(*heard, (std::vector<std::string>{"progress", ::Kestro::Core::kNotFoundError,
                                              "after the nested answer"}));
}

// Through the stubs and the in-process provider: the caller's progress callback cancels,
// and the implementation's "cancel" ends the pending "get" at once. The progress comes
// from inside the call and, in a second run, later from the pending handle alone.
TEST(EndToEndTest, CallerCancelsFromInsideAProgressCallback) {
  for (const bool fromInsideTheCall : {true, false}) {
    SCOPED_TRACE(fromInsideTheCall ? "progress inside the call" : "progress later");
    Host host;
    std::shared_ptr<Result<TaskPtr>> pending;
    host.tasks->get = [&](const std::string&, const OptionalPtr<const TasksSvc::GetSpec>&,
                          const ActivationPtr&, const Result<TaskPtr>& result) {
      pending = std::make_shared<Result<TaskPtr>>(result);
      if (fromInsideTheCall) pending->progress(Progress(0, 10, 3));
    };
    host.tasks->cancel = [&pending](const std::string&, const ActivationPtr&,
                                    const Result<::Kestro::Void>& result) {
      const std::shared_ptr<Result<TaskPtr>> ending = std::move(pending);
      ending->error(Cancelled());
      result(::Kestro::Void());
    };

    auto heard = std::make_shared<std::vector<std::string>>();
    ResultRecorder<::Kestro::Void> cancelled;
    const auto stub = host.tasksStub;
    const Result<TaskPtr> caller([heard, stub, cancelled](const boost::optional<TaskPtr>& value,
                                                          const Result<TaskPtr>::Error& error,
                                                          const Progress&) {
      if (value || error) {
        heard->push_back(error ? error->errorType() : "value");
        return;
      }
      heard->push_back("progress");
      stub->Cancel("abc", nullptr, cancelled.handle());
      heard->push_back("after the nested answer");
    });
    host.tasksStub->Get("abc", nullptr, nullptr, caller);
    if (!fromInsideTheCall) pending->progress(Progress(0, 10, 3));

    EXPECT_EQ(*heard, (std::vector<std::string>{"progress", ::Kestro::Core::kNotFoundError,
                                                "after the nested answer"}));
    ASSERT_EQ(cancelled.count(), 1u);
    EXPECT_TRUE(cancelled.deliveries()[0].value);
    EXPECT_EQ(host.provider->droppedAnswers(), 0u);
  }
}

// A caller whose final callback starts a call that ends another pending call.
TEST(EndToEndTest, FinalCallbackStartsACallThatEndsAnotherPendingCall) {
  Host host;
  std::shared_ptr<Result<TaskPtr>> pending;
  host.tasks->get = [&pending](const std::string&, const OptionalPtr<const TasksSvc::GetSpec>&,
                               const ActivationPtr&, const Result<TaskPtr>& result) {
    pending = std::make_shared<Result<TaskPtr>>(result);
  };
  host.tasks->cancel = [&pending](const std::string&, const ActivationPtr&,
                                  const Result<::Kestro::Void>& result) {
    const std::shared_ptr<Result<TaskPtr>> ending = std::move(pending);
    ending->error(Cancelled());
    result(::Kestro::Void());
  };
  host.session->remove = [](const ActivationPtr&, const Result<::Kestro::Void>& result) {
    result(::Kestro::Void());
  };

  auto heard = std::make_shared<std::vector<std::string>>();
  const auto record = [heard](const std::string& call) {
    return [heard, call](const auto& value, const auto& error, const Progress&) {
      heard->push_back(call + (value ? " value" : error ? " " + error->errorType() : " progress"));
    };
  };
  host.tasksStub->Get("abc", nullptr, nullptr, Result<TaskPtr>(record("get")));
  ASSERT_NE(pending, nullptr);
  const auto tasksStub = host.tasksStub;
  const Result<::Kestro::Void> deleted(
      [heard, tasksStub, record](const boost::optional<::Kestro::Void>&,
                                 const Result<::Kestro::Void>::Error&, const Progress&) {
        heard->push_back("delete value");
        tasksStub->Cancel("abc", nullptr, Result<::Kestro::Void>(record("cancel")));
        heard->push_back("after the nested call");
      });
  host.sessionStub->Delete(nullptr, deleted);

  EXPECT_EQ(*heard, (std::vector<std::string>{"delete value",
                                              std::string("get ") + ::Kestro::Core::kNotFoundError,
                                              "cancel value", "after the nested call"}));
  EXPECT_EQ(host.provider->droppedAnswers(), 0u);
}

// A caller that lets go of its client stub, the API stub and the provider from inside a
// progress callback; the final answer still arrives.
TEST(EndToEndTest, CallerReleasesStubApiStubAndProviderFromInsideAProgressCallback) {
  for (const bool fromInsideTheCall : {true, false}) {
    SCOPED_TRACE(fromInsideTheCall ? "progress inside the call" : "progress later");
    auto host = std::make_shared<Host>();
    std::shared_ptr<Result<TaskPtr>> pending;
    host->tasks->get = [&](const std::string&, const OptionalPtr<const TasksSvc::GetSpec>&,
                           const ActivationPtr&, const Result<TaskPtr>& result) {
      pending = std::make_shared<Result<TaskPtr>>(result);
      if (fromInsideTheCall) pending->progress(Progress(0, 10, 3));
    };
    const std::weak_ptr<LocalApiProvider> provider = host->provider;
    const std::weak_ptr<AsyncApiStub> apiStub = host->apiStub;
    const std::weak_ptr<TasksSvc::AsyncServiceStub> stub = host->tasksStub;

    auto heard = std::make_shared<std::vector<std::string>>();
    const Result<TaskPtr> caller([heard, &host](const boost::optional<TaskPtr>& value,
                                                const Result<TaskPtr>::Error& error,
                                                const Progress&) {
      if (value || error) {
        heard->push_back(value ? "value" : error->errorType());
        return;
      }
      heard->push_back("progress");
      host.reset();
      heard->push_back("after the release");
    });
    host->tasksStub->Get("abc", nullptr, nullptr, caller);
    if (!fromInsideTheCall) {
      ASSERT_NE(host, nullptr);
      pending->progress(Progress(0, 10, 3));
    }
    EXPECT_EQ(host, nullptr);
    EXPECT_TRUE(stub.expired());
    EXPECT_TRUE(apiStub.expired());
    EXPECT_TRUE(provider.expired());
    ASSERT_NE(pending, nullptr);
    (*pending)(Testing::ValidTask());

    EXPECT_EQ(*heard, (std::vector<std::string>{"progress", "after the release", "value"}));
  }
}

}  // namespace
}  // namespace Ostra
}  // namespace Tarnwick
}  // namespace Com
