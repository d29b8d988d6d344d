/*
 * Builds the receivables and payables pages from one set of names. Each page holds a page control
 * with two sub-pages: the outstanding amounts per party over qzqk, and the money records per party
 * over qhkmx. Each sub-page has filters above a grid and a total below it. The free functions here
 * build and run the queries and write each total into panel 1 of the bar, and they share
 * DemoDM->qsum for that total. The class keeps the filter of each list that last listed without
 * error, and dataChanged runs that filter again; a failed or refused query forgets it. The two
 * subclasses only pass their names and connect their buttons.
 */
#include "finance/tabpartybalances.h"

#include "finance/moneychecks.h"
#include "store/moneykind.h"
#include "platform/database/dberror.h"
#include "platform/widgets/dbgrid.h"
#include "platform/database/dbquery.h"
#include "platform/widgets/fieldgrid.h"
#include "platform/text/numbertext.h"
#include "platform/widgets/pagecontrol.h"
#include "platform/widgets/panelstatusbar.h"
#include "platform/widgets/pickerbutton.h"
#include "shell/datamod.h"
#include "shell/datebutton.h"
#include "shell/gridtoexcel.h"
#include "shell/querysteps.h"
#include "shell/relist.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <optional>

namespace {

// Pairs field i with title i, so titles needs at least as many entries as fields; any extra titles
// are ignored.
QList<GridColumn> Columns(const QStringList &fields, const QStringList &titles)
{
    QList<GridColumn> columns;
    for (int i = 0; i < fields.size(); ++i) {
        GridColumn c;
        c.field = fields[i];
        c.title = titles[i];
        columns << c;
    }
    return columns;
}

// The page control fills the tab through a vertical layout made on the tab itself.
PageControl *AddPageControl(QWidget *tab, const QString &name)
{
    auto *pages = new PageControl;
    pages->setObjectName(name);
    (new QVBoxLayout(tab))->addWidget(pages);
    return pages;
}

// A sub-page: the filters above a list and the one total at its foot.
QWidget *AddListPage(PageControl *pages, const QString &pageName, const QString &caption, QWidget *filters,
                     DbGrid *grid, PanelStatusBar *bar)
{
    auto *page = new QWidget;
    page->setObjectName(pageName);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(filters);
    // Stretch 1 gives the grid all the spare height, while the filters and the bar keep their own
    // size.
    layout->addWidget(grid, 1);
    layout->addWidget(bar);
    // Pages are added in call order, so the first sub-page built becomes the first tab.
    pages->addPage(page, caption);
    return page;
}

DbGrid *NewListGrid(const QString &name, const QList<GridColumn> &columns)
{
    auto *grid = new DbGrid(DbGrid::Kind::Plain);
    grid->setObjectName(name);
    grid->setColumns(columns);
    return grid;
}

PanelStatusBar *NewTotalBar(const QString &name, const QString &caption)
{
    // Panel 0 holds the caption and panel 1 starts empty; the list functions write the total into
    // panel 1.
    return new PanelStatusBar(name, {caption, QString()}, 200);
}

// The controls of a sub-page of outstanding amounts.
struct OutstandingParts {
    QWidget *filters;
    QLineEdit *name;
    QPushButton *count, *exportButton;
};

OutstandingParts BuildOutstandingFilters(const QString &name, const QString &nameLabel, const QString &count,
                                         const QString &exportButton)
{
    OutstandingParts p{};
    p.filters = new QWidget;
    p.name = NewEdit(name);
    p.count = NewButton(count, QStringLiteral("统计"));
    p.exportButton = NewButton(exportButton, QStringLiteral("导出Excel"));
    // One row: the name filter with its label, then the count and export buttons.
    FieldGrid fields(p.filters);
    fields.add(nameLabel, p.name);
    fields.add(p.count);
    fields.add(p.exportButton);
    return p;
}

// The controls of a sub-page of money records.
struct RecordsParts {
    QWidget *filters;
    QLineEdit *name, *from, *to;
    PickerButton *fromPicker, *toPicker;
    QRadioButton *byDate, *byParty;
    QPushButton *query, *exportButton;
};

struct RecordsNames {
    QString name, nameLabel, from, fromLabel, fromPicker, to, toPicker, byDate, byParty, query, exportButton;
};

RecordsParts BuildRecordsFilters(const RecordsNames &n)
{
    RecordsParts p{};
    p.filters = new QWidget;
    p.name = NewEdit(n.name);
    p.from = NewEdit(n.from);
    p.to = NewEdit(n.to);
    // Date order starts checked, so a fresh page lists by date.
    p.byDate = NewRadio(n.byDate, QStringLiteral("按日期排序"), true);
    p.byParty = NewRadio(n.byParty, QStringLiteral("按客户排序"));
    p.query = NewButton(n.query, QStringLiteral("查询"));
    p.exportButton = NewButton(n.exportButton, QStringLiteral("导出Excel"));
    FieldGrid fields(p.filters);
    fields.add(n.nameLabel, p.name);
    fields.add(n.fromLabel, p.from);
    fields.add(QStringLiteral("到"), p.to);
    // The sort choices and the two buttons go on a second row, under the name and the date range.
    fields.nextRow();
    fields.add(p.byDate);
    fields.add(p.byParty);
    fields.add(p.query);
    fields.add(p.exportButton);
    // The pickers stand over their edits, so the edits must be in place first; the start of
    // the range moves on to its end once a date is chosen.
    p.fromPicker = new PickerButton(p.from, n.fromPicker);
    p.toPicker = new PickerButton(p.to, n.toPicker);
    ConnectDateButton(p.fromPicker, p.to);
    // The end picker is connected with no next field.
    ConnectDateButton(p.toPicker);
    return p;
}

QString DocumentKind(MoneyKind kind)
{
    // Any kind other than Income counts as inbound: income reads 出库单 documents, everything else
    // reads 入库单.
    return kind == MoneyKind::Income ? QStringLiteral("出库单") : QStringLiteral("入库单");
}

void BindPartyAndKind(Query *q, const QString &pattern, MoneyKind kind)
{
    // The same pattern is bound to both khmc and khzjh, so a row matches through either column.
    q->setText(QStringLiteral("khmc"), pattern);
    q->setText(QStringLiteral("khzjh"), pattern);
    q->setText(QStringLiteral("djlx"), DocumentKind(kind));
}

// The outstanding amounts of the kind's documents per party whose name or pinyin initials
// begin with the filter, and their total in panel 1.
bool ListOutstanding(MoneyKind kind, const QString &pattern, PanelStatusBar *bar)
{
    try {
        // The per-party list and the total are separate queries with the same bound conditions, so
        // the total covers exactly the listed parties.
        Query *q = DemoDM->qzqk;
        q->close();
        // Each party's sum is rounded to 2 places, while the total below sums unrounded rows, so
        // the listed amounts and the total can differ by rounding.
        q->setSql(QStringLiteral("select khmc ,round(sum(wfkje),2) as wfkje  from x_djhzb where (khmc like :khmc or khzjh like :khzjh )  and djlx= :djlx  group by khmc order by khmc collate PINYIN"));
        BindPartyAndKind(q, pattern, kind);
        q->open();
        Query *sum = DemoDM->qsum;
        sum->close();
        sum->setSql(QStringLiteral("select sum(wfkje) as wfkje  from x_djhzb where (khmc like :khmc or khzjh like :khzjh )  and djlx= :djlx  "));
        BindPartyAndKind(sum, pattern, kind);
        sum->open();
        bar->setPanelText(1, GeneralNumberText(sum->asFloat(QStringLiteral("wfkje"))));
        // qsum is also used by ListRecords, so it is closed as soon as its value is read.
        sum->close();
    } catch (const DbError &e) {
        // A failure in either query leaves qsum closed and shows the error, and false tells the
        // caller not to keep the pattern.
        DemoDM->qsum->close();
        ShowDbError(e);
        return false;
    }
    return true;
}

void AddRecordConditions(Query *q, const QString &pattern, const std::optional<QDate> &from,
                         const std::optional<QDate> &to, MoneyKind kind)
{
    // Only khmc is bound here, because the base select already holds the khmc condition. Each
    // clause below begins with and, so this call must follow that select and come before any order
    // by.
    q->setText(QStringLiteral("khmc"), pattern);
    // An absent bound adds no clause, so with neither date every record of the kind matches; with
    // only from, every record on or after it matches.
    if (from) {
        q->addSql(QStringLiteral(" and djrq>= :rq0 "));
        q->setDate(QStringLiteral("rq0"), *from);
    }
    if (to) {
        q->addSql(QStringLiteral(" and djrq<= :rq1 "));
        q->setDate(QStringLiteral("rq1"), *to);
    }
    q->addSql(QStringLiteral(" and bz= :bz "));
    // bz is bound to what MoneyRecordBz gives for the kind, which keeps the other kind's records
    // out.
    q->setText(QStringLiteral("bz"), MoneyRecordBz(kind));
}

// The kind's money records of the parties whose name matches the pattern, in the date range
// when given, by date or by party; their total in panel 1 of the bar.
bool ListRecords(MoneyKind kind, const QString &pattern, const std::optional<QDate> &from,
                 const std::optional<QDate> &to, bool byDate, bool byParty, PanelStatusBar *bar)
{
    Query *q = DemoDM->qhkmx;
    try {
        q->close();
        q->clearSql();
        q->addSql(QStringLiteral("select * from x_hkb where khmc like :khmc "));
        AddRecordConditions(q, pattern, from, to, kind);
        // Date order wins when both radios are checked; with neither, no order by is added and
        // rows come in the database's order.
        if (byDate)
            q->addSql(QStringLiteral(" order by djrq "));
        else if (byParty)
            q->addSql(QStringLiteral(" order by khmc collate PINYIN "));
        q->open();
        Query *sum = DemoDM->qsum;
        sum->close();
        sum->clearSql();
        // The total repeats the conditions without the order by, so it covers the same rows as the
        // list.
        sum->addSql(QStringLiteral("select sum(hkje) as expr1001 from x_hkb where khmc like :khmc "));
        AddRecordConditions(sum, pattern, from, to, kind);
        sum->open();
        bar->setPanelText(1, GeneralNumberText(sum->asFloat(QStringLiteral("expr1001"))));
        sum->close();
    } catch (const DbError &e) {
        // A failure leaves qsum closed and returns false, so the caller keeps no filter to relist.
        DemoDM->qsum->close();
        ShowDbError(e);
        return false;
    }
    return true;
}

void ExportList(Query *query, DbGrid *grid)
{
    // A list that is not open or has no rows exports nothing, and no message is shown.
    if (!query->isActive() || query->recordCount() == 0)
        return;
    ExportGridToExcel(query, grid);
}

const QStringList kOutstandingFields{QStringLiteral("khmc"), QStringLiteral("wfkje")};
// Nine fields, matched by position with the nine titles the constructor gives recordsGrid.
const QStringList kRecordFields{QStringLiteral("zddh"), QStringLiteral("sddh"), QStringLiteral("qkdh"),
                                QStringLiteral("khmc"), QStringLiteral("lxdh"), QStringLiteral("zy"),
                                QStringLiteral("hkje"), QStringLiteral("djrq"), QStringLiteral("czy")};

} // namespace

