/*
 * Passes delivery data on only when all three parts fit, stopping at the first that does not.
 */
#include "server/wheel/exchange_form.h"

#include "server/form_fields.h"

namespace server {
namespace {

constexpr std::size_t kMostName = 32;
constexpr std::size_t kMostAddress = 200;

bool fits(const std::string& text, std::size_t most) {
  // Counted in characters, so 32 three-byte ones (96 bytes) fit.
  return !text.empty() && utf8_characters(text) <= most;
}

}  // namespace

bool exchange_form_fits(const ExchangeRequest& request) {
  return fits(request.name, kMostName) && fits(request.address, kMostAddress) &&
         is_phone_number(request.phone);
}

}  // namespace server
