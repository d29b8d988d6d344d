#include "finance/statementwindow.h"

#include "finance/moneychecks.h"
#include "finance/moneylookups.h"
#include "finance/statementbuild.h"
#include "finance/statementparty.h"
#include "finance/statementprint.h"
#include "finance/statementreport.h"
#include "masterdata/reportcolumn.h"
#include "platform/system/clock.h"
#include "platform/text/datetext.h"
#include "platform/database/dberror.h"
#include "platform/widgets/dbgrid.h"
#include "platform/database/dbquery.h"
#include "platform/database/dbtransaction.h"
#include "platform/widgets/fieldgrid.h"
#include "platform/widgets/messages.h"
#include "platform/widgets/pagecontrol.h"
#include "platform/widgets/pickerbutton.h"
#include "platform/widgets/waitcursor.h"
#include "platform/widgets/workprogress.h"
#include "platform/report/report.h"
#include "shell/datamod.h"
#include "shell/datebutton.h"
#include "shell/gridtoexcel.h"
#include "shell/querysteps.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

TFormcwskgl *Formcwskgl = nullptr;
TFormcwskgl_fk *Formcwskgl_fk = nullptr;

namespace {

const QString kByInsertion = QStringLiteral("select * from x_cwmxb order by iid ");
const QString kByScreenOrder = QStringLiteral("select * from x_cwmxb order by pxdrq,iid ");

bool IsReceivables(MoneyKind kind)
{
    return kind == MoneyKind::Income;
}

QList<GridColumn> StatementColumns(MoneyKind kind)
{
    const bool receivables = IsReceivables(kind);
    // Narrow starting widths that the texts widen: every column, the remarks last, stays in
    // sight on a small screen.
    return {ReportColumn("strdrq", "日期", 90),
            ReportColumn("djh", "单据号", 111),
            ReportColumn("spmc", "商品名称", 120),
            ReportColumn("xhgg", "规格", 80),
            ReportColumn("dw", "单位", 40),
            ReportColumn("sl", "数量", 60),
            ReportColumn("dj", "单价", 60),
            ReportColumn("je", receivables ? "销售金额" : "购货金额", 80, "0.00"),
            ReportColumn("yfkje", receivables ? "收款金额" : "付款金额", 80, "0.00"),
            ReportColumn("qkje", "欠款", 80, "0.00"),
            ReportColumn("ye", "余款", 80, "0.00"),
            ReportColumn("bzsm", "备注说明", 200)};
}

QLabel *Hint(const QString &name, const QString &text)
{
    QLabel *label = NewLabel(text, nullptr, name);
    label->setStyleSheet(QStringLiteral("color: red;"));
    return label;
}

QPushButton *HiddenButton(const QString &name, const QString &caption)
{
    QPushButton *button = NewButton(name, caption);
    button->hide();
    return button;
}

// Enter in the statement grid moves to the next cell, on to the next row after the last.
void MoveToNextCell(DbGrid *grid)
{
    const QModelIndex current = grid->currentIndex();
    const QAbstractItemModel *model = grid->model();
    if (!current.isValid() || !model)
        return;
    int row = current.row();
    int column = current.column();
    do {
        if (++column >= model->columnCount()) {
            column = 0;
            if (++row >= model->rowCount())
                return;
        }
    } while (grid->isColumnHidden(column));
    grid->setCurrentIndex(model->index(row, column));
}

} // namespace

