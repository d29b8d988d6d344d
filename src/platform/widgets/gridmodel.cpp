/*
 * A table model that shows a Query's rows through a list of grid columns and posts edits back to
 * the query. setQuery connects the query's signals to slots that bracket resets, repaint changed
 * cells, insert appended rows, and freeze or thaw the model as the query's controls are disabled
 * and enabled. m_rows is the model's own row count and changes only on those paths, so it can fall
 * behind the query while the model is frozen or resetting. m_fieldColumns maps each grid column to
 * a query field index, is rebuilt along with the columns, and holds -1 for a column with no field.
 * Every full reset emits resynced.
 */
#include "platform/widgets/gridmodel.h"

#include "platform/database/dberror.h"
#include "platform/database/dbquery.h"
#include "platform/widgets/messages.h"
#include "platform/text/numberformat.h"

#include <QBrush>
#include <QFont>
#include <cmath>

namespace {

// Only doubles and 64-bit and 32-bit integers count as numbers here; any other type is shown and
// edited as text.
bool isNumberValue(const QVariant &v)
{
    const auto id = v.typeId();
    return id == QMetaType::Double || id == QMetaType::LongLong || id == QMetaType::Int;
}

QString markerText(int position, bool descending, bool several)
{
    // With several sort keys the arrow carries the key's 1-based position, so a descending second
    // key shows ▼2; a single key shows only its arrow.
    const QString arrow = descending ? QStringLiteral("▼") : QStringLiteral("▲");
    return several ? arrow + QString::number(position + 1) : arrow;
}

} // namespace

GridModel::GridModel(QObject *parent) : QAbstractTableModel(parent) {}

void GridModel::setQuery(Query *query)
{
    // The whole model resets: the old connections go, the sort markers are dropped and the row
    // count is read again.
    beginResetModel();
    for (const auto &c : std::as_const(m_connections))
        disconnect(c);
    m_connections.clear();
    m_query = query;
    // A query whose controls are already disabled starts the model frozen, so it ignores cell and
    // row signals until controlsEnabled(true).
    m_frozen = query && query->controlsDisabled();
    m_sortKeys.clear();
    if (query) {
        m_connections << connect(query, &Query::aboutToReset, this, &GridModel::queryAboutToReset)
                      << connect(query, &Query::resetDone, this, &GridModel::queryResetDone)
                      << connect(query, &Query::cellChanged, this, &GridModel::queryCellChanged)
                      << connect(query, &Query::rowsAppended, this, &GridModel::queryRowsAppended)
                      << connect(query, &Query::controlsEnabled, this,
                                 &GridModel::queryControlsEnabled)
                      << connect(query, &QObject::destroyed, this, [this] {
                             // When the query is destroyed, the model resets to show no rows.
                             beginResetModel();
                             m_rows = 0;
                             rebuildColumns();
                             endResetModel();
                             emit resynced();
                         });
    }
    m_rows = query ? query->recordCount() : 0;
    rebuildColumns();
    endResetModel();
    emit resynced();
}

void GridModel::setColumns(const QList<GridColumn> &columns)
{
    beginResetModel();
    // Sort markers and title styles are dropped because they are keyed by grid index, which may
    // now mean a different column.
    m_given = columns;
    m_sortKeys.clear();
    m_titleStyles.clear();
    rebuildColumns();
    endResetModel();
    emit resynced();
}

void GridModel::rebuildColumns()
{
    // Given columns take priority; with none, each query field becomes a column at the default
    // width, titled with its own name.
    if (!m_given.isEmpty()) {
        m_columns = m_given;
    } else {
        m_columns.clear();
        if (m_query) {
            for (int i = 0; i < m_query->fieldCount(); ++i) {
                GridColumn c;
                c.field = m_query->fieldName(i);
                c.title = c.field;
                m_columns << c;
            }
        }
    }
    m_fieldColumns.clear();
    for (const GridColumn &c : std::as_const(m_columns))
        m_fieldColumns << ((m_query && !c.field.isEmpty()) ? m_query->fieldIndex(c.field) : -1);
}

void GridModel::setColumnVisible(const QString &field, bool visible)
{
    // Field names match regardless of case, and every column with that field changes, in both
    // lists, so a later rebuild keeps the setting; no signal is emitted.
    for (GridColumn &c : m_given) {
        if (c.field.compare(field, Qt::CaseInsensitive) == 0)
            c.visible = visible;
    }
    for (GridColumn &c : m_columns) {
        if (c.field.compare(field, Qt::CaseInsensitive) == 0)
            c.visible = visible;
    }
}

void GridModel::setColumnTitle(int gridColumn, const QString &title)
{
    if (gridColumn < 0 || gridColumn >= m_columns.size())
        return;
    // A title on a column made from the query's fields, beyond the given list, lasts only until
    // the next rebuild.
    if (gridColumn < m_given.size())
        m_given[gridColumn].title = title;
    m_columns[gridColumn].title = title;
    emit headerDataChanged(Qt::Horizontal, gridColumn, gridColumn);
}

