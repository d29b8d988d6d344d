#include "shell/schemaupgrade.h"

#include "platform/database/dbconnection.h"
#include "platform/database/dbquery.h"
#include "platform/database/dbtransaction.h"
#include "platform/text/pinyincollation.h"
#include "platform/widgets/messages.h"
#include "platform/widgets/workprogress.h"
#include "shell/schema.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>

namespace {

// Indexes earlier versions made that this one no longer has. Together they were more than half
// the file and cost every save and every clearing, for a few reads: the year's totals read
// the lines themselves, a goods name filter on the lines walks the period, removing a day's
// imports (the only reader of drrq) walks the lines once; the goods' initials are only ever
// searched anywhere in the text, which no index serves. A file that still has them loses
// them at its next opening (dropping is quick), so every file ends up with the same indexes.
const char *const kRetiredIndexes[] = {
    "ix_djmxb_drrq", "ix_djmxb_spmc", "ix_djmxb_spzjh", "ix_djmxb_kind_date", "ix_djmxb_kind_goods",
    "ix_djmxb_kind_number", "ix_spmcb_pyzjh",
};

// What the schema script makes, read from the script itself.
struct SchemaIndex {
    QString name;
    QString table;
    QStringList columns;
    QString statement; // "CREATE INDEX ..." without the semicolon
};

struct Schema {
    QList<QPair<QString, QStringList>> tables; // name, then its column definitions in order
    QList<SchemaIndex> indexes;
    QHash<QString, QString> tableStatements;
    QList<QPair<QString, QString>> triggers; // name, statement
};

Schema ReadSchema()
{
    Schema schema;
    QString table;
    QStringList columns;
    QString statement;
    QString trigger;
    for (const QString &raw : SchemaScript().split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1String("--")) || line.isEmpty())
            continue;
        if (line.startsWith(QLatin1String("CREATE TRIGGER ")) || !trigger.isEmpty()) {
            if (trigger.isEmpty()) {
                trigger = line.section(QLatin1Char(' '), 2, 2);
                statement = line;
            } else {
                statement += QLatin1Char('\n') + raw;
            }
            if (line == QLatin1String("END;")) {
                schema.triggers.append({trigger, statement});
                trigger.clear();
            }
        } else if (line.startsWith(QLatin1String("CREATE INDEX "))) {
            SchemaIndex index;
            index.statement = line.chopped(line.endsWith(QLatin1Char(';')) ? 1 : 0);
            index.name = line.section(QLatin1Char(' '), 2, 2);
            const qsizetype on = line.indexOf(QLatin1String(" ON "));
            const qsizetype open = line.indexOf(QLatin1Char('('));
            index.table = line.mid(on + 4, open - on - 4).trimmed();
            for (const QString &column : line.mid(open + 1, line.lastIndexOf(QLatin1Char(')')) - open - 1).split(QLatin1Char(',')))
                index.columns << column.trimmed().section(QLatin1Char(' '), 0, 0);
            schema.indexes << index;
        } else if (line.startsWith(QLatin1String("CREATE TABLE "))) {
            table = line.section(QLatin1Char(' '), 2, 2);
            columns.clear();
            statement = line;
        } else if (!table.isEmpty()) {
            statement += QLatin1Char('\n') + raw;
            if (line.startsWith(QLatin1Char(')'))) {
                schema.tables.append({table, columns});
                schema.tableStatements.insert(table, statement.chopped(1));
                table.clear();
            } else {
                columns << (line.endsWith(QLatin1Char(',')) ? line.chopped(1) : line);
            }
        }
    }
    return schema;
}

QStringList Column(DbConnection &connection, const QString &sql, const QString &field)
{
    Query q(&connection, QStringLiteral("schema"));
    q.setSql(sql);
    q.open();
    QStringList values;
    for (q.first(); !q.eof(); q.next())
        values << q.text(field);
    return values;
}

// The statement as the file keeps it, to compare with the script's: earlier versions added
// indexes with "IF NOT EXISTS", which the file may have kept.
QString Normalized(QString statement)
{
    statement.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
    statement.replace(QStringLiteral(" IF NOT EXISTS "), QStringLiteral(" "), Qt::CaseInsensitive);
    return statement.trimmed().toLower();
}

