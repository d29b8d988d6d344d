#pragma once

// The results a modal dialog closes with, as its callers compare them. QDialog's own
// Accepted (1) is the OK result; a window closed by its title-bar button or Esc gives Cancel.
namespace ModalResult {
constexpr int None = 0;
constexpr int Ok = 1;
constexpr int Cancel = 2;
constexpr int Yes = 6;
constexpr int No = 7;
} // namespace ModalResult
