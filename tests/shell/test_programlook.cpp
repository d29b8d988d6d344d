#include "platform/widgets/programstyle.h"
#include "shell/programlook.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QImage>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

class ProgramLookTest : public QObject {
    Q_OBJECT
private slots:
    void chineseWhateverTheSystemLanguage();
    void focusedButtonIsFramed();
};

// Started under an English or plain "C" desktop, the program still speaks Chinese: the date
// picker's months and days, and Qt's own buttons.
void ProgramLookTest::chineseWhateverTheSystemLanguage()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    SetProgramLocale();
    QCOMPARE(QLocale().name(), QStringLiteral("zh_CN"));

    QCalendarWidget calendar;
    calendar.setSelectedDate(QDate(2026, 12, 12));
    auto *month = calendar.findChild<QToolButton *>(QStringLiteral("qt_calendar_monthbutton"));
    QVERIFY(month);
    QCOMPARE(month->text(), QStringLiteral("十二月"));
    QCOMPARE(calendar.locale().dayName(7, QLocale::ShortFormat), QStringLiteral("周日"));

    QVERIFY(LoadChineseQtTexts(*qApp));
    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Yes);
    QCOMPARE(buttons.button(QDialogButtonBox::Ok)->text(), QStringLiteral("确定"));
    QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("取消"));
    QCOMPARE(buttons.button(QDialogButtonBox::Yes)->text().remove(QLatin1Char('&')).left(1), QStringLiteral("是"));
    // The file dialogs' kind column.
    QCOMPARE(QFileIconProvider().type(QFileInfo(QDir::tempPath())), QStringLiteral("文件夹"));

    // The system locale Qt reads at start-up (the file dialogs' dates) is named Chinese too.
    qputenv("LC_ALL", "en_US.UTF-8");
    SetProgramLocaleEnvironment();
    QCOMPARE(qgetenv("LC_ALL"), QByteArray("zh_CN.UTF-8"));
    QVERIFY(qgetenv("LANGUAGE").startsWith("zh_CN"));
}

// The button Enter will press stands out: framed in the highlight colour, also when the focus
// came from code (the Enter chains) and not from a Tab key.
void ProgramLookTest::focusedButtonIsFramed()
{
    std::unique_ptr<QStyle> style(NewProgramStyle());
    QWidget window;
    window.setStyle(style.get());
    auto *layout = new QVBoxLayout(&window);
    auto *first = new QPushButton(QStringLiteral("输入完一行确定"));
    auto *second = new QPushButton(QStringLiteral("保存整张单据"));
    for (QPushButton *b : {first, second}) {
        b->setStyle(style.get());
        layout->addWidget(b);
    }
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));

    first->setFocus(Qt::OtherFocusReason);
    QVERIFY(first->hasFocus());
    const QImage focused = first->grab().toImage();
    second->setFocus(Qt::OtherFocusReason);
    const QImage unfocused = first->grab().toImage();
    QVERIFY(focused != unfocused);

    const QColor highlight = first->palette().color(QPalette::Active, QPalette::Highlight);
    auto highlightPixels = [&](const QImage &image) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += QColor(image.pixel(x, y)) == highlight;
        return count;
    };
    // A frame all round, not a faint line.
    QVERIFY2(highlightPixels(focused) > first->width(), qPrintable(QString::number(highlightPixels(focused))));
    QCOMPARE(highlightPixels(unfocused), 0);
    window.setStyle(nullptr);
    for (QPushButton *b : {first, second})
        b->setStyle(nullptr);
}

QTEST_MAIN(ProgramLookTest)
#include "test_programlook.moc"
