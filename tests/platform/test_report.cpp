#include "platform/datasource.h"
#include "platform/dbquery.h"
#include "platform/filedialogs.h"
#include "platform/messages.h"
#include "platform/report/report.h"
#include "platform/report/reportdesigner.h"
#include "platform/report/reportexpression.h"
#include "platform/report/reportrender.h"
#include "platform/report/reportseam.h"
#include "shell/datamod.h"
#include "support/appfolder.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QPlainTextEdit>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

namespace {

ReportObject text(const QString &name, const QString &text, double x, double y, double w = 40, double h = 5)
{
    ReportObject o;
    o.name = name;
    o.text = text;
    o.x = x;
    o.y = y;
    o.width = w;
    o.height = h;
    return o;
}

ReportBand band(const QString &name, ReportBandType type, double height, QList<ReportObject> objects,
                const QString &dataSet = QString())
{
    ReportBand b;
    b.name = name;
    b.type = type;
    b.height = height;
    b.dataSet = dataSet;
    b.objects = objects;
    return b;
}

// Orders with their lines: the shape of every master and detail report.
ReportTemplate orderTemplate()
{
    ReportTemplate t;
    t.page = {100, 80, 5, 5, 5, 5};
    t.bands = {
        band("PageHeader1", ReportBandType::PageHeader, 6, {text("Memo1", "订单一览", 0, 0)}),
        band("MasterData1", ReportBandType::MasterData, 6,
             {text("Memo2", "订单：[heads.\"no\"]", 0, 0), text("Memo3", "客户：[heads.party]", 45, 0)}, "heads"),
        band("DetailData1", ReportBandType::DetailData, 5,
             {text("Memo4", "[LINE#]", 0, 0, 8), text("Memo5", "[lines.\"item\"]", 10, 0),
              text("Memo6", "[lines.\"qty\"]", 60, 0, 20)},
             "lines"),
        band("DetailFooter1", ReportBandType::DetailFooter, 6, {text("Memo7", "合计：[heads.\"total\"]", 0, 0)}),
        band("PageFooter1", ReportBandType::PageFooter, 5, {text("Memo8", "第[PAGE#]页 共[TOTALPAGES]页", 0, 0)}),
    };
    return t;
}

} // namespace

class ReportTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void expressions_data();
    void expressions();
    void templateFileKeepsEveryProperty();
    void loadKeepsWhatTheReportHeldWhenTheFileIsMissingOrBroken();
    void masterRowsWithTheirLinkedDetailRows();
    void padRowsAndNewPagePerMasterRow();
    void longDetailContinuesOnNextPageUnderThePageHeader();
    void previewPrintAndDesignAreRecorded();
    void previewWindowShowsThePreparedPages();
    void designerEditsAndSavesTheTemplateFile();
    void designerOffersToSaveUnsavedEdits();
    void designerOfAReportWithoutFileAsksForAName();
    void chineseTextIsPainted();

private:
    void makeTables();

    TestAppFolder *m_app = nullptr;
    Query *m_heads = nullptr;
    Query *m_lines = nullptr;
    ReportDataSet *m_headSet = nullptr;
    ReportDataSet *m_lineSet = nullptr;
};

void ReportTest::init()
{
    m_app = new TestAppFolder;
    makeTables();
    MessageSeam::StartRecording();
    ReportSeam::StartRecording();
}

void ReportTest::cleanup()
{
    ReportSeam::StopRecording();
    MessageSeam::StopRecording();
    delete m_headSet;
    delete m_lineSet;
    delete m_heads;
    delete m_lines;
    delete m_app;
}

void ReportTest::makeTables()
{
    m_app->exec(QStringLiteral("create table t_head(no text, party text, total real, iid integer primary key)"));
    m_app->exec(QStringLiteral("create table t_line(no text, item text, qty real, pos integer, iid integer primary key)"));
    m_app->exec(QStringLiteral("insert into t_head(no,party,total) values('A1','东方药房',30),('A2','西城诊所',7.5)"));
    // Lines of both orders mixed, and out of their position order within A1.
    m_app->exec(QStringLiteral("insert into t_line(no,item,qty,pos) values"
                               "('A1','甘草片',2,2),('A2','板蓝根',7.5,1),('A1','阿莫西林',10,1),('A1','维C',18,3)"));
    m_heads = new Query(&DemoDM->democnn, QStringLiteral("heads_q"));
    m_heads->setSql(QStringLiteral("select * from t_head order by iid"));
    m_lines = new Query(&DemoDM->democnn, QStringLiteral("lines_q"));
    m_lines->setSql(QStringLiteral("select * from t_line"));
    m_headSet = new ReportDataSet(m_heads, QStringLiteral("heads"));
    m_lineSet = new ReportDataSet(m_lines, QStringLiteral("lines"));
    m_lineSet->setMaster(m_headSet, {QStringLiteral("no")}, {QStringLiteral("no"), QStringLiteral("pos")});
}

