#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <vector>

class DbConnection;

// A reusable query over the shared connection. Its use follows one routine everywhere:
// close, clear the SQL text and add the statement line by line, set each named parameter
// (":name") by name, open (rows) or execute (rows affected), read fields by name, close.
//
// The rows of an open query live in the query itself: grids view them, a local sort reorders
// them, and the current row is shared by the query and every grid that shows it.
class Query : public QObject {
    Q_OBJECT
public:
    struct SortKey {
        int column;
        bool descending;
    };

    explicit Query(DbConnection *connection, const QString &name, QObject *parent = nullptr);
    ~Query() override;

    DbConnection *connection() const { return m_connection; }

    // SQL text. Clearing it forgets the parameters of the previous statement as well.
    void clearSql();
    void addSql(const QString &line);
    void setSql(const QString &statement);
    QString sql() const;

    // Named parameters, by name without the colon (case-blind).
    void setText(const QString &name, const QString &value);
    void setFloat(const QString &name, double value);
    void setInt(const QString &name, qint64 value);
    void setBool(const QString &name, bool value);
    void setDate(const QString &name, const QDate &value); // bound as "yyyy-MM-dd"
    void setNull(const QString &name);
    void setValue(const QString &name, const QVariant &value);

    // Runs a statement that returns rows; the query is active afterwards, on its first row.
    // Throws DbError when the database refuses the statement.
    void open();
    // Runs a statement that returns rows, holding only its first `rows` rows: a list of a year
    // shows at once and takes its memory as the operator scrolls. Further rows come in blocks of
    // the same size when a grid asks (fetchMore) or navigation walks past the held rows; what
    // needs every row (last, locate beyond the held rows, keepRows) fetches what it needs, and a
    // sort re-runs the statement with the order. recordCount() counts the rows held.
    void openInBlocks(int rows);
    // Keeps the prepared statement from one opening to the next while its text stays the same:
    // a loop that opens one select for thousands of keys prepares it once. It is let go with
    // the query, or when the text changes.
    void setKeepsStatement(bool keeps);
    bool canFetchMore() const { return m_pending != nullptr; }
    void fetchMore();
    // Fetches until `rows` rows are held or the statement has no more.
    void fetchUpTo(int rows);
    void fetchAllRows();
    // How many rows the statement gives in all, held or not: counted by the database, so a list
    // of a year's rows need not be held to learn its length.
    int countAllRows() const;
    // Memory the held rows take; a closed query gives it back.
    qsizetype heldBytes() const;
    // Runs an insert, update or delete; returns the rows affected. Throws DbError.
    int execute();
    // Runs the same statement with the same parameters again, keeping the current row
    // where it can (same record id, else the same position).
    void reopen();
    void close();
    bool isActive() const { return m_active; }
    // How SQLite reads the statement with its parameters as set (EXPLAIN QUERY PLAN, one step
    // a line), for checks that a filter reads through its index. Throws DbError.
    QStringList plan() const;

    // Navigation, as a data set does it: eof() turns true after next() on the last row,
    // after last(), and at once on an empty result.
    int recordCount() const { return m_rowCount; }
    bool isEmpty() const { return m_rowCount == 0; }
    void first();
    void next();
    void prior();
    void last();
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    int currentRow() const { return m_current; } // -1 when there is no row
    void setCurrentRow(int row);

    // A saved position survives a local sort; it is lost when the query is reopened.
    int bookmark() const;
    bool gotoBookmark(int bookmark);

    // Finds the first row whose field equals value (text compare, optionally case-blind;
    // numbers compare as numbers) and makes it current.
    bool locate(const QString &field, const QVariant &value, bool caseInsensitive = false);

    // Field access on the current row. A NULL (a sum over no rows) reads as "" and 0.
    bool hasField(const QString &field) const;
    QVariant value(const QString &field) const;
    QString text(const QString &field) const;
    double asFloat(const QString &field) const;
    qint64 asInt(const QString &field) const;
    bool asBool(const QString &field) const;
    bool isNull(const QString &field) const;
    // The same on the current row by column (fieldIndex): a loop over many rows looks each
    // field up once, before the loop.
    QVariant valueAt(int column) const;
    QString textAt(int column) const;
    double floatAt(int column) const;
    bool isNullAt(int column) const;

    // Column and cell access for grids and exports.
    int fieldCount() const { return m_fields.size(); }
    QString fieldName(int column) const { return m_fields.value(column); }
    int fieldIndex(const QString &field) const;
    // fieldIndex of a field the statement must have; throws DbError when it has none.
    int column(const QString &field) const { return fieldOrThrow(field); }
    QVariant cell(int row, int column) const;
    static QString displayText(const QVariant &value);
    // displayText(cell(row, column)), without the variant: a report reads every cell it prints.
    QString cellText(int row, int column) const;

