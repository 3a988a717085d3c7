/*
 * Runs a libmicrohttpd daemon on a listening socket and turns its callbacks into calls on the
 * routes. bind() has to come before serve(), which then blocks its caller until stop(). The
 * library calls on_request several times for one request: with the headers, with pieces of the
 * body, and once more when the body is over. An Exchange, reached through the library's
 * per-request pointer, carries the state between these calls until on_completed logs and frees it.
 * The callbacks also tell the header clock when a connection opens, has its headers, is answered
 * and closes.
 */
#include "server/http_front.h"

#include <fmt/format.h>
#include <netdb.h>
#include <netinet/in.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdarg>
#include <cstring>
#include <exception>
#include <utility>

#include "engine/log/log.h"
#include "server/log_text.h"

namespace server {
namespace {

// Bursts of new connections wait here rather than being dropped into a client's SYN retry.
constexpr int kListenQueue = 1024;

// The framing headers of one request. They are counted because a lookup by name gives a single
// value and would hide a second Content-Length.
struct HeaderCount {
  int lengths = 0;
  bool chunked = false;
};

bool same_name(const char* a, const char* b) { return strcasecmp(a, b) == 0; }

// A header may come without a value, which the library passes as null. Returning MHD_YES keeps the
// iteration going; MHD_NO would end it and lose the remaining headers.
MHD_Result keep_header(void* request, MHD_ValueKind, const char* key, const char* value) {
  static_cast<HttpRequest*>(request)->headers.emplace_back(key, value ? value : "");
  return MHD_YES;
}

MHD_Result count_framing(void* counted, MHD_ValueKind, const char* key, const char*) {
  auto* count = static_cast<HeaderCount*>(counted);
  if (same_name(key, MHD_HTTP_HEADER_CONTENT_LENGTH)) ++count->lengths;
  if (same_name(key, MHD_HTTP_HEADER_TRANSFER_ENCODING)) count->chunked = true;
  return MHD_YES;
}

// When this gives no length, the body is held to the limit only as its pieces arrive, in
// take_body.
std::optional<std::size_t> declared_length(MHD_Connection* connection) {
  const char* text = MHD_lookup_connection_value(connection, MHD_HEADER_KIND, MHD_HTTP_HEADER_CONTENT_LENGTH);
  if (!text) return std::nullopt;
  std::size_t length = 0;
  const char* end = text + std::strlen(text);
  if (std::from_chars(text, end, length).ptr != end) return std::nullopt;
  return length;
}

// Asks for the connection to be closed, so that body bytes still on their way are not taken for
// the next request.
HttpReply refused(int status, std::string why) {
  HttpReply reply;
  reply.status = status;
  reply.body = std::move(why) + "\n";
  reply.headers.emplace_back(MHD_HTTP_HEADER_CONNECTION, "close");
  return reply;
}

HttpReply too_large() { return refused(413, "the request body is too large"); }

// The library's own complaints about clients carry client text too.
void log_library(void*, const char* format, va_list args) {
  // A longer message is cut to 511 characters and still ends in a null.
  char text[512];
  std::vsnprintf(text, sizeof(text), format, args);
  std::string_view line(text);
  while (line.ends_with('\n')) line.remove_suffix(1);
  // Trailing line ends had to go first, since loggable would write each of them out as a visible
  // "\n".
  engine::Log::message(fmt::format("http: {}", loggable(line)));
}

// A listening socket on `host`:`port` with address reuse only: port reuse would let a second
// server share the port unnoticed.
int listen_on(const std::string& host, int port, bool& ipv6) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_PASSIVE;
  addrinfo* found = nullptr;
  if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0 || !found) return -1;
  const std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> addresses(found, &freeaddrinfo);
  // Only the first address found is tried, so for a name with both IPv4 and IPv6 addresses the
  // resolver's order decides. SOCK_CLOEXEC keeps the socket out of programs this process may
  // start.
  const int fd = ::socket(found->ai_family, found->ai_socktype | SOCK_CLOEXEC, found->ai_protocol);
  const int yes = 1;
  // The chain stops at the first step that fails. Address reuse has to be set before the bind to
  // have an effect on it.
  if (fd < 0 || setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes)) != 0 ||
      ::bind(fd, found->ai_addr, found->ai_addrlen) != 0 || ::listen(fd, kListenQueue) != 0) {
    if (fd >= 0) ::close(fd);
    return -1;
  }
  ipv6 = found->ai_family == AF_INET6;
  return fd;
}

