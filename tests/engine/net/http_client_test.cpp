/*
 * Runs the HTTP client against local servers and checks replies, failures, concurrency, cancelling
 * and HTTPS trust. A request is started either with a callback, whose result is caught on the
 * client's thread and handed to the test, or as an operation that the test polls. Handlers and
 * tests share one mutex, which guards the last request seen, the count of gathered requests and
 * the flag that lets held replies go. That flag has to be set before the server is torn down.
 */
#include "engine/net/http_client.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <stdlib.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/net/loopback_server.h"
#include "engine/net/self_signed_certificate.h"

namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;

// Every wait is bounded so that a broken client fails the test instead of hanging it.
constexpr auto kPatience = 10s;

bool wait_done(const engine::HttpOperation& operation) {
  const auto give_up = std::chrono::steady_clock::now() + kPatience;
  while (!operation.is_done() && std::chrono::steady_clock::now() < give_up) std::this_thread::sleep_for(1ms);
  // Asks once more, so an operation that finished just as the time ran out still counts as done.
  return operation.is_done();
}

// Catches one callback's outcome for the test thread.
class Outcome {
 public:
  // The callable keeps a pointer to this object, so the object must stay in place until the
  // callback has run.
  engine::HttpCallback callback() {
    return [this](engine::HttpResponse response) {
      std::lock_guard lock(mutex_);
      response_ = std::move(response);
      thread_ = std::this_thread::get_id();
      // Notifying under the lock keeps the waiter from returning and destroying the condition
      // variable while this call still uses it.
      arrived_.notify_all();
    };
  }
  std::optional<engine::HttpResponse> wait() {
    std::unique_lock lock(mutex_);
    // The predicate covers a callback that came before the wait began as well as spurious
    // wake-ups. After a time-out the optional returned is empty, which the tests report as a
    // missing callback.
    arrived_.wait_for(lock, kPatience, [this] { return response_.has_value(); });
    return response_;
  }
  std::thread::id thread() {
    std::lock_guard lock(mutex_);
    return thread_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable arrived_;
  std::optional<engine::HttpResponse> response_;
  std::thread::id thread_;
};

class HttpClientTest : public ::testing::Test {
 protected:
  HttpClientTest() {
    server_.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("hello", "text/plain");
    });
    server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("missing", "text/plain");
    });
    // Keeps a copy of the request, so that a test can look at the headers and the body as the
    // server received them.
    server_.Post("/echo", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex_);
      seen_ = req;
      res.set_content(req.body, "application/octet-stream");
    });
    server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) { hold(res); });
    server_.Post("/slow", [this](const httplib::Request&, httplib::Response& res) { hold(res); });
    // No request is answered until kGather of them are waiting here together. A client that sent
    // them one by one would leave the first one waiting for all of kPatience and get "alone".
    server_.Get("/gather", [this](const httplib::Request&, httplib::Response& res) {
      std::unique_lock lock(mutex_);
      ++gathered_;
      changed_.notify_all();
      const bool together = changed_.wait_for(lock, kPatience, [this] { return gathered_ >= kGather; });
      res.set_content(together ? "together" : "alone", "text/plain");
    });
    loopback_.emplace(server_, "http");
  }
  // Runs before the members are destroyed. Without the release, a handler still in hold() would
  // keep the server from stopping until kPatience was over.
  ~HttpClientTest() override {
    {
      // Setting the flag under the lock means that a handler cannot check it, miss the change and
      // then sleep through the notification.
      std::lock_guard lock(mutex_);
      released_ = true;
    }
    changed_.notify_all();
  }

  // Answers only when the test ends (or after kPatience).
  void hold(httplib::Response& res) {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, kPatience, [this] { return released_; });
    res.set_content("late", "text/plain");
  }

  // Must not exceed the number of requests the server handles at once, or the last ones would
  // queue behind those that wait for them.
  static constexpr int kGather = 4;

  std::mutex mutex_;
  std::condition_variable changed_;
  bool released_ = false;
  int gathered_ = 0;
  httplib::Request seen_;
  // Declared after what the handlers use, so that it stops before they go.
  httplib::Server server_;
  std::optional<net_test::LoopbackServer> loopback_;
  // Being last, the client is destroyed first, while the server it talks to still exists.
  engine::HttpClient client_;
};

