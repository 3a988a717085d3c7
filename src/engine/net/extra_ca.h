#pragma once
// CA certificates trusted on top of libcurl's default store. CURLOPT_CAINFO would replace that
// store, so the certificates are added to each TLS context libcurl builds instead.

#include <curl/curl.h>
#include <openssl/x509.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {

class ExtraCa {
 public:
  /// Reads every PEM certificate of `path`; an empty path means none, an unreadable file is logged.
  explicit ExtraCa(const std::string& path);

  /// Makes `easy` trust these certificates besides the default store; does nothing when there are none.
  void install(CURL* easy) const;

 private:
  struct X509Free {
    void operator()(X509* cert) const { X509_free(cert); }
  };

  static CURLcode add_to_context(CURL* easy, void* ssl_ctx, void* self);

  std::vector<std::unique_ptr<X509, X509Free>> certs_;
};

}  // namespace engine