void ReportTest::expressions_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expanded");
    QTest::newRow("field with quotes") << "客户：[heads.\"party\"]" << "客户：东方药房";
    QTest::newRow("field without quotes") << "[heads.party]" << "东方药房";
    QTest::newRow("spaces inside brackets") << "[ heads.\"no\" ]" << "A1";
    QTest::newRow("number in general format") << "[heads.\"total\"]元" << "30元";
    QTest::newRow("two expressions") << "[heads.no]/[heads.party]" << "A1/东方药房";
    QTest::newRow("unknown field stays visible") << "[heads.\"nothing\"]" << "[heads.\"nothing\"]";
    QTest::newRow("unknown data set stays visible") << "[other.\"no\"]" << "[other.\"no\"]";
    QTest::newRow("not an expression") << "[备注]" << "[备注]";
    QTest::newRow("unclosed bracket") << "[heads.no" << "[heads.no";
    QTest::newRow("date of the clock") << "[DATE]" << "2024-03-15";
}

void ReportTest::expressions()
{
    QFETCH(QString, text);
    QFETCH(QString, expanded);
    ReportTemplate t;
    t.bands = {band("ReportTitle1", ReportBandType::ReportTitle, 10, {::text("Memo1", text, 0, 0)})};
    Report report(QStringLiteral("rep"));
    report.addDataSet(m_headSet);
    report.setReportTemplate(t);
    report.prepare();
    QCOMPARE(report.pageTexts(), QStringList{expanded});
}

void ReportTest::templateFileKeepsEveryProperty()
{
    ReportTemplate t = orderTemplate();
    t.bands[1].startNewPage = true;
    t.bands[2].padRows = 4;
    ReportObject &o = t.bands[1].objects[0];
    o.font = {QStringLiteral("黑体"), 14.5, true};
    o.align = ReportAlign::Right;
    o.frame = true;
    o.wordWrap = true;
    o.text = QStringLiteral("多行\n文本 \"引号\"");
    const QString path = m_app->file(QStringLiteral("orders.rmf"));
    QVERIFY(WriteReportTemplate(path, t));
    ReportTemplate back;
    QVERIFY(ReadReportTemplate(path, &back));
    QCOMPARE(back, t);
}

void ReportTest::loadKeepsWhatTheReportHeldWhenTheFileIsMissingOrBroken()
{
    const QString path = m_app->file(QStringLiteral("orders.rmf"));
    QVERIFY(WriteReportTemplate(path, orderTemplate()));
    QFile broken(m_app->file(QStringLiteral("broken.rmf")));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("{ not a template");
    broken.close();

    Report report(QStringLiteral("rep"));
    QVERIFY(!report.loadFromFile(m_app->file(QStringLiteral("orders.txt"))));
    QVERIFY(report.fileName().isEmpty());
    QVERIFY(report.reportTemplate().bands.isEmpty());

    // A name without an extension is the .rmf file.
    QVERIFY(report.loadFromFile(m_app->file(QStringLiteral("orders"))));
    QCOMPARE(report.fileName(), path);
    QCOMPARE(report.reportTemplate(), orderTemplate());

    QVERIFY(!report.loadFromFile(m_app->file(QStringLiteral("missing.rmf"))));
    QVERIFY(!report.loadFromFile(m_app->file(QStringLiteral("broken"))));
    QCOMPARE(report.fileName(), path);
    QCOMPARE(report.reportTemplate(), orderTemplate());
}

void ReportTest::masterRowsWithTheirLinkedDetailRows()
{
    Report report(QStringLiteral("rep"));
    report.addDataSet(m_headSet);
    report.addDataSet(m_lineSet);
    report.setReportTemplate(orderTemplate());
    report.prepare();
    // Each order shows its own lines only, in the order of the detail's index fields, numbered
    // from 1 per order; the footer reads the master row it closes.
    QCOMPARE(report.pageTexts(), QStringList{QStringLiteral("订单一览\n"
                                                            "订单：A1\n客户：东方药房\n"
                                                            "1\n阿莫西林\n10\n"
                                                            "2\n甘草片\n2\n"
                                                            "3\n维C\n18\n"
                                                            "合计：30\n"
                                                            "订单：A2\n客户：西城诊所\n"
                                                            "1\n板蓝根\n7.5\n"
                                                            "合计：7.5\n"
                                                            "第1页 共1页")});
    // The footer sits at the foot of the page.
    const PlacedText &footer = report.pages()[0].items.last();
    QCOMPARE(footer.rect, QRectF(5, 70, 40, 5));

    // Preparing again reads the rows as they are now.
    m_app->exec(QStringLiteral("delete from t_line where no='A1'"));
    report.prepare();
    QVERIFY(!report.pageTexts()[0].contains(QStringLiteral("阿莫西林")));
    QVERIFY(report.pageTexts()[0].contains(QStringLiteral("板蓝根")));
}

