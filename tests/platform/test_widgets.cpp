#include "platform/widgets/accessibility.h"
#include "platform/widgets/keyboard.h"
#include "platform/widgets/pickerbutton.h"
#include "platform/widgets/waitcursor.h"
#include "platform/widgets/windowplacement.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QtTest>

namespace {

bool activate(QWidget *window)
{
    window->resize(400, 300);
    window->show();
    QApplication::setActiveWindow(window);
    return QTest::qWaitForWindowActive(window);
}

} // namespace

class WidgetsTest : public QObject {
    Q_OBJECT
private slots:
    void pickerButtonFollowsTheFocus();
    void pickerButtonStaysBesideItsEdit();
    void enterRunsTheHandlerInsteadOfTheDefaultButton();
    void accessibleNamesFromLabelsAndTexts();
    void focusFromCodeSelectsThePreset();
    void waitCursorsNestAndRestore();
    void dialogsOpenOverTheMiddleOfTheirWindow();
};

void WidgetsTest::pickerButtonFollowsTheFocus()
{
    QWidget window;
    auto *next = new QLineEdit(&window); // first in the focus chain: it has the focus at first
    next->setGeometry(10, 50, 150, 24);
    auto *edit = new QLineEdit(&window);
    edit->setGeometry(10, 10, 150, 24);
    auto *picker = new PickerButton(edit, QStringLiteral("btnpick"));
    QCOMPARE(picker->parentWidget(), &window);
    QCOMPARE(picker->text(), QStringLiteral(">>>"));
    QCOMPARE(picker->edit(), edit);
    QVERIFY(activate(&window));
    QVERIFY(next->hasFocus());
    QVERIFY(picker->isHidden());
    QCOMPARE(window.findChild<PickerButton *>(QStringLiteral("btnpick")), picker);

    edit->setFocus();
    QVERIFY(picker->isVisible());
    next->setFocus();
    QVERIFY(picker->isHidden());

    // Focus onto the button itself keeps it; a click whose handler moves on hides it.
    bool picked = false;
    QObject::connect(picker, &QPushButton::clicked, [&] {
        picked = true;
        next->setFocus();
    });
    edit->setFocus();
    QTest::mouseClick(picker, Qt::LeftButton);
    QVERIFY(picked);
    QVERIFY(next->hasFocus());
    QVERIFY(picker->isHidden());

    // A handler that puts the focus back into the edit keeps the button.
    QObject::disconnect(picker, &QPushButton::clicked, nullptr, nullptr);
    QObject::connect(picker, &QPushButton::clicked, edit, [edit] { edit->setFocus(); });
    edit->setFocus();
    picker->setFocus();
    QVERIFY(picker->isVisible());
    QTest::mouseClick(picker, Qt::LeftButton);
    QVERIFY(edit->hasFocus());
    QVERIFY(picker->isVisible());

    // A handler that leaves the focus on the button: it goes once the focus is not on the edit.
    QObject::disconnect(picker, &QPushButton::clicked, nullptr, nullptr);
    picker->setFocus();
    QTest::mouseClick(picker, Qt::LeftButton);
    QVERIFY(picker->isHidden());
}

void WidgetsTest::pickerButtonStaysBesideItsEdit()
{
    QWidget window;
    auto *edit = new QLineEdit(&window);
    edit->setGeometry(10, 10, 150, 24);
    auto *picker = new PickerButton(edit, QStringLiteral("btnpick"));
    QVERIFY(activate(&window));
    edit->setFocus();
    QCOMPARE(picker->geometry().right(), edit->geometry().right());
    QCOMPARE(picker->geometry().top(), edit->geometry().top());
    QCOMPARE(picker->height(), edit->height());
    edit->setGeometry(40, 100, 200, 30);
    QCOMPARE(picker->geometry().right(), edit->geometry().right());
    QCOMPARE(picker->geometry().top(), 100);
    QCOMPARE(picker->height(), 30);
}

void WidgetsTest::enterRunsTheHandlerInsteadOfTheDefaultButton()
{
    QDialog dialog;
    auto *a = new QLineEdit(&dialog);
    a->setGeometry(10, 10, 100, 24);
    auto *b = new QLineEdit(&dialog);
    b->setGeometry(10, 40, 100, 24);
    auto *ok = new QPushButton(QStringLiteral("确定"), &dialog);
    ok->setGeometry(10, 80, 80, 24);
    ok->setDefault(true);
    auto *combo = new QComboBox(&dialog);
    combo->setEditable(true);
    combo->setGeometry(120, 10, 100, 24);
    QSignalSpy pressed(ok, &QPushButton::clicked);
    int runs = 0;
    EnterMovesFocus(a, combo);
    EnterMovesFocus(combo, b);
    OnEnterKey(b, [&] { ++runs; });
    QVERIFY(activate(&dialog));

    a->setFocus();
    QTest::keyClick(a, Qt::Key_Return);
    QVERIFY(combo->hasFocus());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ab"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(combo->currentText(), QStringLiteral("ab"));
    QVERIFY(b->hasFocus());
    QCOMPARE(combo->count(), 0); // the editable combo box did not take the Enter as a new item
    QTest::keyClick(b, Qt::Key_Enter);
    QCOMPARE(runs, 1);
    QCOMPARE(pressed.count(), 0);
    QVERIFY(dialog.isVisible());
    // Other keys still reach the edit.
    QTest::keyClicks(b, QStringLiteral("12"));
    QCOMPARE(b->text(), QStringLiteral("12"));
}

