#include "masterdata/tabprofit.h"

#include "masterdata/groupedtotals.h"
#include "masterdata/editchecks.h"
#include "masterdata/reportcolumn.h"
#include "platform/database/dberror.h"
#include "platform/widgets/waitcursor.h"
#include "platform/widgets/dbgrid.h"
#include "platform/widgets/fieldgrid.h"
#include "platform/database/likeindex.h"
#include "platform/widgets/messages.h"
#include "platform/text/numberformat.h"
#include "platform/widgets/panelstatusbar.h"
#include "platform/widgets/pickerbutton.h"
#include "shell/datamod.h"
#include "shell/datebutton.h"
#include "shell/global.h"
#include "shell/namefilter.h"
#include "shell/operatornumber.h"
#include "shell/pagestartup.h"
#include "shell/gridtoexcel.h"
#include "shell/querysteps.h"
#include "shell/pagenotices.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Profit is for the super user's eyes only.
bool SuperUserOrRefuse()
{
    if (LoggedInAsSuperUser())
        return true;
    ShowMessage(QStringLiteral("您不是") + kSuperUserNo + QStringLiteral("操作员不能使用本功能！"));
    return false;
}

} // namespace

TTabProfit::TTabProfit(QWidget *parent) : Page(parent)
{
    connect(&Notices(), &PageNotices::salesStaffChanged, this,
            [this](const QStringList &staff) { ReplaceItemsKeepText(ComboBox9, staff); });
    setObjectName(QStringLiteral("TabSheet8"));

    GroupBox18 = NewGroup(QStringLiteral("GroupBox18"), QStringLiteral("查询条件"));
    Edit54 = NewEdit(QStringLiteral("Edit54"));
    Edit53 = NewEdit(QStringLiteral("Edit53"));
    Edit55 = NewEdit(QStringLiteral("Edit55"));
    Edit56 = NewEdit(QStringLiteral("Edit56"));
    ComboBox9 = NewCombo(QStringLiteral("ComboBox9"));
    Label84 = NewLabel(QStringLiteral("提示:只有") + kSuperUserNo + QStringLiteral("操作员能查利润！"), nullptr,
                       QStringLiteral("Label84"));
    BitBtn47 = NewButton(QStringLiteral("BitBtn47"), QStringLiteral("查询"));
    BitBtn48 = NewButton(QStringLiteral("BitBtn48"), QStringLiteral("导出Excel"));
    FieldGrid fields(GroupBox18);
    fields.add(QStringLiteral("药品名称"), Edit54, QStringLiteral("Label71"));
    fields.add(QStringLiteral("客户名称"), Edit53, QStringLiteral("Label70"));
    fields.add(QStringLiteral("日期从"), Edit55, QStringLiteral("Label73"));
    fields.add(QStringLiteral("到"), Edit56, QStringLiteral("Label74"));
    fields.nextRow();
    fields.add(QStringLiteral("业务员"), ComboBox9, QStringLiteral("Label87"));
    fields.add(Label84, 2);
    fields.add(BitBtn47);
    fields.add(BitBtn48);
    // The calendar buttons stand over their edits, so they are made once the edits have their place.
    BitBtn49 = new PickerButton(Edit55, QStringLiteral("BitBtn49"));
    BitBtn50 = new PickerButton(Edit56, QStringLiteral("BitBtn50"));
    ConnectDateButton(BitBtn49, Edit56);
    ConnectDateButton(BitBtn50);

    DBGrid12 = new DbGrid(DbGrid::Kind::Plain);
    DBGrid12->setObjectName(QStringLiteral("DBGrid12"));
    // Amount and profit as whole numbers; the totals below keep every decimal.
    DBGrid12->setColumns({ReportColumn("spmc", "药品名称", 180), ReportColumn("xhgg", "药品规格包装", 140),
                          ReportColumn("dw", "单位", 50), ReportColumn("sl2", "数量", 80),
                          ReportColumn("je2", "销售金额", 100, "0"), ReportColumn("llje", "销售利润", 100, "0")});
    // Each column as wide as its texts: a stretched last column would set the profit far from
    // the goods it belongs to on a wide window.
    DBGrid12->horizontalHeader()->setStretchLastSection(false);
    sbb1 = new PanelStatusBar(QStringLiteral("sbb1"),
                              {QStringLiteral("总销售金额"), QString(), QStringLiteral("总利润"), QString()}, 200);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox18);
    layout->addWidget(DBGrid12, 1);
    layout->addWidget(sbb1);

    connect(BitBtn47, &QPushButton::clicked, this, &TTabProfit::BitBtn47Click);
    connect(BitBtn48, &QPushButton::clicked, this, &TTabProfit::BitBtn48Click);
}

