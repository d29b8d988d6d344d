/*
 * Builds the stock report page and runs its query. The condition box lays out name and package
 * filters, three stock-sign radios, three sort radios and a row of widgets that stay hidden.
 * DBGrid10 lists rows of qtj, and sbb7 shows totals from qsum, which BitBtn38Click builds from the
 * same conditions. The query runs each time the page is shown, and again when stock or goods
 * change while the page is in sight. BitBtn73 seeds the opening-stock dialog from qtj's current
 * row, and BitBtn42 fills the hidden manufacturer edit from a search.
 */
#include "masterdata/tabstock.h"

#include "masterdata/formckpd.h"
#include "masterdata/formgxkc.h"
#include "masterdata/reportcolumn.h"
#include "platform/database/dberror.h"
#include "platform/widgets/dbgrid.h"
#include "platform/widgets/fieldgrid.h"
#include "platform/widgets/messages.h"
#include "platform/widgets/modalresult.h"
#include "platform/text/numberformat.h"
#include "platform/widgets/panelstatusbar.h"
#include "platform/widgets/pickerbutton.h"
#include "shell/datamod.h"
#include "shell/datebutton.h"
#include "shell/formdccj.h"
#include "shell/gridtoexcel.h"
#include "shell/pagestartup.h"
#include "shell/querysteps.h"
#include "shell/relist.h"
#include "store/goodsbatch.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// A stock row is listed only with its catalogue row: the two meet on the whole goods key.
const QString kJoinAndName = QStringLiteral(" where") + GoodsBatchJoin(QStringLiteral("x_spmcb"), QStringLiteral("x_jxcb"))
                             + QStringLiteral(" and  (x_spmcb.spmc like :spmc  ) ");

} // namespace