TTabPartyBalances::TTabPartyBalances(const PartyBalancesNames &n, QWidget *parent)
    : Page(parent), m_kind(n.kind), m_fromLabel(n.fromLabel)
{
    setObjectName(n.page);
    pages = AddPageControl(this, n.pages);

    // The outstanding sub-page is added first, so it is tab 0 and the records sub-page is tab 1.
    const OutstandingParts owed = BuildOutstandingFilters(n.owedName, n.owedNameLabel, n.count, n.owedExport);
    owedName = owed.name;
    count = owed.count;
    owedExport = owed.exportButton;
    owedGrid = NewListGrid(n.owedGrid, Columns(kOutstandingFields, {n.owedPartyTitle, n.owedAmountTitle}));
    owedBar = NewTotalBar(n.owedBar, n.owedBarCaption);
    owedPage = AddListPage(pages, n.owedPage, n.owedCaption, owed.filters, owedGrid, owedBar);

    const RecordsParts paid = BuildRecordsFilters({n.recordsName, n.recordsNameLabel, n.from, n.fromLabel,
                                                   n.fromPicker, n.to, n.toPicker, n.byDate, n.byParty, n.query,
                                                   n.recordsExport});
    // The built controls are copied into public members, which the subclasses connect and the list
    // methods read.
    recordsName = paid.name;
    from = paid.from;
    fromPicker = paid.fromPicker;
    to = paid.to;
    toPicker = paid.toPicker;
    byDate = paid.byDate;
    byParty = paid.byParty;
    query = paid.query;
    recordsExport = paid.exportButton;
    recordsGrid = NewListGrid(n.recordsGrid,
                                Columns(kRecordFields, {QStringLiteral("自动单号"), QStringLiteral("手动单号"),
                                                        n.documentTitle, n.recordsNameLabel,
                                                        QStringLiteral("联系电话"), QStringLiteral("摘要"),
                                                        n.amountTitle, n.dateTitle, QStringLiteral("操作员")}));
    recordsBar = NewTotalBar(n.recordsBar, n.recordsBarCaption);
    recordsPage = AddListPage(pages, n.recordsPage, n.recordsCaption, paid.filters, recordsGrid, recordsBar);
}