// Asks the socket itself, because with port 0 the system chose the number at the bind. The port is
// stored in network byte order, hence ntohs.
int bound_port(int fd) {
  sockaddr_storage address{};
  socklen_t size = sizeof(address);
  if (getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) return -1;
  if (address.ss_family == AF_INET6) return ntohs(reinterpret_cast<const sockaddr_in6*>(&address)->sin6_port);
  return ntohs(reinterpret_cast<const sockaddr_in*>(&address)->sin_port);
}

}  // namespace

// What is remembered of one request between the library's calls. `status` stays 0 until answer()
// has a response to queue, and on_completed logs that 0 as "unanswered".
struct HttpFront::Exchange {
  HttpRequest request;
  int status = 0;
  std::size_t reply_bytes = 0;
  bool too_large = false;
  /// Body bytes read and thrown away once the body was too large.
  std::size_t dropped = 0;
};

HttpFront::HttpFront(const HttpRoutes& routes, const FrontLimits& limits, int workers, TlsKeys tls)
    : routes_(routes), limits_(limits), workers_(workers), tls_(std::move(tls)), header_clock_(limits.header_time) {}

HttpFront::~HttpFront() {
  // Still set only if serve() has not handed the socket to the daemon; after that the library owns
  // it and the member is -1.
  if (listen_socket_ >= 0) ::close(listen_socket_);
}

int HttpFront::bind(const std::string& host, int port) {
  listen_socket_ = listen_on(host, port, ipv6_);
  return listen_socket_ < 0 ? -1 : bound_port(listen_socket_);
}

bool HttpFront::serve() {
  if (listen_socket_ < 0) return false;
  // The daemon gets port 0 and the socket that bind() made, so the IPv6 flag has to agree with
  // that socket's family. Without TLS the option array is passed from its third entry, the end
  // mark, so the key and certificate are not seen.
  const unsigned flags = MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_EPOLL | MHD_ALLOW_SUSPEND_RESUME |
                         MHD_USE_ERROR_LOG | (ipv6_ ? MHD_USE_IPv6 : 0) | (tls_.on() ? MHD_USE_TLS : 0);
  // The library copies neither text: they live as long as the front.
  MHD_OptionItem tls_options[] = {
      {MHD_OPTION_HTTPS_MEM_CERT, 0, const_cast<char*>(tls_.certificate.c_str())},
      {MHD_OPTION_HTTPS_MEM_KEY, 0, const_cast<char*>(tls_.key.c_str())},
      {MHD_OPTION_END, 0, nullptr}};
  // The library's pool holds the request line and headers besides its reading and writing room.
  MHD_Daemon* daemon = MHD_start_daemon(
      flags, 0, nullptr, nullptr, &HttpFront::on_request, this, MHD_OPTION_EXTERNAL_LOGGER, &log_library,
      nullptr, MHD_OPTION_LISTEN_SOCKET, listen_socket_, MHD_OPTION_THREAD_POOL_SIZE,
      static_cast<unsigned>(workers_), MHD_OPTION_CONNECTION_MEMORY_LIMIT, limits_.max_header_block * 2,
      MHD_OPTION_CONNECTION_LIMIT, limits_.max_connections, MHD_OPTION_PER_IP_CONNECTION_LIMIT,
      limits_.connections_per_address, MHD_OPTION_CONNECTION_TIMEOUT,
      static_cast<unsigned>(limits_.idle_time.count()), MHD_OPTION_NOTIFY_COMPLETED, &HttpFront::on_completed,
      this, MHD_OPTION_NOTIFY_CONNECTION, &HttpFront::on_connection, this, MHD_OPTION_ARRAY,
      tls_.on() ? tls_options : tls_options + 2, MHD_OPTION_END);
  if (!daemon) {
    engine::Log::error("http: the server cannot start serving");
    return false;
  }
  listen_socket_ = -1;  // the library closes it
  std::unique_lock lock(mutex_);
  // Testing the flag covers a stop() that came before this wait as well as wake-ups without a
  // cause.
  stopped_.wait(lock, [this] { return stop_asked_; });
  // Released before the daemon shuts down, so that another stop() in the meantime does not have to
  // wait for it.
  lock.unlock();
  MHD_stop_daemon(daemon);
  return true;
}

