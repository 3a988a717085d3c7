/*
 * Runs one thread per client, each looping over connect, send and read on blocking sockets until a
 * shared flag stops it. Every pass adds one to that client's answered or failed count, and the
 * counts are summed once the threads have joined.
 */
#include "load_generator.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <charconv>
#include <string_view>
#include <thread>
#include <vector>

namespace bench {
namespace {

int connect_to(int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in server{};
  server.sin_family = AF_INET;
  server.sin_port = htons(static_cast<std::uint16_t>(port));
  inet_pton(AF_INET, "127.0.0.1", &server.sin_addr);
  if (fd >= 0 && ::connect(fd, reinterpret_cast<const sockaddr*>(&server), sizeof(server)) == 0) {
    const int yes = 1;
    // Turns off Nagle's algorithm, so a small segment is not held back waiting for an
    // acknowledgement.
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof(yes));
    return fd;
  }
  if (fd >= 0) ::close(fd);
  return -1;
}

bool send_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a closed peer into
    // an error return instead of a SIGPIPE that would end the process.
    const ssize_t sent = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(sent));
  }
  return true;
}

// Reads one reply (headers and a Content-Length body); its status, or 0 when the connection broke.
int read_reply(int fd, std::string& buffer) {
  std::size_t head_end = std::string::npos;
  char chunk[8192];
  while ((head_end = buffer.find("\r\n\r\n")) == std::string::npos) {
    const ssize_t got = ::recv(fd, chunk, sizeof(chunk), 0);
    if (got <= 0) return 0;
    buffer.append(chunk, static_cast<std::size_t>(got));
  }
  std::size_t length = 0;
  const std::size_t at = buffer.find("Content-Length: ");
  // The name, colon and space are 16 characters, and from_chars stops at the carriage return.
  // Without the header the length stays 0.
  if (at != std::string::npos && at < head_end)
    std::from_chars(buffer.data() + at + 16, buffer.data() + head_end, length);
  const std::size_t total = head_end + 4 + length;
  while (buffer.size() < total) {
    const ssize_t got = ::recv(fd, chunk, sizeof(chunk), 0);
    if (got <= 0) return 0;
    buffer.append(chunk, static_cast<std::size_t>(got));
  }
  // In "HTTP/1.1 200 OK" the status is the three characters from offset 9. Only this reply is
  // erased, so bytes past it stay for the next call.
  const int status = buffer.size() > 12 ? std::stoi(buffer.substr(9, 3)) : 0;
  buffer.erase(0, total);
  return status;
}

void run_client(const Load& load, std::size_t index, const std::atomic<bool>& stop, long& answered, long& failed) {
  const std::vector<std::string>& own = load.requests_per_client;
  const std::string& request = own.empty() ? load.request : own[index % own.size()];
  int fd = -1;
  std::string buffer;
  while (!stop) {
    if (fd < 0) fd = connect_to(load.port);
    const int status = fd >= 0 && send_all(fd, request) ? read_reply(fd, buffer) : 0;
    if (status == 200)
      ++answered;
    else
      ++failed;
    // Status 0 means the connect, send or read failed. The half-read reply must go too, or it
    // would be taken as the start of the next one.
    if (!load.keep_alive || status == 0) {
      if (fd >= 0) ::close(fd);
      fd = -1;
      buffer.clear();
    }
  }
  if (fd >= 0) ::close(fd);
}

}  // namespace

LoadResult run_load(const Load& load) {
  std::atomic<bool> stop = false;
  std::vector<long> answered(static_cast<std::size_t>(load.clients), 0);
  std::vector<long> failed(answered.size(), 0);
  std::vector<std::thread> clients;
  const auto start = std::chrono::steady_clock::now();
  // Each thread writes only its own slots, and the vectors are not resized while threads run, so
  // the references hold without a lock.
  for (std::size_t i = 0; i < answered.size(); ++i)
    clients.emplace_back([&, i] { run_client(load, i, stop, answered[i], failed[i]); });
  std::this_thread::sleep_for(load.duration);
  stop = true;
  for (std::thread& client : clients) client.join();
  LoadResult result;
  // Taken after the joins, since requests in flight at the stop still finish and count.
  result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  for (std::size_t i = 0; i < answered.size(); ++i) {
    result.answered += answered[i];
    result.failed += failed[i];
  }
  return result;
}

}  // namespace bench
