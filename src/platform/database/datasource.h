#pragma once

#include <QObject>
#include <QStringList>

class Query;

// What a grid binds to: a named link to one query. Several grids may share one source.
class DataSource : public QObject {
    Q_OBJECT
public:
    DataSource(Query *query, const QString &name, QObject *parent = nullptr)
        : QObject(parent), m_query(query)
    {
        setObjectName(name);
    }
    Query *query() const { return m_query; }

private:
    Query *m_query;
};

// A data set as the report engine sees it: a query under the name that templates use,
// optionally following a master data set (its rows are those whose index fields equal the
// master's link fields on the master's current row).
class ReportDataSet : public QObject {
    Q_OBJECT
public:
    ReportDataSet(Query *query, const QString &name, QObject *parent = nullptr)
        : QObject(parent), m_query(query)
    {
        setObjectName(name);
    }
    void setMaster(ReportDataSet *master, const QStringList &masterFields,
                   const QStringList &indexFields)
    {
        m_master = master;
        m_masterFields = masterFields;
        m_indexFields = indexFields;
    }
    Query *query() const { return m_query; }
    ReportDataSet *master() const { return m_master; }
    const QStringList &masterFields() const { return m_masterFields; }
    const QStringList &indexFields() const { return m_indexFields; }

private:
    Query *m_query;
    ReportDataSet *m_master = nullptr;
    QStringList m_masterFields;
    QStringList m_indexFields;
};
