#pragma once

#include <functional>

// Runs a handler's database work; when the database refuses a statement its message is shown
// and the handler ends there. Work meant to stand or fall together opens its own transaction.
// False when an error was shown.
bool RunReportingDbErrors(const std::function<void()> &work);
