#pragma once
// The delivery data of a prize exchange as the server checks it before keeping it for the operator.

#include "server/storage/wheel_records.h"

namespace server {

/// Whether the name, phone and address of `request` can be kept: each present and within its
/// bounds, the phone a mobile number.
[[nodiscard]] bool exchange_form_fits(const ExchangeRequest& request);

}  // namespace server
