// Everything the framework core stand-in offers.
#pragma once

#include <kestro/basic_types.hpp>
#include <kestro/core_export.hpp>
#include <kestro/data/definition.hpp>
#include <kestro/data/definition_check.hpp>
#include <kestro/data/dynamic.hpp>
#include <kestro/data/extra_fields.hpp>
#include <kestro/data/type_info.hpp>
#include <kestro/data/unknown_fields.hpp>
#include <kestro/data/validator.hpp>
#include <kestro/data/value.hpp>
#include <kestro/enum.hpp>
#include <kestro/l10n.hpp>
#include <kestro/optional_ptr.hpp>

#include "messages/format.hpp"
#include "messages/locale_spec.hpp"
#include "messages/message.hpp"
