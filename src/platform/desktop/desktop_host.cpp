/*
 * Answers the game's host calls from tables that the constructor fills: handlers_ maps a class and
 * method to a function, fields_ maps a class and static field to a value. Static calls use the
 * plain method name as key and calls on objects put "#" before it, so one class can hold both
 * kinds apart. A call is first recorded, then looked up and run; a missing entry throws HostError.
 * The tables don't change after construction and are read without a lock, while lock_ guards the
 * call record, the listener and the focus state. Foreground callbacks leave through thread_, not
 * on the caller's thread.
 */
#include "platform/desktop/desktop_host.h"

#include <fmt/format.h>
#include <openssl/evp.h>

#include <utility>

#include "engine/log/log.h"
#include "platform/android/android_bridge.h"
#include "platform/android/host_classes.h"

namespace platform::desktop {

namespace {

const HostObject kActivity{"cn.kavo.game.android.MainActivity", 1};
const HostObject kApplicationContext{"android.app.Application", 2};
const HostObject kContentResolver{"android.content.ContentResolver", 3};
const HostObject kTelephony{"android.telephony.TelephonyManager", 4};
const HostObject kVibrator{"android.os.SystemVibrator", 5};
const HostObject kWebView{std::string(host::kWebViewPlugin), 6};
constexpr std::string_view kTelephonyServiceName = "phone";

// Builds the table keys for registration and lookup alike, so both must pass the same spelling:
// "getInstance" gives "Class.getInstance", while "#openWebView" gives "Class.#openWebView".
std::string key_of(std::string_view class_name, std::string_view member) {
  return fmt::format("{}.{}", class_name, member);
}

// Handlers call this before they index args, so that a wrong count becomes a HostError naming the
// call instead of a read past the end.
void expect_count(const HostArgs& args, std::size_t count, std::string_view what) {
  if (args.size() != count)
    throw HostError(fmt::format("{}: {} arguments given, {} expected", what, args.size(), count));
}

// An object counts as known only when it equals one of these six constants; a new host object must
// be added to this list, or call() refuses it before looking for a handler.
bool known_object(const HostObject& object) {
  for (const HostObject* known : {&kActivity, &kApplicationContext, &kContentResolver, &kTelephony, &kVibrator, &kWebView})
    if (*known == object) return true;
  return false;
}

std::string base64(const HostBytes& bytes) {
  // Base64 turns each started group of 3 bytes into 4 characters, and EVP_EncodeBlock adds a
  // terminating NUL, hence the extra 1. For 5 bytes this is 4 * (7 / 3) + 1 = 9, of which 8 are
  // text; for no bytes it is 1.
  std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(),
                                      static_cast<int>(bytes.size()));
  // The returned length leaves out the NUL, so this cuts it off the string.
  text.resize(static_cast<std::size_t>(written));
  return text;
}

// Shared by the activity and the application context, so both give the same service objects. A
// name other than these two yields null rather than an error.
HostValue system_service(const HostArgs& args) {
  expect_count(args, 1, "getSystemService");
  const std::string name = args[0].as_string();
  if (name == host::kVibratorService) return kVibrator;
  if (name == kTelephonyServiceName) return kTelephony;
  return nullptr;
}

}  // namespace

// ids_ is loaded from options_, which works because options_ is declared, and so initialised,
// first. The identifiers must exist before add_device_methods, which copies them into its
// handlers.
DesktopHost::DesktopHost(DesktopHostOptions options)
    : options_(std::move(options)), ids_(DeviceIdentity::load_or_create(options_.data_dir)) {
  add_methods();
  add_analytics_methods();
  add_device_methods();
}

std::shared_ptr<DesktopHost> DesktopHost::install(DesktopHostOptions options) {
  auto host = std::make_shared<DesktopHost>(std::move(options));
  AndroidBridge::install(host);
  return host;
}

