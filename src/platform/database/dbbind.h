#pragma once

#include <QString>
#include <QVariant>

struct sqlite3_stmt;

// How a named parameter's value is stored and bound, shared by every statement of the database
// layer: dates as "yyyy-MM-dd" text (null when invalid), yes/no as 0/1, a null text as ''.
QVariant DbParameterValue(const QVariant &value);
// The parameter key of a name: case-blind, without the colon.
QString DbParameterKey(const QString &name);
// Binds a stored value at a 1-based position; returns the sqlite3 result code.
int DbBindValue(sqlite3_stmt *stmt, int position, const QVariant &value);
