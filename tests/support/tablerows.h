#pragma once

#include <QStringList>

// Every row of the tables, every column, in row-id order, as "table|cell|cell|...": what a test
// compares before and after a step that must leave them as they were. Read through DemoDM's
// connection.
QStringList TableRows(const QStringList &tables);