void DesktopHost::add_methods() {
  // Handlers that capture this stay valid because the mutex member makes the host impossible to
  // copy or move.
  handlers_[key_of(host::kMyApplication, "setStateListener")] = [this](const HostArgs& a) {
    return set_state_listener(a);
  };
  handlers_[key_of(host::kWebViewPlugin, "getInstance")] = [](const HostArgs& a) {
    expect_count(a, 0, "WebViewPlugin.getInstance");
    return HostValue(kWebView);
  };
  // Registered under the object's class with "#", so it is reached through call() on the object
  // that getInstance returned, not through call_static.
  handlers_[key_of(kWebView.class_name, "#ShowComment")] = [this](const HostArgs& a) {
    expect_count(a, 0, "WebViewPlugin.ShowComment");
    return open_page(options_.comment_url);
  };
  handlers_[key_of(kWebView.class_name, "#openWebView")] = [this](const HostArgs& a) {
    expect_count(a, 2, "WebViewPlugin.openWebView");
    engine::Log::message("DesktopHost: web view \"" + a[1].as_string() + "\"");
    return open_page(a[0].as_string());
  };
  handlers_[key_of(host::kOppoOcpx, "encode")] = [](const HostArgs& a) {
    expect_count(a, 1, "OppoOcpx.encode");
    return HostValue(base64(a[0].as_bytes()));
  };
  // Five arguments are required but only the first, third and fourth shape the reply. Doubled
  // braces are fmt's escape for literal ones: a non-empty device with 1 and 2 gives
  // {"ret":0,"msg":"success","dataType":1,"channel":2,"ok":true}.
  handlers_[key_of(host::kOppoOcpx, "verify")] = [](const HostArgs& a) {
    expect_count(a, 5, "OppoOcpx.verify");
    const std::string device = a[0].as_string();
    return HostValue(fmt::format(R"({{"ret":0,"msg":"success","dataType":{},"channel":{},"ok":{}}})",
                                 a[2].as_long(), a[3].as_long(), device.empty() ? "false" : "true"));
  };
}

void DesktopHost::add_analytics_methods() {
  // Makes a handler that checks the argument count, logs the name and returns an empty value. The
  // name is moved into the handler, which outlives this function.
  const auto logged = [](std::string what, std::size_t count) {
    return [what = std::move(what), count](const HostArgs& a) {
      expect_count(a, count, what);
      // Arguments carry service keys and device identifiers: the log names the call only.
      engine::Log::message("DesktopHost: " + what);
      return HostValue();
    };
  };
  handlers_[key_of(host::kThinkingDataPlugin, "init")] = logged("ThinkingDataPlugin.init", 4);
  handlers_[key_of(host::kThinkingDataPlugin, "track")] = logged("ThinkingDataPlugin.track", 2);
  handlers_[key_of(host::kFirebasePlugin, "init")] = logged("FirebasePlugin.init", 1);
  handlers_[key_of(host::kFirebasePlugin, "setUserProperty")] = logged("FirebasePlugin.setUserProperty", 2);
  handlers_[key_of(host::kFirebasePlugin, "logEvent")] = logged("FirebasePlugin.logEvent", 2);
  handlers_[key_of(host::kRangersAppLogPlugin, "Init")] = logged("RangersAppLogPlugin.Init", 2);
  handlers_[key_of(host::kRangersAppLogPlugin, "setEnableLog")] = logged("RangersAppLogPlugin.setEnableLog", 1);
  handlers_[key_of(host::kRangersAppLogPlugin, "setEnablePlay")] = logged("RangersAppLogPlugin.setEnablePlay", 1);
}

void DesktopHost::add_device_methods() {
  fields_[key_of(host::kPlayer, host::kCurrentActivity)] = kActivity;
  fields_[key_of(host::kContext, host::kTelephonyService)] = std::string(kTelephonyServiceName);
  // Makes a handler for a method without arguments that returns the same value on each call. It
  // holds its own copy, so a later change to ids_ would not reach it.
  const auto constant = [](HostValue value, std::string what) {
    return [value = std::move(value), what = std::move(what)](const HostArgs& a) {
      expect_count(a, 0, what);
      return value;
    };
  };
  handlers_[key_of(kActivity.class_name, "#getApplicationContext")] = constant(kApplicationContext, "getApplicationContext");
  handlers_[key_of(kActivity.class_name, "#getContentResolver")] = constant(kContentResolver, "getContentResolver");
  handlers_[key_of(kActivity.class_name, "#GetOAID")] = constant(ids_.oaid, "GetOAID");
  handlers_[key_of(kActivity.class_name, "#getSystemService")] = system_service;
  handlers_[key_of(kApplicationContext.class_name, "#getSystemService")] = system_service;
  handlers_[key_of(kTelephony.class_name, "#getDeviceId")] = constant(ids_.imei, "getDeviceId");
  handlers_[key_of(host::kSettingsSecure, "getString")] = [this](const HostArgs& a) {
    expect_count(a, 2, "Settings$Secure.getString");
    if (a[0].as_object() != kContentResolver) throw HostError("Settings$Secure.getString: not a content resolver");
    // Android ID is the one setting answered; another name gives an empty value, not an error.
    return a[1].as_string() == host::kAndroidId ? HostValue(ids_.android_id) : HostValue();
  };
  handlers_[key_of(kVibrator.class_name, "#vibrate")] = [](const HostArgs& a) {
    expect_count(a, 1, "Vibrator.vibrate");
    engine::Log::message("Vibrator.vibrate " + std::to_string(a[0].as_long()));
    return HostValue();
  };
}