void TTabPartyBalances::bindDataSources(TDemoDM *dm)
{
    // The grids show the queries only through these data sources; the count and query buttons open
    // the lists themselves.
    owedGrid->setDataSource(dm->qzqk_s);
    recordsGrid->setDataSource(dm->qhkmx_s);
}

void TTabPartyBalances::shown()
{
    // Closing empties both grids; the count or query buttons fill them again.
    DemoDM->qzqk->close();
    DemoDM->qhkmx->close();
}

void TTabPartyBalances::dataChanged(DataChanges what)
{
    // Other kinds of change, or a page not in sight, leave the lists as they are.
    if (!(what & (DataChange::Documents | DataChange::Money)) || !isCurrentPage())
        return;
    // Only a list with a kept filter is made again, and it uses that filter rather than the edits'
    // current text, so filters typed but not queried have no effect.
    if (m_owedListed)
        RelistKeepingRow(DemoDM->qzqk, [this] { listOutstanding(*m_owedListed); });
    if (m_recordsListed)
        RelistKeepingRow(DemoDM->qhkmx, [this] { listRecords(*m_recordsListed); });
}

void TTabPartyBalances::countOutstanding()
{
    // The % turns the edit's text into a prefix pattern, e.g. 张 becomes 张%.
    listOutstanding(owedName->text() + QLatin1Char('%'));
}

