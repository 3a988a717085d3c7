/*
 * Maps adapter type names to makers and builds an initialised adapter from a configuration record.
 * CreateAdAdapter derives the type name from the record's adID, looks up its maker, and calls init
 * on the new adapter before handing it to the caller, who owns it. One mutex guards the shared
 * map.
 */
#include "framework/ad/ad_adapter_registry.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>
#include <utility>

#include "engine/log/log.h"
#include "framework/ad/debug_ad_adapter.h"

namespace KavoGames::ad {

namespace {

std::string lower(std::string text) {
  // The lambda takes unsigned char because std::tolower is undefined for negative values, which a
  // plain char may hold.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

struct Registry {
  std::mutex lock;
  std::map<std::string, AdAdapterFactory> factories;  // by lower-cased type name

  Registry() {
    // Entered during construction, so it is there before any lookup; a later registration under
    // the same name replaces it.
    factories[lower("DebugAdAdapter")] = [] { return std::make_unique<DebugAdAdapter>(); };
  }
};

Registry& registry() {
  // Built on first use, so registering from another file's static initialiser works whatever the
  // initialisation order.
  static Registry instance;
  return instance;
}

}  // namespace

std::string AdAdapterTypeName(const std::string& adID) {
  std::string name = adID;
  // Only the first letter changes: "myNet" gives "MyNetAdAdapter".
  if (!name.empty()) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  return name + "AdAdapter";
}

void RegisterAdAdapter(const std::string& typeName, AdAdapterFactory factory) {
  if (typeName.empty() || !factory) {
    engine::Log::error("RegisterAdAdapter: an adapter type needs a name and a maker");
    return;
  }
  Registry& r = registry();
  std::lock_guard guard(r.lock);
  r.factories[lower(typeName)] = std::move(factory);
}

std::unique_ptr<IAdAdapter> MakeAdAdapter(const std::string& typeName) {
  Registry& r = registry();
  AdAdapterFactory factory;
  {
    std::lock_guard guard(r.lock);
    const auto found = r.factories.find(lower(typeName));
    if (found == r.factories.end()) return nullptr;
    // Copied so that the maker runs after the lock is released; a maker that itself used the
    // registry would otherwise deadlock, as std::mutex is not recursive.
    factory = found->second;
  }
  return factory();
}

std::unique_ptr<IAdAdapter> CreateAdAdapter(const AdConfig& record) {
  engine::Log::message("Initialize Ad:" + record.adID);
  // An empty adID names no network, even though "AdAdapter" could be registered.
  std::unique_ptr<IAdAdapter> adapter =
      record.adID.empty() ? nullptr : MakeAdAdapter(AdAdapterTypeName(record.adID));
  if (!adapter) {
    engine::Log::error("AdAdapter is Null![adID=" + record.adID + "]");
    return nullptr;
  }
  adapter->init(record.appID, record.appKey, record);
  return adapter;
}

}  // namespace KavoGames::ad
