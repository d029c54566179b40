// What the method builders of both binders share: the signal of one operation, connected
// to its input filter.
#pragma once

#include <memory>

#include <kestro/l10n.hpp>

#include "ostra/services/input_filter.hpp"
#include "ostra/services/method_signal.hpp"

namespace Kestro {
namespace Provider {

// The signal of one operation as both binders build it: the descriptor's error, output and
// input definitions, each built afresh, and its name, connected to the input filter around
// the operation's invoke closure, which reads the input as Record.
template <class Descriptor, class T, class Record, class Closure>
std::shared_ptr<AsyncApiMethodSignal> BuildMethodSignal(
    const Closure& invoke, const std::shared_ptr<L10n::Localizer>& localizer) {
  const auto errorDefinitions = Descriptor::errorDefs();
  const auto outputDefinition = Descriptor::outputDef();
  const auto inputDefinition = Descriptor::inputDef();
  const std::shared_ptr<AsyncApiMethodSignal> signal = AsyncApiMethodSignal::GetInstance(
      Descriptor::methodName(), inputDefinition, outputDefinition, errorDefinitions, localizer);
  signal->connect(AsyncApiMethodFilter<Closure, T, Record, DirectFilterBinder>(invoke));
  return signal;
}

}  // namespace Provider
}  // namespace Kestro
