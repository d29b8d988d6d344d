/*
 * Drives the hidden history page of the statement windows through their edits and buttons, then
 * checks the saved tables x_cwhzb_bak and x_cwmxb_bak, the history lists DemoDM->qckhzcx and
 * qckmxcx, the messages MessageSeam recorded and the print buffers tb_mxb and tb_khb. Every slot
 * starts from a fresh TestAppFolder made by init, with report templates installed, message and
 * report recording on and the current user set. cleanup deletes the window before it stops
 * recording and deletes the folder. The helpers build and save, or fill the three query edits and
 * query, so each slot follows the clerk's order: build, save, query, then edit, delete or print.
 */
#include "finance/formxgcwdz.h"
#include "finance/statementwindow.h"
#include "platform/widgets/dbgrid.h"
#include "platform/database/dbquery.h"
#include "platform/widgets/messages.h"
#include "platform/widgets/pagecontrol.h"
#include "platform/report/reportseam.h"
#include "shell/datamod.h"
#include "shell/global.h"
#include "support/appfolder.h"
#include "support/reporttemplates.h"
#include "support/statementdata.h"

#include <QAction>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

// The history of saved statements, part of both statement windows though never shown: save,
// query, delete, line edit and print (today is 2024-03-15).
namespace {

// The one party of most slots; AddParty, the stored documents, the saved statements and the party
// edits all use this name, so queries by name part and the build find the same rows.
const QString kParty = QStringLiteral("仁和药店");
// Asked on every save once a statement is built; the slots expect it first in the recorded
// messages, before any check of the edits.
const QString kSaveQuestion = QStringLiteral("您确定要保存当前的对账数据吗？");
// Recorded only after the save question is answered yes and the edits pass their checks.
const QString kSaved = QStringLiteral("数据保存成功，可以到历史对账查询里查询！");

// A saved statement of `party` for start..end: its summary and one saved line per label.
void AddSavedStatement(const TestAppFolder &app, const QString &party, const QString &start, const QString &end,
                       const QStringList &lines, const QString &phone = QString())
{
    // Arguments fill %1 party, %2 start, %3 end, %4 party again and %5 phone, so lxr becomes
    // 联系人仁和药店 for kParty, as printSavedStatement looks for on the page. The summary amounts are
    // fixed (sqje 0, bqxsje 100, bqjyje 80), which clickedRows reads back formatted as 0.00,
    // 100.00 and 80.00.
    app.exec(QStringLiteral("insert into x_cwhzb_bak(khbh,khmc,lxr,lxdh,ksrq,jsrq,sqje,bqxsje,bqfkje,bqjyje,dzrq,zdr) "
                            "values('%1','%1','联系人%4','%5','%2','%3',0,100,20,80,'2024-03-15','张会计')")
                 .arg(party, start, end, party, phone));
    // Each label becomes both strdrq and djh of one line; je '10.5', yfkje 2.345 and a NULL qkje
    // are the values lineEdit expects in its dialog and printSavedStatement expects in the
    // buffers.
    for (const QString &line : lines)
        app.exec(QStringLiteral("insert into x_cwmxb_bak(khbh,khmc,strdrq,djh,spmc,je,yfkje,qkje,bzsm,ksrq,jsrq) "
                                "values('%1','%1','%4','%4','药','10.5',2.345,NULL,'备注','%2','%3')")
                     .arg(party, start, end, line));
}

} // namespace

// QtTest runs each private slot as a test function, and a slot ending in _data supplies the rows
// for the slot of the same name. One window and one folder live at a time, in the two members.
class StatementHistoryTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void saveKeepsTheShownOrder();
    void saveReplacesAnEarlierSave();
    void saveNotDone_data();
    void saveNotDone();
    void queryListsByStartDate_data();
    void queryListsByStartDate();
    void queryRefused_data();
    void queryRefused();
    void pageChangeListsAgain();
    void clickedRows();
    void deleteTakesTheLinesWithinItsPeriod();
    void lineEdit_data();
    void lineEdit();
    void printSavedStatement();