void GridModel::setTitleStyle(int gridColumn, const QColor &color, bool bold)
{
    // Keyed by grid index, not by field; setColumns drops every style.
    m_titleStyles.insert(gridColumn, {color, bold});
    emit headerDataChanged(Qt::Horizontal, gridColumn, gridColumn);
}

int GridModel::fieldColumn(int gridColumn) const
{
    // Also gives -1 for an index out of range.
    return m_fieldColumns.value(gridColumn, -1);
}

void GridModel::setBooleanFields(const QStringList &fields)
{
    // Names are stored in lower case so matching ignores case; every cell is repainted because
    // both its text and its check state change.
    m_booleanFields.clear();
    for (const QString &f : fields)
        m_booleanFields.insert(f.toLower());
    if (!m_columns.isEmpty() && m_rows > 0)
        emit dataChanged(index(0, 0), index(m_rows - 1, m_columns.size() - 1));
}

void GridModel::setSortMarkers(const QList<QPair<int, bool>> &keys)
{
    // The model only shows the markers; it does not reorder any rows itself.
    m_sortKeys = keys;
    if (!m_columns.isEmpty())
        emit headerDataChanged(Qt::Horizontal, 0, m_columns.size() - 1);
}

bool GridModel::isBoolean(int gridColumn) const
{
    // An index out of range gives an empty field, which counts as boolean only if an empty name
    // was listed.
    return m_booleanFields.contains(m_columns.value(gridColumn).field.toLower());
}

void GridModel::queryAboutToReset()
{
    // A frozen model skips the query's reset and catches up on controlsEnabled; m_resetting pairs
    // this begin with the end in queryResetDone, so a resetDone without its begin does nothing.
    if (m_frozen || m_resetting)
        return;
    m_resetting = true;
    beginResetModel();
}

void GridModel::queryResetDone()
{
    if (!m_resetting)
        return;
    m_rows = m_query ? m_query->recordCount() : 0;
    rebuildColumns();
    endResetModel();
    m_resetting = false;
    emit resynced();
}

void GridModel::queryCellChanged(int row, int column)
{
    if (m_frozen || m_resetting)
        return;
    // A query field may be shown in several grid columns, and each of them is repainted.
    for (int c = 0; c < m_fieldColumns.size(); ++c) {
        if (m_fieldColumns.at(c) == column)
            emit dataChanged(index(row, c), index(row, c));
    }
}

void GridModel::queryRowsAppended(int first, int last)
{
    // A frozen or resetting model catches up with the query's rows when it shows them again.
    if (m_frozen || m_resetting || first != m_rows)
        return;
    // Appended rows are taken only when they start at m_rows: with 50 rows shown, rows 50 to 99
    // raise the count to 100, and any other first row is left for the next reset.
    beginInsertRows(QModelIndex(), first, last);
    m_rows = last + 1;
    endInsertRows();
}

bool GridModel::canFetchMore(const QModelIndex &parent) const
{
    // Only the top level fetches, and never while the model is frozen.
    return !parent.isValid() && m_query && !m_frozen && m_query->canFetchMore();
}

void GridModel::fetchMore(const QModelIndex &parent)
{
    if (!canFetchMore(parent))
        return;
    try {
        // The query's rowsAppended signal then grows the model; a database error is shown rather
        // than passed on to the view.
        m_query->fetchMore();
    } catch (const DbError &e) {
        ShowMessage(e.message());
    }
}

void GridModel::queryControlsEnabled(bool enabled)
{
    if (!enabled) {
        // Disabling only freezes the model: m_rows stays as it was while the query changes
        // underneath.
        m_frozen = true;
        return;
    }
    // Whatever happened during the scan, show the query as it is now.
    beginResetModel();
    m_frozen = false;
    m_rows = m_query ? m_query->recordCount() : 0;
    rebuildColumns();
    endResetModel();
    emit resynced();
}

QString GridModel::cellText(int row, int gridColumn) const
{
    const int column = fieldColumn(gridColumn);
    if (column < 0)
        return m_columns.value(gridColumn).field.isEmpty() ? QString::number(row + 1) : QString();
    const QVariant v = m_query ? m_query->cell(row, column) : QVariant();
    if (v.isNull())
        return QString();
    const QString &format = m_columns.at(gridColumn).displayFormat;
    // A format applies to number values only; text in a formatted column shows as it is.
    if (!format.isEmpty() && isNumberValue(v))
        return FormatNumber(v.toDouble(), format);
    return Query::displayText(v);
}

int GridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int GridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_columns.size();
}

