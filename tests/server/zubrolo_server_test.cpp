// The server's front as a client that does not play by the rules meets it: every request bounded
// in size and time, no client able to lock the others out, and every stored request answered.

#include "server/zubrolo_server.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/log/log.h"
#include "framework/report/report_frame.h"
#include "raw_connection.h"
#include "running_server.h"
#include "server/storage/sqlite_storage.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace {

using server_test::RawConnection;
using server_test::reply_statuses;
using namespace std::chrono_literals;

// The frame is binary. Building the string from iterators keeps any zero bytes, which a C-string
// conversion would cut at.
std::string framed(std::string_view text) {
  const std::vector<std::uint8_t> frame = KavoGames::Net::FrameReport(KavoGames::Net::TextBytes(text));
  return {frame.begin(), frame.end()};
}

// Each line in `extra_headers` must bring its own CRLF, since Content-Length follows directly.
// Under the default keep-alive the server has no request to close, so a caller that reads until
// the close must pass "close" unless the server ends the connection for another reason.
std::string post_event(const std::string& body, const std::string& extra_headers = "",
                       const std::string& connection = "keep-alive") {
  return "POST /event HTTP/1.1\r\nHost: test\r\nConnection: " + connection +
         "\r\nContent-Type: application/octet-stream\r\n" + extra_headers +
         "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

// Encodes the body in HTTP chunks with hexadecimal sizes. A body of 10000 bytes becomes chunks
// headed 1000, 1000 and 710 (4096, 4096 and 1808 bytes), then the zero chunk that ends it. An
// empty body gives the zero chunk alone.
std::string chunked(const std::string& body, std::size_t chunk = 4096) {
  std::ostringstream out;
  for (std::size_t at = 0; at < body.size(); at += chunk) {
    const std::string piece = body.substr(at, chunk);
    out << std::hex << piece.size() << "\r\n" << piece << "\r\n";
  }
  out << "0\r\n\r\n";
  return out.str();
}

// A small server: two workers, so that a handful of slow clients would be enough to hold them all.
server::ServerOptions small_front(const test_support::TempDir& dir) {
  server::ServerOptions options;
  options.data_dir = dir.path();
  options.config_file = dir / "GameConfig.json";
  options.workers = 2;
  options.limits.max_body = 64 * 1024;
  options.limits.header_time = 2s;
  options.limits.connections_per_address = 4;
  return options;
}

// Member order matters here. The directory exists before the database inside it, and the server is
// built last from the options and the storage pointer. Destruction runs in reverse, so the server
// is gone before the storage it points to.
class ZubroloServerTest : public ::testing::Test {
 protected:
  [[nodiscard]] std::size_t stored_events() { return storage_->reports("event").size(); }
  // What the server answers `request` sent at once on a fresh connection, until it closes it.
  [[nodiscard]] std::string exchange(const std::string& request, bool half_close = false) {
    RawConnection connection(server_.port());
    connection.send(request);
    // Closing only the sending side tells the server that no more input will come, while the reply
    // can still be read.
    if (half_close) connection.close_sending();
    return connection.read_until_closed();
  }

  test_support::TempDir dir_;
  std::unique_ptr<server::SqliteStorage> storage_ = server::SqliteStorage::open(dir_ / "front.db");
  server::ServerOptions options_ = small_front(dir_);
  server_test::RunningServer server_{options_, storage_.get()};
};

TEST_F(ZubroloServerTest, BodiesPastTheLimitAre413AndStoredNowhereWhateverTheirFraming) {
  // 100 * 1024 is 102400 bytes, beyond the 65536 that small_front allows. The chunked variant
  // declares no total length, so the limit can only be noticed while the body is arriving.
  const std::string big = framed(std::string(100 * 1024, 'x'));
  const std::pair<const char*, std::string> cases[] = {
      {"declared length", post_event(big)},
      {"chunked", "POST /event HTTP/1.1\r\nHost: test\r\nTransfer-Encoding: chunked\r\n\r\n" + chunked(big)},
  };
  for (const auto& [name, request] : cases) {
    // Exactly one status is expected. Unread body bytes taken for another request would add a
    // second reply to the list.
    EXPECT_EQ(reply_statuses(exchange(request)), std::vector<int>{413})
        << name << ": answered once, then closed";
  }
  EXPECT_EQ(stored_events(), 0u);
  EXPECT_EQ(reply_statuses(exchange(post_event(framed("small"), "", "close"))), std::vector<int>{200})
      << "a body within the limit is taken";
}

// The game never compresses a report; a compressed body could grow without bound once decoded.
TEST_F(ZubroloServerTest, EncodedBodiesAre415AndStoredNowhere) {
  // The last value starts with an encoding that changes nothing, so a check of the first list
  // entry alone would let gzip through.
  for (const char* encoding : {"gzip", "deflate", "br", "identity, gzip"}) {
    const std::string reply = exchange(
        post_event(framed("hidden"), std::string("Content-Encoding: ") + encoding + "\r\n", "close"));
    EXPECT_EQ(reply_statuses(reply), std::vector<int>{415}) << encoding;
  }
  EXPECT_EQ(stored_events(), 0u);
}

TEST_F(ZubroloServerTest, HeaderBlocksAndRequestLinesPastTheLimitAreRefusedAndClosed) {
  std::string many_headers;
  // These 400 lines come to 38290 bytes of headers, although each line on its own is short.
  for (int i = 0; i < 400; ++i)
    many_headers += "X-Filler-" + std::to_string(i) + ": " + std::string(80, 'h') + "\r\n";
  EXPECT_EQ(reply_statuses(exchange(post_event(framed("kept?"), many_headers))), std::vector<int>{431});
  // The overlong part is in the request line this time, so the expected status is 414 rather than
  // 431.
  const std::string long_line =
      "GET /privacy?" + std::string(32 * 1024, 'q') + " HTTP/1.1\r\nHost: test\r\n\r\n";
  EXPECT_EQ(reply_statuses(exchange(long_line)), std::vector<int>{414});
  EXPECT_EQ(stored_events(), 0u);
}

TEST_F(ZubroloServerTest, ConflictingBodyLengthsAre400AndStoredNowhere) {
  const std::string body = framed("which length?");
  const std::string head = "POST /event HTTP/1.1\r\nHost: test\r\n";
  // Each request gives two different answers to where its body ends. Following the length of 3
  // would leave the remaining bytes to be read as a further request, so neither reading may be
  // chosen.
  const std::pair<const char*, std::string> cases[] = {
      {"two lengths",
       head + "Content-Length: " + std::to_string(body.size()) + "\r\nContent-Length: 3\r\n\r\n" + body},
      {"length and chunked",
       head + "Content-Length: 3\r\nTransfer-Encoding: chunked\r\n\r\n" + chunked(body)},
  };
  for (const auto& [name, request] : cases) {
    EXPECT_EQ(reply_statuses(exchange(request)), std::vector<int>{400}) << name;
  }
  EXPECT_EQ(stored_events(), 0u);
}

TEST_F(ZubroloServerTest, PipelinedRequestsAreEachStoredAndAnswered) {
  // All three requests leave in one send, so the server must keep the bytes that follow a finished
  // request. Only the last asks for a close, which is what ends the read in exchange().
  const std::string request =
      post_event(framed("one")) + post_event(framed("two")) + post_event(framed("three"), "", "close");
  EXPECT_EQ(reply_statuses(exchange(request)), (std::vector<int>{200, 200, 200}));
  EXPECT_EQ(stored_events(), 3u);
}

TEST_F(ZubroloServerTest, ARequestWhoseSenderHalfClosesIsAnswered) {
  // The request itself says keep-alive, so the end of the client's input is what lets the server
  // close. It must answer first and not treat that end as an abort.
  EXPECT_EQ(reply_statuses(exchange(post_event(framed("last words")), true)), std::vector<int>{200});
  EXPECT_EQ(stored_events(), 1u) << "stored once, and answered";
}

// Each trickling client sends one header byte at a time, far more slowly than any real one.
class Trickler {
 public:
  Trickler(int port, const char* from) : connection_(port, from) {}
  // The text wraps round without ever forming a blank line. After the first pass, "GET /privacy
  // HTTP/1.1" simply becomes the value of X-Slow and the next CRLF starts another X-Slow line, so
  // the header block never ends.
  void trickle() { connection_.send(std::string(1, kRequest[sent_++ % kRequest.size()])); }
  [[nodiscard]] bool closed_by_server() { return connection_.closed_by_server(); }

 private:
  static constexpr std::string_view kRequest = "GET /privacy HTTP/1.1\r\nX-Slow: ";
  RawConnection connection_;
  std::size_t sent_ = 0;
};

TEST_F(ZubroloServerTest, SlowClientsLockNobodyOutAndAreClosedWhenTheirHeadersTakeTooLong) {
  // As many tricklers as one address may open, twice the workers, and as many again from a second one.
  std::vector<std::unique_ptr<Trickler>> tricklers;
  // Two addresses with 4 connections each give 8 slow clients against 2 workers, without either
  // address exceeding its own limit.
  for (const char* from : {"127.0.0.2", "127.0.0.3"})
    for (unsigned i = 0; i < options_.limits.connections_per_address; ++i)
      tricklers.push_back(std::make_unique<Trickler>(server_.port(), from));
  // Three rounds take about 300 ms, well inside the 2 s header time, so the slow clients are still
  // connected when the fresh one arrives.
  for (int round = 0; round < 3; ++round) {
    for (auto& trickler : tricklers) trickler->trickle();
    std::this_thread::sleep_for(100ms);
  }
  // A generous bound for a loaded machine; held workers would keep this client waiting until the
  // tricklers are closed.
  RawConnection fresh(server_.port());
  fresh.send("GET /privacy HTTP/1.1\r\nHost: test\r\nConnection: close\r\n\r\n");
  EXPECT_EQ(reply_statuses(fresh.read_until_closed(3s)), std::vector<int>{200});

  const auto give_up = std::chrono::steady_clock::now() + 30s;
  std::size_t closed = 0;
  while (closed < tricklers.size() && std::chrono::steady_clock::now() < give_up) {
    // The count restarts on each pass because every client is asked again; carrying it over would
    // count one closed connection many times.
    closed = 0;
    for (auto& trickler : tricklers) {
      // Bytes keep coming during the wait, so a timeout that restarts on each received byte would
      // never fire. Only a limit on the whole header block closes these connections.
      trickler->trickle();
      closed += trickler->closed_by_server() ? 1 : 0;
    }
    std::this_thread::sleep_for(200ms);
  }
  EXPECT_EQ(closed, tricklers.size()) << "headers that never end are cut off however often a byte arrives";
}

TEST_F(ZubroloServerTest, OneAddressGetsABoundedNumberOfConnections) {
  std::vector<std::unique_ptr<RawConnection>> held;
  for (unsigned i = 0; i < options_.limits.connections_per_address; ++i)
    held.push_back(std::make_unique<RawConnection>(server_.port(), "127.0.0.2"));
  // Gives the server time to register the held connections, so that the next one is the one over
  // the limit.
  std::this_thread::sleep_for(200ms);
  RawConnection one_too_many(server_.port(), "127.0.0.2");
  EXPECT_TRUE(one_too_many.read_until_closed(5s).empty());
  // An empty read could also mean that the 5 s ran out, so the close is checked separately.
  EXPECT_TRUE(one_too_many.closed_by_server()) << "refused without a word";
  for (auto& connection : held) EXPECT_FALSE(connection->closed_by_server());
  EXPECT_EQ(reply_statuses(exchange("GET /privacy HTTP/1.1\r\nHost: test\r\nConnection: close\r\n\r\n")),
            std::vector<int>{200})
      << "another address is served";
}

// Under load a listen queue of a few entries drops connection attempts, which clients retry
// only after a second or more.
TEST_F(ZubroloServerTest, TheListenQueueHoldsABurstOfConnections) {
  // The options ask for listening TCP sockets, with numeric ports and no heading line, and the
  // filter keeps this server's port.
  const std::string command = "ss -ltnH 'sport = :" + std::to_string(server_.port()) + "' 2>/dev/null";
  std::unique_ptr<FILE, decltype(&pclose)> ss(popen(command.c_str(), "r"), &pclose);
  char line[512] = {};
  if (!ss || !fgets(line, sizeof(line), ss.get())) GTEST_SKIP() << "ss cannot show the listen queue here";
  std::istringstream fields(line);
  std::string state;
  int queued = 0;
  int backlog = 0;
  // For a listening socket the third column of ss is the backlog limit, and the second is the
  // number of connections waiting to be accepted.
  fields >> state >> queued >> backlog;
  EXPECT_GE(backlog, 512) << line;
}

TEST_F(ZubroloServerTest, OutsideTextIsLoggedEscapedAndCutShortWithoutTheClientAddress) {
  // Records still pending from earlier work are delivered before the capture exists. The second
  // call below then brings this request's records into it.
  engine::Log::deliver_pending();
  const test_support::LogCapture log;
  // The percent codes stand for a newline, an escape character and a carriage return. Written raw,
  // the newline would start what looks like a separate log entry with its own time and level.
  const std::string forged = "/x%0a[2026-12-24 10:00:00] [error] FORGED%1b[31m%0d" + std::string(2000, 'p');
  const std::string reply =
      exchange("GET " + forged + " HTTP/1.1\r\nHost: test\r\nConnection: close\r\n\r\n");
  EXPECT_EQ(reply_statuses(reply), std::vector<int>{404});
  engine::Log::deliver_pending();
  std::vector<std::string> lines;
  for (const engine::LogRecord& record : log.records())
    if (record.condition.find("FORGED") != std::string::npos) lines.push_back(record.condition);
  ASSERT_EQ(lines.size(), 1u) << "the request is logged once";
  EXPECT_EQ(lines[0].find_first_of("\n\r\x1b"), std::string::npos) << lines[0];
  // The raw string expects visible backslash sequences, so the text stays readable in the log
  // while the control characters themselves are gone.
  EXPECT_NE(lines[0].find(R"(/x\n[2026-12-24 10:00:00] [error] FORGED\x1b[31m\r)"), std::string::npos)
      << lines[0];
  EXPECT_LT(lines[0].size(), 400u) << "a long path is cut short";
  EXPECT_EQ(lines[0].find("127.0.0.1"), std::string::npos) << "a client address is personal data";
}

}  // namespace
