/*
 * Tests the message and dialog layer in two modes. While MessageSeam records, boxes become
 * MessageRecord entries, questions take answers from a scripted queue, and modal dialogs go in
 * order to handlers queued with ExpectDialog. After StopRecording the real QMessageBox comes up,
 * and a zero-delay QTimer set before the call fires inside its modal loop to inspect and press it.
 * Desktop has its own recording switch, under which open requests are listed instead of carried
 * out.
 */
#include "platform/system/desktop.h"
#include "platform/widgets/messages.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>

class MessagesTest : public QObject {
    Q_OBJECT
private slots:
    // Every test function starts in recording mode, and cleanup stops it again. Tests that already
    // called StopRecording themselves therefore stop it twice.
    void init() { MessageSeam::StartRecording(); }
    void cleanup() { MessageSeam::StopRecording(); }

    void recordsCaptionTextIconAndButtons();
    void scriptedAnswersThenFirstButton();
    void questionDefaultingToNo();
    void dialogGoesToHandlerAndNestedDialogsWork();
    void unexpectedDialogIsRejected();
    void shownDialogIsNamedByItsLabels();
    void shownBoxUsesStandardButtons_data();
    void shownBoxUsesStandardButtons();
    void shownBoxFitsItsCaption_data();
    void shownBoxFitsItsCaption();
    void shownDialogFitsItsCaption();
    void desktopRecordsWhatIsOpened();
};

void MessagesTest::recordsCaptionTextIconAndButtons()
{
    // ShowMessage is given no caption, so its record carries this display name, as m[0] shows.
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Quintara"));
    ShowMessage(QStringLiteral("数据保存成功！"));
    AskYesNo(QStringLiteral("您确定要删除吗？"), QStringLiteral("询问"));
    MessageBox(QStringLiteral("出错了"), QStringLiteral("错误"), MsgButtons::OkCancel, MsgIcon::Error);

    const QList<MessageRecord> &m = MessageSeam::Messages();
    QCOMPARE(m.size(), 3);
    QCOMPARE(m[0].caption, QStringLiteral("Quintara"));
    QCOMPARE(m[0].icon, MsgIcon::None);
    QCOMPARE(m[0].buttons, MsgButtons::Ok);
    QCOMPARE(m[1].caption, QStringLiteral("询问"));
    QCOMPARE(m[1].icon, MsgIcon::Question);
    QCOMPARE(m[1].buttons, MsgButtons::YesNo);
    QCOMPARE(m[2].icon, MsgIcon::Error);
    QCOMPARE(m[2].buttons, MsgButtons::OkCancel);
    QCOMPARE(MessageSeam::Texts(), (QStringList{QStringLiteral("数据保存成功！"),
                                                QStringLiteral("您确定要删除吗？"),
                                                QStringLiteral("出错了")}));
    // Clear empties the recorded list without leaving recording mode.
    MessageSeam::Clear();
    QVERIFY(MessageSeam::Texts().isEmpty());
}

void MessagesTest::scriptedAnswersThenFirstButton()
{
    // Scripted answers are used in order by the boxes that ask something: No makes AskYesNo false,
    // then Cancel comes back from the YesNoCancel box. Once the queue is empty, each box answers
    // with its first button.
    MessageSeam::ScriptAnswers({MsgResult::No, MsgResult::Cancel});
    QVERIFY(!AskYesNo(QStringLiteral("a"), QStringLiteral("询问")));
    QCOMPARE(MessageBox(QStringLiteral("b"), QStringLiteral("c"), MsgButtons::YesNoCancel),
             MsgResult::Cancel);
    // Nothing scripted any more: the first button.
    QVERIFY(AskYesNo(QStringLiteral("d"), QStringLiteral("询问")));
    QCOMPARE(MessageBox(QStringLiteral("e"), QStringLiteral("c"), MsgButtons::OkCancel), MsgResult::Ok);
    QCOMPARE(MessageSeam::Texts().size(), 4);

    // A plain message between does not use up the answer meant for the question.
    MessageSeam::ScriptAnswers({MsgResult::No});
    // This box offers only Ok, so it leaves the scripted No in the queue for the question that
    // follows.
    ShowMessage(QStringLiteral("f"));
    QVERIFY(!AskYesNo(QStringLiteral("g"), QStringLiteral("询问")));
}

