#include "platform/widgets/messages.h"
#include "platform/widgets/pickerbutton.h"
#include "shell/brdateform.h"
#include "app/formqcsj.h"
#include "support/appfolder.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {
const QString kQuestion = QStringLiteral("您确定要清除本日期段的数据吗？");
const QString kDone = QStringLiteral("数据清除成功！");
const QString kBadDate = QStringLiteral("日期格式不正确，请按“年-月-日”输入，例如 2024-03-05！");
const QStringList kAllDates = {"2024-01-31", "2024-02-01", "2024-02-15", "2024-02-29", "2024-03-01"};
} // namespace

class ClearingTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void opensWithLastThirtyDays();
    void datePickersFillTheEdits();
    void clearsRangeByDateBothBoundsInclusive();
    void nothingIsDeleted_data();
    void nothingIsDeleted();
    void failingDeleteUndoesTheOthers();
    void cancelClosesWithoutDeleting();

private:
    TestAppFolder *m_folder = nullptr;
    TFormqcsj *m_dialog = nullptr;
    QStringList dates(const QString &table, const QString &column) const
    {
        return m_folder->column(QStringLiteral("select %1 from %2 order by %1").arg(column, table));
    }
    void expectNothingDeleted() const;
};

void ClearingTest::init()
{
    m_folder = new TestAppFolder();
    MessageSeam::StartRecording();
    // One money record, one header and one line on each day; and one stock row.
    for (const QString &day : kAllDates) {
        m_folder->exec(QStringLiteral("insert into x_hkb (djrq, khmc) values ('%1', '华康')").arg(day));
        m_folder->exec(QStringLiteral("insert into x_djhzb (djh, drq) values ('XS%1', '%1')").arg(day));
        m_folder->exec(QStringLiteral("insert into x_djmxb (djh, drq, spmc, sl) values ('XS%1', '%1', '阿莫西林', 2)").arg(day));
    }
    m_folder->exec(QStringLiteral("insert into x_jxcb (spmc, sl) values ('阿莫西林', 40)"));
    m_dialog = new TFormqcsj;
    m_dialog->show();
}

void ClearingTest::cleanup()
{
    delete m_dialog;
    m_dialog = nullptr;
    MessageSeam::StopRecording();
    delete m_folder;
    m_folder = nullptr;
}

void ClearingTest::expectNothingDeleted() const
{
    QCOMPARE(dates(QStringLiteral("x_hkb"), QStringLiteral("djrq")), kAllDates);
    QCOMPARE(dates(QStringLiteral("x_djhzb"), QStringLiteral("drq")), kAllDates);
    QCOMPARE(dates(QStringLiteral("x_djmxb"), QStringLiteral("drq")), kAllDates);
}

void ClearingTest::opensWithLastThirtyDays()
{
    QCOMPARE(m_dialog->windowTitle(), QStringLiteral("清除数据"));
    QCOMPARE(m_dialog->Edit1->text(), QStringLiteral("2024-02-14"));
    QCOMPARE(m_dialog->Edit2->text(), QStringLiteral("2024-03-15"));
}

void ClearingTest::datePickersFillTheEdits()
{
    auto pick = [](const QDate &day) {
        return [day](QDialog *d) {
            auto *calendar = static_cast<TBrDateForm *>(d);
            calendar->Calendar->setSelectedDate(day);
            calendar->OKBtn->click();
            return calendar->result();
        };
    };
    MessageSeam::ExpectDialog(pick(QDate(2024, 1, 2)));
    m_dialog->BitBtn3->click();
    QCOMPARE(m_dialog->Edit1->text(), QStringLiteral("2024-01-02"));
    QVERIFY(!m_dialog->BitBtn3->isVisible());
    MessageSeam::ExpectDialog(pick(QDate(2024, 2, 3)));
    m_dialog->BitBtn4->click();
    QCOMPARE(m_dialog->Edit2->text(), QStringLiteral("2024-02-03"));

    // Cancelled: the edit keeps its date.
    MessageSeam::ExpectDialog([](QDialog *) { return int(QDialog::Rejected); });
    m_dialog->BitBtn4->click();
    QCOMPARE(m_dialog->Edit2->text(), QStringLiteral("2024-02-03"));
    QCOMPARE(MessageSeam::PendingDialogs(), 0);
}