TEST_F(HttpClientTest, GetIsPolledToCompletion) {
  struct Case {
    std::string path;
    int status;
    std::string body;
  };
  for (const Case& c : {Case{"/hello", 200, "hello"}, Case{"/missing", 404, "missing"}}) {
    const auto operation = client_.get(loopback_->url(c.path), 5000);
    ASSERT_TRUE(wait_done(*operation)) << c.path;
    const engine::HttpResponse& response = operation->response();
    EXPECT_EQ(response.status, c.status) << c.path;
    EXPECT_EQ(response.text(), c.body) << c.path;
    EXPECT_EQ(response.error, "") << "a reply with an error status is still a reply";
    EXPECT_EQ(response.ok(), c.status == 200);
  }
}

TEST_F(HttpClientTest, PostSendsTheExactBodyAndHeaders) {
  const std::string json = R"({"type":"CGLogin"})";
  Bytes small(json.begin(), json.end());
  // The trailing zero bytes would be lost if the body were treated as a C string anywhere on the
  // way.
  small.insert(small.end(), 4, 0);
  // Large enough that libcurl would otherwise ask for "100 Continue" first.
  Bytes large(70000);
  // The pattern repeats every 251 bytes, out of step with power-of-two buffers, so a block that is
  // lost or sent twice shows: byte 256 holds 5, not 0.
  for (std::size_t i = 0; i < large.size(); ++i) large[i] = static_cast<std::uint8_t>(i % 251);
  large.insert(large.end(), 4, 0);

  for (const Bytes& body : {small, large}) {
    Outcome outcome;
    client_.post(loopback_->url("/echo"), {{"gamePackage", "com.example.game"}, {"deviceudid", "id-42"}},
                 body, 5000, outcome.callback());
    const auto response = outcome.wait();
    ASSERT_TRUE(response.has_value()) << "no callback";
    EXPECT_EQ(response->status, 200);
    EXPECT_EQ(response->body, body) << "the echo of the body";
    // The callback runs off the test thread, so what it touches needs a lock or an atomic.
    EXPECT_NE(outcome.thread(), std::this_thread::get_id());

    // The server thread writes seen_ under this mutex, so reading it takes the same one.
    std::lock_guard lock(mutex_);
    EXPECT_EQ(Bytes(seen_.body.begin(), seen_.body.end()), body) << "the body the server got";
    EXPECT_EQ(seen_.get_header_value("gamePackage"), "com.example.game");
    EXPECT_EQ(seen_.get_header_value("deviceudid"), "id-42");
    EXPECT_FALSE(seen_.has_header("Expect"));
    EXPECT_FALSE(seen_.has_header("Content-Type")) << "libcurl's form label must not be sent";
  }
}

TEST_F(HttpClientTest, TimeOutEndsTheRequestWithAnError) {
  Outcome outcome;
  // The handler holds its answer for up to 10 s, so an outcome that names a time-out can only come
  // from the 200 ms given here.
  client_.post(loopback_->url("/slow"), {}, {1, 2, 3}, 200, outcome.callback());
  const auto response = outcome.wait();
  ASSERT_TRUE(response.has_value())
      << "a 200 ms time-out must end the request long before the server answers";
  EXPECT_EQ(response->status, engine::kHttpStatusFailed);
  EXPECT_NE(response->error.find("Timeout"), std::string::npos) << response->error;
}

TEST_F(HttpClientTest, FailuresGiveMinusOneAndAText) {
  // Stays alive for the whole test so that the port goes on refusing connections.
  const net_test::RefusingPort refusing;
  struct Case {
    std::string url;
    std::string method;
  };
  // These fail at different stages: connecting, resolving the name, reading the URL, choosing the
  // protocol and checking the method. All must arrive through the callback in the same form, even
  // those that never reach the network.
  const std::vector<Case> cases{
      {"http://127.0.0.1:" + std::to_string(refusing.port()) + "/", "GET"},
      {"http://no-such-host.invalid/", "GET"},
      {"not a url", "GET"},
      {"", "POST"},
      {"ftp://127.0.0.1/file", "GET"},
      {loopback_->url("/hello"), "BAD METHOD"},
  };
  for (const Case& c : cases) {
    Outcome outcome;
    client_.send(engine::HttpRequest(c.url, c.method, 5000), outcome.callback());
    const auto response = outcome.wait();
    ASSERT_TRUE(response.has_value()) << c.url;
    EXPECT_EQ(response->status, engine::kHttpStatusFailed) << c.url;
    EXPECT_FALSE(response->error.empty()) << c.url;
    EXPECT_TRUE(response->body.empty()) << c.url;
  }
}