    // Local sort of the held rows (stable, several columns); the current record stays current.
    // While rows are still to be fetched, the statement runs again with the order instead and
    // its first row becomes current.
    void sortRows(const QList<SortKey> &keys);

    // Narrows the held rows to those for which keep(row) is true, in their order; the first
    // remaining row becomes current. A search that only narrows the previous one uses this
    // instead of asking the database again. From Fetched, the rows are chosen among all the
    // rows the statement gave (a search that widens again, still within the statement's).
    enum class KeepFrom { Held, Fetched };
    void keepRows(const std::function<bool(int row)> &keep, KeepFrom from = KeepFrom::Held);
    // The UTF-8 bytes of a text cell as held, for fast matching; an empty text and a null give
    // empty bytes, a number or a blob none (a view without data).
    QByteArrayView textBytes(int row, int column) const;

    // Long scans switch the bound grids off and on again.
    void disableControls();
    void enableControls();
    bool controlsDisabled() const { return m_disabled > 0; }

    // In-place editing for grids that post straight to their table (rows addressed by iid).
    void setUpdateTable(const QString &table) { m_updateTable = table; }
    QString updateTable() const { return m_updateTable; }
    void postCell(int row, const QString &field, const QVariant &value);
    // The held value of a cell that a post hook wrote along with the edited one (a value that
    // follows from it), so the grids show it without reading the rows again.
    void setHeldCell(int row, const QString &field, const QVariant &value);
    // A grid whose rows another writer keeps: an edited cell goes to the writer (which stores
    // it, or throws DbError to refuse it) instead of an update of the table; postCell then
    // shows the new value.
    using CellWriter = std::function<void(int row, const QString &field, const QVariant &value)>;
    void setCellWriter(CellWriter writer) { m_cellWriter = std::move(writer); }
    void appendRow(const QVariantMap &values);

    const QString &name() const { return m_name; }

signals:
    void aboutToReset();
    void resetDone();
    void currentChanged(int row);
    void cellChanged(int row, int column);
    void controlsEnabled(bool enabled);
    // Rows first..last were fetched and appended to the held rows.
    void rowsAppended(int first, int last);

private:
    void bindAndCheck(void *stmt) const;
    void openWith(int blockRows);
    void readFields(void *stmt);
    // Appends up to `limit` rows; true when the statement has no more.
    bool fetchRows(void *stmt, int limit);
    void finishPending();
    void sortInDatabase(const QList<SortKey> &keys);
    void forgetFetched();
    int fieldOrThrow(const QString &field) const;
    // Rows are held compactly: numbers in place, text as UTF-8 in one shared buffer, turned
    // into QString only when read.
    struct Cell {
        union {
            double real;
            qint64 integer;
            struct {
                quint32 offset;
                quint32 length;
            } text;
        };
        quint8 type; // 0 null, 1 integer, 2 real, 3 text, 4 blob
    };
    QVariant toVariant(const Cell &cell) const;
    QString toText(const Cell &cell) const;
    Cell makeCell(const QVariant &value);
    const Cell *currentCell(int column) const;
    void moveTo(int row);

    DbConnection *m_connection;
    QString m_name;
    QStringList m_sql;
    QHash<QString, QVariant> m_params;
    QStringList m_fields;
    // The field names in lower case, in column order. A statement has a few dozen columns:
    // comparing names finds one for less than hashing the name costs, which a walk over a long
    // list does for every field of every row.
    QStringList m_fieldKeys;
    std::vector<Cell> m_cells;
    std::vector<char> m_arena;
    QVector<int> m_rowIds;
    // The rows as the statement gave them, kept while the held rows are narrowed.
    std::vector<Cell> m_fetchedCells;
    QVector<int> m_fetchedIds;
    bool m_narrowed = false;
    void *m_pending = nullptr; // the statement of rows still to fetch
    bool m_keepsStatement = false;
    void *m_kept = nullptr; // the statement kept for the next opening, of the text m_keptSql
    QString m_keptSql;
    int m_blockRows = 0;       // 0: every row at once
    int m_rowCount = 0;
    int m_current = -1;
    bool m_eof = true;
    bool m_bof = true;
    bool m_active = false;
    int m_disabled = 0;
    QString m_updateTable;
    CellWriter m_cellWriter;
};

// The sums of number fields over the rows a query holds (a NULL counts as 0), in the order of
// the fields: the totals of a grouped list without a second statement over the same rows.
QList<double> ColumnTotals(const Query &query, const QStringList &fields);
