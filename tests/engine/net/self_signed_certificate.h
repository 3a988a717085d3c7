#pragma once
// A throw-away self-signed server certificate and its key, made with OpenSSL for TLS tests.

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <filesystem>
#include <memory>
#include <string>

namespace net_test {

class SelfSignedCertificate {
 public:
  /// `alt_names` as OpenSSL writes subjectAltName, e.g. "IP:127.0.0.1".
  explicit SelfSignedCertificate(const std::string& alt_names);

  [[nodiscard]] X509* certificate() const { return cert_.get(); }
  [[nodiscard]] EVP_PKEY* key() const { return key_.get(); }
  /// Writes the certificate as PEM (a CA file that trusts it).
  void write_pem(const std::filesystem::path& path) const;

 private:
  struct KeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
  };
  struct CertFree {
    void operator()(X509* cert) const { X509_free(cert); }
  };

  void add_extension(int nid, const std::string& value);

  std::unique_ptr<EVP_PKEY, KeyFree> key_;
  std::unique_ptr<X509, CertFree> cert_;
};

}  // namespace net_test