private:
    void addCustomerHistory();
    // Income opens the receivables window, any other kind the payables one; both are used through
    // TStatementWindow. Slots that open a second window delete the first themselves, as
    // saveKeepsTheShownOrder does.
    void openWindow(MoneyKind kind = MoneyKind::Income)
    {
        if (kind == MoneyKind::Income)
            m_window = new TFormcwskgl;
        else
            m_window = new TFormcwskgl_fk;
        m_window->show();
    }
    // The Yes answer is scripted after the build and before the save click, so it answers the save
    // question rather than anything the build might ask.
    void buildAndSave(const QString &start, const QString &end)
    {
        m_window->Edit1->setText(kParty);
        m_window->Edit2->setText(start);
        m_window->Edit3->setText(end);
        m_window->BitBtn1->click();
        MessageSeam::ScriptAnswers({MsgResult::Yes});
        m_window->BitBtn3->click();
    }
    // Fills the party name part and the start date range of the history page, then lists the
    // matching saved summaries with BitBtn10.
    void query(const QString &part, const QString &from, const QString &to)
    {
        m_window->Edit5->setText(part);
        m_window->Edit6->setText(from);
        m_window->Edit7->setText(to);
        m_window->BitBtn10->click();
    }

    // Created in init and deleted in cleanup, so every slot writes into empty tables.
    TestAppFolder *m_folder = nullptr;
    // The open window; cleanup deletes it, and a slot that reopens deletes it first.
    TStatementWindow *m_window = nullptr;
};

// Templates are installed so that prints and designs find their report files; CurrentUserName is
// the value expected in zdr and czy.
void StatementHistoryTest::init()
{
    m_folder = new TestAppFolder();
    InstallReportTemplates(*m_folder);
    MessageSeam::StartRecording();
    ReportSeam::StartRecording();
    CurrentUserName = QStringLiteral("张会计");
}

// The window goes first, while the folder still exists, and the folder last, after the seams stop
// recording.
void StatementHistoryTest::cleanup()
{
    delete m_window;
    m_window = nullptr;
    ReportSeam::StopRecording();
    MessageSeam::StopRecording();
    delete m_folder;
    m_folder = nullptr;
}

// Built over January to March this gives sales of 160 (100 + 60), receipts of 30 and a balance of
// 130, the sums saveKeepsTheShownOrder expects in the saved summary.
void StatementHistoryTest::addCustomerHistory()
{
    AddParty(*m_folder, kParty, QStringLiteral("0571-8888"));
    AddStoredDocument(*m_folder, QStringLiteral("XS1"), kParty, QStringLiteral("2024-01-15"), 100);
    AddStoredDocument(*m_folder, QStringLiteral("XS2"), kParty, QStringLiteral("2024-03-08"), 60);
    AddMoneyRecord(*m_folder, QStringLiteral("HK1"), kParty, QStringLiteral("2024-02-10"), 30);
}

