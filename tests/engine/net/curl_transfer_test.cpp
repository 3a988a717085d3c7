// The limits a transfer keeps to, seen from outside through the client: reply size and redirects.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/http_client.h"
#include "engine/net/loopback_server.h"
#include "engine/net/self_signed_certificate.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace {

using namespace std::chrono_literals;

constexpr auto kPatience = 10s;
constexpr std::size_t kKiB = 1024;

// Turns the asynchronous client into a blocking call by polling the operation until it is done or
// kPatience has passed.
engine::HttpResponse run(engine::HttpClient& client, engine::HttpRequest request) {
  const auto operation = client.start(std::move(request));
  const auto give_up = std::chrono::steady_clock::now() + kPatience;
  while (!operation->is_done() && std::chrono::steady_clock::now() < give_up)
    std::this_thread::sleep_for(1ms);
  return operation->is_done() ? operation->response() : engine::HttpResponse{0, {}, "no outcome in time"};
}

// Throws when the parameter is absent or not a number, so a URL for these routes has to carry
// bytes.
std::size_t bytes_asked(const httplib::Request& req) { return std::stoul(req.get_param_value("bytes")); }

// Serves a body of the size asked for in two ways, with its length announced and in chunks without
// one, so that both ways of noticing an oversized reply are exercised.
class ReplyLimitTest : public ::testing::Test {
 protected:
  ReplyLimitTest() {
    server_.Get("/sized", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(std::string(bytes_asked(req), 'x'), "application/octet-stream");
    });
    // No length announced: only counting what arrives can stop it.
    server_.Get("/stream", [](const httplib::Request& req, httplib::Response& res) {
      const std::size_t total = bytes_asked(req);
      res.set_chunked_content_provider(
          "application/octet-stream", [total](std::size_t offset, httplib::DataSink& sink) {
            // The offset is what has been sent so far. A body of 64 KiB + 1 goes out as four full
            // chunks and a last one of a single byte.
            if (offset >= total) {
              sink.done();
              return true;
            }
            const std::string chunk(std::min<std::size_t>(16 * kKiB, total - offset), 'x');
            // A false result, as when the client has hung up, ends the stream, so the 64 MiB case
            // need not be sent in full.
            return sink.write(chunk.data(), chunk.size());
          });
    });
    // Serving starts once both routes are in place.
    loopback_.emplace(server_, "http");
  }

  // Destruction runs upwards: the client goes first, then the loopback that serves server_, and
  // the server last.
  httplib::Server server_;
  std::optional<net_test::LoopbackServer> loopback_;
  engine::HttpClient client_;
};

