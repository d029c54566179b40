// The call routine that the client stubs of both services share: converts an operation's
// input record, invokes the operation through the API stub and routes the answers to the
// caller's result handle.
#pragma once

#include <list>
#include <memory>
#include <string>

#include <kestro/core/api_result_cb.hpp>
#include <kestro/core/error_types.hpp>
#include <kestro/core/interface_identifier.hpp>
#include <kestro/core/method.hpp>
#include <kestro/data/native_to_value.hpp>
#include <kestro/data/value.hpp>
#include <kestro/messages/message.hpp>
#include <kestro/stub/api_stub.hpp>

#include "ostra/services/async_result.hpp"
#include "ostra/services/async_result_wrapper.hpp"

namespace Com {
namespace Tarnwick {
namespace Ostra {
namespace detail {

// Calls method of service with record as its input.
//
// Answered at once, on the caller's own handle object (which that arms), without calling
// the framework:
// - a record that does not convert: "com.tarnwick.kestro.std.errors.invalid_argument"
//   with the converter's messages;
// - no API stub (a moved-from client stub, or one built from a null pointer): an
//   internal-server error with "kestro.stub.no.provider".
// Otherwise the answers go to a copy of the handle (see ResultWrapper), so the caller's
// handle object stays open.
//
// The call holds its own reference to the API stub until the invoke operation returns: a
// caller's callback that releases the client stub, or assigns to it, while the framework
// answers at once does not free the API stub under the running call.
template <class Record, class T, class Policy>
void InvokeOperation(const std::string& service, const std::string& methodName,
                     const Record& record,
                     const std::shared_ptr<::Kestro::Core::AsyncActivation>& activation,
                     const ::Kestro::AsyncResult<T, Policy>& result,
                     const std::shared_ptr<::Kestro::Stub::AsyncApiStub>& apiStubMember) {
  namespace Core = ::Kestro::Core;
  namespace Data = ::Kestro::Data;
  const std::shared_ptr<::Kestro::Stub::AsyncApiStub> apiStub = apiStubMember;

  const std::shared_ptr<const Core::MethodIdentifier> method = Core::MethodIdentifier::GetInstance(
      std::make_shared<const Core::InterfaceIdentifier>(service), methodName);
  Data::DataValuePtr input;
  std::list<::Kestro::BaseMessage> messages;
  if (!Data::NativeToValueAdapter::Adapt<Record>(record, &input, messages)) {
    result.error(Data::ErrorValue::GetInstance(Core::kInvalidArgumentError, messages));
    return;
  }
  if (!apiStub) {
    const std::list<::Kestro::BaseMessage> notConnected{
        ::Kestro::CoreMessage("kestro.stub.no.provider")};
    result.error(Data::ErrorValue::GetInstance(Core::kInternalServerError, notConnected));
    return;
  }
  using Wrapper =
      ::Kestro::Stub::AsyncResultWrapper::ResultWrapper<T, ::Kestro::AsyncResult<T, Policy>>;
  const Core::AsyncApiResultCb callback{Wrapper(result)};
  apiStub->Invoke(method, input, activation, callback);
}

}  // namespace detail
}  // namespace Ostra
}  // namespace Tarnwick
}  // namespace Com