void TTabProfit::bindDataSources(TDemoDM *dm)
{
    DBGrid12->setDataSource(dm->qllcx_s);
}

void TTabProfit::shown()
{
    SetLast30Days(Edit55, Edit56);
    m_changes.shown([this] { relist(); });
}

void TTabProfit::dataChanged(DataChanges what)
{
    if (what & DataChange::Documents)
        m_changes.changed(isCurrentPage(), [this] { relist(); });
}

void TTabProfit::relist()
{
    RelistGrouped(DemoDM->qllcx, QStringLiteral("je2"), QStringLiteral("llje"), sbb1);
}

QList<DbGrid *> TTabProfit::wheelGrids() const
{
    return {DBGrid12};
}

void TTabProfit::BitBtn47Click()
{
    if (!SuperUserOrRefuse())
        return;
    // Both dates are read first: a text that is no date leaves the grid and totals as they were.
    std::optional<QDate> from, to;
    if (!ReadDateFilter(Edit55, &from) || !ReadDateFilter(Edit56, &to))
        return;

    const QString fromStart = Edit54->text() + QLatin1Char('%');
    const QString customer = Edit53->text();
    const QString salesman = ComboBox9->currentText();
    // Goods typed by the start of their name or initials, when few lines carry them and their
    // names are indexed, are read through the two name indexes. Otherwise a short period is read
    // through the date index and a long one reads the lines themselves.
    const bool goodsLead = NameFilterLeads(QStringLiteral("x_djmxb"), QStringLiteral("spmc"), QStringLiteral("spzjh"), fromStart);
    const QString date = IndexedColumn(QStringLiteral("drq"), !goodsLead && PeriodReadByDate(from, to));
    const QString kind = IndexedColumn(QStringLiteral("djlx"), !goodsLead);
    // The grid and its totals take the same conditions with the same values.
    auto addConditions = [&](Query *q) {
        q->setText(QStringLiteral("spmc"), fromStart);
        q->setText(QStringLiteral("spzjh"), fromStart);
        if (!customer.isEmpty()) {
            q->addSql(QStringLiteral(" and khmc= :khmc "));
            q->setText(QStringLiteral("khmc"), customer);
        }
        if (from) {
            q->addSql(QStringLiteral(" and %1>= :rq0 ").arg(date));
            q->setDate(QStringLiteral("rq0"), *from);
        }
        if (to) {
            q->addSql(QStringLiteral(" and %1<= :rq1 ").arg(date));
            q->setDate(QStringLiteral("rq1"), *to);
        }
        if (!salesman.isEmpty()) {
            q->addSql(QStringLiteral(" and ywy= :ywy "));
            q->setText(QStringLiteral("ywy"), salesman);
        }
        q->addSql(QStringLiteral(" and %1= :djlx ").arg(kind));
        q->setText(QStringLiteral("djlx"), QStringLiteral("出库单"));
    };
    const WaitCursor wait;
    try {
        Query *grid = DemoDM->qllcx;
        grid->close();
        grid->clearSql();
        grid->addSql(QStringLiteral("select spmc,xhgg,dw,sum(sl) as sl2,sum(je) as je2 ,sum((dj-jhdj)*sl) as llje "
                                    "from x_djmxb  where (spmc like :spmc or spzjh like :spzjh )  "));
        addConditions(grid);
        grid->addSql(QStringLiteral(" group by spmc,xhgg,dw "));
        grid->addSql(QStringLiteral(" order by spmc collate PINYIN "));
        grid->open();
        ShowGroupedTotals(*grid, QStringLiteral("je2"), QStringLiteral("llje"), sbb1);
    } catch (const DbError &e) {
        ShowDbError(e);
    }
}

void TTabProfit::BitBtn48Click()
{
    if (!SuperUserOrRefuse())
        return;
    Query *q = DemoDM->qllcx;
    if (q->isActive() && !q->isEmpty())
        ExportGridToExcel(q, DBGrid12);
}
