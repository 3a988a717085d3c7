/*
 * Serves GET /privacy from one HTML page compiled into the program, so the reply needs no file on
 * disk and no storage. The handler reads nothing from the request and copies the page into each
 * reply.
 */
#include "server/privacy_endpoint.h"

#include <string_view>

namespace server {
namespace {

// The raw string keeps quotes and line breaks as written and ends at its `)html"` delimiter, so
// the page text must not contain that sequence. The Chinese half and the English half state the
// same policy, so a change to one needs the same change in the other.
constexpr std::string_view kPrivacyPage = R"html(<!DOCTYPE html>
<html lang="zh-Hans">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>Zubrolo 隐私政策 / Privacy Policy</title>
<style>
body { font-family: sans-serif; max-width: 42em; margin: 1.5em auto; padding: 0 1em; line-height: 1.5; color: #222; }
h1 { font-size: 1.4em; } h2 { font-size: 1.1em; margin-top: 1.5em; }
</style>
</head>
<body>
<h1>Zubrolo 隐私政策</h1>
<p>我们重视您的隐私。本政策说明 Zubrolo 收集哪些信息、为何收集以及如何使用。</p>
<h2>我们收集的信息</h2>
<ul>
<li>设备信息：设备型号、操作系统版本、系统语言和设备标识符，用于识别账户和统计游戏运行情况。</li>
<li>游戏数据：关卡、分数和游戏进度，保存在您的设备上。</li>
<li>红包与提现：红包余额和您为提现填写的账户信息，仅用于处理您的提现申请。</li>
<li>统计与错误报告：游戏事件和错误信息，用于改进游戏。</li>
</ul>
<h2>广告</h2>
<p>游戏展示第三方广告，广告服务可能按其自身的隐私政策处理设备信息。</p>
<h2>您的选择</h2>
<p>您可以随时卸载游戏以停止一切信息收集，也可以联系我们删除与您的设备相关的数据。</p>

<h1 lang="en">Privacy Policy</h1>
<div lang="en">
<p>We respect your privacy. This policy explains what Zubrolo collects, why, and how it is used.</p>
<h2>What we collect</h2>
<ul>
<li>Device facts: model, operating system version, system language and a device identifier, to tell accounts apart and to count how the game runs.</li>
<li>Game data: levels, scores and progress, kept on your device.</li>
<li>Red packets and withdrawals: your red-packet balance and the account you enter for a withdrawal, used only to handle that withdrawal.</li>
<li>Analytics and error reports: game events and error messages, used to improve the game.</li>
</ul>
<h2>Advertising</h2>
<p>The game shows ads from outside ad networks, which may handle device facts under their own privacy policies.</p>
<h2>Your choices</h2>
<p>You can stop all collection at any time by uninstalling the game, and you can ask us to delete the data tied to your device.</p>
</div>
</body>
</html>
)html";

}  // namespace

void add_privacy_endpoint(HttpRoutes& routes) {
  routes.get("/privacy", [](const HttpRequest&, HttpReply& response) {
    // The conversion to std::string is written out because a string_view does not convert to one
    // by itself. The charset here and the page's own meta tag both say UTF-8 and have to agree, or
    // the Chinese text would be garbled.
    response.set_content(std::string(kPrivacyPage), "text/html; charset=utf-8");
  });
}

}  // namespace server
