/*
 * Lists the lines of outbound or inbound documents over qdzcx and prints batch statements from
 * them. The lines are filtered by party, document number, date range and salesman, with the total
 * quantity and amount shown in the status bar. A query that succeeds keeps its filter in m_listed.
 * When documents or money change, relistLines runs that filter again through m_changes, which gets
 * both the change notice and the page's showing. Printing never reads the edits: it lists the
 * statement heads into qdjhz with the kept filter, so lines, heads and totals all come from one
 * filter. The salesman list is read from the staff table at start-up and after a full restore.
 */
#include "finance/tabreconciliation.h"

#include "finance/documentstatement.h"
#include "finance/moneychecks.h"
#include "platform/database/dberror.h"
#include "platform/widgets/dbgrid.h"
#include "platform/database/dbquery.h"
#include "platform/widgets/fieldgrid.h"
#include "platform/text/numbertext.h"
#include "platform/widgets/panelstatusbar.h"
#include "platform/widgets/pickerbutton.h"
#include "platform/widgets/waitcursor.h"
#include "printing/printsettings.h"
#include "shell/datamod.h"
#include "shell/datebutton.h"
#include "shell/gridtoexcel.h"
#include "shell/pagestartup.h"
#include "shell/querysteps.h"
#include "shell/relist.h"

#include <QAction>
#include <QComboBox>
#include <QCursor>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// The index of khmc in LineColumns: it is the third entry counted from 0, so 2. Its title changes
// with the document kind.
const int kPartyColumn = 2;

QList<GridColumn> LineColumns()
{
    // Field names are plain ASCII and the titles are UTF-8 source text, hence the two different
    // conversions below.
    const char *const columns[][2] = {
        {"drq", "日期"},       {"djh", "单据号"},     {"khmc", "购买单位"},  {"khdh", "电话"},
        {"khdz", "地址"},      {"spmc", "商品名称"},  {"xhgg", "规格"},      {"dw", "单位"},
        {"scrq", "生产日期"},  {"yxrq", "有效日期"},  {"sccj", "生产厂家"},  {"jx", "剂型"},
        {"ylk", "储运方式"},   {"djlx", "单据类型"},  {"ywy", "业务员"},     {"sl", "数量"},
        {"dj", "单价"},        {"je", "金额"},        {"jsr", "开票员"},     {"ph", "批号"},
        {"zl", "批准文号"},    {"sgdh", "手工单号"},
    };
    QList<GridColumn> list;
    for (const auto &c : columns) {
        GridColumn column;
        column.field = QString::fromLatin1(c[0]);
        column.title = QString::fromUtf8(c[1]);
        list << column;
    }
    return list;
}
} // namespace

