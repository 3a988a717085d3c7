#include "engine/net/extra_ca.h"

#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>

#include "engine/log/log.h"

namespace engine {
namespace {

struct BioFree {
  void operator()(BIO* bio) const { BIO_free(bio); }
};

}  // namespace

ExtraCa::ExtraCa(const std::string& path) {
  if (path.empty()) return;
  const std::unique_ptr<BIO, BioFree> file(BIO_new_file(path.c_str(), "r"));
  if (file) {
    while (X509* cert = PEM_read_bio_X509(file.get(), nullptr, nullptr, nullptr)) certs_.emplace_back(cert);
  }
  // The read that ends the loop leaves an end-of-file error behind.
  ERR_clear_error();
  if (certs_.empty()) {
    Log::error("HTTP client: no certificate read from CA file " + path +
               "; only the default store is trusted");
  }
}

void ExtraCa::install(CURL* easy) const {
  if (certs_.empty()) return;
  if (curl_easy_setopt(easy, CURLOPT_SSL_CTX_FUNCTION, &ExtraCa::add_to_context) != CURLE_OK ||
      curl_easy_setopt(easy, CURLOPT_SSL_CTX_DATA, this) != CURLE_OK) {
    Log::error("HTTP client: this libcurl cannot add a CA file; only the default store is trusted");
  }
}

CURLcode ExtraCa::add_to_context(CURL*, void* ssl_ctx, void* self) {
  X509_STORE* store = SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(ssl_ctx));
  for (const auto& cert : static_cast<const ExtraCa*>(self)->certs_) {
    // A store shared between connections already holds it from the first time: that is fine.
    if (X509_STORE_add_cert(store, cert.get()) != 1) ERR_clear_error();
  }
  return CURLE_OK;
}

}  // namespace engine