// A question may default to No: Enter on the shown box answers No, and so does the seam when
// the test scripts nothing.
void MessagesTest::questionDefaultingToNo()
{
    QVERIFY(!AskYesNo(QStringLiteral("a"), QStringLiteral("询问"), MsgResult::No));
    QVERIFY(AskYesNo(QStringLiteral("b"), QStringLiteral("询问")));
    MessageSeam::ScriptAnswers({MsgResult::Yes});
    QVERIFY(AskYesNo(QStringLiteral("c"), QStringLiteral("询问"), MsgResult::No));
    const QList<MessageRecord> &m = MessageSeam::Messages();
    QCOMPARE(m.size(), 3);
    QCOMPARE(m[0].defaultAnswer, MsgResult::No);
    QCOMPARE(m[1].defaultAnswer, MsgResult::Yes);
    QCOMPARE(m[2].defaultAnswer, MsgResult::No);

    // From here the real box is shown. The single-shot timer is queued before AskYesNo enters its
    // modal loop, so it runs inside that loop, where activeModalWidget is the box. Return presses
    // the default button: with No as default, shownDefault is No and yes is false; with Yes, both
    // flip.
    MessageSeam::StopRecording();
    for (const MsgResult defaultAnswer : {MsgResult::No, MsgResult::Yes}) {
        QMessageBox::StandardButton shownDefault = QMessageBox::NoButton;
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            shownDefault = box->standardButton(box->defaultButton());
            QTest::keyClick(box, Qt::Key_Return);
        });
        const bool yes = AskYesNo(QStringLiteral("正文"), QStringLiteral("询问"), defaultAnswer);
        QCOMPARE(shownDefault, defaultAnswer == MsgResult::No ? QMessageBox::No : QMessageBox::Yes);
        QCOMPARE(yes, defaultAnswer == MsgResult::Yes);
    }
}

void MessagesTest::dialogGoesToHandlerAndNestedDialogsWork()
{
    QDialog outer;
    outer.setObjectName(QStringLiteral("outer"));
    outer.setModal(true);
    auto *edit = new QLineEdit(&outer);
    auto *choose = new QPushButton(QStringLiteral("确定"), &outer);
    // done(6) ends the dialog with a code outside Accepted and Rejected, which ExecModal must pass
    // through unchanged at the check below.
    QObject::connect(choose, &QPushButton::clicked, &outer, [&outer] { outer.done(6); });

    int innerResult = -1;
    QDialog *handed = nullptr;
    bool visibleInHandler = false;
    // Handlers are used first in, first out. This one receives outer while it is visible and can
    // drive its widgets. Its nested ExecModal on inner takes the second handler. It returns
    // d->result(), which is 6 once choose->click() has called done(6).
    MessageSeam::ExpectDialog([&](QDialog *d) {
        handed = d;
        visibleInHandler = d->isVisible();
        QTest::keyClicks(edit, QStringLiteral("abc"));
        QDialog inner(d);
        innerResult = ExecModal(&inner); // goes to the second handler
        // A box raised inside a handler is still recorded, and it is the only text. Dialogs that
        // were expected add no records.
        AskYesNo(QStringLiteral("inside"), QStringLiteral("询问"));
        choose->click();
        return d->result();
    });
    MessageSeam::ExpectDialog([](QDialog *) { return int(QDialog::Accepted); });
    // PendingDialogs counts the handlers still queued; both are used up by the end of the nested
    // run.
    QCOMPARE(MessageSeam::PendingDialogs(), 2);

    QCOMPARE(ExecModal(&outer), 6);
    QCOMPARE(handed, &outer);
    QVERIFY(visibleInHandler);
    QCOMPARE(outer.windowModality(), Qt::ApplicationModal);
    QCOMPARE(innerResult, int(QDialog::Accepted));
    QCOMPARE(edit->text(), QStringLiteral("abc"));
    QVERIFY(!outer.isVisible());
    QCOMPARE(MessageSeam::Texts(), QStringList{QStringLiteral("inside")});
    QCOMPARE(MessageSeam::PendingDialogs(), 0);

    // A handler that only returns a code: the dialog ends with it and is hidden.
    MessageSeam::ExpectDialog([](QDialog *) { return 7; });
    QCOMPARE(ExecModal(&outer), 7);
    QCOMPARE(outer.result(), 7);
    QVERIFY(!outer.isVisible());
}

