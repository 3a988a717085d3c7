/*
 * Carries one request from its job to its outcome. The constructor checks the method and headers
 * and configures the easy handle, leaving a text in setup_error() if that fails; otherwise the
 * handle can run, and libcurl calls receive_header() and receive() as the reply arrives. Either
 * may end the transfer by returning 0, and failure_text() later explains why. Replies and failures
 * go out through deliver(), while cancel() bypasses it and so runs no callback. libcurl keeps
 * pointers into this object, so it must stay in place while the handle is in use.
 */
#include "engine/net/curl_transfer.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <limits>
#include <optional>
#include <string_view>

#include "engine/log/log.h"
#include "engine/net/same_origin.h"

namespace engine {
namespace {

// The cast matters because std::isalnum is undefined for negative values, which a plain char can
// hold.
bool is_method_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_'; }

// The method goes into the request line as it stands, so blanks and line breaks must not pass:
// "PUT" is accepted, "PUT /x" is not.
bool valid_method(std::string_view method) {
  return !method.empty() && std::ranges::all_of(method, is_method_char);
}

// isgraph() rules out blanks and control characters, and a colon would end the name early.
bool valid_header_name(std::string_view name) {
  return !name.empty() && std::ranges::all_of(name, [](char c) {
    return std::isgraph(static_cast<unsigned char>(c)) && c != ':';
  });
}

// A line break would let a value smuggle in headers of its own.
bool valid_header_value(std::string_view value) {
  // The explicit length of 3 keeps the zero byte in the search set; a plain literal would stop
  // before it. A zero byte in a value would cut the line short when it is passed on as a C string.
  return value.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

// Header names are compared without regard to case, as HTTP requires.
bool same_name(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

bool has_header(const HttpHeaders& headers, std::string_view name) {
  return std::ranges::any_of(headers, [&](const auto& header) { return same_name(header.first, name); });
}

// The value of a "Location:" header line, without its surrounding blanks.
std::optional<std::string> location_header(std::string_view line) {
  constexpr std::string_view kName = "Location:";
  if (line.size() < kName.size() || !same_name(line.substr(0, kName.size()), kName)) return std::nullopt;
  const std::string_view value = line.substr(kName.size());
  const std::size_t first = value.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return std::nullopt;
  const std::size_t last = value.find_last_not_of(" \t\r\n");
  // For "location:  /next\r\n" the value is "  /next\r\n", first is 2 and last is 6, so the 5
  // characters "/next" remain.
  return std::string(value.substr(first, last - first + 1));
}

}  // namespace

CurlTransfer::CurlTransfer(HttpJob job, const std::string& user_agent, const ExtraCa& extra_ca)
    : job_(std::move(job)), easy_(curl_easy_init()) {
  if (!easy_) {
    setup_error_ = "cannot create a libcurl handle";
    return;
  }
  if (!valid_method(job_.request.method())) {
    setup_error_ = "invalid HTTP method \"" + job_.request.method() + "\"";
    return;
  }
  set(CURLOPT_ERRORBUFFER, error_buffer_.data());
  set(CURLOPT_URL, job_.request.url().c_str());
  set(CURLOPT_PROTOCOLS_STR, "http,https");
  set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  set(CURLOPT_FOLLOWLOCATION, 1L);
  set(CURLOPT_MAXREDIRS, 10L);
  set(CURLOPT_NOSIGNAL, 1L);
  set(CURLOPT_SSL_VERIFYPEER, 1L);
  set(CURLOPT_SSL_VERIFYHOST, 2L);
  set(CURLOPT_TIMEOUT_MS, static_cast<long>(std::max(0, job_.request.timeout_ms())));
  // Refuses a reply whose announced length is too long before any of it is read.
  set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(std::min<std::size_t>(
                                     job_.request.reply_limit(), std::numeric_limits<curl_off_t>::max())));
  set(CURLOPT_WRITEFUNCTION, &CurlTransfer::receive);
  set(CURLOPT_WRITEDATA, this);
  set(CURLOPT_HEADERFUNCTION, &CurlTransfer::receive_header);
  set(CURLOPT_HEADERDATA, this);
  if (!user_agent.empty()) set(CURLOPT_USERAGENT, user_agent.c_str());
  set_method();
  set_headers();
  extra_ca.install(easy_.get());
}

// Value is passed on unchanged because curl_easy_setopt is variadic and reads the exact type the
// option expects, hence literals such as 1L. Later options are still set after a failure, but the
// first error text is kept.
template <typename Value>
void CurlTransfer::set(CURLoption option, Value value) {
  const CURLcode code = curl_easy_setopt(easy_.get(), option, value);
  if (code != CURLE_OK && setup_error_.empty()) {
    setup_error_ = std::string("cannot set up the request: ") + curl_easy_strerror(code);
  }
}

void CurlTransfer::set_method() {
  const std::string& method = job_.request.method();
  const std::vector<std::uint8_t>& body = job_.request.body();
  // GET and HEAD return early, so a body given with them is not sent.
  if (method == "GET") {
    set(CURLOPT_HTTPGET, 1L);
    return;
  }
  if (method == "HEAD") {
    set(CURLOPT_NOBODY, 1L);
    return;
  }
  if (method != "POST") set(CURLOPT_CUSTOMREQUEST, method.c_str());
  // PUT with a body sends it through the POST options under its own method name; DELETE without
  // one sets only the name. An empty POST still passes "" and a size of 0, since with a null
  // pointer libcurl would ask a read callback for the data.
  if (method == "POST" || !body.empty()) {
    // libcurl reads the body in place: job_ outlives the transfer.
    set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    set(CURLOPT_POSTFIELDS, body.empty() ? "" : reinterpret_cast<const char*>(body.data()));
  }
}

void CurlTransfer::set_headers() {
  const HttpHeaders& headers = job_.request.headers();
  for (const auto& [name, value] : headers) {
    if (!valid_header_name(name) || !valid_header_value(value)) {
      // Only the bad header is lost; the request still goes out with the others.
      Log::error("HTTP client: header \"" + name + "\" dropped: invalid name or value");
      continue;
    }
    // "Name:" would tell libcurl to remove the header; "Name;" sends it empty.
    add_header_line(value.empty() ? name + ";" : name + ": " + value);
  }
  // Otherwise libcurl waits for "100 Continue" before larger bodies and labels every body a form.
  if (!has_header(headers, "Expect")) add_header_line("Expect:");
  if (!has_header(headers, "Content-Type")) add_header_line("Content-Type:");
  set(CURLOPT_HTTPHEADER, header_list_.get());
}

void CurlTransfer::add_header_line(const std::string& line) {
  curl_slist* head = curl_slist_append(header_list_.get(), line.c_str());
  // On failure the existing list is untouched and still owned by header_list_, which frees it.
  if (head == nullptr) {
    setup_error_ = "out of memory for request headers";
    return;
  }
  // Appending to an existing list returns the same head, and resetting the pointer to that head
  // would free the list in use. Only the first line therefore sets it.
  if (!header_list_) header_list_.reset(head);
}

std::size_t CurlTransfer::receive(char* data, std::size_t size, std::size_t count, void* self) {
  const std::size_t bytes = size * count;
  auto& transfer = *static_cast<CurlTransfer*>(self);
  // A reply of unannounced length is stopped as soon as it passes the limit.
  if (bytes > transfer.job_.request.reply_limit() - transfer.received_.size()) {
    transfer.reply_too_long_ = true;
    return 0;  // libcurl then ends the transfer with a write error
  }
  // An exception must not pass through libcurl's C code, so running out of memory becomes a short
  // count, which ends the transfer.
  try {
    transfer.received_.insert(transfer.received_.end(), data, data + bytes);
    return bytes;
  } catch (const std::exception&) {
    return 0;
  }
}

// libcurl would send the request with its headers (device identifiers) and body on to any host.
std::size_t CurlTransfer::receive_header(char* data, std::size_t size, std::size_t count, void* self) {
  const std::size_t bytes = size * count;
  auto& transfer = *static_cast<CurlTransfer*>(self);
  const std::optional<std::string> location = location_header(std::string_view(data, bytes));
  long status = 0;
  curl_easy_getinfo(transfer.easy_.get(), CURLINFO_RESPONSE_CODE, &status);
  // A Location on a reply outside 300 to 399, such as 201, is no redirect and passes.
  if (!location || status < 300 || status > 399) return bytes;
  const char* current = nullptr;
  // This is the URL of the current hop, so in a chain each redirect is compared with the address
  // that sent it. Without a URL the redirect is refused.
  curl_easy_getinfo(transfer.easy_.get(), CURLINFO_EFFECTIVE_URL, &current);
  if (current != nullptr && same_origin(current, *location)) return bytes;
  transfer.refused_redirect_ = *location;
  return 0;  // libcurl then ends the transfer with a write error
}

void CurlTransfer::complete(CURLcode result) {
  HttpResponse response;
  // An HTTP error such as 404 also arrives as CURLE_OK and is delivered with its status and body;
  // only a transfer that broke off takes the other branch.
  if (result == CURLE_OK) {
    long status = 0;
    curl_easy_getinfo(easy_.get(), CURLINFO_RESPONSE_CODE, &status);
    response.status = static_cast<int>(status);
    response.body = std::move(received_);
  } else {
    response.status = kHttpStatusFailed;
    response.error = failure_text(result);
  }
  deliver(job_, std::move(response));
}

std::string CurlTransfer::failure_text(CURLcode result) const {
  // The refusals made here come first, because libcurl itself reports them only as a write error.
  if (refused_redirect_) {
    return "redirect to \"" + *refused_redirect_ +
           "\" refused: only the same scheme, host and port are followed";
  }
  if (reply_too_long_ || result == CURLE_FILESIZE_EXCEEDED) {
    return "the reply is longer than the limit of " + std::to_string(job_.request.reply_limit()) + " bytes";
  }
  std::string text = curl_easy_strerror(result);
  // The buffer starts out zeroed, so a first byte of zero means that libcurl added no detail.
  if (error_buffer_[0] != '\0') text += std::string(": ") + error_buffer_.data();
  return text;
}

void CurlTransfer::fail(HttpJob& job, std::string error) {
  deliver(job, {kHttpStatusFailed, {}, std::move(error)});
}

void CurlTransfer::cancel(HttpJob& job) {
  if (job.operation)
    job.operation->finish({kHttpStatusFailed, {}, "request cancelled: the HTTP client shut down"});
}

void CurlTransfer::deliver(HttpJob& job, HttpResponse response) {
  // A plain message: error lines are posted to the report host, which may be the one that is down.
  if (response.status == kHttpStatusFailed) {
    Log::message("HTTP " + job.request.method() + " " + job.request.url() + " failed: " + response.error);
  }
  // An operation takes precedence: when a job has both, the callback is not run. A job with
  // neither drops its outcome.
  if (job.operation) {
    job.operation->finish(std::move(response));
    return;
  }
  if (!job.callback) return;
  // Callbacks usually run on the client thread, where an escaping exception would end the process.
  try {
    job.callback(std::move(response));
  } catch (const std::exception& e) {
    Log::exception(e);
  } catch (...) {
    Log::error("HTTP client: a callback threw a value that is not a std::exception");
  }
}

}  // namespace engine
