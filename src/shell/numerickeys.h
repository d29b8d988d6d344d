#pragma once

#include <QChar>

class QLineEdit;

// The keys a numeric edit accepts: the digits, "-", "." and backspace. Position and count of
// "-" and "." are not checked; the text is validated when it is converted.
bool FilterNumericKey(QChar key);

// Makes edit swallow every other printable key (letters, space, "+", ","...). Keys that type
// nothing (Enter, Tab, arrows, Delete, shortcuts) still reach the edit and its handlers, so a
// handler that moves the focus on Enter keeps working. Input methods are switched off for the
// edit, as they would commit Chinese text past the filter.
void InstallNumericKeyFilter(QLineEdit *edit);

// The same without "-": counted quantities are never negative.
bool FilterUnsignedNumericKey(QChar key);
void InstallUnsignedNumericKeyFilter(QLineEdit *edit);
