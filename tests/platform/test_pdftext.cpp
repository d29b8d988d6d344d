#include "platform/report/pdfcmap.h"
#include "platform/report/report.h"
#include "platform/report/reportrender.h"
#include "platform/report/reportseam.h"
#include "platform/widgets/messages.h"
#include "shell/programlook.h"
#include "support/appfolder.h"
#include "support/pdfcheck.h"

#include <QDialog>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QtTest>

#include <algorithm>

// What a printed PDF says in its text layer and shows on its pages, for every character that
// may be stored: those the main CJK font draws, those only a fallback font draws and those no
// installed font draws at all. And the reader of the fonts' text maps, on maps made to break it.
namespace {

// A map's entries as "code:characters" in code order, or their count past a dozen.
QString Entries(const QMap<int, QString> &map)
{
    if (map.size() > 12)
        return QString::number(map.size());
    QStringList out;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        out << QString::number(it.key(), 16) + QLatin1Char(':') + it.value();
    return out.join(QLatin1Char(' '));
}

QByteArray Cmap(const QByteArray &sections)
{
    return "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n1 begincodespacerange\n<0000> <FFFF>\n"
           "endcodespacerange\n"
           + sections + "endcmap\nend\nend\n";
}

ReportTemplate OneLine(const QString &text)
{
    ReportObject o;
    o.name = QStringLiteral("Memo1");
    o.text = text;
    o.width = 150;
    o.height = 10;
    o.font.size = 14;
    ReportBand band;
    band.name = QStringLiteral("ReportTitle1");
    band.type = ReportBandType::ReportTitle;
    band.height = 12;
    band.objects = {o};
    ReportTemplate t;
    t.page = {170, 40, 5, 5, 5, 5};
    t.bands = {band};
    return t;
}

// The page of one line of text as the preview paints it.
QImage Painted(const QString &text)
{
    Report report(QStringLiteral("line"));
    report.setReportTemplate(OneLine(text));
    report.prepare();
    return RenderReportPage(report.pages().at(0), 150);
}

// The same in a window, in the program's font.
QImage Shown(const QString &text)
{
    QLabel label(text);
    label.setFont(QApplication::font());
    label.adjustSize();
    return label.grab().toImage();
}

} // namespace

class PdfTextTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void mapReaderKeepsToTheCodeSpace_data();
    void mapReaderKeepsToTheCodeSpace();
    void mapKeepsCharactersBeyondTheBasicPlane();
    void textLayerSaysWhatWasStored_data();
    void textLayerSaysWhatWasStored();

private:
    TestAppFolder *m_app = nullptr;
};

void PdfTextTest::initTestCase()
{
    ApplyProgramLook(*qApp);
}

void PdfTextTest::init()
{
    m_app = new TestAppFolder;
    MessageSeam::StartRecording();
    ReportSeam::StartRecording();
}

void PdfTextTest::cleanup()
{
    ReportSeam::PrintToPdf(QString());
    ReportSeam::StopRecording();
    MessageSeam::StopRecording();
    delete m_app;
}

void PdfTextTest::mapReaderKeepsToTheCodeSpace_data()
{
    QTest::addColumn<QByteArray>("sections");
    QTest::addColumn<QString>("entries");
    QTest::newRow("codes and a range") << QByteArray("2 beginbfchar\n<0001> <4E2D>\n<0002> <D840DC00>\nendbfchar\n"
                                                     "1 beginbfrange\n<0010> <0012> <0041>\nendbfrange\n")
                                       << QStringLiteral("1:中 2:𠀀 10:A 11:B 12:C");
    QTest::newRow("a range of listed destinations")
        << QByteArray("1 beginbfrange\n<0005> <0007> [<0061> <D869DEA5>]\nendbfrange\n") << QStringLiteral("5:a 6:𪚥");
    QTest::newRow("the whole code space") << QByteArray("1 beginbfrange\n<0000> <FFFF> <0020>\nendbfrange\n")
                                          << QStringLiteral("65536");
    // Made to break the reader: codes past any int, past the code space, a range of billions,
    // one that runs backwards, one that would count past the largest int.
    QTest::newRow("four-byte range of billions")
        << QByteArray("1 beginbfrange\n<00000000> <FFFFFFFF> <0041>\nendbfrange\n") << QString();
    QTest::newRow("range ending past the largest int")
        << QByteArray("1 beginbfrange\n<7FFFFFFF> <7FFFFFFF> <0041>\nendbfrange\n") << QString();
    QTest::newRow("eight-byte codes") << QByteArray("1 beginbfchar\n<FFFFFFFFFFFFFFFF> <0041>\nendbfchar\n"
                                                    "1 beginbfrange\n<0000000000000001> <0000000000000009> <0041>\n"
                                                    "endbfrange\n")
                                      << QString();
    QTest::newRow("range backwards") << QByteArray("1 beginbfrange\n<0010> <0001> <0041>\nendbfrange\n") << QString();
    QTest::newRow("empty codes") << QByteArray("1 beginbfchar\n<> <0041>\nendbfchar\n1 beginbfrange\n<> <0003> <0041>\n"
                                               "<0001> <> <0041>\nendbfrange\n")
                                 << QString();
    QTest::newRow("one bad line among good ones")
        << QByteArray("3 beginbfchar\n<0001> <0041>\n<123456789A> <0042>\n<0003> <0043>\nendbfchar\n")
        << QStringLiteral("1:A 3:C");
}

