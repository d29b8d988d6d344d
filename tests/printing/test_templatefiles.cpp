#include "platform/system/appdir.h"
#include "platform/report/report.h"
#include "platform/report/reportseam.h"
#include "shell/datamod.h"
#include "support/appfolder.h"
#include "support/reporttemplates.h"

#include <QDir>
#include <QtTest>

// The template files the program ships: each loads, reads only the buffer data sets of its
// kind and only columns the buffers have.
class TemplateFilesTest : public QObject {
    Q_OBJECT
private slots:
    void everyTemplateReadsKnownBufferColumns_data();
    void everyTemplateReadsKnownBufferColumns();
};

void TemplateFilesTest::everyTemplateReadsKnownBufferColumns_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("master");
    QTest::addColumn<QString>("detail");
    for (const char *f : {"sdg", "sdgr", "sdg3", "sdgr3", "sdgk", "sdgrk", "sdgk_z", "sdg3_kz", "sdgk_k"})
        QTest::newRow(f) << QString::fromLatin1(f) << "qkhdb_s" << "qdddb_s";
    for (const char *f : {"sdgdz", "sdgdzr"})
        QTest::newRow(f) << QString::fromLatin1(f) << "qkhdbd_s" << "qddddb_s";
    for (const char *f : {"sdgck2w_dz", "sdgck2w_dzf"})
        QTest::newRow(f) << QString::fromLatin1(f) << "qkhdzdb_s" << "qdddzdb_s";
}

void TemplateFilesTest::everyTemplateReadsKnownBufferColumns()
{
    QFETCH(QString, file);
    QFETCH(QString, master);
    QFETCH(QString, detail);
    TestAppFolder app;
    InstallReportTemplates(app);
    // One header and one line linked every way the data sets link them.
    app.exec(QStringLiteral("insert into tb_khb(khmc,zdjh) values('甲','X_1')"));
    app.exec(QStringLiteral("insert into tb_mxb(khmc,zdjh,ixh,spmc) values('甲','X_1',1,'药品甲')"));

    Report report(QStringLiteral("rmkdst"));
    for (ReportDataSet *ds : {DemoDM->qkhdb_s, DemoDM->qdddb_s, DemoDM->qkhdbd_s, DemoDM->qddddb_s,
                              DemoDM->qkhdzdb_s, DemoDM->qdddzdb_s})
        report.addDataSet(ds);
    QVERIFY(report.loadFromFile(AppDir::File(QStringLiteral("report/") + file)));
    const ReportBand *masterBand = report.reportTemplate().band(ReportBandType::MasterData);
    const ReportBand *detailBand = report.reportTemplate().band(ReportBandType::DetailData);
    QVERIFY(masterBand && detailBand);
    QCOMPARE(masterBand->dataSet, master);
    QCOMPARE(detailBand->dataSet, detail);
    QVERIFY(masterBand->startNewPage);

    report.prepare();
    QCOMPARE(report.pages().size(), 1);
    const QString page = report.pageTexts()[0];
    // An expression the engine cannot read stays on the page with its brackets.
    QVERIFY2(!page.contains(QLatin1Char('[')), qPrintable(page));
    QVERIFY2(page.contains(QStringLiteral("甲")), qPrintable(page));
    QVERIFY2(page.contains(QStringLiteral("药品甲")), qPrintable(page));
    // Money prints with two decimals, unit prices with the decimals of the settings, and the
    // title and headings come again on every page a party's or a voucher's rows run onto.
    QVERIFY(masterBand->repeatOnNewPage);
    int formatted = 0;
    for (const ReportBand &band : report.reportTemplate().bands) {
        for (const ReportObject &object : band.objects) {
            for (const char *money : {"je", "zje", "ddje", "yfkje", "qkje", "ye"}) {
                if (object.text.contains(QStringLiteral(".\"%1\"]").arg(QLatin1String(money)))) {
                    QCOMPARE(object.format, QStringLiteral("0.00"));
                    ++formatted;
                }
            }
            if (object.text.contains(QStringLiteral(".\"dj\"]"))) {
                QCOMPARE(object.format, QStringLiteral("price"));
                ++formatted;
            }
        }
    }
    QVERIFY(formatted >= 2);
    // Every object lies on the page inside the margins.
    const ReportPageSetup &setup = report.reportTemplate().page;
    for (const PlacedText &item : report.pages()[0].items) {
        QVERIFY2(item.rect.left() >= setup.left - 0.01 && item.rect.right() <= setup.width - setup.right + 0.01,
                 qPrintable(item.text));
        QVERIFY2(item.rect.bottom() <= setup.height - setup.bottom + 0.01, qPrintable(item.text));
    }
}

QTEST_MAIN(TemplateFilesTest)
#include "test_templatefiles.moc"
