#pragma once
// The names of the host application's and the Android system's classes, methods and fields the
// game calls.

#include <string_view>

namespace platform::host {

inline constexpr std::string_view kMyApplication = "cn.kavo.game.android.MyApplication";
inline constexpr std::string_view kThinkingDataPlugin = "cn.kavo.plugin.ThinkingDataPlugin";
inline constexpr std::string_view kFirebasePlugin = "cn.kavo.plugin.FirebasePlugin";
inline constexpr std::string_view kRangersAppLogPlugin = "cn.kavo.plugin.RangersAppLogPlugin";
inline constexpr std::string_view kWebViewPlugin = "cn.kavo.game.android.WebViewPlugin";
inline constexpr std::string_view kOppoOcpx = "cn.kavo.game.android.OppoOcpx";
/// The engine's Android player class, whose static field "currentActivity" is the activity.
inline constexpr std::string_view kPlayer = "zubrolo.engine.android.Player";
inline constexpr std::string_view kCurrentActivity = "currentActivity";

inline constexpr std::string_view kContext = "android.content.Context";
inline constexpr std::string_view kTelephonyService = "TELEPHONY_SERVICE";
inline constexpr std::string_view kSettingsSecure = "android.provider.Settings$Secure";
inline constexpr std::string_view kAndroidId = "android_id";
inline constexpr std::string_view kVibratorService = "vibrator";

}  // namespace platform::host