TEST_F(HttpClientTest, ManyRequestsAreInFlightAtOnce) {
  std::vector<std::shared_ptr<engine::HttpOperation>> operations;
  // The requests are started before any is waited for. A time-out of 0 must not end them early, as
  // the first reply comes only after the last request has arrived.
  for (int i = 0; i < kGather; ++i) operations.push_back(client_.get(loopback_->url("/gather"), 0));
  for (const auto& operation : operations) {
    ASSERT_TRUE(wait_done(*operation));
    EXPECT_EQ(operation->response().text(), "together");
  }
}

TEST_F(HttpClientTest, AThrowingCallbackDoesNotStopTheClient) {
  // The exception is thrown on the client's own thread, where it would end the whole process if
  // nothing caught it there.
  client_.send(engine::HttpRequest(loopback_->url("/hello"), "GET", 5000),
               [](engine::HttpResponse) { throw std::runtime_error("callback boom"); });
  const auto operation = client_.get(loopback_->url("/hello"), 5000);
  ASSERT_TRUE(wait_done(*operation));
  EXPECT_EQ(operation->response().status, 200);
}

TEST_F(HttpClientTest, DestroyingTheClientCancelsWhatIsInFlight) {
  auto client = std::make_unique<engine::HttpClient>();
  std::atomic<bool> called = false;
  // The server holds both requests until the fixture goes, so they are surely still open when the
  // client is destroyed.
  client->post(loopback_->url("/slow"), {}, {}, 0, [&](engine::HttpResponse) { called = true; });
  const auto operation = client->get(loopback_->url("/slow"), 0);
  EXPECT_FALSE(operation->is_done());
  EXPECT_EQ(operation->response().status, 0) << "a placeholder until done";
  // The checks that follow do not wait, so the destructor itself must have settled the operation
  // by the time it returns. The operation is shared and outlives the client.
  client.reset();
  EXPECT_FALSE(called) << "no callback once the client is gone";
  ASSERT_TRUE(operation->is_done());
  EXPECT_EQ(operation->response().status, engine::kHttpStatusFailed);
  EXPECT_NE(operation->response().error.find("cancelled"), std::string::npos);
}

// A unique folder for the CA file, removed at the end.
class TempDir {
 public:
  TempDir() {
    // mkdtemp overwrites the six X characters in place, so it needs a writable string that ends
    // with them.
    std::string pattern = (std::filesystem::temp_directory_path() / "zubrolo-net-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::system_error(errno, std::generic_category(), "mkdtemp");
    path_ = pattern;
  }
  ~TempDir() {
    // Passing an error code keeps remove_all from throwing a filesystem error out of the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  [[nodiscard]] const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

TEST(HttpsTest, ASelfSignedServerIsTrustedOnlyWithItsCaFile) {
  const net_test::SelfSignedCertificate certificate("IP:127.0.0.1");
  const TempDir dir;
  const std::filesystem::path ca_file = dir.path() / "test-ca.pem";
  certificate.write_pem(ca_file);
  httplib::SSLServer server(certificate.certificate(), certificate.key());
  ASSERT_TRUE(server.is_valid());
  server.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("secure", "text/plain");
  });
  const net_test::LoopbackServer loopback(server, "https");

  struct Case {
    std::string ca_file;
    std::string host;
    bool trusted;
  };
  // Trust needs both the right CA file and a host that the certificate names. A CA file that does
  // not exist has to fail too, and must not switch the check off.
  const std::vector<Case> cases{
      {"", "127.0.0.1", false},
      {ca_file.string(), "127.0.0.1", true},
      {ca_file.string(), "localhost", false},  // the certificate names only 127.0.0.1
      {(dir.path() / "absent.pem").string(), "127.0.0.1", false},
  };
  for (const Case& c : cases) {
    // The CA file is given at construction, so each case needs a client of its own.
    engine::HttpClient client({.ca_file = c.ca_file});
    const auto operation = client.get(loopback.url("/hello", c.host), 5000);
    ASSERT_TRUE(wait_done(*operation));
    const engine::HttpResponse& response = operation->response();
    const std::string label = "CA '" + c.ca_file + "' host " + c.host;
    if (c.trusted) {
      EXPECT_EQ(response.status, 200) << label << ": " << response.error;
      EXPECT_EQ(response.text(), "secure") << label;
    } else {
      EXPECT_EQ(response.status, engine::kHttpStatusFailed) << label;
      // The word sets a rejected certificate apart from other failures, such as a refused
      // connection, that have the same status.
      EXPECT_NE(response.error.find("certificate"), std::string::npos) << label << ": " << response.error;
    }
  }
}

}  // namespace