// A statement saved right after its build keeps the order of the screen; one saved after the
// window was opened again keeps the order its rows were written in.
void StatementHistoryTest::saveKeepsTheShownOrder()
{
    addCustomerHistory();
    openWindow();
    // Builds January to March and saves with the scripted yes.
    buildAndSave(QStringLiteral("2024-01-01"), QStringLiteral("2024-03-31"));
    QCOMPARE(MessageSeam::Texts(), (QStringList{kSaveQuestion, kSaved}));
    // The save question carries the question caption and icon.
    QCOMPARE(MessageSeam::Messages().first().caption, QStringLiteral("询问"));
    QCOMPARE(MessageSeam::Messages().first().icon, MsgIcon::Question);
    // The February receipt sits after the March subtotal because its month has no sales lines; its
    // remark below says as much.
    const QStringList screen{"上期余额(欠款)", "2024-01-15", "小计", "2024-03-08", "小计", "2024-02-10", "总计"};
    // Ordered by iid, the saved lines follow the grid as built.
    QCOMPARE(m_folder->column(QStringLiteral("select strdrq from x_cwmxb_bak order by iid")), screen);
    // A document line keeps product, spec, unit, quantity 1.0, price and amount; the receipt line
    // has an empty djh, yfkje 30 and the remark; both carry the period in ksrq and jsrq, and zdjh
    // stays null until a print.
    QCOMPARE(m_folder->column(QStringLiteral(
                 "select khbh||'|'||khmc||'|'||ifnull(drq,'null')||'|'||djh||'|'||spmc||'|'||xhgg||'|'||dw||'|'||ifnull(sl,'null')"
                 "||'|'||ifnull(dj,'null')||'|'||ifnull(je,'null')||'|'||ifnull(yfkje,'null')||'|'||ifnull(qkje,'null')"
                 "||'|'||bzsm||'|'||ksrq||'|'||jsrq||'|'||ifnull(zdjh,'null') from x_cwmxb_bak where strdrq in ('2024-01-15','2024-02-10') order by iid")),
             (QStringList{"仁和药店|仁和药店|2024-01-15|XS1|阿莫西林胶囊|0.25g*24|盒|1.0|100.0|100.0|null|null||2024-01-01|2024-03-31|null",
                          "仁和药店|仁和药店|2024-02-10||客户付款.|||null|null|null|30.0|null|"
                          "货款(所在月份没有销售明细记录,财务对账放到最后了)|2024-01-01|2024-03-31|null"}));
    // Worked sums: sqje 0, bqxsje 160, bqfkje 30, bqjyje 130 = 0 + 160 − 30; dzrq is today and zdr
    // the current user.
    QCOMPARE(m_folder->column(QStringLiteral("select khbh||'|'||khmc||'|'||lxr||'|'||lxdh||'|'||czhm||'|'||ksrq||'|'||jsrq"
                                             "||'|'||sqje||'|'||bqxsje||'|'||bqfkje||'|'||bqjyje||'|'||dzrq||'|'||zdr||'|'||zdjh"
                                             "||'|'||bzsm from x_cwhzb_bak")),
             QStringList{"仁和药店|仁和药店||0571-8888||2024-01-01|2024-03-31|0.0|160.0|30.0|130.0|2024-03-15|张会计||"});
    // After the save the grid is back on its first row and the progress bar at 0.
    QCOMPARE(DemoDM->qcwhzbd->currentRow(), 0);
    QCOMPARE(m_window->pgg1->value(), 0);

    // The reopened window lists the statement in the order it was written, with no build; the save
    // below then writes that order.
    delete m_window;
    openWindow();
    // Cleared so only the second save's messages are compared.
    MessageSeam::Clear();
    m_window->Edit1->setText(kParty);
    m_window->Edit2->setText(QStringLiteral("2024-01-01"));
    m_window->Edit3->setText(QStringLiteral("2024-03-31"));
    // Saving without a new build still asks and saves what the grid lists.
    m_window->BitBtn3->click();
    QCOMPARE(MessageSeam::Texts(), (QStringList{kSaveQuestion, kSaved}));
    // In written order the February receipt comes before the second subtotal, unlike the screen
    // order above.
    QCOMPARE(m_folder->column(QStringLiteral("select strdrq from x_cwmxb_bak order by iid")),
             (QStringList{"上期余额(欠款)", "2024-01-15", "小计", "2024-03-08", "2024-02-10", "小计", "总计"}));
}

void StatementHistoryTest::saveReplacesAnEarlierSave()
{
    addCustomerHistory();
    // Another party's save for the same period, which must survive both saves below.
    AddSavedStatement(*m_folder, QStringLiteral("别家"), QStringLiteral("2024-01-01"), QStringLiteral("2024-03-31"),
                      {QStringLiteral("其他")});
    openWindow();
    buildAndSave(QStringLiteral("2024-01-01"), QStringLiteral("2024-03-31"));
    // A second save of the same party and period replaces the first: seven lines, not fourteen,
    // and one summary.
    buildAndSave(QStringLiteral("2024-01-01"), QStringLiteral("2024-03-31"));
    QCOMPARE(m_folder->column(QStringLiteral("select khmc||'|'||count(*) from x_cwmxb_bak group by khmc order by khmc")),
             (QStringList{"仁和药店|7", "别家|1"}));
    QCOMPARE(m_folder->column(QStringLiteral("select khmc from x_cwhzb_bak order by khmc")), (QStringList{"仁和药店", "别家"}));
    // Another period is another saved statement.
    buildAndSave(QStringLiteral("2024-02-01"), QStringLiteral("2024-03-31"));
    // Three summaries: the party's two periods and the other party's.
    QCOMPARE(m_folder->scalar(QStringLiteral("select count(*) from x_cwhzb_bak")), QStringLiteral("3"));
}