void TTabPartyBalances::listOutstanding(const QString &pattern)
{
    // The pattern is forgotten first and kept only after a listing without error, so a failed
    // query is never relisted.
    m_owedListed.reset();
    if (ListOutstanding(m_kind, pattern, owedBar))
        m_owedListed = pattern;
}

void TTabPartyBalances::exportOutstanding()
{
    ExportList(DemoDM->qzqk, owedGrid);
}

void TTabPartyBalances::listRecords()
{
    // A date that is no date is refused before anything is listed.
    const std::optional<RecordsFilter> filter = readRecordsFilter();
    if (!filter) {
        // The list is closed and its filter forgotten, so neither the grid nor a later relist
        // shows rows from the old filter.
        m_recordsListed.reset();
        DemoDM->qhkmx->close();
        return;
    }
    listRecords(*filter);
}

std::optional<TTabPartyBalances::RecordsFilter> TTabPartyBalances::readRecordsFilter()
{
    // Empty date edits stay nullopt, meaning no bound on that side; both sort choices are read as
    // they stand.
    RecordsFilter filter{recordsName->text() + QLatin1Char('%'), std::nullopt, std::nullopt, byDate->isChecked(),
                         byParty->isChecked()};
    // A filled edit must pass MoneyDateIn, which gets the edit's own label; any rejection ends the
    // read with no filter.
    if (!from->text().isEmpty() && !(filter.from = MoneyDateIn(from, m_fromLabel)))
        return std::nullopt;
    if (!to->text().isEmpty() && !(filter.to = MoneyDateIn(to, QStringLiteral("到"))))
        return std::nullopt;
    return filter;
}

void TTabPartyBalances::listRecords(const RecordsFilter &filter)
{
    // Same rule as listOutstanding: the filter is kept only when both the query and the total
    // succeed.
    m_recordsListed.reset();
    if (ListRecords(m_kind, filter.pattern, filter.from, filter.to, filter.byDate, filter.byParty, recordsBar))
        m_recordsListed = filter;
}

void TTabPartyBalances::exportRecords()
{
    ExportList(DemoDM->qhkmx, recordsGrid);
}