TTabReconciliation::TTabReconciliation(QWidget *parent) : Page(parent)
{
    setObjectName(QStringLiteral("TabSheet18"));

    GroupBox29 = NewGroup(QStringLiteral("GroupBox29"), QStringLiteral("查询条件"));
    ekhmc = NewEdit(QStringLiteral("ekhmc"));
    edjh = NewEdit(QStringLiteral("edjh"));
    erq1 = NewEdit(QStringLiteral("erq1"));
    erq2 = NewEdit(QStringLiteral("erq2"));
    cbywy = NewCombo(QStringLiteral("cbywy"));
    // Up to 30 staff names show before the drop-down scrolls.
    cbywy->setMaxVisibleItems(30);
    GroupBox32 = NewGroup(QStringLiteral("GroupBox32"), QString());
    rbdz1 = NewRadio(QStringLiteral("rbdz1"), QStringLiteral("出库单"), true);
    rbdz2 = NewRadio(QStringLiteral("rbdz2"), QStringLiteral("入库单"));
    auto *kinds = new QHBoxLayout(GroupBox32);
    kinds->addWidget(rbdz1);
    kinds->addWidget(rbdz2);
    FieldGrid fields(GroupBox29);
    fields.add(QStringLiteral("客户名称"), ekhmc);
    fields.add(QStringLiteral("单据号"), edjh);
    fields.add(QStringLiteral("日期从"), erq1);
    fields.add(QStringLiteral("到"), erq2);
    fields.nextRow();
    fields.add(QStringLiteral("业务员"), cbywy);
    fields.add(GroupBox32, 2);
    BitBtn84 = NewButton(QStringLiteral("BitBtn84"), QStringLiteral("查询"));
    BitBtn85 = NewButton(QStringLiteral("BitBtn85"), QStringLiteral("批量打印对账单"));
    BitBtn86 = NewButton(QStringLiteral("BitBtn86"), QStringLiteral("导出到Excel"));
    BitBtn89 = NewButton(QStringLiteral("BitBtn89"), QStringLiteral("对账单报表设计"));
    // BitBtn90 stays hidden but connected; its slot lists the statement heads for the current
    // edits.
    BitBtn90 = NewButton(QStringLiteral("BitBtn90"), QStringLiteral("BitBtn90"));
    BitBtn90->hide();
    fields.add(BitBtn84);
    fields.add(BitBtn85);
    fields.add(BitBtn86);
    fields.add(BitBtn89);
    fields.add(BitBtn90);
    // The pickers stand over their edits, so the edits must be in place first.
    BitBtn87 = new PickerButton(erq1, QStringLiteral("BitBtn87"));
    BitBtn88 = new PickerButton(erq2, QStringLiteral("BitBtn88"));

    pop1 = new QMenu(this);
    pop1->setObjectName(QStringLiteral("pop1"));
    MenuItem1 = pop1->addAction(QStringLiteral("出库对帐单设计"));
    MenuItem1->setObjectName(QStringLiteral("MenuItem1"));
    MenuItem2 = pop1->addAction(QStringLiteral("入库对帐单设计"));
    MenuItem2->setObjectName(QStringLiteral("MenuItem2"));

    DBGridkel = new DbGrid(DbGrid::Kind::Sortable);
    DBGridkel->setObjectName(QStringLiteral("DBGridkel"));
    DBGridkel->setColumns(LineColumns());
    sbdz = new PanelStatusBar(QStringLiteral("sbdz"),
                              {QStringLiteral("总数量"), QString(), QStringLiteral("总金额"), QString()}, 200);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox29);
    layout->addWidget(DBGridkel, 1);
    layout->addWidget(sbdz);

    // toggled fires for both radios on a switch, so reacting only to the one turned on runs a
    // single handler per switch.
    connect(rbdz1, &QRadioButton::toggled, this, [this](bool on) { if (on) rbdz1Click(); });
    connect(rbdz2, &QRadioButton::toggled, this, [this](bool on) { if (on) rbdz2Click(); });
    connect(BitBtn84, &QPushButton::clicked, this, &TTabReconciliation::BitBtn84Click);
    connect(BitBtn85, &QPushButton::clicked, this, &TTabReconciliation::BitBtn85Click);
    connect(BitBtn86, &QPushButton::clicked, this, &TTabReconciliation::BitBtn86Click);
    connect(BitBtn89, &QPushButton::clicked, this, &TTabReconciliation::BitBtn89Click);
    connect(BitBtn90, &QPushButton::clicked, this, &TTabReconciliation::BitBtn90Click);
    connect(MenuItem1, &QAction::triggered, this, &TTabReconciliation::MenuItem1Click);
    connect(MenuItem2, &QAction::triggered, this, &TTabReconciliation::MenuItem2Click);
    // The start of the range moves on to its end, the end to the salesman.
    ConnectDateButton(BitBtn87, erq2);
    ConnectDateButton(BitBtn88, cbywy);
}

void TTabReconciliation::bindDataSources(TDemoDM *dm)
{
    DBGridkel->setDataSource(dm->qdzcx_s);
}

void TTabReconciliation::startUp()
{
    // For a restricted operator, rbdz1 goes to CheckAndRun with its handler and the inbound radio
    // is hidden.
    if (RestrictedOperator()) {
        CheckAndRun(rbdz1, [this] { rbdz1Click(); });
        rbdz2->hide();
    }
    // Each start resets the filter: SetLast30Days sets the date range, the party and number are
    // cleared, and the party column gets the customer title.
    SetLast30Days(erq1, erq2);
    ekhmc->clear();
    edjh->clear();
    setPartyTitle(QStringLiteral("客户名称"));
    // false replaces the list outright; after a restore, the salesman text is kept instead.
    fillStaffList(false);
}

void TTabReconciliation::dataChanged(DataChanges what)
{
    // A restore replaced the staff table the filter's list came from.
    if (what == AllData)
        fillStaffList(true);
    // Only document or money changes concern the lines; m_changes decides, from whether the page
    // is current, when relistLines runs.
    if (what & (DataChange::Documents | DataChange::Money))
        m_changes.changed(isCurrentPage(), [this] { relistLines(); });
}

void TTabReconciliation::shown()
{
    m_changes.shown([this] { relistLines(); });
}

void TTabReconciliation::relistLines()
{
    // Either nothing was listed or the last query failed, so there is no filter to repeat.
    if (!m_listed)
        return;
    // The filter is copied before relisting, so the lambda works from a value of its own.
    const ReconciliationFilter filter = *m_listed;
    try {
        RelistKeepingRow(DemoDM->qdzcx, [&] { listLines(filter); });
    } catch (const DbError &) {
        // qsum is closed before the error passes on to the caller, as in the query button.
        DemoDM->qsum->close();
        throw;
    }
}

void TTabReconciliation::listLines(const ReconciliationFilter &filter)
{
    const QuantityAndAmount totals = ListReconciliationLines(DemoDM->qdzcx, filter);
    // Panels 1 and 3 hold the numbers beside the captions 总数量 and 总金额 in panels 0 and 2.
    sbdz->setPanelText(1, GeneralNumberText(totals.quantity));
    sbdz->setPanelText(3, GeneralNumberText(totals.amount));
}