// Rows give whether a statement is built first, the answer to the save question, the party and
// start typed after the build, and the expected messages.
void StatementHistoryTest::saveNotDone_data()
{
    QTest::addColumn<bool>("built");
    QTest::addColumn<MsgResult>("answer");
    QTest::addColumn<QString>("party");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QStringList>("messages");
    // Without a statement nothing is asked.
    QTest::newRow("no statement") << false << MsgResult::Yes << kParty << "2024-01-01" << QStringList();
    QTest::newRow("answered no") << true << MsgResult::No << kParty << "2024-01-01" << QStringList{kSaveQuestion};
    // The empty party is reported only after the question is answered yes.
    QTest::newRow("no customer") << true << MsgResult::Yes << "" << "2024-01-01"
                                 << QStringList{kSaveQuestion, "客户名称不能为空！"};
    // 2024-01-32 is no day, so the start date is refused after the yes.
    QTest::newRow("start no date") << true << MsgResult::Yes << kParty << "2024-01-32"
                                   << QStringList{kSaveQuestion, "账期开始日期“2024-01-32”不是有效的日期！"};
}

// A save that does not go ahead leaves the earlier save of the same statement as it was.
void StatementHistoryTest::saveNotDone()
{
    QFETCH(bool, built);
    QFETCH(MsgResult, answer);
    QFETCH(QString, party);
    QFETCH(QString, start);
    addCustomerHistory();
    // An earlier save of the same party and period, whose single line must stay as it was.
    AddSavedStatement(*m_folder, kParty, QStringLiteral("2024-01-01"), QStringLiteral("2024-03-31"),
                      {QStringLiteral("早先")});
    openWindow();
    if (built) {
        m_window->Edit1->setText(kParty);
        m_window->Edit2->setText(QStringLiteral("2024-01-01"));
        m_window->Edit3->setText(QStringLiteral("2024-03-31"));
        m_window->BitBtn1->click();
    }
    // The edits change after the build; the save checks these values, not those of the build.
    m_window->Edit1->setText(party);
    m_window->Edit2->setText(start);
    // Scripted before the click that asks.
    MessageSeam::ScriptAnswers({answer});
    m_window->BitBtn3->click();
    QTEST(MessageSeam::Texts(), "messages");
    // Only the earlier line is left, and one summary: the save wrote nothing.
    QCOMPARE(m_folder->column(QStringLiteral("select strdrq from x_cwmxb_bak")), QStringList{"早先"});
    QCOMPARE(m_folder->scalar(QStringLiteral("select count(*) from x_cwhzb_bak")), QStringLiteral("1"));
}

void StatementHistoryTest::queryListsByStartDate_data()
{
    QTest::addColumn<QString>("part");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    // Each expected summary joins party, start and end with '|'.
    QTest::addColumn<QStringList>("summaries"); // khmc|ksrq|jsrq in saving order
    QTest::addColumn<QStringList>("lines");     // of the first
    // The end date of a saved statement does not matter; a customer's and a supplier's of the
    // same name are listed together; the lines of a summary include those of a saved
    // statement of the same party within its period.
    QTest::newRow("start within, end after") << "仁和" << "2024-03-01" << "2024-03-31"
                                             << QStringList{"仁和药店|2024-03-01|2024-04-30", "仁和药店|2024-03-01|2024-03-31"}
                                             << QStringList{"三四月", "四月", "供应商三月"};
    // In saving order, that is the order of the AddSavedStatement calls below.
    QTest::newRow("all of them") << "" << "2024-01-01" << "2024-04-30"
                                 << QStringList{"仁和药店|2024-03-01|2024-04-30", "仁和药店|2024-04-01|2024-04-30",
                                                "仁和药店|2024-03-01|2024-03-31", "别家|2024-01-01|2024-01-31"}
                                 << QStringList{"三四月", "四月", "供应商三月"};
    // No saved party name contains this part, so both lists are empty.
    QTest::newRow("nothing") << "无此" << "2024-01-01" << "2024-04-30" << QStringList() << QStringList();
}