namespace {

// The values follow PartyBalancesNames field by field, so adding or moving a field there shifts
// every value after it.
const PartyBalancesNames kReceivables{
    MoneyKind::Income, QStringLiteral("TabSheet12"), QStringLiteral("PageControl1"),
    // 客户欠款汇总
    QStringLiteral("TabSheet13"), QStringLiteral("客户欠款汇总"), QStringLiteral("Edit58"), QStringLiteral("客户姓名"),
    QStringLiteral("BitBtn55"), QStringLiteral("BitBtn56"), QStringLiteral("DBGrid14"), QStringLiteral("客户名称"),
    QStringLiteral("总应收(欠款)金额"), QStringLiteral("sbb5"), QStringLiteral("总应收金额"),
    // 客户还款明细
    QStringLiteral("TabSheet14"), QStringLiteral("客户还款明细"), QStringLiteral("Edit59"), QStringLiteral("客户姓名"),
    QStringLiteral("Edit60"), QStringLiteral("收款日期从"), QStringLiteral("BitBtn54"), QStringLiteral("Edit61"),
    QStringLiteral("BitBtn57"), QStringLiteral("rbrq"), QStringLiteral("rbkh"), QStringLiteral("BitBtn52"),
    QStringLiteral("BitBtn53"), QStringLiteral("DBGrid15"), QStringLiteral("销售单号"), QStringLiteral("收款金额"),
    QStringLiteral("收款日期"), QStringLiteral("sbb6"), QStringLiteral("总收款金额")};

const PartyBalancesNames kPayables{
    MoneyKind::Expense, QStringLiteral("TabSheet15"), QStringLiteral("pgg5"),
    // 应付款汇总
    QStringLiteral("TabSheet16"), QStringLiteral("应付款汇总"), QStringLiteral("Edit62"), QStringLiteral("供应商姓名"),
    QStringLiteral("BitBtn58"), QStringLiteral("BitBtn59"), QStringLiteral("DBGrid18"), QStringLiteral("供应商名称"),
    QStringLiteral("总付款(欠款)金额"), QStringLiteral("sbb9"), QStringLiteral("总付款金额"),
    // 应付款明细
    QStringLiteral("TabSheet17"), QStringLiteral("应付款明细"), QStringLiteral("Edit63"), QStringLiteral("供应商姓名"),
    QStringLiteral("Edit64"), QStringLiteral("付款日期从"), QStringLiteral("BitBtn62"), QStringLiteral("Edit65"),
    QStringLiteral("BitBtn63"), QStringLiteral("rrbrq"), QStringLiteral("rrbkh"), QStringLiteral("BitBtn60"),
    QStringLiteral("BitBtn61"), QStringLiteral("DBGrid19"), QStringLiteral("进货单号"), QStringLiteral("付款金额"),
    QStringLiteral("付款日期"), QStringLiteral("sbb8"), QStringLiteral("总付款金额")};

} // namespace

TTabReceivables::TTabReceivables(QWidget *parent) : TTabPartyBalances(kReceivables, parent)
{
    // The four buttons built by the base constructor are wired to this page's slots, which call
    // the shared protected steps.
    connect(count, &QPushButton::clicked, this, &TTabReceivables::BitBtn55Click);
    connect(owedExport, &QPushButton::clicked, this, &TTabReceivables::BitBtn56Click);
    connect(query, &QPushButton::clicked, this, &TTabReceivables::BitBtn52Click);
    connect(recordsExport, &QPushButton::clicked, this, &TTabReceivables::BitBtn53Click);
}

QList<DbGrid *> TTabReceivables::wheelGrids() const
{
    // Only the outstanding grid is handed over; the payables page doesn't override wheelGrids.
    return {owedGrid};
}

TTabPayables::TTabPayables(QWidget *parent) : TTabPartyBalances(kPayables, parent)
{
    // Same wiring as the receivables page, to the payables slots.
    connect(count, &QPushButton::clicked, this, &TTabPayables::BitBtn58Click);
    connect(owedExport, &QPushButton::clicked, this, &TTabPayables::BitBtn59Click);
    connect(query, &QPushButton::clicked, this, &TTabPayables::BitBtn60Click);
    connect(recordsExport, &QPushButton::clicked, this, &TTabPayables::BitBtn61Click);
}
