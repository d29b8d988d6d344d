#pragma once

#include "platform/widgets/gridcolumn.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QVector>

class Query;

// The table model behind DbGrid: a live view of a query's rows through the grid's columns.
// It follows the query's resets and cell changes; while the query's controls are disabled (a long
// scan walks the rows) it stands still and catches up when they are enabled again.
class GridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit GridModel(QObject *parent = nullptr);

    void setQuery(Query *query);
    Query *query() const { return m_query; }

    // Empty: every field of the query under its own name.
    void setColumns(const QList<GridColumn> &columns);
    const QList<GridColumn> &columns() const { return m_columns; }
    void setColumnVisible(const QString &field, bool visible);
    void setColumnTitle(int gridColumn, const QString &title);
    void setTitleStyle(int gridColumn, const QColor &color, bool bold);
    // The query's column for a grid column, -1 when it shows no field (the record number).
    int fieldColumn(int gridColumn) const;

    void setRecordNumbers(bool on) { m_recordNumbers = on; }
    void setEditable(bool editable) { m_editable = editable; }
    bool editable() const { return m_editable; }
    void setBooleanFields(const QStringList &fields);
    void setSortMarkers(const QList<QPair<int, bool>> &keys);

    // The text a cell shows, as the grid draws it (display format applied).
    QString cellText(int row, int gridColumn) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    // A query opened in blocks fetches its next block when the view reaches the held rows' end.
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

signals:
    // The model was reset and shows the query's rows again; the grid restores column widths,
    // hidden columns and the current row.
    void resynced();

private:
    void queryAboutToReset();
    void queryResetDone();
    void queryCellChanged(int row, int column);
    void queryRowsAppended(int first, int last);
    void queryControlsEnabled(bool enabled);
    void rebuildColumns();
    bool isBoolean(int gridColumn) const;
    bool post(int row, int gridColumn, const QVariant &value);

    QPointer<Query> m_query;
    QList<QMetaObject::Connection> m_connections;
    QList<GridColumn> m_given;
    QList<GridColumn> m_columns;
    QVector<int> m_fieldColumns;
    QSet<QString> m_booleanFields;
    QList<QPair<int, bool>> m_sortKeys;
    QHash<int, QPair<QColor, bool>> m_titleStyles;
    bool m_recordNumbers = false;
    bool m_editable = false;
    bool m_frozen = false;
    bool m_resetting = false;
    int m_rows = 0;
};