void StatementHistoryTest::queryListsByStartDate()
{
    QFETCH(QString, part);
    QFETCH(QString, from);
    QFETCH(QString, to);
    // Four saves, in the saving order the rows above expect.
    AddSavedStatement(*m_folder, kParty, QStringLiteral("2024-03-01"), QStringLiteral("2024-04-30"),
                      {QStringLiteral("三四月")});
    AddSavedStatement(*m_folder, kParty, QStringLiteral("2024-04-01"), QStringLiteral("2024-04-30"),
                      {QStringLiteral("四月")});
    // The same name as a supplier, saved from the payables window.
    AddSavedStatement(*m_folder, kParty, QStringLiteral("2024-03-01"), QStringLiteral("2024-03-31"),
                      {QStringLiteral("供应商三月")});
    AddSavedStatement(*m_folder, QStringLiteral("别家"), QStringLiteral("2024-01-01"), QStringLiteral("2024-01-31"),
                      {QStringLiteral("别家一月")});
    // Queried from the payables window, yet the customer-named saves list.
    openWindow(MoneyKind::Expense);
    query(part, from, to);
    QCOMPARE(MessageSeam::Texts(), QStringList());
    QStringList summaries;
    // Rebuilds each summary as khmc|ksrq|jsrq with the display text of its cells, to compare with
    // the row's list.
    Query *q = DemoDM->qckhzcx;
    for (int row = 0; row < q->recordCount(); ++row)
        summaries << Query::displayText(q->cell(row, q->fieldIndex(QStringLiteral("khmc")))) + QLatin1Char('|')
                         + Query::displayText(q->cell(row, q->fieldIndex(QStringLiteral("ksrq")))) + QLatin1Char('|')
                         + Query::displayText(q->cell(row, q->fieldIndex(QStringLiteral("jsrq"))));
    QTEST(summaries, "summaries");
    // The line list follows the current, first, summary.
    QTEST(ListedColumn(DemoDM->qckmxcx, QStringLiteral("strdrq")), "lines");
}

void StatementHistoryTest::queryRefused_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("message");
    // An empty start is reported before the end is looked at.
    QTest::newRow("no start") << "" << "" << "账期开始日期不能为空！";
    QTest::newRow("no end") << "2024-01-01" << "" << "截止日期不能为空！";
    QTest::newRow("start no date") << "一月" << "2024-03-31" << "账期开始日期“一月”不是有效的日期！";
    // April has 30 days, so 2024-04-31 is no date.
    QTest::newRow("end no date") << "2024-01-01" << "2024-04-31" << "截止日期“2024-04-31”不是有效的日期！";
}

void StatementHistoryTest::queryRefused()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    AddSavedStatement(*m_folder, kParty, QStringLiteral("2024-03-01"), QStringLiteral("2024-03-31"), {QStringLiteral("三月")});
    openWindow();
    // A valid query first lists the one March save.
    query(QString(), QStringLiteral("2024-01-01"), QStringLiteral("2024-03-31"));
    QCOMPARE(DemoDM->qckhzcx->recordCount(), 1);
    // The refused query shows its one message and leaves the earlier list of one summary as it
    // was.
    query(QString(), from, to);
    QFETCH(QString, message);
    QCOMPARE(MessageSeam::Texts(), QStringList{message});
    QCOMPARE(DemoDM->qckhzcx->recordCount(), 1);
}

// Were the history page ever shown, showing it would list the history, and going back would
// list the statement in the order it was written.
void StatementHistoryTest::pageChangeListsAgain()
{
    addCustomerHistory();
    AddSavedStatement(*m_folder, kParty, QStringLiteral("2024-03-01"), QStringLiteral("2024-03-31"), {QStringLiteral("三月")});
    openWindow();
    m_window->Edit1->setText(kParty);
    m_window->Edit2->setText(QStringLiteral("2024-01-01"));
    m_window->Edit3->setText(QStringLiteral("2024-03-31"));
    // Builds January to March on the statement page.
    m_window->BitBtn1->click();
    // Right after the build, row 4 is the March subtotal of the screen order.
    QCOMPARE(ListedColumn(DemoDM->qcwhzbd, QStringLiteral("strdrq")).at(4), QStringLiteral("小计"));
    // The page is made visible here, which the program itself does not do.
    m_window->pgc->setPageVisible(m_window->TabSheet2, true);
    // Showing the page lists the history with the history edits as they stand; the March save
    // falls within them and shows its one line.
    m_window->pgc->setCurrentWidget(m_window->TabSheet2);
    QCOMPARE(ListedColumn(DemoDM->qckhzcx, QStringLiteral("khmc")), QStringList{kParty});
    QCOMPARE(ListedColumn(DemoDM->qckmxcx, QStringLiteral("strdrq")), QStringList{"三月"});
    // Going back relists in written order, where row 4 is now the February receipt.
    m_window->pgc->setCurrentWidget(m_window->TabSheet1);
    QCOMPARE(ListedColumn(DemoDM->qcwhzbd, QStringLiteral("strdrq")).at(4), QStringLiteral("2024-02-10"));
}

