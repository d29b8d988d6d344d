#pragma once

#include <QString>

// Copies source over target in one step: the copy is written beside the target under a
// temporary name, flushed to disk and renamed over the target only when it is complete. The
// target is thus either the old file or the whole new one, never a half-written mix, and a
// failure leaves it as it was. On failure returns false and, when asked, the reason.
bool ReplaceFileWithCopy(const QString &source, const QString &target, QString *error = nullptr);
