#pragma once

#include <QString>
#include <QStringList>

class DbError;
class Query;

// Runs a statement through a work query and returns every value of one field, in the
// query's row order; the query is closed again. Throws DbError.
QStringList ReadColumn(Query *query, const QString &sql, const QString &field);
// Closes a grid query, gives it a statement without parameters and opens it again; the query
// stays open for its grids. Throws DbError.
void OpenWith(Query *query, const QString &sql);
// Tells the operator that the database refused a step.
void ShowDbError(const DbError &error);