void ReportTest::padRowsAndNewPagePerMasterRow()
{
    ReportTemplate t = orderTemplate();
    t.bands[1].startNewPage = true;
    t.bands[2].padRows = 2;
    t.bands[2].objects[1].frame = true;
    Report report(QStringLiteral("rep"));
    report.addDataSet(m_headSet);
    report.addDataSet(m_lineSet);
    report.setReportTemplate(t);
    report.prepare();
    QCOMPARE(report.pages().size(), 2);
    QCOMPARE(report.pageTexts()[0], QStringLiteral("订单一览\n订单：A1\n客户：东方药房\n1\n阿莫西林\n10\n2\n甘草片\n2\n"
                                                   "3\n维C\n18\n合计：30\n第1页 共2页"));
    QCOMPARE(report.pageTexts()[1], QStringLiteral("订单一览\n订单：A2\n客户：西城诊所\n1\n板蓝根\n7.5\n"
                                                   "合计：7.5\n第2页 共2页"));
    // A2 has one line: one empty ruled row follows it, and its footer comes after that row.
    QList<PlacedText> frames;
    for (const PlacedText &item : report.pages()[1].items) {
        if (item.frame)
            frames << item;
    }
    QCOMPARE(frames.size(), 2);
    QCOMPARE(frames[0].text, QStringLiteral("板蓝根"));
    QCOMPARE(frames[1].text, QString());
    QCOMPARE(frames[1].rect.top(), frames[0].rect.top() + 5);
    const PlacedText &total = report.pages()[1].items[report.pages()[1].items.size() - 2];
    QCOMPARE(total.text, QStringLiteral("合计：7.5"));
    QCOMPARE(total.rect.top(), frames[1].rect.top() + 5);
}

void ReportTest::longDetailContinuesOnNextPageUnderThePageHeader()
{
    for (int i = 0; i < 12; ++i)
        m_app->exec(QStringLiteral("insert into t_line(no,item,qty,pos) values('A2','第%1行',1,%2)").arg(i + 2).arg(i + 10));
    Report report(QStringLiteral("rep"));
    report.addDataSet(m_headSet);
    report.addDataSet(m_lineSet);
    report.setReportTemplate(orderTemplate());
    report.prepare();
    // 80 mm page, 5 mm margins, 6 mm header and 5 mm footer: 59 mm for the bands.
    QCOMPARE(report.pages().size(), 2);
    const QStringList second = report.pages()[1].texts();
    QCOMPARE(second.first(), QStringLiteral("订单一览"));
    QCOMPARE(second.last(), QStringLiteral("第2页 共2页"));
    QVERIFY(second.contains(QStringLiteral("第13行")));
    QCOMPARE(report.pages()[0].texts().last(), QStringLiteral("第1页 共2页"));
    for (const PreparedPage &page : report.pages()) {
        for (const PlacedText &item : page.items)
            QVERIFY2(item.rect.bottom() <= 75.001, qPrintable(item.text));
    }
}

void ReportTest::previewPrintAndDesignAreRecorded()
{
    const QString path = m_app->file(QStringLiteral("orders.rmf"));
    QVERIFY(WriteReportTemplate(path, orderTemplate()));
    Report report(QStringLiteral("rep"));
    report.addDataSet(m_headSet);
    report.addDataSet(m_lineSet);
    QVERIFY(report.loadFromFile(path));

    // The preview prepares the pages itself when nobody did.
    report.preview();
    ReportSeam::ScriptPrintDialogs({false});
    QVERIFY(!report.print());
    QVERIFY(report.print());
    report.design();

    const QList<ReportSeam::Record> &r = ReportSeam::Records();
    QCOMPARE(r.size(), 4);
    QCOMPARE(r[0].action, ReportSeam::Action::Preview);
    QCOMPARE(r[0].templateFile, path);
    QCOMPARE(r[0].pages.size(), 1);
    QVERIFY(r[0].pages[0].startsWith(QStringLiteral("订单一览\n订单：A1")));
    QCOMPARE(r[1].action, ReportSeam::Action::Print);
    QVERIFY(!r[1].printed);
    QCOMPARE(r[2].action, ReportSeam::Action::Print);
    QVERIFY(r[2].printed);
    QCOMPARE(r[2].pages, r[0].pages);
    QCOMPARE(r[3].action, ReportSeam::Action::Design);
    QCOMPARE(r[3].templateFile, path);
    QVERIFY(MessageSeam::Texts().isEmpty());
}