HostValue DesktopHost::call_static(std::string_view class_name, std::string_view method, const HostArgs& args) {
  // Recording comes first, so a call that has no handler or whose handler throws still appears in
  // calls(). record() releases lock_ before dispatch, which matters because set_state_listener
  // takes the same non-recursive mutex.
  record(class_name, method, args);
  return dispatch(class_name, method, args);
}

HostValue DesktopHost::get_static(std::string_view class_name, std::string_view field) {
  const auto found = fields_.find(key_of(class_name, field));
  if (found == fields_.end()) throw HostError(fmt::format("no static field {}.{}", class_name, field));
  return found->second;
}

HostValue DesktopHost::call(const HostObject& target, std::string_view method, const HostArgs& args) {
  // Checked before recording, so a call on an unknown object leaves no trace in calls().
  if (!known_object(target)) throw HostError("unknown host object " + HostValue(target).to_text());
  // The record takes the name without "#", as the game gave it; only the lookup key carries the
  // mark.
  record(target.class_name, method, args);
  return dispatch(target.class_name, fmt::format("#{}", method), args);
}

HostValue DesktopHost::dispatch(std::string_view class_name, std::string_view method, const HostArgs& args) {
  const auto found = handlers_.find(key_of(class_name, method));
  if (found == handlers_.end()) throw HostError(fmt::format("no method {}.{}", class_name, method));
  return found->second(args);
}

void DesktopHost::record(std::string_view class_name, std::string_view method, const HostArgs& args) {
  const std::lock_guard guard(lock_);
  calls_.push(HostCall{std::string(class_name), std::string(method), args});
}

std::vector<HostCall> DesktopHost::calls() const {
  const std::lock_guard guard(lock_);
  return calls_.to_vector();
}

std::vector<HostCall> DesktopHost::calls_of(std::string_view class_name) const {
  std::vector<HostCall> found;
  // calls() returns a copy, so its entries can be moved out without touching the stored record,
  // and lock_ is not held during the filtering.
  for (HostCall& call : calls())
    if (call.class_name == class_name) found.push_back(std::move(call));
  return found;
}

HostValue DesktopHost::open_page(const std::string& url) {
  engine::open_in_browser(url, options_.launch);
  return HostValue();
}

HostValue DesktopHost::set_state_listener(const HostArgs& args) {
  expect_count(args, 1, "MyApplication.setStateListener");
  auto listener = std::dynamic_pointer_cast<ApplicationStateListener>(args[0].as_proxy());
  // A null argument passes this check; only a non-null one of the wrong type is refused, before
  // the stored listener is touched.
  if (!args[0].is_null() && !listener) throw HostError("setStateListener: not an ApplicationStateListener");
  engine::Log::message("DesktopHost: MyApplication.setStateListener");
  const std::lock_guard guard(lock_);
  state_listener_ = std::move(listener);
  return HostValue();
}

void DesktopHost::application_focus(bool focused) {
  std::shared_ptr<ApplicationStateListener> listener;
  {
    const std::lock_guard guard(lock_);
    // Only a change from unfocused to focused counts. As focused_ starts true, the reports true,
    // false, true, true post one callback, at the third.
    const bool regained = focused && !focused_;
    focused_ = focused;
    if (!regained || !state_listener_) return;
    listener = state_listener_;
  }
  // Posted after lock_ is released, with a shared pointer that keeps the listener alive until the
  // callback has run, even if another one is set meanwhile.
  thread_.post([listener] { listener->onForeground(); });
}

}  // namespace platform::desktop