TStatementWindow::TStatementWindow(MoneyKind kind, QWidget *owner) : QDialog(owner), m_kind(kind)
{
    const bool receivables = IsReceivables(kind);
    setObjectName(receivables ? QStringLiteral("Formcwskgl") : QStringLiteral("Formcwskgl_fk"));
    setWindowTitle(receivables ? QStringLiteral("财务应收账期对账管理") : QStringLiteral("财务应付款对账管理(和供应商对账)"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint
                   | Qt::WindowCloseButtonHint | Qt::WindowContextHelpButtonHint);
    resize(1089, 594);
    setWindowState(windowState() | Qt::WindowMaximized);

    RMsdg = new Report(QStringLiteral("RMsdg"), this);
    RMsdg->setOffersWorkbook(true);
    RMsdg->addDataSet(DemoDM->qkhdzdb_s);
    RMsdg->addDataSet(DemoDM->qdddzdb_s);

    pgc = new PageControl;
    pgc->setObjectName(QStringLiteral("pgc"));
    buildStatementPage();
    buildHistoryPage();
    pgc->addPage(TabSheet1, receivables ? QStringLiteral("财务应收款账期对账管理") : QStringLiteral("财务应付款账期对账管理"));
    pgc->addPage(TabSheet2, QStringLiteral("历史对账查询"), false);
    pgc->setActivePage(TabSheet1);
    (new QVBoxLayout(this))->addWidget(pgc);
    connect(pgc, &PageControl::changed, this, &TStatementWindow::pgcChange);
}

void TStatementWindow::buildStatementPage()
{
    const bool receivables = IsReceivables(m_kind);
    TabSheet1 = new QWidget;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    GroupBox1 = NewGroup(QStringLiteral("GroupBox1"), QStringLiteral("查询账期条件"));
    BitBtn1 = NewButton(QStringLiteral("BitBtn1"), QStringLiteral("查询统计"));
    BitBtn5 = NewButton(QStringLiteral("BitBtn5"), QStringLiteral("导出Excel"));
    BitBtn17 = NewButton(QStringLiteral("BitBtn17"), QStringLiteral("打印"));
    BitBtn6 = NewButton(QStringLiteral("BitBtn6"), QStringLiteral("返回"));
    BitBtn2 = NewButton(QStringLiteral("BitBtn2"), QStringLiteral("报表设计"));
    BitBtn4 = NewButton(QStringLiteral("BitBtn4"), QStringLiteral("删除当前对账数据"));
    BitBtn3 = HiddenButton(QStringLiteral("BitBtn3"), QStringLiteral("保存对账数据"));
    btnfh = HiddenButton(QStringLiteral("btnfh"), QStringLiteral("btnfh"));
    pgg1 = new QProgressBar;
    pgg1->setObjectName(QStringLiteral("pgg1"));
    pgg1->setRange(0, 100);
    pgg1->setValue(0);
    Label4 = Hint(QStringLiteral("Label4"),
                  receivables ? QStringLiteral("提示：最后一行总的\"欠款\"=上期欠款“加”最后一行总的销售金额“减”最后一行总的收款金额")
                              : QStringLiteral("提示：最后一行总的\"欠款\"=上期欠款“加”最后一行总的销售金额“减”最后一行总的付款金额"));
    Label8 = Hint(QStringLiteral("Label8"), QStringLiteral("如欠款为负数的话，则转到余款里！"));

    FieldGrid fields(GroupBox1);
    const PeriodEdits period = addPeriodEdits(fields, receivables ? QStringLiteral("客户名称") : QStringLiteral("供应商名"), 1);
    Edit1 = period.party;
    Edit2 = period.from;
    Edit3 = period.to;
    Label1 = period.partyLabel;
    for (QPushButton *button : {BitBtn1, BitBtn5, BitBtn17, BitBtn6, BitBtn2, BitBtn4, BitBtn3, btnfh})
        fields.add(button);
    fields.nextRow();
    fields.add(pgg1, 6);
    fields.nextRow();
    fields.add(Label4, 8);
    fields.nextRow();
    fields.add(Label8, 8);

    DBGridEh2 = new DbGrid(DbGrid::Kind::Sortable);
    DBGridEh2->setObjectName(QStringLiteral("DBGridEh2"));
    DBGridEh2->setColumns(StatementColumns(m_kind));
    DBGridEh2->setDataSource(DemoDM->qcwhzbd_s);

    auto *layout = new QVBoxLayout(TabSheet1);
    layout->addWidget(GroupBox1);
    layout->addWidget(DBGridEh2, 1);

    addPeriodPickers(period, {&BitBtn9, &BitBtn7, &BitBtn8}, {QStringLiteral("BitBtn9"), QStringLiteral("BitBtn7"), QStringLiteral("BitBtn8")});

    connect(BitBtn9, &QPushButton::clicked, this, &TStatementWindow::BitBtn9Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TStatementWindow::BitBtn1Click);
    connect(BitBtn5, &QPushButton::clicked, this, &TStatementWindow::BitBtn5Click);
    connect(BitBtn17, &QPushButton::clicked, this, &TStatementWindow::BitBtn17Click);
    connect(BitBtn6, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn2, &QPushButton::clicked, this, &TStatementWindow::BitBtn2Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TStatementWindow::BitBtn4Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TStatementWindow::BitBtn3Click);
    connect(btnfh, &QPushButton::clicked, this, &TStatementWindow::btnfhClick);
    connect(DBGridEh2, &DbGrid::rowActivated, this, [this] { MoveToNextCell(DBGridEh2); });
}

void TStatementWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    const QDate today = Clock::Today();
    Edit1->clear();
    Edit2->setText(DateText(today.addDays(-30)));
    Edit3->setText(DateText(today));
    Edit6->setText(DateText(today.addDays(-60)));
    Edit7->setText(DateText(today));
    // The clerk starts with the party; without a focus the first keys would go nowhere.
    Edit1->setFocus(Qt::OtherFocusReason);
    // The window opens on the statement the last build left, in the order it was written.
    try {
        OpenWith(DemoDM->qcwhzbd, kByInsertion);
    } catch (const DbError &e) {
        ShowDbError(e);
    }
}