void DropOldIndexes(DbConnection &connection, const Schema &schema)
{
    QHash<QString, QString> present;
    {
        Query q(&connection, QStringLiteral("indexes"));
        q.setSql(QStringLiteral("select name, sql from sqlite_master where type='index' and sql is not null"));
        q.open();
        for (q.first(); !q.eof(); q.next())
            present.insert(q.text(QStringLiteral("name")).toLower(), q.text(QStringLiteral("sql")));
    }
    QStringList drops;
    for (const char *retired : kRetiredIndexes)
        if (present.contains(QLatin1String(retired)))
            drops << QLatin1String(retired);
    // An index the schema now defines otherwise (other columns, another order) is made again.
    for (const SchemaIndex &index : schema.indexes) {
        const auto found = present.constFind(index.name.toLower());
        if (found != present.constEnd() && Normalized(*found) != Normalized(index.statement))
            drops << index.name;
    }
    if (drops.isEmpty())
        return;
    // Dropping a year's index frees a hundred megabytes of pages in one engine step, for
    // seconds: the window keeps painting meanwhile.
    WorkProgress progress(QStringLiteral("正在整理数据库的索引，请稍候……"));
    for (qsizetype i = 0; i < drops.size(); ++i) {
        connection.execAside(QStringLiteral("DROP INDEX IF EXISTS %1").arg(drops.at(i)),
                             [&] { progress.show(i, drops.size()); });
        progress.show(i + 1, drops.size());
    }
}

void AddMissingTablesAndColumns(DbConnection &connection, const Schema &schema)
{
    const QStringList tables = Column(connection, QStringLiteral("select name from sqlite_master where type='table'"),
                                      QStringLiteral("name"));
    const QStringList triggers = Column(connection, QStringLiteral("select name from sqlite_master where type='trigger'"),
                                        QStringLiteral("name"));
    for (const auto &[table, columns] : schema.tables) {
        if (!tables.contains(table, Qt::CaseInsensitive)) {
            connection.exec(schema.tableStatements.value(table));
            continue;
        }
        const QStringList present = Column(connection, QStringLiteral("pragma table_info(%1)").arg(table),
                                           QStringLiteral("name"));
        for (const QString &column : columns) {
            if (!present.contains(column.section(QLatin1Char(' '), 0, 0), Qt::CaseInsensitive))
                connection.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(table, column));
        }
    }
    for (const auto &[name, statement] : schema.triggers) {
        if (!triggers.contains(name, Qt::CaseInsensitive))
            connection.exec(statement);
    }
}

QString StoredPinyinStamp(DbConnection &connection)
{
    Query q(&connection, QStringLiteral("stamp"));
    q.setSql(QStringLiteral("select csz from x_xtcsb where csmc= :csmc"));
    q.setText(QStringLiteral("csmc"), QLatin1String(kPinyinStampSetting));
    q.open();
    return q.text(QStringLiteral("csz"));
}

// About the rows of a table (from the row ids, without reading the table), or exactly those that
// meet a condition.
qint64 RowsOf(DbConnection &connection, const QString &table, const QString &where = QString())
{
    Query q(&connection, QStringLiteral("rows"));
    q.setSql(where.isEmpty() ? QStringLiteral("select coalesce(max(iid)-min(iid)+1,0) as n from %1").arg(table)
                             : QStringLiteral("select count(*) as n from %1 where %2").arg(table, where));
    q.open();
    return q.asInt(QStringLiteral("n"));
}

qint64 PragmaNumber(DbConnection &connection, const QString &pragma)
{
    return Column(connection, QStringLiteral("pragma ") + pragma, pragma).value(0).toLongLong();
}

// One statement under the progress window: the bar moves with the engine's steps against an
// estimate of them, held short of the statement's end until it returns.
void ExecWithProgress(DbConnection &connection, const QString &sql, WorkProgress &progress, qint64 doneBefore,
                      qint64 weight, qint64 total, qint64 expectedTicks)
{
    qint64 ticks = 0;
    expectedTicks = std::max<qint64>(1, expectedTicks);
    connection.exec(sql, [&] {
        const qint64 within = std::min(++ticks, expectedTicks * 99 / 100) * weight / expectedTicks;
        progress.show(doneBefore + within, total);
    });
    progress.show(doneBefore + weight, total);
}

// About how many thousand engine steps (one tick each) a statement takes per row.
constexpr double kKeyTicksPerRow = 0.05;
constexpr double kIndexTicksPerRow = 0.01;

