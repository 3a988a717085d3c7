/*
 * Keeps the endpoints in a list and finds the one for a request by its method and its whole path.
 */
#include "server/http_routes.h"

#include <strings.h>

#include <algorithm>

namespace server {
namespace {

std::string collapse_slashes(std::string path) {
  // Keeps the first slash of each run: "//config///1" becomes "/config/1".
  path.erase(std::unique(path.begin(), path.end(), [](char a, char b) { return a == '/' && b == '/'; }), path.end());
  return path;
}

}  // namespace

const std::string* HttpRequest::header(std::string_view name) const {
  for (const auto& [key, value] : headers) {
    // The sizes are compared first, since strncasecmp over `name.size()` characters alone would
    // let "Content" match "Content-Type".
    if (key.size() == name.size() && strncasecmp(key.data(), name.data(), name.size()) == 0) return &value;
  }
  return nullptr;
}

void HttpRoutes::get(std::string_view pattern, Handler handler) {
  routes_.push_back(Route{"GET", std::regex(pattern.begin(), pattern.end()), std::move(handler)});
}

void HttpRoutes::post(std::string_view pattern, Handler handler) {
  routes_.push_back(Route{"POST", std::regex(pattern.begin(), pattern.end()), std::move(handler)});
}

HttpReply HttpRoutes::answer(const HttpRequest& request) const {
  HttpReply reply;
  const std::string path = collapse_slashes(request.path);
  for (const Route& route : routes_) {
    // Routes are tried in the order they were added, so an earlier pattern hides a later one that
    // overlaps it. A known path with another method ends in the 404 below.
    if (route.method != request.method || !std::regex_match(path, route.pattern)) continue;
    route.handler(request, reply);
    return reply;
  }
  reply.status = 404;
  reply.body = "not found\n";
  return reply;
}

}  // namespace server