// The limit is inclusive: 65536 bytes pass a limit of 65536 and 65537 do not, whether or not the
// length was announced.
TEST_F(ReplyLimitTest, AReplyPastItsLimitIsStoppedAsAFailure) {
  struct Case {
    const char* name;
    std::string path;
    std::size_t bytes;
    std::optional<std::size_t> limit;  // none: the default
    bool taken;
  };
  const std::vector<Case> cases{
      {"announced, at the limit", "/sized", 64 * kKiB, 64 * kKiB, true},
      {"streamed, at the limit", "/stream", 64 * kKiB, 64 * kKiB, true},
      {"announced, one byte over", "/sized", 64 * kKiB + 1, 64 * kKiB, false},
      {"streamed, one byte over", "/stream", 64 * kKiB + 1, 64 * kKiB, false},
      {"a host that keeps sending", "/stream", 64 * 1024 * kKiB, 64 * kKiB, false},
      {"the default limit, at it", "/stream", engine::kHttpDefaultReplyLimit, std::nullopt, true},
      {"the default limit, past it", "/stream", 2 * engine::kHttpDefaultReplyLimit, std::nullopt, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new capture for each case keeps an earlier failure line out of this case's count.
    const test_support::LogCapture log;
    engine::HttpRequest request(loopback_->url(c.path + "?bytes=" + std::to_string(c.bytes)), "GET", 5000);
    if (c.limit) request.set_reply_limit(*c.limit);
    const engine::HttpResponse response = run(client_, std::move(request));
    // Lines logged off the main thread wait in the log. Without this call a failure reported by
    // the client's own thread would be missing from the count below.
    engine::Log::deliver_pending();
    if (c.taken) {
      EXPECT_EQ(response.status, 200) << response.error;
      EXPECT_EQ(response.body.size(), c.bytes);
      continue;
    }
    EXPECT_EQ(response.status, engine::kHttpStatusFailed);
    EXPECT_NE(response.error.find("longer than the limit"), std::string::npos) << response.error;
    EXPECT_TRUE(response.body.empty()) << "nothing of a refused reply is kept";
    std::size_t lines = 0;
    for (const auto& record : log.records())
      lines += record.condition.find("longer than the limit") != std::string::npos;
    EXPECT_EQ(lines, 1u) << "the failure is logged once";
  }
}

// Two loopback ports are two hosts: what is posted to one must never reach the other.
class RedirectTest : public ::testing::Test {
 protected:
  RedirectTest() {
    other_.Post("/collect",
                [this](const httplib::Request& req, httplib::Response& res) { collect(req, res, "other"); });
    origin_.Post("/collect", [this](const httplib::Request& req, httplib::Response& res) {
      collect(req, res, "origin");
    });
    origin_.Get("/collect",
                [this](const httplib::Request& req, httplib::Response& res) { collect(req, res, "origin"); });
    origin_.Post("/to-other-port", [this](const httplib::Request&, httplib::Response& res) {
      // A 307 keeps the method and the body, so following it would post the header and the body
      // again to the other port.
      res.set_redirect(other_url("/collect"), 307);
    });
    origin_.Post("/to-other-name", [this](const httplib::Request&, httplib::Response& res) {
      // Leads back to the same server and port under another name. Following it would still show
      // up in received_, so the name alone must be enough to refuse.
      res.set_redirect(origin_loopback_->url("/collect", "localhost"), 307);
    });
    origin_.Post("/to-same-host",
                 [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/collect", 307); });
    // The relative target resolves against /moved to /collect, which checks that the client can
    // follow a redirect without a full URL.
    origin_.Get("/moved",
                [](const httplib::Request&, httplib::Response& res) { res.set_redirect("collect", 302); });
    // The handlers look up the loopbacks when a request comes in, so they could be registered
    // before these exist. Both servers must be up before a test builds its URLs.
    other_loopback_.emplace(other_, "http");
    origin_loopback_.emplace(origin_, "http");
  }

  // Runs on the server's threads, hence the lock. Host, header and body are joined by single
  // spaces, so a GET with neither header nor body is recorded as "origin" and two spaces.
  void collect(const httplib::Request& req, httplib::Response& res, const std::string& host) {
    std::lock_guard lock(mutex_);
    received_.push_back(host + " " + req.get_header_value("deviceudid") + " " + req.body);
    res.set_content("collected", "text/plain");
  }
  std::string other_url(const std::string& path) { return other_loopback_->url(path); }
  // Hands out a copy, so the caller can compare it without holding the lock.
  std::vector<std::string> received() {
    std::lock_guard lock(mutex_);
    return received_;
  }

  // Carries an identifying header as well as a body, so a leak of either to the wrong host is
  // visible in the record.
  engine::HttpRequest post(const std::string& url) {
    engine::HttpRequest request(url, "POST", 5000);
    request.add_header("deviceudid", "id-42");
    const std::string body = "player=7";
    request.set_body({body.begin(), body.end()});
    return request;
  }

  // The lock and the list are declared before the servers whose handlers use them, so they are
  // destroyed after them.
  std::mutex mutex_;
  std::vector<std::string> received_;
  httplib::Server other_;
  httplib::Server origin_;
  std::optional<net_test::LoopbackServer> other_loopback_;
  std::optional<net_test::LoopbackServer> origin_loopback_;
  engine::HttpClient client_;
};

TEST_F(RedirectTest, ARedirectIsFollowedOnlyWithinTheSameOrigin) {
  struct Case {
    const char* name;
    engine::HttpRequest request;
    std::vector<std::string> expected_received;
  };
  const std::vector<Case> cases{
      {"POST to another port", post(origin_loopback_->url("/to-other-port")), {}},
      {"POST to another host name", post(origin_loopback_->url("/to-other-name")), {}},
      {"POST within the host", post(origin_loopback_->url("/to-same-host")), {"origin id-42 player=7"}},
      {"GET within the host",
       engine::HttpRequest(origin_loopback_->url("/moved"), "GET", 5000),
       {"origin  "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      std::lock_guard lock(mutex_);
      received_.clear();
    }
    const engine::HttpResponse response = run(client_, c.request);
    EXPECT_EQ(received(), c.expected_received);
    // An empty list marks a redirect that must be refused. The client then reports a failure of
    // its own instead of passing on the 307 as a reply.
    if (c.expected_received.empty()) {
      EXPECT_EQ(response.status, engine::kHttpStatusFailed);
      EXPECT_NE(response.error.find("redirect"), std::string::npos) << response.error;
    } else {
      EXPECT_EQ(response.status, 200) << response.error;
      EXPECT_EQ(response.text(), "collected");
    }
  }
}

TEST_F(RedirectTest, HttpsIsNeverRedirectedToHttp) {
  const net_test::SelfSignedCertificate certificate("IP:127.0.0.1");
  const test_support::TempDir dir;
  certificate.write_pem(dir.path() / "test-ca.pem");
  httplib::SSLServer secure(certificate.certificate(), certificate.key());
  ASSERT_TRUE(secure.is_valid());
  secure.Post("/event", [this](const httplib::Request&, httplib::Response& res) {
    res.set_redirect(other_url("/collect"), 307);
  });
  const net_test::LoopbackServer secure_loopback(secure, "https");
  // The client has to accept this certificate, or the request would fail before the redirect was
  // ever seen.
  engine::HttpClient client({.ca_file = (dir.path() / "test-ca.pem").string()});

  const engine::HttpResponse response = run(client, post(secure_loopback.url("/event")));

  EXPECT_TRUE(received().empty()) << "the identifiers went out in the clear";
  EXPECT_EQ(response.status, engine::kHttpStatusFailed);
  // The wording tells a refused redirect from a failed handshake or a time-out, which would leave
  // the record just as empty.
  EXPECT_NE(response.error.find("redirect"), std::string::npos) << response.error;
}

}  // namespace