void TStatementWindow::done(int result)
{
    DemoDM->qcwhzbd->close();
    DemoDM->qckhzcx->close();
    DemoDM->qckmxcx->close();
    QDialog::done(result);
}

bool TStatementWindow::showsRows(const Query *q)
{
    return q->isActive() && !q->isEmpty();
}

void TStatementWindow::runReport(const QString &templateFile, StatementReportAction action)
{
    try {
        RunStatementReport(*RMsdg, templateFile, action);
    } catch (const DbError &e) {
        ShowDbError(e);
    }
}

void TStatementWindow::showProgress(int position, int maximum)
{
    if (!m_progress)
        m_progress = std::make_unique<ProgressRepaint>(pgg1);
    // The build runs without the event loop: the bar it moves reaches the screen only here.
    if (m_progress->show(position, maximum) && pgg1->isVisible())
        ShowPaintedDuringStep();
}

// Both dates of a range must be given and be dates; the first failing check shows its message.
bool TStatementWindow::readDateRange(QLineEdit *fromEdit, const QString &fromName, QLineEdit *toEdit,
                                     const QString &toName, QDate *from, QDate *to)
{
    for (const auto &[edit, name] : {std::pair{fromEdit, fromName}, std::pair{toEdit, toName}}) {
        if (edit->text().isEmpty()) {
            MoneyMessage(name + QStringLiteral("不能为空！"));
            return false;
        }
    }
    // A text that is no date is refused here, before anything is written.
    const std::optional<QDate> first = MoneyDateIn(fromEdit, fromName);
    if (!first)
        return false;
    const std::optional<QDate> last = MoneyDateIn(toEdit, toName);
    if (!last)
        return false;
    *from = *first;
    *to = *last;
    return true;
}

bool TStatementWindow::readPeriod(QDate *start, QDate *end)
{
    if (!readDateRange(Edit2, QStringLiteral("账期开始日期"), Edit3, QStringLiteral("账期截止日期"), start, end))
        return false;
    // A period that ends before it starts holds nothing: its statement would show no line and
    // a balance that is no balance.
    if (*start > *end) {
        Edit2->setFocus();
        MoneyMessage(QStringLiteral("账期开始日期不能大于截止日期！"));
        return false;
    }
    return true;
}

bool TStatementWindow::partyGiven()
{
    if (!Edit1->text().isEmpty())
        return true;
    if (IsReceivables(m_kind)) {
        MoneyMessage(QStringLiteral("客户名称不能为空！"));
    } else {
        Edit1->setFocus();
        MoneyMessage(QStringLiteral("供应商名称不能为空！"));
    }
    return false;
}

void TStatementWindow::BitBtn1Click()
{
    if (!partyGiven())
        return;
    QDate start, end;
    if (!readPeriod(&start, &end))
        return;
    WaitCursor wait;
    try {
        // A misspelt name would build a statement of zeros that looks like a settled account.
        if (!StatementPartyKnown(m_kind, Edit1->text())) {
            Edit1->setFocus();
            MoneyMessage((IsReceivables(m_kind) ? QStringLiteral("没有找到客户“%1”！") : QStringLiteral("没有找到供应商“%1”！"))
                             .arg(Edit1->text()));
            return;
        }
        BuildPeriodStatement(m_kind, Edit1->text(), start, end,
                             [this](int position, int maximum) { showProgress(position, maximum); });
        // Right after a build the rows show in statement order: each month's rows, then the
        // rows placed after the last month, then the total.
        OpenWith(DemoDM->qcwhzbd, kByScreenOrder);
    } catch (const DbError &e) {
        ShowDbError(e);
    }
    showProgress(0, 100);
}

