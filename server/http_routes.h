#pragma once
// The server's endpoints by method and path, apart from the HTTP library that carries them, so that
// an endpoint group is plain code from a request to its reply.

#include <functional>
#include <regex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace server {

/// A request as the endpoints see it: the body is whole and within the server's limits.
struct HttpRequest {
  std::string method;
  /// Decoded, without the query.
  std::string path;
  std::string body;
  /// The request's headers in the order they came.
  std::vector<std::pair<std::string, std::string>> headers;

  /// The first header named `name` (in any case); null when there is none.
  [[nodiscard]] const std::string* header(std::string_view name) const;
};

struct HttpReply {
  int status = 200;
  std::string content_type = "text/plain; charset=utf-8";
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;

  /// Sets the body and its type, as most endpoints do in one step.
  void set_content(std::string text, std::string type) {
    body = std::move(text);
    content_type = std::move(type);
  }
};

class HttpRoutes {
 public:
  using Handler = std::function<void(const HttpRequest&, HttpReply&)>;

  /// Answers GET requests whose whole path matches `pattern` (a regular expression).
  void get(std::string_view pattern, Handler handler);
  /// Answers POST requests whose whole path matches `pattern`.
  void post(std::string_view pattern, Handler handler);

  /// The first matching route's reply; 404 when no route takes the request. Runs of "/" in the
  /// path count as one: a base address that ends in "/" gives "//" before every path.
  [[nodiscard]] HttpReply answer(const HttpRequest& request) const;

 private:
  struct Route {
    std::string method;
    std::regex pattern;
    Handler handler;
  };
  std::vector<Route> routes_;
};

}  // namespace server