void ReportTest::previewWindowShowsThePreparedPages()
{
    ReportTemplate t = orderTemplate();
    t.bands[1].startNewPage = true;
    Report report(QStringLiteral("rep"));
    report.addDataSet(m_headSet);
    report.addDataSet(m_lineSet);
    report.setReportTemplate(t);
    // Without the report seam the preview window opens, modally, on the pages it prepares.
    ReportSeam::StopRecording();
    int pages = 0;
    QString title;
    MessageSeam::ExpectDialog([&](QDialog *dialog) {
        title = dialog->windowTitle();
        auto *view = dialog->findChild<QPrintPreviewWidget *>(QStringLiteral("PreviewPages"));
        view->updatePreview();
        pages = view->pageCount();
        // Export to pictures: one file a page.
        for (QAction *action : dialog->findChildren<QAction *>()) {
            if (action->text() == QStringLiteral("导出图片"))
                action->trigger();
        }
        return int(QDialog::Accepted);
    });
    FileDialogSeam::StartRecording();
    FileDialogSeam::ScriptAnswers({m_app->file(QStringLiteral("orders.png"))});
    report.preview();
    FileDialogSeam::StopRecording();
    QCOMPARE(title, QStringLiteral("打印预览"));
    QCOMPARE(pages, 2);
    QCOMPARE(MessageSeam::PendingDialogs(), 0);
    for (const char *file : {"orders_1.png", "orders_2.png"}) {
        const QImage picture(m_app->file(QString::fromLatin1(file)));
        QCOMPARE(picture.size(), QSize(591, 472)); // 100 x 80 mm at 150 dots an inch
    }
}

void ReportTest::designerEditsAndSavesTheTemplateFile()
{
    const QString path = m_app->file(QStringLiteral("orders.rmf"));
    QVERIFY(WriteReportTemplate(path, orderTemplate()));
    Report report(QStringLiteral("rep"));
    report.addDataSet(m_headSet);
    report.addDataSet(m_lineSet);
    QVERIFY(report.loadFromFile(path));

    ReportDesigner designer(&report);
    auto *tree = designer.findChild<QTreeWidget *>(QStringLiteral("DesignTree"));
    QVERIFY(tree);
    // The page, then the five bands with their objects.
    QCOMPARE(tree->topLevelItemCount(), 6);
    QCOMPARE(tree->topLevelItem(2)->text(0), QStringLiteral("[主项数据] MasterData1 (heads)"));
    QCOMPARE(tree->topLevelItem(2)->child(1)->text(0), QStringLiteral("Memo3: 客户：[heads.party]"));

    tree->setCurrentItem(tree->topLevelItem(2)->child(1));
    designer.findChild<QPlainTextEdit *>(QStringLiteral("ObjectText"))->setPlainText(QStringLiteral("购货单位：[heads.party]"));
    designer.findChild<QCheckBox *>(QStringLiteral("ObjectFrame"))->setChecked(true);
    QCOMPARE(tree->topLevelItem(2)->child(1)->text(0), QStringLiteral("Memo3: 购货单位：[heads.party]"));

    // A new text in the footer band.
    tree->setCurrentItem(tree->topLevelItem(5));
    designer.findChild<QPushButton *>(QStringLiteral("AddText"))->click();
    designer.findChild<QPlainTextEdit *>(QStringLiteral("ObjectText"))->setPlainText(QStringLiteral("打印日期：[DATE]"));
    // The page header's title goes.
    tree->setCurrentItem(tree->topLevelItem(1)->child(0));
    designer.findChild<QPushButton *>(QStringLiteral("DeleteItem"))->click();
    QVERIFY(designer.isModified());

    designer.findChild<QPushButton *>(QStringLiteral("SaveButton"))->click();
    QVERIFY(!designer.isModified());
    ReportTemplate saved;
    QVERIFY(ReadReportTemplate(path, &saved));
    QCOMPARE(saved, designer.workingTemplate());
    QCOMPARE(report.reportTemplate(), saved);
    QCOMPARE(saved.bands[1].objects[1].text, QStringLiteral("购货单位：[heads.party]"));
    QVERIFY(saved.bands[1].objects[1].frame);
    QVERIFY(saved.bands[0].objects.isEmpty());
    QCOMPARE(saved.bands[4].objects.size(), 2);
    QCOMPARE(saved.bands[4].objects[1].name, QStringLiteral("Memo9"));

    // The report prints what was saved.
    report.prepare();
    QVERIFY(report.pageTexts()[0].startsWith(QStringLiteral("订单：A1\n购货单位：东方药房")));
    QVERIFY(report.pageTexts()[0].endsWith(QStringLiteral("第1页 共1页\n打印日期：2024-03-15")));
    QVERIFY(MessageSeam::Texts().isEmpty());
}