void TStatementWindow::BitBtn5Click()
{
    if (showsRows(DemoDM->qcwhzbd))
        ExportGridEhToExcel(DemoDM->qcwhzbd, DBGridEh2);
}

void TStatementWindow::BitBtn2Click()
{
    runReport(StatementTemplateFile(m_kind), StatementReportAction::Design);
}

void TStatementWindow::btnfhClick()
{
    try {
        MarkStatementVoucher();
        DemoDM->qcwhzbd->open();
    } catch (const DbError &e) {
        ShowDbError(e);
    }
}

void TStatementWindow::BitBtn17Click()
{
    Query *shown = DemoDM->qcwhzbd;
    if (!showsRows(shown) || !StatementTemplateReady(*RMsdg, StatementTemplateFile(m_kind)))
        return;
    try {
        // Tens of thousands of lines take seconds to write: the hourglass shows from the click
        // until the preview opens.
        const WaitCursor wait;
        // The voucher id and the buffers are written together, so a failed print leaves
        // neither half done.
        DbTransaction transaction(DemoDM->democnn);
        MarkStatementVoucher();
        FillStatementBuffers();
        transaction.commit();
        shown->open(); // the grid shows the new voucher id, from its first row
    } catch (const DbError &e) {
        ShowDbError(e);
        return;
    }
    runReport(StatementTemplateFile(m_kind), StatementReportAction::Preview);
}

void TStatementWindow::BitBtn4Click()
{
    if (!askAbout(DemoDM->qcwhzbd, QStringLiteral("您确定要删除当前对账数据吗？")))
        return;
    try {
        ClearStatement();
        OpenWith(DemoDM->qcwhzbd, kByInsertion);
    } catch (const DbError &e) {
        ShowDbError(e);
        return;
    }
    MoneyMessage(QStringLiteral("数据删除成功！"));
}

void TStatementWindow::BitBtn9Click()
{
    // A supplier search that finds nothing leaves the focus where it is.
    pickParty(Edit1, m_kind, Edit2, IsReceivables(m_kind));
}

void TStatementWindow::pickParty(QLineEdit *edit, MoneyKind partyKind, QWidget *next, bool focusEditWhenNone)
{
    PartyChoice choice;
    try {
        choice = LookUpParty(this, partyKind, QLatin1Char('%') + edit->text() + QLatin1Char('%'));
    } catch (const DbError &e) {
        ShowDbError(e);
        return;
    }
    if (choice.outcome == LookupOutcome::NoMatch) {
        if (focusEditWhenNone)
            edit->setFocus();
    } else if (choice.outcome == LookupOutcome::Chosen) {
        edit->setText(choice.name);
        next->setFocus();
    }
}

TStatementWindow::PeriodEdits TStatementWindow::addPeriodEdits(FieldGrid &fields, const QString &partyCaption,
                                                               int firstNumber)
{
    // Both pages name their edits and labels in one run of numbers: Edit1..3 / Label1..3 on
    // the statement, Edit5..7 / Label5..7 on the history.
    const auto name = [firstNumber](const char *prefix, int offset) {
        return QString::fromLatin1(prefix) + QString::number(firstNumber + offset);
    };
    PeriodEdits edits{NewEdit(name("Edit", 0)), NewEdit(name("Edit", 1)), NewEdit(name("Edit", 2)), nullptr};
    edits.partyLabel = fields.add(partyCaption, edits.party, name("Label", 0));
    fields.add(QStringLiteral("账期开始日期"), edits.from, name("Label", 1));
    fields.add(QStringLiteral("截止日期"), edits.to, name("Label", 2));
    return edits;
}

void TStatementWindow::addPeriodPickers(const PeriodEdits &edits, const std::array<PickerButton **, 3> &pickers,
                                        const std::array<QString, 3> &names)
{
    // The ">>>" buttons stand over their edits, so the edits must have their place first; the
    // start of the period moves on to its end once a date is chosen.
    *pickers[0] = new PickerButton(edits.party, names[0]);
    *pickers[1] = new PickerButton(edits.from, names[1]);
    *pickers[2] = new PickerButton(edits.to, names[2]);
    ConnectDateButton(*pickers[1], edits.to);
    ConnectDateButton(*pickers[2]);
}

bool TStatementWindow::askAbout(const Query *shown, const QString &question)
{
    return showsRows(shown) && AskYesNo(question, QStringLiteral("询问"));
}