void MessagesTest::unexpectedDialogIsRejected()
{
    QDialog d;
    d.setObjectName(QStringLiteral("surprise"));
    // With no handler queued, ExecModal rejects the dialog and hides it. It adds one record whose
    // text contains the dialog's objectName.
    QCOMPARE(ExecModal(&d), int(QDialog::Rejected));
    QVERIFY(!d.isVisible());
    QCOMPARE(MessageSeam::Messages().size(), 1);
    QVERIFY(MessageSeam::Texts().first().contains(QStringLiteral("surprise")));
}

void MessagesTest::shownDialogIsNamedByItsLabels()
{
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("数据备份"));
    auto *label = new QLabel(QStringLiteral("备份目录："), &dialog);
    auto *edit = new QLineEdit(&dialog);
    edit->setObjectName(QStringLiteral("Edit1"));
    // The label is the edit's buddy. By the time the handler runs, the edit's accessible name is
    // the label text without its trailing full-width colon: "备份目录：" becomes "备份目录".
    label->setBuddy(edit);
    QString seen;
    MessageSeam::ExpectDialog([&](QDialog *) {
        seen = edit->accessibleName();
        return int(QDialog::Accepted);
    });
    ExecModal(&dialog);
    QCOMPARE(seen, QStringLiteral("备份目录"));
}

void MessagesTest::shownBoxUsesStandardButtons_data()
{
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("press");
    QTest::addColumn<int>("expected");
    // Each row gives a button set, the standard button to press and the MsgResult expected back,
    // all stored as int for the data table.
    QTest::newRow("yes") << int(MsgButtons::YesNo) << int(QMessageBox::Yes) << int(MsgResult::Yes);
    QTest::newRow("no") << int(MsgButtons::YesNo) << int(QMessageBox::No) << int(MsgResult::No);
    QTest::newRow("cancel") << int(MsgButtons::YesNoCancel) << int(QMessageBox::Cancel)
                            << int(MsgResult::Cancel);
    QTest::newRow("ok") << int(MsgButtons::OkCancel) << int(QMessageBox::Ok) << int(MsgResult::Ok);
}

// Outside recording the real box comes up, with the caption, text and standard buttons.
void MessagesTest::shownBoxUsesStandardButtons()
{
    QFETCH(int, buttons);
    QFETCH(int, press);
    QFETCH(int, expected);
    MessageSeam::StopRecording();
    QString seenCaption, seenText;
    int buttonCount = 0;
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        seenCaption = box->windowTitle();
        seenText = box->text();
        buttonCount = box->buttons().size();
        box->button(QMessageBox::StandardButton(press))->click();
    });
    const MsgResult r = MessageBox(QStringLiteral("正文"), QStringLiteral("标题"), MsgButtons(buttons),
                                   MsgIcon::Question);
    QCOMPARE(int(r), expected);
    QCOMPARE(seenCaption, QStringLiteral("标题"));
    QCOMPARE(seenText, QStringLiteral("正文"));
    // YesNoCancel shows three standard buttons; YesNo and OkCancel show two.
    QCOMPARE(buttonCount, MsgButtons(buttons) == MsgButtons::YesNoCancel ? 3 : 2);
}

void MessagesTest::shownBoxFitsItsCaption_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shownCaption");
    QTest::newRow("short text") << QStringLiteral("提示") << QStringLiteral("好") << QStringLiteral("提示");
    QTest::newRow("long caption") << QStringLiteral("系统数据备份与恢复提示信息") << QStringLiteral("完毕")
                                  << QStringLiteral("系统数据备份与恢复提示信息");
    // An empty caption falls back to the application display name set in the test.
    QTest::newRow("empty caption") << QString() << QStringLiteral("好") << QStringLiteral("Quintara");
}

