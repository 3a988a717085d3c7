#include "server/http_routes.h"

namespace server {

void HttpRoutes::get(std::string_view pattern, Handler handler) {
  routes_.push_back(Route{"GET", std::regex(pattern.begin(), pattern.end()), std::move(handler)});
}

void HttpRoutes::post(std::string_view pattern, Handler handler) {
  routes_.push_back(Route{"POST", std::regex(pattern.begin(), pattern.end()), std::move(handler)});
}

HttpReply HttpRoutes::answer(const HttpRequest& request) const {
  HttpReply reply;
  for (const Route& route : routes_) {
    if (route.method != request.method || !std::regex_match(request.path, route.pattern)) continue;
    route.handler(request, reply);
    return reply;
  }
  reply.status = 404;
  reply.body = "not found\n";
  return reply;
}

}  // namespace server