TTabStock::TTabStock(QWidget *parent) : Page(parent)
{
    setObjectName(QStringLiteral("TabSheet7"));

    GroupBox16 = NewGroup(QStringLiteral("GroupBox16"), QStringLiteral("查询条件(不输入条件则查询所有数据)"));
    Edit41 = NewEdit(QStringLiteral("Edit41"));
    Edit42 = NewEdit(QStringLiteral("Edit42"));
    rbbb1 = NewRadio(QStringLiteral("rbbb1"), QStringLiteral("所有库存"), true);
    rbbb2 = NewRadio(QStringLiteral("rbbb2"), QStringLiteral("大于零的库存记录"));
    rbbb3 = NewRadio(QStringLiteral("rbbb3"), QStringLiteral("小于等于零的库存记录"));
    GroupBox28 = NewGroup(QStringLiteral("GroupBox28"), QStringLiteral("排序条件"));
    px5 = NewRadio(QStringLiteral("px5"), QStringLiteral("按名称和规格"), true);
    px6 = NewRadio(QStringLiteral("px6"), QStringLiteral("按有效期"));
    px7 = NewRadio(QStringLiteral("px7"), QStringLiteral("按批号"));
    auto *order = new QHBoxLayout(GroupBox28);
    for (QRadioButton *radio : {px5, px6, px7})
        order->addWidget(radio);
    Edit39 = NewEdit(QStringLiteral("Edit39"));
    Edit40 = NewEdit(QStringLiteral("Edit40"));
    Edit43 = NewEdit(QStringLiteral("Edit43"));
    BitBtn42 = NewButton(QStringLiteral("BitBtn42"), QStringLiteral("选择"));
    Edit44 = NewEdit(QStringLiteral("Edit44"));
    ComboBox7 = NewCombo(QStringLiteral("ComboBox7"));
    pgg1 = new QProgressBar;
    pgg1->setObjectName(QStringLiteral("pgg1"));
    BitBtn38 = NewButton(QStringLiteral("BitBtn38"), QStringLiteral("查询"));
    BitBtn39 = NewButton(QStringLiteral("BitBtn39"), QStringLiteral("导出到Excel"));
    BitBtn51 = NewButton(QStringLiteral("BitBtn51"), QStringLiteral("仓库盘点"));
    BitBtn73 = NewButton(QStringLiteral("BitBtn73"), QStringLiteral("修改期初库存"));
    Label92 = NewLabel(QStringLiteral("提示：请先点击查询按钮！"), nullptr, QStringLiteral("Label92"));

    FieldGrid fields(GroupBox16);
    fields.add(QStringLiteral("药品名称"), Edit41, QStringLiteral("Label60"));
    fields.add(QStringLiteral("药品规格"), Edit42, QStringLiteral("Label61"));
    fields.add(rbbb1);
    fields.add(rbbb2);
    fields.add(rbbb3);
    fields.nextRow();
    // The labels are kept so that they can be hidden with their fields below.
    QLabel *label58 = fields.add(QStringLiteral("日期从"), Edit39, QStringLiteral("Label58"));
    QLabel *label59 = fields.add(QStringLiteral("到"), Edit40, QStringLiteral("Label59"));
    QLabel *label62 = fields.add(QStringLiteral("厂家"), Edit43, QStringLiteral("Label62"));
    fields.add(BitBtn42);
    QLabel *label63 = fields.add(QStringLiteral("批号"), Edit44, QStringLiteral("Label63"));
    QLabel *label64 = fields.add(QStringLiteral("业务员"), ComboBox7, QStringLiteral("Label64"));
    fields.add(pgg1);
    // These widgets are placed but hidden; BitBtn38Click reads none of them, only clearing
    // ComboBox7's text and resetting pgg1.
    for (QWidget *hidden : std::initializer_list<QWidget *>{Edit39, Edit40, Edit43, BitBtn42, Edit44, ComboBox7, pgg1,
                                                            label58, label59, label62, label63, label64})
        hidden->hide();
    fields.nextRow();
    fields.add(GroupBox28, 3);
    fields.add(BitBtn38);
    fields.add(BitBtn39);
    fields.add(BitBtn51);
    fields.add(BitBtn73);
    fields.add(Label92, 2);
    // The calendar buttons stand over their edits, so they are made once the edits have their place.
    BitBtn40 = new PickerButton(Edit39, QStringLiteral("BitBtn40"));
    BitBtn41 = new PickerButton(Edit40, QStringLiteral("BitBtn41"));
    ConnectDateButton(BitBtn40, Edit40);
    ConnectDateButton(BitBtn41);

    DBGrid10 = new DbGrid(DbGrid::Kind::Plain);
    DBGrid10->setObjectName(QStringLiteral("DBGrid10"));
    // kcje2 is the per-row cost value rounded to two places in the select; sl is the stock
    // quantity.
    DBGrid10->setColumns({ReportColumn("spmc", "名称", 160), ReportColumn("xhgg", "型号", 100),
                          ReportColumn("dw", "单位", 40), ReportColumn("jx", "剂型", 50),
                          ReportColumn("ph", "批号", 90), ReportColumn("scrq", "生产日期", 80),
                          ReportColumn("yxrq", "有效期", 80), ReportColumn("pzwj", "批准文号", 120),
                          ReportColumn("sccj", "生产厂家", 140), ReportColumn("sl", "库存数量", 70),
                          ReportColumn("kcje2", "库存金额(成本金额)", 110)});
    // The panels alternate caption and value: setPanelText fills indexes 1 and 3 beside the
    // captions at 0 and 2.
    sbb7 = new PanelStatusBar(QStringLiteral("sbb7"),
                              {QStringLiteral("总库存数量"), QString(), QStringLiteral("总库存金额"), QString()}, 160);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox16);
    layout->addWidget(DBGrid10, 1);
    layout->addWidget(sbb7);

    connect(BitBtn38, &QPushButton::clicked, this, &TTabStock::BitBtn38Click);
    connect(BitBtn39, &QPushButton::clicked, this, &TTabStock::BitBtn39Click);
    connect(BitBtn42, &QPushButton::clicked, this, &TTabStock::BitBtn42Click);
    connect(BitBtn51, &QPushButton::clicked, this, &TTabStock::BitBtn51Click);
    connect(BitBtn73, &QPushButton::clicked, this, &TTabStock::BitBtn73Click);
}