// Typing into a field that code moved the focus to replaces its preset "0" instead of
// appending to it; a click keeps the cursor where it lands.
void WidgetsTest::focusFromCodeSelectsThePreset()
{
    InstallSelectAllOnFocus();
    QWidget window;
    auto *price = new QLineEdit(QStringLiteral("0"), &window);
    price->setGeometry(10, 10, 100, 24);
    auto *quantity = new QLineEdit(QStringLiteral("0"), &window);
    quantity->setGeometry(10, 40, 100, 24);
    QVERIFY(activate(&window));
    quantity->setFocus();
    price->setFocus();
    QTest::keyClicks(price, QStringLiteral("2"));
    QCOMPARE(price->text(), QStringLiteral("2"));
    quantity->setFocus(Qt::MouseFocusReason);
    quantity->end(false);
    QTest::keyClicks(quantity, QStringLiteral("5"));
    QCOMPARE(quantity->text(), QStringLiteral("05"));
}

void WidgetsTest::accessibleNamesFromLabelsAndTexts()
{
    QWidget window;
    window.setWindowTitle(QStringLiteral("商品信息"));
    auto *nameLabel = new QLabel(QStringLiteral("药品名称："), &window);
    auto *name = new QLineEdit(&window);
    nameLabel->setBuddy(name);
    auto *unitLabel = new QLabel(QStringLiteral("&Unit:"), &window);
    auto *unit = new QComboBox(&window);
    unit->setEditable(true);
    unitLabel->setBuddy(unit);
    auto *count = new QSpinBox(&window);
    count->setObjectName(QStringLiteral("Edit7"));
    auto *named = new QLineEdit(&window);
    named->setAccessibleName(QStringLiteral("已有名称"));
    auto *check = new QCheckBox(QStringLiteral("打印(&P)"), &window);
    auto *radio = new QRadioButton(QStringLiteral("按批号"), &window);

    NameControlsForAccessibility(&window);
    QCOMPARE(window.accessibleName(), QStringLiteral("商品信息"));
    QCOMPARE(name->accessibleName(), QStringLiteral("药品名称"));
    QCOMPARE(unit->accessibleName(), QStringLiteral("Unit"));
    QCOMPARE(count->accessibleName(), QStringLiteral("Edit7"));
    QCOMPARE(named->accessibleName(), QStringLiteral("已有名称"));
    QCOMPARE(check->accessibleName(), QStringLiteral("打印(P)"));
    QCOMPARE(radio->accessibleName(), QStringLiteral("按批号"));
    QVERIFY(nameLabel->accessibleName().isEmpty());
}

// A long step inside another one shows the hourglass throughout, and the last scope out leaves
// the cursor as it found it.
void WidgetsTest::waitCursorsNestAndRestore()
{
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    {
        const WaitCursor outer;
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        {
            const WaitCursor inner;
            QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        }
        QVERIFY(QGuiApplication::overrideCursor() != nullptr);
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

// A dialog stands over the middle of the window it belongs to (the screen's when it belongs to
// none) at the size it shows with, and never hangs off the screen. The frame of a window not
// yet shown is guessed, so "the middle" is allowed the height of a title bar.
void WidgetsTest::dialogsOpenOverTheMiddleOfTheirWindow()
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const auto nearMiddle = [](const QWidget &window, QPoint middle) {
        const QPoint off = window.frameGeometry().center() - middle;
        return std::abs(off.x()) <= 8 && std::abs(off.y()) <= window.fontMetrics().height() + 16;
    };
    const auto fields = [](QDialog *dialog) {
        auto *layout = new QVBoxLayout(dialog);
        auto *edit = new QLineEdit;
        edit->setMinimumWidth(260);
        layout->addWidget(edit);
        layout->addWidget(new QPushButton(QStringLiteral("确定")));
    };

    QWidget owner;
    owner.setGeometry(screen.left() + 20, screen.top() + 40, screen.width() / 2, screen.height() / 2);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    QDialog dialog(&owner);
    fields(&dialog);
    CentreOnOwner(&dialog); // before it is laid out, as a constructor does
    dialog.show();
    QCOMPARE(dialog.size(), dialog.sizeHint());
    QVERIFY2(nearMiddle(dialog, owner.frameGeometry().center()), qPrintable(QStringLiteral("%1,%2").arg(dialog.x()).arg(dialog.y())));

    // An owner at the screen's edge: the dialog stays on the screen.
    owner.move(screen.right() - 100, screen.bottom() - 60);
    CentreOnOwner(&dialog);
    QVERIFY(screen.contains(dialog.frameGeometry()));

    QDialog alone;
    fields(&alone);
    CentreOnOwner(&alone);
    alone.show();
    QVERIFY(nearMiddle(alone, screen.center()));
}

QTEST_MAIN(WidgetsTest)
#include "test_widgets.moc"
