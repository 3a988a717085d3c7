#pragma once
// The rows of a wheel language sheet and the record a sheet file holds: {"Data": [{"Key", "En", "Zh"}, ...]}.

#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/config/record_field.h"

namespace PhoneWheel::I18 {

/// One key with its English and Chinese texts.
struct LocalizationData {
  std::string Key;
  std::string En;
  std::string Zh;
};

/// A list of rows of type T read from one JSON file; `Self` is the derived record type.
template <class Self, class T>
class DataJsonBase {
 public:
  /// Appends `obj`.
  void AddData(T obj) { Data.push_back(std::move(obj)); }
  /// A copy holding a copy of every row; nullopt when there is no row.
  [[nodiscard]] std::optional<Self> Clone() const {
    if (Data.empty()) return std::nullopt;
    return static_cast<const Self&>(*this);
  }

  std::vector<T> Data;
};

/// The content of one sheet file.
class LocalizationDataJson : public DataJsonBase<LocalizationDataJson, LocalizationData> {};

constexpr auto record_fields(std::type_identity<LocalizationData>) {
  using KavoGames::Config::field;
  return std::tuple{field("Key", &LocalizationData::Key), field("En", &LocalizationData::En),
                    field("Zh", &LocalizationData::Zh)};
}

constexpr auto record_fields(std::type_identity<LocalizationDataJson>) {
  using KavoGames::Config::field;
  return std::tuple{field("Data", &LocalizationDataJson::Data)};
}

}  // namespace PhoneWheel::I18
