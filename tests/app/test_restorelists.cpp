/*
 * Checks that restoring a saved database reloads every pick list the pages filled at start-up. The
 * test saves a copy of the database holding one set of list rows, then overwrites the live rows
 * with "old" values before the main window starts, so the pages load those. It then drives the
 * restore dialog through the message seam to restore the copy. Finally it asserts that each page's
 * combo now lists the saved values, while text typed into a field before the restore stays.
 */
#include "app/formmain.h"
#include "app/tabhelp.h"
#include "documents/tabinboundentry.h"
#include "documents/tabsalesentry.h"
#include "documents/tabsaleslines.h"
#include "finance/tabreconciliation.h"
#include "masterdata/tabprofit.h"
#include "platform/widgets/messages.h"
#include "shell/formxtbf.h"
#include "support/appfolder.h"
#include "support/entrytesting.h"
#include "support/mainwindow.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace {

// The lists a database gives the pages: storage conditions, approval numbers, staff.
void fillLists(const TestAppFolder &app, const QString &condition, const QString &approval, const QString &staff)
{
    // Each list is emptied first so it holds exactly the one inserted row; staff keeps only the
    // row whose py is '001'.
    app.exec(QStringLiteral("delete from x_cytjb"));
    app.exec(QStringLiteral("delete from x_pzwjb"));
    app.exec(QStringLiteral("delete from zgxxb where py<>'001'"));
    app.exec(QStringLiteral("insert into x_cytjb(cytj) values ('%1')").arg(condition));
    app.exec(QStringLiteral("insert into x_pzwjb(pzwj) values ('%1')").arg(approval));
    app.exec(QStringLiteral("insert into zgxxb(py,zgxm) values ('002','%1')").arg(staff));
}

} // namespace

class RestoreListsTest : public QObject {
    Q_OBJECT
private slots:
    void restoreReloadsEveryPickList();
};

// The pick lists the pages filled at start-up come from the restored database once the restore
// is done, not from the one it replaced; what a field shows stays.
void RestoreListsTest::restoreReloadsEveryPickList()
{
    TestAppFolder app;
    fillLists(app, QStringLiteral("冷藏"), QStringLiteral("国药准字N"), QStringLiteral("新员工"));
    QVERIFY(QDir(app.path()).mkpath(QStringLiteral("saved")));
    const QString saved = app.file(QStringLiteral("saved/keldemo.mdb"));
    // The copy is taken while the first values are in the file; the refill below changes only the
    // live database.
    QVERIFY(QFile::copy(app.file(QStringLiteral("keldemo.mdb")), saved));
    fillLists(app, QStringLiteral("旧条件"), QStringLiteral("旧文号"), QStringLiteral("旧员工"));

    MainWindowFixture windows;
    QVERIFY(windows.startAsSuperUser());
    auto *sales = Formmain->page<TTabSalesEntry>();
    auto *inbound = Formmain->page<TTabInboundEntry>();
    // Proves the start-up lists came from the live database, so the later checks show a reload
    // rather than the first load.
    QCOMPARE(ItemsOf(sales->header.storage), QStringList{QStringLiteral("旧条件")});
    sales->header.storage->setEditText(QStringLiteral("阴凉"));

    MessageSeam::Clear();
    // Runs when the dialog opens: it picks rb3, points Edit2 at the saved copy and clicks spb2.
    // The Yes answer is scripted before that click, so it is ready for the question the click
    // asks.
    MessageSeam::ExpectDialog([&](QDialog *dialog) {
        auto *restore = static_cast<TFormxtbf *>(dialog);
        restore->rb3->click();
        restore->Edit2->setText(saved);
        MessageSeam::ScriptAnswers({MsgResult::Yes});
        restore->spb2->click();
        return restore->result();
    });
    Formmain->page<TTabHelp>()->SpeedButton36->click();
    QCOMPARE(MessageSeam::Texts().last(), QStringLiteral("数据已经恢复!"));

    const QStringList staff{QStringLiteral("系统管理员"), QStringLiteral("新员工")};
    for (EntryPage *page : std::initializer_list<EntryPage *>{sales, inbound}) {
        QCOMPARE(ItemsOf(page->header.storage), QStringList{QStringLiteral("冷藏")});
        QCOMPARE(ItemsOf(page->line.approval), QStringList{QStringLiteral("国药准字N")});
        // The staff lists hold the kept '001' row followed by the inserted one.
        QCOMPARE(ItemsOf(page->header.handler), staff);
        QCOMPARE(ItemsOf(page->header.salesman), staff);
    }
    QCOMPARE(sales->header.storage->currentText(), QStringLiteral("阴凉"));
    QCOMPARE(ItemsOf(Formmain->page<TTabReconciliation>()->cbywy), staff);
    QCOMPARE(ItemsOf(Formmain->page<TTabSalesLines>()->query.salesman), staff);
    QCOMPARE(ItemsOf(Formmain->page<TTabProfit>()->ComboBox9), staff);
}

QTEST_MAIN(RestoreListsTest)
#include "test_restorelists.moc"
