#include "redpacket/message/reply_reader.h"

#include <array>
#include <utility>

#include "framework/config/record_json.h"

namespace kavo {
namespace {

namespace record_json = KavoGames::Config::record_json;

template <class T>
std::unique_ptr<GCBase> read(std::string_view text) {
  const nlohmann::json document = record_json::parse_text(text);
  if (!document.is_object()) record_json::fail(std::string{}, "an object", document);
  auto record = std::make_unique<T>();
  record_json::read_value(document, *record, std::string{});
  return record;
}

struct NamedReader {
  std::string_view fullName;
  ReplyReader reader;
};

constexpr std::array kReaders = {
    NamedReader{"kavo.GCLogin", &read<GCLogin>},
    NamedReader{"kavo.GCLookAd", &read<GCLookAd>},
    NamedReader{"kavo.GCCash", &read<GCCash>},
    NamedReader{"kavo.GCCashTrigger", &read<GCCashTrigger>},
    NamedReader{"kavo.GCCashRecord", &read<GCCashRecord>},
};

constexpr std::string_view kNamespace = "kavo.";

}  // namespace

ReplyReader GetClassByName(std::string_view typeName) {
  for (const NamedReader& named : kReaders)
    if (named.fullName == typeName) return named.reader;
  for (const NamedReader& named : kReaders)
    if (named.fullName.substr(kNamespace.size()) == typeName) return named.reader;
  return nullptr;
}

}  // namespace kavo