void StatementHistoryTest::clickedRows()
{
    AddSavedStatement(*m_folder, kParty, QStringLiteral("2024-03-01"), QStringLiteral("2024-03-31"), {QStringLiteral("三月")});
    // Two saves with the same start date; the other party's has two lines.
    AddSavedStatement(*m_folder, QStringLiteral("别家"), QStringLiteral("2024-03-01"), QStringLiteral("2024-03-31"),
                      {QStringLiteral("别家1"), QStringLiteral("别家2")});
    openWindow();
    // The first summary is current, so only its line lists.
    query(QString(), QStringLiteral("2024-03-01"), QStringLiteral("2024-03-31"));
    QCOMPARE(ListedColumn(DemoDM->qckmxcx, QStringLiteral("strdrq")), QStringList{"三月"});
    // Amounts show in cents in both grids: a summary's 上期余额/销售/余额 and a line's 销售/收款.
    QCOMPARE((QStringList{m_window->DBGridEh1->cellText(0, 7), m_window->DBGridEh1->cellText(0, 8),
                          m_window->DBGridEh1->cellText(0, 9), m_window->DBGridEh3->cellText(0, 7),
                          m_window->DBGridEh3->cellText(0, 8), m_window->DBGridEh3->cellText(0, 9)}),
             (QStringList{"0.00", "100.00", "80.00", "10.50", "2.35", ""}));
    // Selecting and emitting rowClicked stands for a click on the second summary and relists the
    // lines.
    m_window->DBGridEh1->selectRow(1);
    emit m_window->DBGridEh1->rowClicked();
    QCOMPARE(ListedColumn(DemoDM->qckmxcx, QStringLiteral("strdrq")), (QStringList{"别家1", "别家2"}));
    // Clicking a line stores its iid in SelectedRecordId.
    m_window->DBGridEh3->selectRow(1);
    emit m_window->DBGridEh3->rowClicked();
    QCOMPARE(QString::number(SelectedRecordId), m_folder->scalar(QStringLiteral("select iid from x_cwmxb_bak where strdrq='别家2'")));
}

// Deleting a saved statement of March to April takes the saved lines of its party within that
// period, those of a saved statement for April alone included, but not that one's summary.
void StatementHistoryTest::deleteTakesTheLinesWithinItsPeriod()
{
    // Three saves: the party's March to April, the party's April only, and another party's March
    // to April.
    AddSavedStatement(*m_folder, kParty, QStringLiteral("2024-03-01"), QStringLiteral("2024-04-30"),
                      {QStringLiteral("三四月")});
    AddSavedStatement(*m_folder, kParty, QStringLiteral("2024-04-01"), QStringLiteral("2024-04-30"),
                      {QStringLiteral("四月")});
    AddSavedStatement(*m_folder, QStringLiteral("别家"), QStringLiteral("2024-03-01"), QStringLiteral("2024-04-30"),
                      {QStringLiteral("别家")});
    openWindow();
    // Lists both of the party's summaries, the March to April one current.
    query(kParty, QStringLiteral("2024-03-01"), QStringLiteral("2024-04-30"));
    // Answered no, all three saved lines remain.
    MessageSeam::ScriptAnswers({MsgResult::No});
    m_window->BitBtn21->click();
    QCOMPARE(m_folder->scalar(QStringLiteral("select count(*) from x_cwmxb_bak")), QStringLiteral("3"));

    MessageSeam::Clear();
    MessageSeam::ScriptAnswers({MsgResult::Yes});
    // Answered yes, the current summary and the party's lines within 2024-03-01..2024-04-30 go,
    // which takes the April line as well; the April summary and the other party stay.
    m_window->BitBtn21->click();
    QCOMPARE(MessageSeam::Texts(), (QStringList{"您确定要删除选择的对账数据吗？", "数据删除成功！"}));
    QCOMPARE(m_folder->column(QStringLiteral("select strdrq from x_cwmxb_bak")), QStringList{"别家"});
    QCOMPARE(m_folder->column(QStringLiteral("select khmc||'|'||ksrq from x_cwhzb_bak order by iid")),
             (QStringList{"仁和药店|2024-04-01", "别家|2024-03-01"}));
    // Both lists again, from the first summary left.
    QCOMPARE(ListedColumn(DemoDM->qckhzcx, QStringLiteral("ksrq")), QStringList{"2024-04-01"});
    // The April summary is now first and current, and its one line was deleted with the period
    // above.
    QCOMPARE(ListedColumn(DemoDM->qckmxcx, QStringLiteral("strdrq")), QStringList());
}

