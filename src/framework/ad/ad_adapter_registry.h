#pragma once
// Ad network adapters by name: a record's adID with its first letter upper-cased and "AdAdapter"
// appended names the type ("debug" -> "DebugAdAdapter"). Names are compared ignoring case.

#include <functional>
#include <memory>
#include <string>

#include "framework/ad/i_ad_adapter.h"

namespace KavoGames::ad {

using AdAdapterFactory = std::function<std::unique_ptr<IAdAdapter>()>;

/// "debug" -> "DebugAdAdapter"; an empty adID gives "AdAdapter".
[[nodiscard]] std::string AdAdapterTypeName(const std::string& adID);
/// Makes `factory` the maker of `typeName` (replacing an earlier one); an empty name is refused.
void RegisterAdAdapter(const std::string& typeName, AdAdapterFactory factory);
/// A new adapter of `typeName`, or nullptr when none is registered under it.
[[nodiscard]] std::unique_ptr<IAdAdapter> MakeAdAdapter(const std::string& typeName);
/// The adapter for `record`, initialised with it; nullptr with a logged error when its type is unknown.
[[nodiscard]] std::unique_ptr<IAdAdapter> CreateAdAdapter(const AdConfig& record);

}  // namespace KavoGames::ad
