#include "platform/report/reportbuilder.h"

#include "platform/clock.h"
#include "platform/datasource.h"
#include "platform/datetext.h"
#include "platform/dbquery.h"
#include "platform/report/reportexpression.h"

#include <QHash>
#include <algorithm>

namespace {

// Stands for the page count until the last page is known.
const QString kTotalPagesMark = QStringLiteral("\uE000TOTALPAGES\uE000");

// Link and sort keys compare as numbers when both are numbers, else as text.
int compareCells(const QVariant &a, const QVariant &b)
{
    const bool numbers = (a.typeId() == QMetaType::Double || a.typeId() == QMetaType::LongLong)
                         && (b.typeId() == QMetaType::Double || b.typeId() == QMetaType::LongLong);
    if (numbers) {
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    return QString::compare(Query::displayText(a), Query::displayText(b), Qt::CaseInsensitive);
}

class Builder {
public:
    Builder(const ReportTemplate &report, const QList<ReportDataSet *> &dataSets) : m_t(report)
    {
        for (ReportDataSet *ds : dataSets)
            m_sets.insert(ds->objectName().toLower(), ds);
        m_pageHeader = report.band(ReportBandType::PageHeader);
        m_pageFooter = report.band(ReportBandType::PageFooter);
    }

    QList<PreparedPage> run()
    {
        startPage();
        if (const ReportBand *title = m_t.band(ReportBandType::ReportTitle))
            place(*title);
        const ReportBand *master = m_t.band(ReportBandType::MasterData);
        if (master) {
            if (Query *q = open(master->dataSet)) {
                const QString key = master->dataSet.toLower();
                for (int r = 0; r < q->recordCount(); ++r) {
                    if (r > 0 && master->startNewPage) {
                        finishPage();
                        startPage();
                    }
                    m_row.insert(key, r);
                    m_line = QString::number(r + 1);
                    place(*master);
                    details(key);
                }
            }
        } else {
            details(QString());
        }
        m_line.clear();
        if (const ReportBand *summary = m_t.band(ReportBandType::ReportSummary))
            place(*summary);
        finishPage();

        const QString total = QString::number(m_pages.size());
        for (PreparedPage &page : m_pages) {
            for (PlacedText &item : page.items)
                item.text.replace(kTotalPagesMark, total);
        }
        return m_pages;
    }

private:
    Query *open(const QString &name)
    {
        ReportDataSet *ds = m_sets.value(name.toLower());
        if (!ds || !ds->query())
            return nullptr;
        if (!m_opened.contains(ds)) {
            ds->query()->close();
            ds->query()->open();
            m_opened.insert(ds, true);
        }
        return ds->query();
    }

    // The rows of a detail data set that belong to the current row of the master band.
    QList<int> detailRows(const QString &detailName, const QString &masterKey)
    {
        Query *dq = open(detailName);
        if (!dq)
            return {};
        QList<int> rows;
        for (int r = 0; r < dq->recordCount(); ++r)
            rows << r;
        ReportDataSet *ds = m_sets.value(detailName.toLower());
        ReportDataSet *master = ds->master();
        if (!master || master->objectName().toLower() != masterKey || m_row.value(masterKey, -1) < 0)
            return rows;
        Query *mq = open(masterKey);
        const int mr = m_row.value(masterKey);
        const QStringList &masterFields = ds->masterFields();
        const QStringList &indexFields = ds->indexFields();
        for (int i = 0; i < masterFields.size() && i < indexFields.size(); ++i) {
            const int mc = mq->fieldIndex(masterFields[i]);
            const int dc = dq->fieldIndex(indexFields[i]);
            if (mc < 0 || dc < 0)
                continue;
            const QVariant key = mq->cell(mr, mc);
            rows.erase(std::remove_if(rows.begin(), rows.end(),
                                      [&](int r) { return compareCells(dq->cell(r, dc), key) != 0; }),
                       rows.end());
        }
        QList<int> sortColumns;
        for (const QString &f : indexFields) {
            const int c = dq->fieldIndex(f);
            if (c >= 0)
                sortColumns << c;
        }
        std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
            for (int c : sortColumns) {
                const int cmp = compareCells(dq->cell(a, c), dq->cell(b, c));
                if (cmp != 0)
                    return cmp < 0;
            }
            return false;
        });
        return rows;
    }

