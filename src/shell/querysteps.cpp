/*
 * Query steps the pages share: reading one column, reopening a grid's query and showing a database
 * refusal.
 */
#include "shell/querysteps.h"

#include "platform/database/dberror.h"
#include "platform/database/dbquery.h"
#include "platform/widgets/messages.h"

QStringList ReadColumn(Query *query, const QString &sql, const QString &field)
{
    // Closed first so the new statement replaces whatever the work query had open.
    query->close();
    query->setSql(sql);
    query->open();
    QStringList values;
    for (query->first(); !query->eof(); query->next())
        values << query->text(field);
    query->close();
    return values;
}

void OpenWith(Query *query, const QString &sql)
{
    query->close();
    query->setSql(sql);
    query->open();
}

void ShowDbError(const DbError &error)
{
    // Each refusal shows the error's own message under the program's title, with only an Ok
    // button.
    MessageBox(error.message(), QStringLiteral("Quintara"), MsgButtons::Ok, MsgIcon::Error);
}