void ReportTest::designerOffersToSaveUnsavedEdits()
{
    const QString path = m_app->file(QStringLiteral("orders.rmf"));
    QVERIFY(WriteReportTemplate(path, orderTemplate()));
    Report report(QStringLiteral("rep"));
    QVERIFY(report.loadFromFile(path));

    {
        ReportDesigner designer(&report);
        designer.select(0, 0);
        designer.findChild<QPlainTextEdit *>(QStringLiteral("ObjectText"))->setPlainText(QStringLiteral("草稿"));
        MessageSeam::ScriptAnswers({MsgResult::No});
        designer.findChild<QPushButton *>(QStringLiteral("CloseButton"))->click();
        QCOMPARE(MessageSeam::Texts(), QStringList{QStringLiteral("报表已修改，是否保存？")});
    }
    ReportTemplate onDisk;
    QVERIFY(ReadReportTemplate(path, &onDisk));
    QCOMPARE(onDisk, orderTemplate());
    QCOMPARE(report.reportTemplate(), orderTemplate());

    MessageSeam::Clear();
    {
        ReportDesigner designer(&report);
        designer.select(0, 0);
        designer.findChild<QPlainTextEdit *>(QStringLiteral("ObjectText"))->setPlainText(QStringLiteral("定稿"));
        MessageSeam::ScriptAnswers({MsgResult::Yes});
        designer.findChild<QPushButton *>(QStringLiteral("CloseButton"))->click();
    }
    QVERIFY(ReadReportTemplate(path, &onDisk));
    QCOMPARE(onDisk.bands[0].objects[0].text, QStringLiteral("定稿"));
}

void ReportTest::designerOfAReportWithoutFileAsksForAName()
{
    Report report(QStringLiteral("rep"));
    ReportDesigner designer(&report);
    designer.findChild<QPushButton *>(QStringLiteral("AddBand"))->click();
    designer.findChild<QPushButton *>(QStringLiteral("AddText"))->click();
    designer.findChild<QPlainTextEdit *>(QStringLiteral("ObjectText"))->setPlainText(QStringLiteral("新报表"));
    FileDialogSeam::StartRecording();
    FileDialogSeam::ScriptAnswers({QString(), m_app->file(QStringLiteral("new"))});
    // Cancelled first, then named without its extension.
    designer.findChild<QPushButton *>(QStringLiteral("SaveButton"))->click();
    QVERIFY(designer.isModified());
    designer.findChild<QPushButton *>(QStringLiteral("SaveButton"))->click();
    FileDialogSeam::StopRecording();
    QVERIFY(!designer.isModified());
    QCOMPARE(report.fileName(), m_app->file(QStringLiteral("new.rmf")));
    ReportTemplate saved;
    QVERIFY(ReadReportTemplate(report.fileName(), &saved));
    QCOMPARE(saved.bands.size(), 1);
    QCOMPARE(saved.bands[0].type, ReportBandType::PageHeader);
    QCOMPARE(saved.bands[0].objects.value(0).text, QStringLiteral("新报表"));
}

void ReportTest::chineseTextIsPainted()
{
    PreparedPage page;
    page.width = 60;
    page.height = 20;
    PlacedText item;
    item.rect = QRectF(5, 5, 50, 10);
    item.text = QStringLiteral("销售单");
    item.font.size = 16;
    page.items << item;
    // A font that lacks the characters would paint nothing or boxes of the same size; the
    // serif CJK face paints ink inside the object's rectangle and none outside.
    QVERIFY(QFontInfo(ReportQFont(item.font)).family().contains(QStringLiteral("CJK")));
    const QImage image = RenderReportPage(page, 100);
    int inside = 0, outside = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) > 128)
                continue;
            const QPointF mm(x * 25.4 / 100, y * 25.4 / 100);
            (item.rect.adjusted(-0.5, -0.5, 0.5, 0.5).contains(mm) ? inside : outside)++;
        }
    }
    QVERIFY(inside > 100);
    QCOMPARE(outside, 0);
}

QTEST_MAIN(ReportTest)
#include "test_report.moc"