void TTabStock::bindDataSources(TDemoDM *dm)
{
    DBGrid10->setDataSource(dm->qtj_s);
}

void TTabStock::startUp()
{
    SetLast30Days(Edit39, Edit40);
}

void TTabStock::shown()
{
    // Every operator name in zgxxb fills the hidden salesman combo; the report is then queried
    // anew each time the page is shown.
    ReplaceItems(ComboBox7, ReadColumn(DemoDM->qcx, QStringLiteral("select  * from zgxxb "), QStringLiteral("zgxm")));
    BitBtn38Click();
}

void TTabStock::dataChanged(DataChanges what)
{
    // Out of sight a change is dropped rather than remembered, since shown() queries again anyway;
    // in sight, the report is rerun through BitBtn38Click.
    if ((what & (DataChange::Stock | DataChange::Goods)) && isCurrentPage())
        RelistKeepingRow(DemoDM->qtj, [this] { BitBtn38Click(); });
}

QList<DbGrid *> TTabStock::wheelGrids() const
{
    return {DBGrid10};
}

void TTabStock::BitBtn38Click()
{
    ComboBox7->setEditText(QString());
    // The name is matched anywhere: "阿" becomes "%阿%", and an empty edit gives "%%", so every row
    // with a name passes, as the group title promises.
    const QString name = QLatin1Char('%') + Edit41->text() + QLatin1Char('%');
    const QString spec = QLatin1Char('%') + Edit42->text() + QLatin1Char('%');
    // The grid and its totals take the same conditions with the same values, so the totals
    // cover exactly the listed rows.
    auto addConditions = [&](Query *q) {
        // kJoinAndName opens with " where" and so must come right after the from clause; every
        // later condition begins with "and".
        q->addSql(kJoinAndName);
        q->setText(QStringLiteral("spmc"), name);
        // The spec condition is added only for a typed spec, so an empty edit also keeps rows
        // whose xhgg is null.
        if (!Edit42->text().isEmpty()) {
            q->addSql(QStringLiteral("  and x_spmcb.xhgg like :xhgg "));
            q->setText(QStringLiteral("xhgg"), spec);
        }
        // rbbb1 adds no condition; rbbb2 keeps sl > 0 and rbbb3 keeps sl <= 0, so together they
        // split the rows that have a quantity.
        if (rbbb2->isChecked()) {
            q->addSql(QStringLiteral("  and x_jxcb.sl> :t0 "));
            q->setFloat(QStringLiteral("t0"), 0);
        } else if (rbbb3->isChecked()) {
            q->addSql(QStringLiteral("  and x_jxcb.sl<= :t1 "));
            q->setFloat(QStringLiteral("t1"), 0);
        }
    };
    try {
        Query *report = DemoDM->qtj;
        report->close();
        report->clearSql();
        report->addSql(QStringLiteral(
            "select x_spmcb.sccj,x_spmcb.scrq,x_spmcb.ph,x_spmcb.yxrq,x_spmcb.pzwj,x_spmcb.jx,x_spmcb.pyzjh,"
            "x_spmcb.spmc,x_spmcb.xhgg,x_spmcb.dw,x_jxcb.sl,round( (x_spmcb.jhdj*x_jxcb.sl) ,2) as kcje2  "
            "from x_spmcb,x_jxcb  "));
        addConditions(report);
        // With px5 checked (the default), rows sort by name and then by spec in pinyin order.
        if (px6->isChecked())
            report->addSql(QStringLiteral(" order by  x_spmcb.yxrq"));
        else if (px7->isChecked())
            report->addSql(QStringLiteral(" order by  x_spmcb.ph"));
        else
            report->addSql(QStringLiteral(" order by  x_spmcb.spmc collate PINYIN,x_spmcb.xhgg collate PINYIN "));
        report->open();

        // The total value is the unrounded sum, so it may differ from the sum of the shown values.
        Query *sum = DemoDM->qsum;
        sum->close();
        sum->clearSql();
        // The tables stand in the other order, but the where clause from addConditions is the
        // same; the totals are read back by their aliases expr1001 and expr1002.
        sum->addSql(QStringLiteral("select sum(sl) as expr1001 ,sum(sl*jhdj) as expr1002 from x_jxcb,x_spmcb "));
        addConditions(sum);
        sum->open();
        sbb7->setPanelText(1, FormatNumber(sum->asFloat(QStringLiteral("expr1001")), QString()));
        sbb7->setPanelText(3, FormatNumber(sum->asFloat(QStringLiteral("expr1002")), QString()));
        // qsum is closed once its two values are shown, on the error path as well, so it is never
        // left open between queries.
        sum->close();
    } catch (const DbError &e) {
        DemoDM->qsum->close();
        ShowDbError(e);
    }
    // The progress bar is reset whether the queries succeeded or failed.
    pgg1->setValue(0);
}