QVariant GridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows || index.column() >= m_columns.size())
        return {};
    const int row = index.row(), col = index.column();
    switch (role) {
    case Qt::DisplayRole:
        // Check-box columns draw no text; their state comes from CheckStateRole.
        return isBoolean(col) ? QVariant() : QVariant(cellText(row, col));
    case Qt::EditRole: {
        const int column = fieldColumn(col);
        const QVariant v = (m_query && column >= 0) ? m_query->cell(row, column) : QVariant();
        // A number cell starts editing from Query::displayText of its raw value, not from the
        // column's display format; any other cell starts from its shown text.
        return isNumberValue(v) ? Query::displayText(v) : cellText(row, col);
    }
    case Qt::CheckStateRole: {
        if (!isBoolean(col))
            return {};
        const QVariant v = m_query ? m_query->cell(row, fieldColumn(col)) : QVariant();
        // A number counts as on when it is non-zero; text counts as on only for "1" or for "true"
        // in any letter case, so "yes" or an empty cell is off.
        const bool on = isNumberValue(v) ? v.toDouble() != 0
                                         : (v.toString() == QLatin1String("1")
                                            || v.toString().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0);
        return on ? Qt::Checked : Qt::Unchecked;
    }
    case Qt::TextAlignmentRole: {
        const int column = fieldColumn(col);
        // Record-number columns and number cells align right; everything else aligns left. The
        // check is made for each cell.
        if (column < 0 || (m_query && isNumberValue(m_query->cell(row, column))))
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    }
    default:
        return {};
    }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Title colour and bold come from setTitleStyle; a style without bold leaves the header's font
    // alone.
    if (orientation == Qt::Horizontal && (role == Qt::ForegroundRole || role == Qt::FontRole)) {
        const auto style = m_titleStyles.constFind(section);
        if (style == m_titleStyles.constEnd())
            return {};
        if (role == Qt::ForegroundRole)
            return QBrush(style->first);
        if (!style->second)
            return {};
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return m_recordNumbers ? QVariant(section + 1) : QVariant(QString());
    if (section < 0 || section >= m_columns.size())
        return {};
    const GridColumn &c = m_columns.at(section);
    // An empty title falls back to the field name, and each sort key on this column appends its
    // marker, as in "Name ▲1".
    QString title = c.title.isEmpty() ? c.field : c.title;
    for (int i = 0; i < m_sortKeys.size(); ++i) {
        if (m_sortKeys.at(i).first == section)
            title += QLatin1Char(' ') + markerText(i, m_sortKeys.at(i).second, m_sortKeys.size() > 1);
    }
    return title;
}

Qt::ItemFlags GridModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const QString field = m_columns.value(index.column()).field;
    // A cell is editable only when the model is editable and the column is bound to a query field
    // that is not read-only and is not iid, in any letter case; other cells can only be selected.
    if (!m_editable || fieldColumn(index.column()) < 0 || m_columns.at(index.column()).readOnly
        || field.compare(QLatin1String("iid"), Qt::CaseInsensitive) == 0)
        return f;
    // Boolean columns are toggled by check box instead of through an editor.
    return f | (isBoolean(index.column()) ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable);
}

bool GridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Goes through flags, so a read-only or unbound cell refuses every write.
    if (!index.isValid() || !m_query || !(flags(index) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)))
        return false;
    const int row = index.row(), col = index.column();
    if (role == Qt::CheckStateRole && isBoolean(col))
        return post(row, col, qint64(value.toInt() == Qt::Checked ? 1 : 0));
    if (role != Qt::EditRole || isBoolean(col))
        return false;

    const QVariant old = m_query->cell(row, fieldColumn(col));
    // The old value's type decides how input is taken: a cell that is not a number takes the text
    // as typed.
    if (!isNumberValue(old))
        return post(row, col, value.toString());
    // A number column takes a number only; an emptied cell means 0.
    const QString text = value.toString().trimmed();
    if (text.isEmpty())
        return post(row, col, old.typeId() == QMetaType::Double ? QVariant(0.0) : QVariant(qint64(0)));
    bool ok = false;
    const double number = text.toDouble(&ok);
    if (!ok) {
        ShowMessage(QStringLiteral("“%1”不是有效的数字！").arg(text));
        return false;
    }
    // A cell whose old value is not a double keeps integers: "12" or "12.0" posts 12, while "12.5"
    // posts the double 12.5; a double cell always gets a double.
    if (old.typeId() != QMetaType::Double && number == std::floor(number))
        return post(row, col, qint64(number));
    return post(row, col, number);
}

bool GridModel::post(int row, int gridColumn, const QVariant &value)
{
    try {
        // Posts by field name rather than by index; a database error is shown and reported as a
        // failed edit.
        m_query->postCell(row, m_columns.at(gridColumn).field, value);
    } catch (const DbError &e) {
        ShowMessage(e.message());
        return false;
    }
    return true;
}