void PdfTextTest::mapReaderKeepsToTheCodeSpace()
{
    QFETCH(QByteArray, sections);
    QFETCH(QString, entries);
    QCOMPARE(Entries(ReadToUnicodeMap(Cmap(sections))), entries);
}

// A glyph named by a character beyond the basic plane is written as a pair of surrogates and
// read back as that character.
void PdfTextTest::mapKeepsCharactersBeyondTheBasicPlane()
{
    const QMap<int, QString> map{{1, QStringLiteral("並")},  {2, QStringLiteral("\U00004DBF")},
                                 {3, QStringLiteral("𠀀")}, {4, QStringLiteral("𪚥")},
                                 {5, QStringLiteral("\U0002CEB0")}, {0x1234, QStringLiteral("\U00030000")}};
    const QByteArray written = WriteToUnicodeMap(map);
    QVERIFY2(written.contains("<0003> <D840DC00>"), written.constData());
    QVERIFY2(written.contains("<1234> <D880DC00>"), written.constData());
    QCOMPARE(ReadToUnicodeMap(written), map);
}

void PdfTextTest::textLayerSaysWhatWasStored_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("face"); // the face that draws it, "" where none does
    QTest::newRow("common hanzi") << QStringLiteral("阿莫西林胶囊") << QStringLiteral("NotoSerifCJK");
    QTest::newRow("compatibility ideograph") << QStringLiteral("並") << QStringLiteral("NotoSerifCJK");
    QTest::newRow("extension A, newest") << QStringLiteral("\U00004DBF") << QString();
    QTest::newRow("extension B, first") << QStringLiteral("𠀀") << QStringLiteral("HanaMin");
    QTest::newRow("extension B, last") << QStringLiteral("𪚥") << QStringLiteral("HanaMin");
    QTest::newRow("extension C") << QStringLiteral("\U0002A700") << QStringLiteral("HanaMin");
    QTest::newRow("extension D") << QStringLiteral("\U0002B740") << QStringLiteral("HanaMin");
    QTest::newRow("extension E") << QStringLiteral("\U0002B820") << QStringLiteral("HanaMin");
    QTest::newRow("extension F") << QStringLiteral("\U0002CEB0") << QStringLiteral("HanaMin");
    QTest::newRow("extension G") << QStringLiteral("\U00030000") << QString();
    QTest::newRow("all of them in one name")
        << QStringLiteral("並\U00004DBF𠀀𪚥\U0002A700\U0002B740\U0002B820\U0002CEB0\U00030000胶囊")
        << QStringLiteral("HanaMin");
}

// Printed to a PDF, the line reads back exactly as stored, also where a character shows as the
// empty box, and the same text twice (each glyph of a font is named by one character, the
// second time as the first). What a face draws shows in the PDF, the preview and the windows;
// a character no face has shows as the box everywhere.
void PdfTextTest::textLayerSaysWhatWasStored()
{
    QFETCH(QString, stored);
    QFETCH(QString, face);
    const QString line = QStringLiteral("品名：%1片 %1").arg(stored);
    const QString pdf = m_app->file(QStringLiteral("line.pdf"));
    ReportSeam::PrintToPdf(pdf);
    Report report(QStringLiteral("line"));
    report.setReportTemplate(OneLine(line));
    MessageSeam::ExpectDialog([](QDialog *dialog) {
        dialog->accept();
        return int(QDialog::Accepted);
    });
    QVERIFY(report.print());
    QCOMPARE(MessageSeam::Texts(), QStringList());
    QCOMPARE(ReadPdf(pdf).text.trimmed(), line);

    QStringList faces;
    for (const PdfFont &font : ReadPdfFonts(pdf))
        faces << font.name;
    if (!face.isEmpty()) {
        const QString embedded = QLatin1Char('+') + face;
        QVERIFY2(std::any_of(faces.cbegin(), faces.cend(), [&](const QString &f) { return f.contains(embedded); }),
                 qPrintable(faces.join(QLatin1Char(' '))));
    }
    if (stored.toUcs4().size() > 1)
        return;
    // Beside an ideograph that no face has (the last of Extension G), the character shows as
    // the same box or as a glyph of its own.
    const QString box = QStringLiteral("\U0003134A");
    QCOMPARE(Painted(stored) != Painted(box), !face.isEmpty());
    QCOMPARE(Shown(stored) != Shown(box), !face.isEmpty());
}

QTEST_MAIN(PdfTextTest)
#include "test_pdftext.moc"