void ClearingTest::clearsRangeByDateBothBoundsInclusive()
{
    m_dialog->Edit1->setText(QStringLiteral("2024-02-01"));
    m_dialog->Edit2->setText(QStringLiteral("2024-2-29")); // typed without leading zeros
    m_dialog->BitBtn1->click();
    QCOMPARE(MessageSeam::Texts(), (QStringList{kQuestion, kDone}));
    QCOMPARE(MessageSeam::Messages().first().caption, QStringLiteral("询问"));
    QCOMPARE(MessageSeam::Messages().first().buttons, MsgButtons::YesNo);
    const QStringList kept = {"2024-01-31", "2024-03-01"};
    QCOMPARE(dates(QStringLiteral("x_hkb"), QStringLiteral("djrq")), kept);
    QCOMPARE(dates(QStringLiteral("x_djhzb"), QStringLiteral("drq")), kept);
    QCOMPARE(dates(QStringLiteral("x_djmxb"), QStringLiteral("drq")), kept);
    // The stock keeps the effect of the deleted documents.
    QCOMPARE(m_folder->scalar(QStringLiteral("select sl from x_jxcb")), QStringLiteral("40"));
    QVERIFY(!m_dialog->isVisible());
}

void ClearingTest::nothingIsDeleted_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("answerYes");
    QTest::addColumn<QStringList>("messages");
    const QString empty = QStringLiteral("日期不能为空！");
    QTest::newRow("answered no") << "2024-01-01" << "2024-12-31" << false << QStringList{kQuestion};
    QTest::newRow("start empty") << "" << "2024-12-31" << true << QStringList{empty};
    QTest::newRow("end empty") << "2024-01-01" << "" << true << QStringList{empty};
    QTest::newRow("start not a date") << "abc" << "2024-12-31" << true << QStringList{kBadDate};
    QTest::newRow("end not a day") << "2024-01-01" << "2024-02-30" << true << QStringList{kBadDate};
    QTest::newRow("month 13") << "2024-13-01" << "2024-12-31" << true << QStringList{kBadDate};
    QTest::newRow("end before start") << "2024-03-01" << "2024-02-01" << true << QStringList{kQuestion, kDone};
}

void ClearingTest::nothingIsDeleted()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(bool, answerYes);
    QFETCH(QStringList, messages);
    m_dialog->Edit1->setText(from);
    m_dialog->Edit2->setText(to);
    MessageSeam::ScriptAnswers({answerYes ? MsgResult::Yes : MsgResult::No});
    m_dialog->BitBtn1->click();
    QCOMPARE(MessageSeam::Texts(), messages);
    expectNothingDeleted();
}

void ClearingTest::failingDeleteUndoesTheOthers()
{
    // The lines cannot be deleted: the money records and headers must stay as well.
    m_folder->exec(QStringLiteral("create trigger keep_lines before delete on x_djmxb "
                                  "begin select raise(abort, 'lines are kept'); end"));
    m_dialog->Edit1->setText(QStringLiteral("2024-01-01"));
    m_dialog->Edit2->setText(QStringLiteral("2024-12-31"));
    m_dialog->BitBtn1->click();
    const QStringList texts = MessageSeam::Texts();
    QCOMPARE(texts.size(), 2);
    QCOMPARE(texts.first(), kQuestion);
    QVERIFY(texts.last().startsWith(QStringLiteral("数据清除出错，没有清除任何数据！")));
    QVERIFY(m_dialog->isVisible());
    expectNothingDeleted();
}

void ClearingTest::cancelClosesWithoutDeleting()
{
    m_dialog->BitBtn2->click();
    QVERIFY(!m_dialog->isVisible());
    QVERIFY(MessageSeam::Texts().isEmpty());
    expectNothingDeleted();
}

QTEST_MAIN(ClearingTest)
#include "test_clearing.moc"