void TTabReconciliation::fillStaffList(bool keepText)
{
    // Every zgxm value of zgxxb, read through qcx, becomes a salesman choice.
    const QStringList staff = ReadColumn(DemoDM->qcx, QStringLiteral("select  * from zgxxb "), QStringLiteral("zgxm"));
    if (keepText)
        ReplaceItemsKeepText(cbywy, staff);
    else
        ReplaceItems(cbywy, staff);
}

void TTabReconciliation::setPartyTitle(const QString &title)
{
    // Only the header text changes; the field stays khmc.
    DBGridkel->setColumnTitle(kPartyColumn, title);
}

// The other kind empties the list; the totals stay until the next query.
void TTabReconciliation::rbdz1Click()
{
    DemoDM->qdzcx->close();
    setPartyTitle(QStringLiteral("客户名称"));
}

void TTabReconciliation::rbdz2Click()
{
    DemoDM->qdzcx->close();
    setPartyTitle(QStringLiteral("供应商"));
}

std::optional<ReconciliationFilter> TTabReconciliation::readFilter()
{
    ReconciliationFilter filter;
    filter.party = ekhmc->text();
    filter.number = edjh->text();
    filter.salesman = cbywy->currentText();
    // Anything but a checked inbound radio counts as outbound.
    filter.outbound = !rbdz2->isChecked();
    // An empty date edit means no bound on that side; a filled one must pass MoneyDateIn, or the
    // read gives no filter.
    if (!erq1->text().isEmpty()) {
        filter.from = MoneyDateIn(erq1, QStringLiteral("日期从"));
        if (!filter.from)
            return std::nullopt;
    }
    if (!erq2->text().isEmpty()) {
        filter.to = MoneyDateIn(erq2, QStringLiteral("到"));
        if (!filter.to)
            return std::nullopt;
    }
    return filter;
}

void TTabReconciliation::BitBtn84Click()
{
    Query *lines = DemoDM->qdzcx;
    // The old filter is forgotten first and kept only after listLines succeeds, so neither a
    // relist nor a print uses a filter whose list failed.
    m_listed.reset();
    const std::optional<ReconciliationFilter> filter = readFilter();
    if (!filter) {
        // The list would no longer match the filter shown above it.
        lines->close();
        return;
    }
    try {
        listLines(*filter);
        m_listed = filter;
    } catch (const DbError &e) {
        // qsum is closed and the error shown, and m_listed stays empty.
        DemoDM->qsum->close();
        ShowDbError(e);
    }
}

bool TTabReconciliation::BitBtn90Click()
{
    const std::optional<ReconciliationFilter> filter = readFilter();
    if (!filter) {
        DemoDM->qdjhz->close();
        return false;
    }
    return listHeaders(*filter);
}

bool TTabReconciliation::listHeaders(const ReconciliationFilter &filter)
{
    try {
        // ListStatementHeaders fills qdjhz; a database error is shown here and turned into false.
        ListStatementHeaders(DemoDM->qdjhz, filter);
    } catch (const DbError &e) {
        ShowDbError(e);
        return false;
    }
    return true;
}

void TTabReconciliation::BitBtn85Click()
{
    // The statements print what the last query listed, under the heads and totals of the same
    // filter: lines, heads and totals always agree.
    Query *lines = DemoDM->qdzcx;
    // There is no print without an open, non-empty list and the filter it came from.
    if (!lines->isActive() || lines->recordCount() == 0 || !m_listed)
        return;
    const std::optional<ReconciliationFilter> filter = m_listed;
    if (!listHeaders(*filter))
        return;
    // A statement that cannot be shown leaves the previous print's buffers alone.
    const std::optional<QString> priceFormat = UnitPriceFormat();
    // Both the unit-price format and the kind's statement template must be present before any
    // buffer is written.
    if (!priceFormat || !DocumentStatementTemplateFound(filter->outbound))
        return;
    try {
        {
            // The hourglass from the click until the preview opens (the report's build keeps
            // its own): a year of lines takes seconds to write.
            const WaitCursor wait;
            // The cursor's scope closes before the preview, so the wait cursor is gone when the
            // preview opens.
            WriteDocumentStatementBuffers(lines, DemoDM->qdjhz, *priceFormat);
        }
        PreviewDocumentStatement(filter->outbound);
    } catch (const DbError &e) {
        DemoDM->qsum->close();
        ShowDbError(e);
    }
}

void TTabReconciliation::BitBtn86Click()
{
    Query *lines = DemoDM->qdzcx;
    // A list that is not open or has no rows exports nothing.
    if (!lines->isActive() || lines->recordCount() == 0)
        return;
    ExportGridEhToExcel(lines, DBGridkel);
}

void TTabReconciliation::BitBtn89Click()
{
    // The design menu opens where the mouse is.
    pop1->popup(QCursor::pos());
}

void TTabReconciliation::MenuItem1Click()
{
    // true designs the outbound statement, which matches filter->outbound when printing; MenuItem2
    // passes false for the inbound one.
    DesignDocumentStatement(true);
}

void TTabReconciliation::MenuItem2Click()
{
    DesignDocumentStatement(false);
}
