#pragma once

#include <QString>

// Operator passwords are kept as salted hashes, never as typed.
QString HashPassword(const QString &password);
// True when the typed password is the one the stored hash was made from. An empty stored
// text belongs to an operator without a password and accepts only an empty entry.
bool VerifyPassword(const QString &typed, const QString &stored);
