/*
 * Builds a P-256 key and an X.509 certificate signed with that same key, in memory, for a TLS test
 * server and the clients that must trust it. The constructor fills in the fields, adds the
 * extensions and signs last, because the signature covers everything set before it. Each OpenSSL
 * result goes through require(), which turns a failure into an exception.
 */
#include "engine/net/self_signed_certificate.h"

#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <stdexcept>

namespace net_test {
namespace {

void require(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string("test certificate: ") + what);
}

}  // namespace

SelfSignedCertificate::SelfSignedCertificate(const std::string& alt_names)
    : key_(EVP_EC_gen("P-256")), cert_(X509_new()) {
  require(key_ && cert_, "allocation");
  X509* cert = cert_.get();
  // The field counts from zero, so 2 means version 3, the one that allows extensions.
  require(X509_set_version(cert, 2) == 1, "version");
  require(ASN1_INTEGER_set(X509_get_serialNumber(cert), 1) == 1, "serial");
  // Valid from an hour ago to an hour ahead, so a small clock difference does no harm.
  require(
      X509_gmtime_adj(X509_getm_notBefore(cert), -3600) && X509_gmtime_adj(X509_getm_notAfter(cert), 3600),
      "validity");
  require(X509_set_pubkey(cert, key_.get()) == 1, "public key");
  X509_NAME* name = X509_get_subject_name(cert);
  require(X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                     reinterpret_cast<const unsigned char*>("zubrolo test"), -1, -1, 0) == 1,
          "subject");
  require(X509_set_issuer_name(cert, name) == 1, "issuer");
  add_extension(NID_basic_constraints, "critical,CA:TRUE");
  // "hash" is computed from the certificate's public key, which must therefore be set already.
  add_extension(NID_subject_key_identifier, "hash");
  add_extension(NID_subject_alt_name, alt_names);
  require(X509_sign(cert, key_.get(), EVP_sha256()) > 0, "signature");
}

void SelfSignedCertificate::add_extension(int nid, const std::string& value) {
  X509V3_CTX context;
  X509V3_set_ctx_nodb(&context);
  // The certificate is both issuer and subject, as it signs itself.
  X509V3_set_ctx(&context, cert_.get(), cert_.get(), nullptr, nullptr, 0);
  X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str());
  require(extension != nullptr, "extension");
  const bool added = X509_add_ext(cert_.get(), extension, -1) == 1;
  // X509_add_ext() stores a copy, so this one is freed before require() can throw.
  X509_EXTENSION_free(extension);
  require(added, "extension");
}

void SelfSignedCertificate::write_pem(const std::filesystem::path& path) const {
  std::FILE* file = std::fopen(path.c_str(), "w");
  require(file != nullptr, "cannot open the PEM file");
  const bool written = PEM_write_X509(file, cert_.get()) == 1;
  // Closed before the check so that a failed write does not leak the file.
  std::fclose(file);
  require(written, "cannot write the PEM file");
}

}  // namespace net_test
