/*
 * Shows stock-take records from x_ckpdb through DemoDM->qpdcx, filtered by a name-or-spec prefix
 * and an optional date range, in a grid. From the dialog the operator can open the new-count
 * dialog, delete the current record or export the grid. Each non-spontaneous show resets the
 * filters to today and queries, and closing the dialog closes qpdcx.
 */
#include "masterdata/formckpd.h"

#include "store/stocktake.h"
#include "masterdata/editchecks.h"
#include "masterdata/formxzpd.h"
#include "masterdata/reportcolumn.h"
#include "platform/system/clock.h"
#include "platform/text/datetext.h"
#include "platform/database/dberror.h"
#include "platform/widgets/dbgrid.h"
#include "platform/widgets/fieldgrid.h"
#include "platform/widgets/messages.h"
#include "platform/widgets/pickerbutton.h"
#include "platform/widgets/windowplacement.h"
#include "shell/datamod.h"
#include "shell/datebutton.h"
#include "shell/gridtospreadsheet.h"
#include "shell/querysteps.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

TFormckpd::TFormckpd(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("Formckpd"));
    setWindowTitle(QStringLiteral("仓库盘点记录"));

    Edit1 = NewEdit(QStringLiteral("Edit1"));
    Edit2 = NewEdit(QStringLiteral("Edit2"));
    Edit3 = NewEdit(QStringLiteral("Edit3"));
    BitBtn1 = NewButton(QStringLiteral("BitBtn1"), QStringLiteral("查询"));
    BitBtn2 = NewButton(QStringLiteral("BitBtn2"), QStringLiteral("盘点数据新增"));
    BitBtn3 = NewButton(QStringLiteral("BitBtn3"), QStringLiteral("删除盘点记录"));
    BitBtn7 = NewButton(QStringLiteral("BitBtn7"), QStringLiteral("导出Excel"));
    BitBtn4 = NewButton(QStringLiteral("BitBtn4"), QStringLiteral("返回"));

    auto *filters = new QWidget;
    FieldGrid fields(filters);
    fields.add(QStringLiteral("药品名称或规格"), Edit1, QStringLiteral("Label1"));
    fields.add(QStringLiteral("盘点日期从"), Edit2, QStringLiteral("Label2"));
    fields.add(QStringLiteral("到"), Edit3, QStringLiteral("Label3"));
    for (QPushButton *button : {BitBtn1, BitBtn2, BitBtn3, BitBtn7, BitBtn4})
        fields.add(button);

    DBGrid1 = new DbGrid(DbGrid::Kind::Plain);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setColumns({ReportColumn("spmc", "药品名称", 150), ReportColumn("xhgg", "型号规格", 100),
                         ReportColumn("dw", "单位", 40), ReportColumn("jx", "剂型", 50),
                         ReportColumn("ph", "生产批号", 90), ReportColumn("scrq", "生产日期", 80),
                         ReportColumn("yxrq", "有效期", 80), ReportColumn("pzwj", "批准文号", 120),
                         ReportColumn("sccj", "生产厂家", 130), ReportColumn("kcsl", "库存数量", 70),
                         ReportColumn("pdsl", "盘点数量", 70), ReportColumn("yksl", "盈亏数量", 70),
                         ReportColumn("drq", "盘点日期", 80), ReportColumn("bz", "备注", 160)});
    DBGrid1->setDataSource(DemoDM->qpdcx_s);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(filters);
    layout->addWidget(DBGrid1, 1);
    // The starting size; showEvent widens it afterwards when the grid's columns need more room.
    resize(980, 520);

    // The calendar buttons stand over their edits, so they are made once the edits have their place.
    BitBtn5 = new PickerButton(Edit2, QStringLiteral("BitBtn5"));
    BitBtn6 = new PickerButton(Edit3, QStringLiteral("BitBtn6"));
    ConnectDateButton(BitBtn5, Edit3);
    ConnectDateButton(BitBtn6);

    connect(BitBtn1, &QPushButton::clicked, this, &TFormckpd::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFormckpd::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TFormckpd::BitBtn3Click);
    connect(BitBtn7, &QPushButton::clicked, this, &TFormckpd::BitBtn7Click);
    // "返回" rejects, which passes through done, so the list query is closed.
    connect(BitBtn4, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormckpd::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    // The filters are reset on every show: no name and both dates today, so the first list holds
    // today's counts of all goods.
    Edit1->clear();
    Edit2->setText(DateText(Clock::Today()));
    Edit3->setText(DateText(Clock::Today()));
    BitBtn1Click();
    // Every column in sight where the screen is wide enough.
    WidenWithinScreen(this, width() + DBGrid1->fullWidth() - DBGrid1->width());
    CentreOnOwner(this);
}

void TFormckpd::done(int result)
{
    // qpdcx is closed however the dialog ends, before the base class closes it.
    DemoDM->qpdcx->close();
    QDialog::done(result);
}

void TFormckpd::BitBtn1Click()
{
    // Both dates are read before the list is touched: a text that is no date keeps the list.
    std::optional<QDate> from, to;
    if (!ReadDateFilter(Edit2, &from) || !ReadDateFilter(Edit3, &to))
        return;
    // Prefix match: "阿莫" becomes "阿莫%" and matches names or specs starting with it, while an empty
    // edit gives "%".
    const QString fromStart = Edit1->text() + QLatin1Char('%');
    Query *q = DemoDM->qpdcx;
    try {
        q->close();
        q->clearSql();
        q->addSql(QStringLiteral("select * from x_ckpdb where (spmc like :spmc or xhgg like :xhgg )"));
        q->setText(QStringLiteral("spmc"), fromStart);
        q->setText(QStringLiteral("xhgg"), fromStart);
        // Each bound is added only when its date is set, so an empty date edit leaves that side
        // open.
        if (from) {
            q->addSql(QStringLiteral(" and drq>= :rq0 "));
            q->setDate(QStringLiteral("rq0"), *from);
        }
        if (to) {
            q->addSql(QStringLiteral(" and drq<= :rq1 "));
            q->setDate(QStringLiteral("rq1"), *to);
        }
        // Orders names by the PINYIN collation, then by count date.
        q->addSql(QStringLiteral(" order by  spmc collate PINYIN,drq "));
        q->open();
    } catch (const DbError &e) {
        // The query was closed before the failure, so the list stays empty and the operator sees
        // the error.
        ShowDbError(e);
    }
}

void TFormckpd::BitBtn2Click()
{
    // The new-record dialog refreshes the list after each count it saves.
    TFormxzpd dialog(this);
    ExecModal(&dialog);
}

void TFormckpd::BitBtn3Click()
{
    Query *q = DemoDM->qpdcx;
    // With no list or no rows there is no current record to delete.
    if (!q->isActive() || q->isEmpty())
        return;
    if (!AskYesNo(QStringLiteral("您确定删除此条盘点记录吗？"), QStringLiteral("询问")))
        return;
    try {
        // The record is deleted by the iid of the grid's current row.
        DeleteStockCount(q->asInt(QStringLiteral("iid")));
    } catch (const DbError &e) {
        ShowDbError(e);
        // A failed delete leaves the list as it was and is not re-read.
        return;
    }
    // The re-read has its own try, so a failure there is reported apart from the delete that
    // already succeeded.
    try {
        q->reopen();
    } catch (const DbError &e) {
        ShowDbError(e);
    }
}

void TFormckpd::BitBtn7Click()
{
    Query *q = DemoDM->qpdcx;
    // Exports only when rows are listed; otherwise the click does nothing.
    if (q->isActive() && !q->isEmpty())
        ExportGridViaOle(DBGrid1);
}