    void details(const QString &masterKey)
    {
        if (const ReportBand *header = m_t.band(ReportBandType::DetailHeader))
            place(*header);
        if (const ReportBand *detail = m_t.band(ReportBandType::DetailData)) {
            const QString key = detail->dataSet.toLower();
            const QList<int> rows = detailRows(detail->dataSet, masterKey);
            for (int i = 0; i < rows.size(); ++i) {
                m_row.insert(key, rows[i]);
                m_line = QString::number(i + 1);
                place(*detail);
            }
            // Empty rows keep the form's ruled lines where a short document has no goods.
            m_line.clear();
            for (int i = int(rows.size()); i < detail->padRows; ++i) {
                m_row.insert(key, -1);
                place(*detail);
            }
        }
        m_line.clear();
        if (const ReportBand *footer = m_t.band(ReportBandType::DetailFooter))
            place(*footer);
    }

    std::optional<QString> resolve(const QString &expression)
    {
        const QString name = expression.toUpper();
        if (name == QLatin1String("PAGE#"))
            return QString::number(m_pages.size());
        if (name == QLatin1String("TOTALPAGES"))
            return kTotalPagesMark;
        if (name == QLatin1String("LINE#"))
            return m_line;
        if (name == QLatin1String("DATE"))
            return DateText(Clock::Today());
        if (name == QLatin1String("TIME"))
            return Clock::Now().toString(QStringLiteral("hh:mm:ss"));
        const std::optional<ReportFieldRef> ref = ParseReportField(expression);
        if (!ref)
            return std::nullopt;
        Query *q = open(ref->dataSet);
        if (!q)
            return std::nullopt;
        // A data set no band runs over shows its first row, as it stands after opening.
        const int row = m_row.value(ref->dataSet.toLower(), q->recordCount() > 0 ? 0 : -1);
        if (row < 0)
            return QString();
        const int column = q->fieldIndex(ref->field);
        if (column < 0)
            return std::nullopt;
        return Query::displayText(q->cell(row, column));
    }

    void startPage()
    {
        PreparedPage page;
        page.width = m_t.page.width;
        page.height = m_t.page.height;
        m_pages.append(page);
        m_y = m_t.page.top;
        if (m_pageHeader)
            put(*m_pageHeader);
        m_contentTop = m_y;
    }

    void finishPage()
    {
        if (!m_pageFooter)
            return;
        m_y = m_t.page.height - m_t.page.bottom - m_pageFooter->height;
        put(*m_pageFooter);
    }

    // A band goes onto the next page when it does not fit above the page footer, unless the
    // page holds nothing else yet (a band taller than the page would never find room).
    void place(const ReportBand &band)
    {
        const double footer = m_pageFooter ? m_pageFooter->height : 0;
        const double limit = m_t.page.height - m_t.page.bottom - footer;
        if (m_y + band.height > limit + 0.001 && m_y > m_contentTop + 0.001) {
            finishPage();
            startPage();
        }
        put(band);
    }

    void put(const ReportBand &band)
    {
        PreparedPage &page = m_pages.last();
        for (const ReportObject &o : band.objects) {
            PlacedText item;
            item.rect = QRectF(m_t.page.left + o.x, m_y + o.y, o.width, o.height);
            item.text = ExpandReportText(o.text, [this](const QString &e) { return resolve(e); });
            item.font = o.font;
            item.align = o.align;
            item.frame = o.frame;
            item.wordWrap = o.wordWrap;
            page.items.append(item);
        }
        m_y += band.height;
    }

    const ReportTemplate &m_t;
    QHash<QString, ReportDataSet *> m_sets;
    QHash<ReportDataSet *, bool> m_opened;
    QHash<QString, int> m_row;
    QString m_line;
    const ReportBand *m_pageHeader;
    const ReportBand *m_pageFooter;
    QList<PreparedPage> m_pages;
    double m_y = 0;
    double m_contentTop = 0;
};

} // namespace

QList<PreparedPage> BuildReportPages(const ReportTemplate &report, const QList<ReportDataSet *> &dataSets)
{
    return Builder(report, dataSets).run();
}