void TTabStock::BitBtn39Click()
{
    Query *report = DemoDM->qtj;
    // Without an open report that has rows, the button does nothing and says nothing.
    if (report->isActive() && !report->isEmpty())
        ExportGridToExcel(report, DBGrid10);
}

void TTabStock::BitBtn42Click()
{
    Query *q = DemoDM->qdccj;
    // The manufacturer is matched from the start of its name or of its initials: "abc" gives
    // "abc%".
    const QString fromStart = Edit43->text() + QLatin1Char('%');
    try {
        q->close();
        q->setSql(QStringLiteral("select * from x_sccjb where sccj like :sccj or pyzjh like :pyzjh order by iid "));
        q->setText(QStringLiteral("sccj"), fromStart);
        q->setText(QStringLiteral("pyzjh"), fromStart);
        q->open();
    } catch (const DbError &e) {
        ShowDbError(e);
        return;
    }
    // No match gives a message, exactly one match is taken at once, and several open the picker.
    if (q->isEmpty()) {
        ShowMessage(QStringLiteral("没有查询到您需要的记录！"));
        return;
    }
    if (q->recordCount() == 1) {
        Edit43->setText(q->text(QStringLiteral("sccj")));
        return;
    }
    TFormdccj picker(window());
    // On Yes, Edit43 takes sccj from qdccj's current row as the picker leaves it; any other result
    // leaves the edit unchanged.
    if (ExecModal(&picker) == ModalResult::Yes)
        Edit43->setText(q->text(QStringLiteral("sccj")));
}

void TTabStock::BitBtn51Click()
{
    {
        // The block ends the dialog's life before the method returns.
        TFormckpd stockTaking(window());
        // Each count it saves changes the stock: the report lists it again as it hears so.
        ExecModal(&stockTaking);
    }
}

void TTabStock::BitBtn73Click()
{
    Query *report = DemoDM->qtj;
    // Nothing opens unless the report is open with a current row to correct.
    if (!report->isActive() || report->isEmpty())
        return;
    {
        TFormgxkc dialog(window());
        // The dialog's edits are seeded from qtj's current row; the quantity goes in as text
        // through FormatNumber.
        dialog.Edit1->setText(report->text(QStringLiteral("spmc")));
        dialog.Edit4->setText(report->text(QStringLiteral("xhgg")));
        dialog.Edit2->setText(report->text(QStringLiteral("ph")));
        dialog.Edit3->setText(report->text(QStringLiteral("yxrq")));
        dialog.Edit5->setText(report->text(QStringLiteral("scrq")));
        dialog.Edit7->setText(report->text(QStringLiteral("pzwj")));
        dialog.Edit8->setText(report->text(QStringLiteral("sccj")));
        dialog.Edit6->setText(FormatNumber(report->asFloat(QStringLiteral("sl")), QString()));
        // The stock it sets reaches the report as a notice of the store.
        ExecModal(&dialog);
    }
}
