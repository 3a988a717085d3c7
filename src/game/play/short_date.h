#pragma once
// The device's short date text ("2024/5/3"), as kept under "newUserCreateTime".

#include <ctime>
#include <string>

/// The short date text of the local date in `local`.
[[nodiscard]] std::string shortDateText(const std::tm& local);