void FillPinyinKeys(DbConnection &connection)
{
    const bool sameOrder = StoredPinyinStamp(connection) == QString::fromLatin1(PinyinSortKeyStamp());
    const QString where = sameOrder ? QStringLiteral("pypx is null") : QString();
    if (sameOrder && RowsOf(connection, QStringLiteral("x_spmcb"), where) == 0)
        return;
    const qint64 rows = RowsOf(connection, QStringLiteral("x_spmcb"));
    if (rows == 0) {
        StorePinyinStamp(connection);
        return;
    }
    WorkProgress progress(QStringLiteral("正在整理商品的拼音顺序，请稍候……"));
    DbTransaction transaction(connection);
    ExecWithProgress(connection,
                     QStringLiteral("update x_spmcb set pypx=pinyinkey(spmc,xhgg)")
                         + (where.isEmpty() ? QString() : QStringLiteral(" where ") + where),
                     progress, 0, rows, rows, qint64(rows * kKeyTicksPerRow));
    StorePinyinStamp(connection);
    transaction.commit();
}

// The bytes an index over these columns takes per row, from the first rows of the table: the
// values, a byte of header each, the row id and the cell's own bytes, on pages about nine
// tenths full.
qint64 BytesPerEntry(DbConnection &connection, const SchemaIndex &index)
{
    QStringList lengths;
    for (const QString &column : index.columns)
        lengths << QStringLiteral("length(%1)").arg(column);
    Query q(&connection, QStringLiteral("width"));
    q.setSql(QStringLiteral("select coalesce(avg(%1),0) as w from (select * from %2 limit 1000)")
                 .arg(lengths.join(QLatin1Char('+')), index.table));
    q.open();
    return qint64((q.asFloat(QStringLiteral("w")) + index.columns.size() + 10) / 0.9);
}

void BuildMissingIndexes(DbConnection &connection, const Schema &schema)
{
    const QStringList present = Column(connection, QStringLiteral("select name from sqlite_master where type='index'"),
                                       QStringLiteral("name"));
    struct Build {
        const SchemaIndex *index;
        qint64 rows;
        qint64 bytes;
    };
    QList<Build> builds;
    qint64 totalBytes = 0;
    for (const SchemaIndex &index : schema.indexes) {
        if (present.contains(index.name, Qt::CaseInsensitive))
            continue;
        const qint64 rows = RowsOf(connection, index.table);
        const qint64 bytes = rows > 0 ? rows * BytesPerEntry(connection, index) : 0;
        builds << Build{&index, rows, bytes};
        totalBytes += bytes;
    }
    if (builds.isEmpty())
        return;
    // A file with history grows by hundreds of megabytes and the building takes a while: the
    // operator hears it before the window seems to stand still. Pages the file already holds
    // free (indexes just dropped, data cleared) take the new entries first and add nothing.
    const qint64 freeBytes = connection.freePageCount() * PragmaNumber(connection, QStringLiteral("page_size"));
    const qint64 growth = std::max<qint64>(0, totalBytes - freeBytes);
    const qint64 megabytes = (growth + 512 * 1024) / (1024 * 1024);
    if (megabytes >= 1)
        MessageBox(QStringLiteral("第一次用本版本打开这个数据库，需要先为数据建立索引，"
                                  "数据库文件将增大约%1MB，可能需要几分钟，请稍候！")
                       .arg(megabytes),
                   QStringLiteral("提示"), MsgButtons::Ok, MsgIcon::Information);
    const qint64 total = totalBytes + builds.size();
    qint64 done = 0;
    WorkProgress progress(QStringLiteral("正在为数据库建立索引，请稍候……"));
    progress.show(0, total);
    for (const Build &build : builds) {
        const qint64 weight = build.bytes + 1;
        ExecWithProgress(connection, build.index->statement, progress, done, weight, total,
                         qint64(build.rows * kIndexTicksPerRow));
        done += weight;
    }
}

} // namespace

void StorePinyinStamp(DbConnection &connection)
{
    DbTransaction transaction(connection);
    for (const char *sql : {"delete from x_xtcsb where csmc= :csmc", "insert into x_xtcsb(csmc,csz) values(:csmc,:csz)"}) {
        Query q(&connection, QStringLiteral("stamp"));
        q.setSql(QString::fromLatin1(sql));
        q.setText(QStringLiteral("csmc"), QLatin1String(kPinyinStampSetting));
        if (q.sql().contains(QLatin1String(":csz")))
            q.setText(QStringLiteral("csz"), QString::fromLatin1(PinyinSortKeyStamp()));
        q.execute();
    }
    transaction.commit();
}

void UpgradeDatabase(DbConnection &connection)
{
    const Schema schema = ReadSchema();
    DropOldIndexes(connection, schema);
    AddMissingTablesAndColumns(connection, schema);
    FillPinyinKeys(connection);
    BuildMissingIndexes(connection, schema);
}