void HttpFront::stop() {
  std::lock_guard lock(mutex_);
  stop_asked_ = true;
  // Notified under the lock, so serve() cannot go on, and its front be destroyed, while notify_all
  // is still using the condition variable.
  stopped_.notify_all();
}

MHD_Result HttpFront::on_request(void* front_pointer, MHD_Connection* connection, const char* url,
                                 const char* method, const char*, const char* upload, size_t* upload_size,
                                 void** exchange_pointer) {
  auto& front = *static_cast<HttpFront*>(front_pointer);
  // The pointer starts as null for each request, which marks the first call: the headers are in
  // and no body has been handed over. A refusal queued at this point spares the server the body.
  if (!*exchange_pointer) {
    front.header_clock_.headers_arrived(connection);
    auto exchange = std::make_unique<Exchange>();
    exchange->request.method = method;
    exchange->request.path = url;
    MHD_get_connection_values(connection, MHD_HEADER_KIND, &keep_header, &exchange->request);
    *exchange_pointer = exchange.get();
    Exchange& started = *exchange.release();  // on_completed takes it back
    if (const std::optional<HttpReply> refusal = front.refusal(connection))
      return front.answer(connection, started, *refusal);
    return MHD_YES;
  }
  auto& exchange = *static_cast<Exchange*>(*exchange_pointer);
  // On later calls a size other than zero means a piece of the body; zero means that the body is
  // over and the answer is due.
  if (*upload_size != 0) return front.take_body(exchange, upload, upload_size);
  if (exchange.too_large) return front.answer(connection, exchange, too_large());
  return front.answer(connection, exchange, front.reply_to(exchange.request));
}

// An endpoint's exception must not unwind into the library.
HttpReply HttpFront::reply_to(const HttpRequest& request) const {
  try {
    return routes_.answer(request);
  } catch (const std::exception& e) {
    // The method is client text too and is cut at about 16 characters. The exception's text goes
    // to the log only, and the client gets a general 500.
    engine::Log::error(fmt::format("http: {} {} failed: {}", loggable(request.method, 16),
                                   loggable(request.path), e.what()));
    return refused(500, "the request could not be answered");
  }
}

MHD_Result HttpFront::take_body(Exchange& exchange, const char* upload, size_t* upload_size) {
  // The size is also an output: zero tells the library that the whole piece was taken, while bytes
  // left over would be offered again.
  const std::size_t size = *upload_size;
  *upload_size = 0;
  if (!exchange.too_large && exchange.request.body.size() + size <= limits_.max_body) {
    exchange.request.body.append(upload, size);
    return MHD_YES;
  }
  // The library takes a reply only before or after the body, so the rest of a body without a
  // declared length is read and dropped, up to as much again; past that the connection just ends.
  if (!exchange.too_large) {
    exchange.too_large = true;
    exchange.dropped = exchange.request.body.size();
    exchange.request.body.clear();
  }
  // With a limit of 100 and pieces of 60, the first is stored. The second would make 120, so the
  // stored 60 are cleared and `dropped` becomes 60 + 60 = 120. The third makes 180, still within
  // 200; the fourth makes 240 and ends the connection.
  exchange.dropped += size;
  return exchange.dropped <= 2 * limits_.max_body ? MHD_YES : MHD_NO;
}