// The title bar shows the caption and the program's name beside the window buttons: the box
// is at least that wide, whatever the length of its text.
void MessagesTest::shownBoxFitsItsCaption()
{
    QFETCH(QString, caption);
    QFETCH(QString, text);
    QFETCH(QString, shownCaption);
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Quintara"));
    MessageSeam::StopRecording();
    QString seenCaption;
    int width = 0;
    int needed = 0;
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        seenCaption = box->windowTitle();
        width = box->width();
        QFont bold = box->font();
        bold.setBold(true);
        QString title = seenCaption;
        // This rebuilds the title as the title bar shows it: the caption, an em dash and the
        // display name, unless the caption already is that name. The width of that title in a bold
        // font plus 100 pixels gives the least width. "提示" becomes "提示 — Quintara".
        if (title != QStringLiteral("Quintara"))
            title += QStringLiteral(" \u2014 Quintara");
        needed = QFontMetrics(bold).horizontalAdvance(title) + 100;
        box->button(QMessageBox::Ok)->click();
    });
    // Only text and caption are passed, so the box shows an Ok button, which the timer clicks.
    MessageBox(text, caption);
    QCOMPARE(seenCaption, shownCaption);
    QVERIFY2(width >= needed, qPrintable(QStringLiteral("%1 < %2").arg(width).arg(needed)));
}

// A small dialog sized to its contents still shows its whole caption, also when its layout
// fixes its size.
void MessagesTest::shownDialogFitsItsCaption()
{
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Quintara"));
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("登录密码修改"));
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLineEdit);
    // SetFixedSize pins the dialog to its layout's size hint, which for one line edit can be
    // narrower than the caption. The width is read inside the handler, while the dialog is shown.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    int width = 0;
    MessageSeam::ExpectDialog([&](QDialog *d) {
        width = d->width();
        return int(QDialog::Accepted);
    });
    ExecModal(&dialog);
    QFont bold = dialog.font();
    bold.setBold(true);
    // The needed width comes from the dialog's own font made bold, using the same 100-pixel
    // allowance as the message box test.
    const int needed = QFontMetrics(bold).horizontalAdvance(QStringLiteral("登录密码修改 \u2014 Quintara")) + 100;
    QVERIFY2(width >= needed, qPrintable(QStringLiteral("%1 < %2").arg(width).arg(needed)));
}

void MessagesTest::desktopRecordsWhatIsOpened()
{
    // While recording, each open succeeds and its path is kept in call order.
    Desktop::StartRecording();
    QVERIFY(Desktop::OpenFolder(QStringLiteral("/tmp/a")));
    QVERIFY(Desktop::OpenFile(QStringLiteral("/tmp/a/b.xls")));
    QCOMPARE(Desktop::Opened(), (QStringList{QStringLiteral("/tmp/a"), QStringLiteral("/tmp/a/b.xls")}));
    // A desktop that finds no program for what it is asked to open.
    Desktop::StartRecording(false);
    QVERIFY(Desktop::Opened().isEmpty());
    QVERIFY(!Desktop::OpenFile(QStringLiteral("/tmp/a/b.xls")));
    QCOMPARE(Desktop::Opened(), QStringList{QStringLiteral("/tmp/a/b.xls")});
    Desktop::StopRecording();

    // Not recording, the desktop's answer comes back: a file that is not there opens nothing.
    QTemporaryDir dir;
    // Outside recording the desktop's own answer is returned. A file name that does not exist in a
    // fresh temporary directory fails to open.
    QVERIFY(!Desktop::OpenFile(dir.filePath(QStringLiteral("没有这个文件.pdf"))));
}

// QTEST_MAIN builds a full application object, which the message boxes and dialogs need. The moc
// include supplies the Q_OBJECT code for the class defined in this file.
QTEST_MAIN(MessagesTest)
#include "test_messages.moc"