void StatementHistoryTest::lineEdit_data()
{
    // Typed into the dialog's four edits in this order.
    QTest::addColumn<QStringList>("typed"); // je, yfkje, qkje, bzsm
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("messages");
    // A typed -3 is stored as -3.0.
    QTest::newRow("changed") << QStringList{"12.5", "-3", "9.5", "改过"} << true << "12.5|-3.0|9.5|改过" << QStringList();
    QTest::newRow("cancelled") << QStringList{"12.5", "-3", "9.5", "改过"} << false << "10.5|2.345|null|备注"
                               << QStringList();
    // One value that is no number refuses the whole edit; the line keeps all four old values.
    QTest::newRow("no number") << QStringList{"12.5", "三元", "9.5", "改过"} << true << "10.5|2.345|null|备注"
                               << QStringList{"已付款金额“三元”不是有效的数字！"};
    // An empty balance is refused, though the dialog showed the null as 0.
    QTest::newRow("empty") << QStringList{"12.5", "3", "", "改过"} << true << "10.5|2.345|null|备注"
                           << QStringList{"余额（欠款）“”不是有效的数字！"};
}

void StatementHistoryTest::lineEdit()
{
    QFETCH(QStringList, typed);
    QFETCH(bool, yes);
    // Two lines; the second is edited so a change to the wrong line would show.
    AddSavedStatement(*m_folder, kParty, QStringLiteral("2024-03-01"), QStringLiteral("2024-03-31"),
                      {QStringLiteral("一"), QStringLiteral("二")});
    openWindow();
    query(kParty, QStringLiteral("2024-03-01"), QStringLiteral("2024-03-31"));
    // Makes line 二 current, as a click would, so the edit targets it.
    m_window->DBGridEh3->selectRow(1);
    emit m_window->DBGridEh3->rowClicked();

    QStringList shown;
    // Runs when the dialog is shown; a dialog of another type gets -1. It records the title and
    // the four values shown, types the row's values and confirms or cancels.
    MessageSeam::ExpectDialog([&](QDialog *d) {
        auto *dialog = qobject_cast<TFormxgcwdz *>(d);
        if (!dialog)
            return -1;
        shown << dialog->windowTitle() << dialog->Edit1->text() << dialog->Edit2->text() << dialog->Edit3->text()
              << dialog->Edit4->text();
        dialog->Edit1->setText(typed[0]);
        dialog->Edit2->setText(typed[1]);
        dialog->Edit3->setText(typed[2]);
        dialog->Edit4->setText(typed[3]);
        (yes ? dialog->BitBtn1 : dialog->BitBtn2)->click();
        return dialog->result();
    });
    // The context menu action N1 opens the dialog.
    m_window->N1->trigger();
    // The dialog was shown and handled.
    QCOMPARE(MessageSeam::PendingDialogs(), 0);
    // The null balance is shown as 0.
    QCOMPARE(shown, (QStringList{"修改记录", "10.5", "2.345", "0", "备注"}));
    QTEST(MessageSeam::Texts(), "messages");
    QTEST(m_folder->scalar(QStringLiteral("select je||'|'||yfkje||'|'||ifnull(qkje,'null')||'|'||bzsm from x_cwmxb_bak where strdrq='二'")),
          "line");
    // The other line is untouched.
    QCOMPARE(m_folder->scalar(QStringLiteral("select je||'|'||bzsm from x_cwmxb_bak where strdrq='一'")),
             QStringLiteral("10.5|备注"));
    // Back on the line that was edited.
    QCOMPARE(DemoDM->qckmxcx->text(QStringLiteral("strdrq")), QStringLiteral("二"));
    // The global instance pointer is cleared once the dialog closes.
    QVERIFY(!Formxgcwdz);
}