// A request the endpoints must not see: framing that two readers could take differently, an
// encoding that could grow without bound once decoded (the game sends none), a declared body past the limit.
std::optional<HttpReply> HttpFront::refusal(MHD_Connection* connection) const {
  HeaderCount framing;
  MHD_get_connection_values(connection, MHD_HEADER_KIND, &count_framing, &framing);
  // No length at all, one length, or chunked coding alone may pass. Two lengths are refused even
  // when they are equal.
  if (framing.lengths > 1 || (framing.lengths == 1 && framing.chunked))
    return refused(400, "the request body has more than one length");
  const char* encoding =
      MHD_lookup_connection_value(connection, MHD_HEADER_KIND, MHD_HTTP_HEADER_CONTENT_ENCODING);
  if (encoding && !same_name(encoding, "identity"))
    return refused(415, "request bodies are taken unencoded only");
  const std::optional<std::size_t> length = declared_length(connection);
  // Decided from the header, before any of the body is stored. A body of exactly `max_body` bytes
  // is accepted.
  if (length && *length > limits_.max_body) return too_large();
  return std::nullopt;
}

MHD_Result HttpFront::answer(MHD_Connection* connection, Exchange& exchange, const HttpReply& reply) {
  // The library sends the reply after this method has returned, when `reply`, often a temporary,
  // is gone. It therefore has to make its own copy of the body.
  MHD_Response* response = MHD_create_response_from_buffer(
      reply.body.size(), const_cast<char*>(reply.body.data()), MHD_RESPMEM_MUST_COPY);
  if (!response) return MHD_NO;
  MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, reply.content_type.c_str());
  for (const auto& [name, value] : reply.headers)
    MHD_add_response_header(response, name.c_str(), value.c_str());
  exchange.status = reply.status;
  exchange.reply_bytes = reply.body.size();
  const MHD_Result queued = MHD_queue_response(connection, static_cast<unsigned>(reply.status), response);
  // Gives up this method's reference only; a queued response is kept by the library until it has
  // been sent.
  MHD_destroy_response(response);
  return queued;
}

// The client's address is personal data and stays out of the log; so does the query.
void HttpFront::on_completed(void* front_pointer, MHD_Connection* connection, void** exchange_pointer,
                             MHD_RequestTerminationCode) {
  // Takes back the ownership that on_request released, so the exchange is freed on every way out
  // of here.
  const std::unique_ptr<Exchange> exchange(static_cast<Exchange*>(*exchange_pointer));
  *exchange_pointer = nullptr;
  static_cast<HttpFront*>(front_pointer)->header_clock_.replied(connection);
  // There is no exchange when the request ended before on_request saw it. Nothing is logged then,
  // but the deadline above has already been renewed.
  if (!exchange) return;
  const HttpRequest& request = exchange->request;
  const std::string answered = exchange->status ? std::to_string(exchange->status) : "unanswered";
  engine::Log::message(fmt::format("{} {} {} {}B", loggable(request.method, 16), loggable(request.path),
                                   answered, exchange->reply_bytes));
}

void HttpFront::on_connection(void* front_pointer, MHD_Connection* connection, void**,
                              MHD_ConnectionNotificationCode what) {
  HeaderClock& clock = static_cast<HttpFront*>(front_pointer)->header_clock_;
  if (what == MHD_CONNECTION_NOTIFY_CLOSED) {
    // The connection's address is the clock's key, and a later connection may get the same
    // address, so the entry must not outlive this one.
    clock.closed(connection);
    return;
  }
  const MHD_ConnectionInfo* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
  if (info) clock.opened(connection, info->connect_fd);
}

}  // namespace server
