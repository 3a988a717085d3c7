/*
 * Formats calendar fields as text, correcting tm's years since 1900 and zero-based months.
 */
#include "game/play/short_date.h"

#include <fmt/format.h>

std::string shortDateText(const std::tm& local) {
  return fmt::format("{}/{}/{}", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}