// The print of a saved statement: its lines under the summary's party, the amount in cents,
// the money columns unrounded, no credit column; one header per voucher id among the saved lines within the filter dates.
void StatementHistoryTest::printSavedStatement()
{
    // The company name the header is expected to carry in gsmc.
    GlobalSettings->str_gsmc = QStringLiteral("康民大药房");
    // Two lines, the first with an empty date label and document number, and a contact phone for
    // the summary.
    AddSavedStatement(*m_folder, kParty, QStringLiteral("2024-03-01"), QStringLiteral("2024-03-31"),
                      {QStringLiteral(""), QStringLiteral("XS9")}, QStringLiteral("0571-8888"));
    // Saved statements print with the customer template in either window.
    openWindow(MoneyKind::Expense);
    query(kParty, QStringLiteral("2024-03-01"), QStringLiteral("2024-03-31"));
    // BitBtn13 prints the current saved summary.
    m_window->BitBtn13->click();
    QCOMPARE(MessageSeam::Texts(), QStringList());
    QCOMPARE(ReportSeam::Records().size(), 1);
    QCOMPARE(ReportSeam::Records().first().action, ReportSeam::Action::Preview);
    QCOMPARE(ReportSeam::Records().first().templateFile, m_folder->file(QStringLiteral("report/sdgck2w_dz.rmf")));
    QVERIFY(ReportSeam::Records().first().pages.value(0).contains(QStringLiteral("联系人仁和药店")));
    // The voucher id XS9_1 is written into every saved line, though the first line's number is
    // empty.
    QCOMPARE(m_folder->column(QStringLiteral("select distinct zdjh from x_cwmxb_bak")), QStringList{"XS9_1"});
    // Lines are numbered by ixh; the amount prints in cents (10.50) while yfkje stays 2.345, and
    // qkje and ye stay null; drq is today.
    QCOMPARE(m_folder->column(QStringLiteral("select ixh||'|'||strdrq||'|'||ddbh||'|'||khbh||'|'||khmc||'|'||ddsl||'|'||dj"
                                             "||'|'||ddje||'|'||yfkje||'|'||ifnull(qkje,'null')||'|'||ifnull(ye,'null')"
                                             "||'|'||bzsm||'|'||zdjh||'|'||drq from tb_mxb order by iid")),
             (QStringList{"1|||仁和药店|仁和药店|||10.50|2.345|null|null|备注|XS9_1|2024-03-15",
                          "2|XS9|XS9|仁和药店|仁和药店|||10.50|2.345|null|null|备注|XS9_1|2024-03-15"}));
    // The header takes party, contact, phone, the current user, the period text and the voucher
    // id; ddsl is 0 and gsmc the company name set above.
    QCOMPARE(m_folder->column(QStringLiteral("select ddbh||'|'||khbh||'|'||lxr||'|'||lxdh||'|'||ddsl||'|'||czy||'|'||bzsm"
                                             "||'|'||zdjh||'|'||gsmc from tb_khb")),
             QStringList{"|仁和药店|联系人仁和药店|0571-8888|0|张会计|账期：2024-03-01 到 2024-03-31|XS9_1|康民大药房"});

    // Filter dates that leave the statement out: its lines keep their id, no header matches.
    m_window->Edit6->setText(QStringLiteral("2024-04-01"));
    m_window->Edit7->setText(QStringLiteral("2024-04-30"));
    m_window->BitBtn13->click();
    QCOMPARE(m_folder->column(QStringLiteral("select distinct zdjh from tb_mxb")), QStringList{"XS9_1"});
    QCOMPARE(m_folder->scalar(QStringLiteral("select count(*) from tb_khb")), QStringLiteral("0"));
}

// QTEST_MAIN creates the application and runs the slots; the moc include is needed because a
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(StatementHistoryTest)
#include "test_statementhistory.moc"
