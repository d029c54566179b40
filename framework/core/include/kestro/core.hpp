// Everything the framework core stand-in offers.
#pragma once

#include <kestro/basic_types.hpp>
#include <kestro/core/activation.hpp>
#include <kestro/core/api_provider.hpp>
#include <kestro/core/api_result_cb.hpp>
#include <kestro/core/error_types.hpp>
#include <kestro/core/interface_identifier.hpp>
#include <kestro/core/method.hpp>
#include <kestro/core_export.hpp>
#include <kestro/data/definition.hpp>
#include <kestro/data/definition_check.hpp>
#include <kestro/data/dynamic.hpp>
#include <kestro/data/extra_fields.hpp>
#include <kestro/data/native_error.hpp>
#include <kestro/data/type_info.hpp>
#include <kestro/data/unknown_fields.hpp>
#include <kestro/data/validator.hpp>
#include <kestro/data/value.hpp>
#include <kestro/enum.hpp>
#include <kestro/l10n.hpp>
#include <kestro/optional_ptr.hpp>
#include <kestro/progress.hpp>
#include <kestro/provider/api_interface.hpp>
#include <kestro/provider/api_method.hpp>
#include <kestro/provider/api_method_helper.hpp>
#include <kestro/provider/local_api_provider.hpp>
#include <kestro/stub/api_stub.hpp>

#include "messages/format.hpp"
#include "messages/locale_spec.hpp"
#include "messages/message.hpp"
