/*
 * Drives the goods half of the master-data page through its widgets and checks the two tables
 * behind it: x_spmcb, read back by catalogue(), and x_jxcb, read back by stock(). Rows in the two
 * tables are tied by the batch key of name, spec, batch number, expiry, approval, maker and
 * production date. QtTest runs init() before each test, so each test gets its own StartedWindow;
 * most tests then seed three batches with addGoods(). A test acts through the entry panel, the
 * edit dialog, the grid model or a real cell editor, then compares flattened table texts,
 * MessageSeam texts and widget state. Dialog answers are queued with MessageSeam::ExpectDialog or
 * ScriptAnswers before the click that opens the dialog, because the click blocks until the dialog
 * is answered.
 */
#include "masterdata/formdjxg.h"
#include "masterdata/formxgxsdj.h"
#include "masterdata/queryprompt.h"
#include "masterdata/tabmasterdata.h"
#include "platform/widgets/dbgrid.h"
#include "platform/database/dbquery.h"
#include "platform/widgets/messages.h"
#include "platform/widgets/modalresult.h"
#include "shell/datamod.h"
#include "shell/formdccj.h"
#include "app/formmain.h"
#include "app/tabhelp.h"
#include "support/appfolder.h"
#include "support/dbwatch.h"
#include "support/startedwindow.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

// The goods catalogue of the master-data page with the stock rows it keeps in step.
class GoodsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void newBatchGetsAnEmptyStockRow();
    void sameKeyReplacesTheBatchAndKeepsItsStock();
    void badEntryIsRefusedBeforeAnythingIsWritten_data();
    void badEntryIsRefusedBeforeAnythingIsWritten();
    void priceEditsTakeNumberKeysOnly();
    void doubleClickFillsThePanelAndSavingReplacesTheSameBatch();
    void storedBarcodesAreNotOverwrittenByLeftovers();
    void editsMayNotGiveTwoBatchesOneKey();
    void renamedInPlaceGetsFreshInitialsAndNeedsAName();
    void editDialogCarriesTheStockRowAlong();
    void editDialogRefusesABadPriceWithoutTouchingStock();
    void batchTextsLongerThanAFieldAreRefused_data();
    void batchTextsLongerThanAFieldAreRefused();
    void inPlaceEditing();
    void ticksAndSelectAll();
    void ticksWriteOnlyTheRowsThatChange();
    void queryPrompt();
    void resetEmptiesThePanelAndTheTicks();
    void priceRaise_data();
    void priceRaise();
    void priceRaiseRefusals_data();
    void priceRaiseRefusals();
    void priceRaiseTakesTheCellBeingTyped();
    void manufacturerSearch();
    void deleteTakesTheStockRowAlong();
    void pageFitsTheSmallestScreenWithRowsInSight();

private:
    // Looked up through the window on each call rather than cached, so it still finds the page
    // after tests switch to the help page and back.
    TTabMasterData *page() const { return m_w->window()->page<TTabMasterData>(); }
    // Three batches with stock: 阿莫西林 (two batches), 维生素C; purchase prices 8, 8, 5.
    void addGoods() const;
    void fill(const QStringList &texts) const; // name, spec, unit, purchase, sales, form, batch, expiry, approval, maker, made, barcode
    // Both helpers return every row as slash-joined columns, with rows joined by '|' in iid order,
    // so one string comparison checks both content and order; the where text is spliced in raw
    // ahead of the order by.
    QString catalogue(const QString &where = QString()) const;
    QString stock(const QString &where = QString()) const;
    QString scalar(const QString &sql) const { return m_w->app().scalar(sql); }

    // Created in init() and deleted in cleanup(), so no widget or dialog state carries over from
    // one test function to the next.
    StartedWindow *m_w = nullptr;
};

void GoodsTest::init()
{
    m_w = new StartedWindow;
    // A QVERIFY failure inside init() skips the test function, so no test runs on a window that
    // failed to start.
    QVERIFY(m_w->startAsSuperUser());
    m_w->show(page());
    // Drops messages left over from start-up, so a later Texts() comparison sees only what the
    // test itself caused.
    MessageSeam::Clear();
}

void GoodsTest::cleanup()
{
    delete m_w;
    m_w = nullptr;
}

void GoodsTest::addGoods() const
{
    // B1 and B2 differ only in batch, expiry, production date and sales price, so they share
    // initials and barcode; the tests rely on empty tables here, which makes the iids 1, 2 and 3.
    m_w->app().exec(QStringLiteral(
        "insert into x_spmcb(spmc,xhgg,dw,dj,jhdj,pyzjh,jx,ph,yxrq,pzwj,sccj,scrq,spbh,sfxz) values"
        " ('阿莫西林胶囊','0.25g','盒',12,8,'amxljn','胶囊','B1','2025-12-31','H1','华北制药','2024-01-01','690001',0),"
        " ('阿莫西林胶囊','0.25g','盒',12.5,8,'amxljn','胶囊','B2','2026-01-31','H1','华北制药','2024-02-01','690001',0),"
        " ('维生素C片','100mg','瓶',6,5,'wsscp','片剂','C1','2025-06-30','H2','东北制药','2024-03-01','690002',0)"));
    // Each stock row copies the key columns of its catalogue row; sl = 10×iid and je = 80×iid give
    // 10/80, 20/160 and 30/240, so a stock string shows which batch it belongs to.
    m_w->app().exec(QStringLiteral("insert into x_jxcb(spmc,xhgg,dw,jx,ph,yxrq,pzwj,sccj,scrq,sl,je)"
                                   " select spmc,xhgg,dw,jx,ph,yxrq,pzwj,sccj,scrq,10*iid,80*iid from x_spmcb"));
    // The rows were inserted behind the grid's back, so the list is read again before any test
    // looks at it.
    page()->goods->BitBtn126->click();
}

void GoodsTest::fill(const QStringList &texts) const
{
    QLineEdit *edits[] = {page()->goods->Edit24, page()->goods->Edit28, page()->goods->Edit26, page()->goods->Edit52,
                          page()->goods->Edit27, page()->goods->Edit38, page()->goods->Edit68, page()->goods->Edit69,
                          page()->goods->Edit70, page()->goods->Edit71, page()->goods->Edit72, page()->goods->Edit106};
    // QStringList::value returns an empty string past the end, so a shorter list clears the
    // remaining edits instead of leaving old text in them.
    for (int i = 0; i < 12; ++i)
        edits[i]->setText(texts.value(i));
}

QString GoodsTest::catalogue(const QString &where) const
{
    return m_w->app()
        .column(QStringLiteral("select spmc||'/'||xhgg||'/'||dw||'/'||dj||'/'||jhdj||'/'||pyzjh||'/'||jx||'/'||ph||'/'||"
                               "yxrq||'/'||pzwj||'/'||sccj||'/'||scrq||'/'||spbh||'/'||sfxz from x_spmcb ")
                + where + QStringLiteral(" order by iid"))
        .join(QLatin1Char('|'));
}

QString GoodsTest::stock(const QString &where) const
{
    return m_w->app()
        .column(QStringLiteral("select spmc||'/'||xhgg||'/'||dw||'/'||jx||'/'||ph||'/'||yxrq||'/'||pzwj||'/'||sccj||'/'||"
                               "scrq||'/'||sl||'/'||je from x_jxcb ")
                + where + QStringLiteral(" order by iid"))
        .join(QLatin1Char('|'));
}

void GoodsTest::newBatchGetsAnEmptyStockRow()
{
    fill({"板蓝根颗粒", "10g*20", "袋", "10", "15.5", "颗粒", "P1", "2026-03-01", "Z3", "白云山", "2024-03-01", "693000"});
    // Edit25 is where the initials appear; the expected row holds blgkl, derived from 板蓝根颗粒, so
    // the typed text is ignored.
    page()->goods->Edit25->setText(QStringLiteral("typed")); // shown only: the save makes its own
    page()->goods->BitBtn29->click();
    // Worked: purchase "10" lands in jhdj as 10.0 and sales "15.5" lands in dj; the tick column
    // sfxz starts at 0.
    QCOMPARE(catalogue(), QStringLiteral("板蓝根颗粒/10g*20/袋/15.5/10.0/blgkl/颗粒/P1/2026-03-01/Z3/白云山/2024-03-01/693000/0"));
    // The new batch gets a stock row with the same key and a quantity and amount of 0.0.
    QCOMPARE(stock(), QStringLiteral("板蓝根颗粒/10g*20/袋/颗粒/P1/2026-03-01/Z3/白云山/2024-03-01/0.0/0.0"));
    QCOMPARE(MessageSeam::Texts(), QStringList());
    // Purchase price, manufacturer and production date stay for the next batch.
    QStringList left;
    for (QLineEdit *e : {page()->goods->Edit24, page()->goods->Edit25, page()->goods->Edit28, page()->goods->Edit26,
                         page()->goods->Edit52, page()->goods->Edit27, page()->goods->Edit38, page()->goods->Edit68,
                         page()->goods->Edit69, page()->goods->Edit70, page()->goods->Edit71, page()->goods->Edit72,
                         page()->goods->Edit106})
        left << e->text();
    // The expected values follow the loop's order: only Edit52 (purchase), Edit71 (maker) and
    // Edit72 (production date) keep their text; the barcode is cleared as well.
    QCOMPARE(left, (QStringList{"", "", "", "", "10", "", "", "", "", "", "白云山", "2024-03-01", ""}));
    QCOMPARE(ColumnTexts(page()->goods->dbgrid6, 1), QStringList{QStringLiteral("板蓝根颗粒")});

    // Empty prices are stored as 0; an empty batch number makes another batch.
    fill({"板蓝根颗粒", "10g*20", "袋", "", "", "颗粒", "", "2026-03-01", "Z3", "白云山", "2024-03-01", ""});
    page()->goods->BitBtn29->click();
    // Both empty prices become 0.0, and the batch number and barcode are stored empty.
    QCOMPARE(catalogue(QStringLiteral("where ph=''")),
             QStringLiteral("板蓝根颗粒/10g*20/袋/0.0/0.0/blgkl/颗粒//2026-03-01/Z3/白云山/2024-03-01//0"));
    // Two stock rows mean the second save added a batch; its key differs from P1 only in the batch
    // number.
    QCOMPARE(scalar(QStringLiteral("select count(*) from x_jxcb")), QStringLiteral("2"));
}

void GoodsTest::sameKeyReplacesTheBatchAndKeepsItsStock()
{
    addGoods();
    // B1 is ticked first, so the expected sfxz of 0 shows that the save wrote a new row rather
    // than updating the old one.
    m_w->app().exec(QStringLiteral("update x_spmcb set sfxz=1 where iid=1"));
    // Same key as B1; the unit 粒, the prices and the barcode are not part of the key.
    fill({"阿莫西林胶囊", "0.25g", "粒", "9", "13", "胶囊", "B1", "2025-12-31", "H1", "华北制药", "2024-01-01", "NEW"});
    page()->goods->BitBtn29->click();
    QCOMPARE(scalar(QStringLiteral("select count(*) from x_spmcb where ph='B1'")), QStringLiteral("1"));
    // A new row: new id, the tick gone, the new prices and barcode.
    QCOMPARE(catalogue(QStringLiteral("where ph='B1'")),
             QStringLiteral("阿莫西林胶囊/0.25g/粒/13.0/9.0/amxljn/胶囊/B1/2025-12-31/H1/华北制药/2024-01-01/NEW/0"));
    // The iid is 4, one past the three seeded rows, so the save removed B1's row and inserted a
    // new one.
    QCOMPARE(scalar(QStringLiteral("select iid from x_spmcb where ph='B1'")), QStringLiteral("4"));
    // The stock row stays as it was, quantity and unit included.
    QCOMPARE(stock(QStringLiteral("where ph='B1'")),
             QStringLiteral("阿莫西林胶囊/0.25g/盒/胶囊/B1/2025-12-31/H1/华北制药/2024-01-01/10.0/80.0"));
    QCOMPARE(scalar(QStringLiteral("select count(*) from x_jxcb")), QStringLiteral("3"));
}

void GoodsTest::badEntryIsRefusedBeforeAnythingIsWritten_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("message");
    // The valid row matches B1's key exactly, so a save that removed the old row before validating
    // would lose B1 from both tables.
    const QStringList ok = {"阿莫西林胶囊", "0.25g", "盒", "8", "12", "胶囊", "B1", "2025-12-31", "H1", "华北制药", "2024-01-01", ""};
    QStringList t = ok;
    t[0] = QString();
    QTest::newRow("no name") << t << "商品名称不能为空！";
    t = ok;
    t[1] = QString();
    QTest::newRow("no package size") << t << "型号规格不能为空！";
    t = ok;
    t[4] = QStringLiteral("1.2.3");
    QTest::newRow("sales price no number") << t << "销售单价不是有效的数字！";
    t = ok;
    t[3] = QStringLiteral("-");
    // The price edits let a minus key through, so a lone "-" can reach the save and must be
    // refused there.
    QTest::newRow("purchase price a lone minus") << t << "进货单价不是有效的数字！";
}

void GoodsTest::badEntryIsRefusedBeforeAnythingIsWritten()
{
    QFETCH(QStringList, texts);
    QFETCH(QString, message);
    addGoods();
    const QString before = catalogue() + stock();
    // The same key as a stored batch: a failed save must not have taken the batch out first.
    fill(texts);
    page()->goods->BitBtn29->click();
    QCOMPARE(MessageSeam::Texts(), QStringList{message});
    // Both tables are compared together, so a partial write to either one fails the test.
    QCOMPARE(catalogue() + stock(), before);
    QCOMPARE(page()->goods->Edit24->text(), texts.at(0)); // the panel keeps what was typed
}

void GoodsTest::priceEditsTakeNumberKeysOnly()
{
    for (QLineEdit *edit : {page()->goods->Edit27, page()->goods->Edit52}) {
        // Worked: from "a1,2.5x-" the letters and the comma are dropped and digits, point and
        // minus are kept, giving "12.5-".
        QTest::keyClicks(edit, QStringLiteral("a1,2.5x-"));
        QCOMPARE(edit->text(), QStringLiteral("12.5-"));
    }
    // The unit edit has no key filter, so letters stay.
    QTest::keyClicks(page()->goods->Edit26, QStringLiteral("a1"));
    QCOMPARE(page()->goods->Edit26->text(), QStringLiteral("a1"));
}

void GoodsTest::doubleClickFillsThePanelAndSavingReplacesTheSameBatch()
{
    addGoods();
    // This barcode text must be replaced by the stored one when the batch is double-clicked.
    page()->goods->Edit106->setText(QStringLiteral("kept"));
    m_w->window()->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_w->window()));
    // Row 1 is B2; the single click makes it current before the double-click copies it into the
    // panel.
    const QPoint cell = page()->goods->dbgrid6->visualRect(page()->goods->dbgrid6->model()->index(1, 2)).center();
    QTest::mouseClick(page()->goods->dbgrid6->viewport(), Qt::LeftButton, {}, cell);
    QTest::mouseDClick(page()->goods->dbgrid6->viewport(), Qt::LeftButton, {}, cell);
    QStringList shown;
    for (QLineEdit *e : {page()->goods->Edit24, page()->goods->Edit25, page()->goods->Edit28, page()->goods->Edit26,
                         page()->goods->Edit52, page()->goods->Edit27, page()->goods->Edit38, page()->goods->Edit68,
                         page()->goods->Edit69, page()->goods->Edit70, page()->goods->Edit71, page()->goods->Edit72,
                         page()->goods->Edit106})
        shown << e->text();
    // The barcode comes along with the rest of the batch.
    QCOMPARE(shown, (QStringList{"阿莫西林胶囊", "amxljn", "0.25g", "盒", "8", "12.5", "胶囊", "B2", "2026-01-31", "H1",
                                 "华北制药", "2024-02-01", "690001"}));
    // Saving the unchanged panel hits B2's own key, so it replaces B2: both counts stay at 3, and
    // dj and the barcode come back unchanged.
    page()->goods->BitBtn29->click();
    QCOMPARE(scalar(QStringLiteral("select count(*) from x_spmcb")), QStringLiteral("3"));
    QCOMPARE(scalar(QStringLiteral("select count(*) from x_jxcb")), QStringLiteral("3"));
    QCOMPARE(scalar(QStringLiteral("select dj||'/'||spbh from x_spmcb where ph='B2'")), QStringLiteral("12.5/690001"));
}

void GoodsTest::storedBarcodesAreNotOverwrittenByLeftovers()
{
    addGoods();
    m_w->app().exec(QStringLiteral("update x_spmcb set spbh='690009' where ph='B2'"));
    // Reloads the list so the grid sees B2's new barcode.
    page()->goods->BitBtn126->click();
    // Batch B1 double-clicked, then the batch number of B2 typed over: B2 keeps its barcode.
    DemoDM->qsp->setCurrentRow(0);
    page()->goods->dbgrid6DblClick();
    QCOMPARE(page()->goods->Edit106->text(), QStringLiteral("690001"));
    page()->goods->Edit68->setText(QStringLiteral("B2"));
    page()->goods->Edit69->setText(QStringLiteral("2026-01-31"));
    page()->goods->Edit72->setText(QStringLiteral("2024-02-01"));
    page()->goods->Edit27->setText(QStringLiteral("13"));
    page()->goods->BitBtn29->click();
    // Worked: the sales price 13 is stored as 13.0, while B2 keeps 690009 even though the panel
    // still held B1's 690001.
    QCOMPARE(scalar(QStringLiteral("select dj||'/'||spbh from x_spmcb where ph='B2'")), QStringLiteral("13.0/690009"));
    // An empty barcode edit leaves a stored barcode alone as well; a typed one replaces it.
    fill({"维生素C片", "100mg", "瓶", "5", "7", "片剂", "C1", "2025-06-30", "H2", "东北制药", "2024-03-01", ""});
    page()->goods->BitBtn29->click();
    // The empty barcode edit leaves 690002 on C1 while the price changes to 7.0.
    QCOMPARE(scalar(QStringLiteral("select dj||'/'||spbh from x_spmcb where ph='C1'")), QStringLiteral("7.0/690002"));
    fill({"维生素C片", "100mg", "瓶", "5", "7", "片剂", "C1", "2025-06-30", "H2", "东北制药", "2024-03-01", "690003"});
    page()->goods->BitBtn29->click();
    QCOMPARE(scalar(QStringLiteral("select spbh from x_spmcb where ph='C1'")), QStringLiteral("690003"));
    // A new batch copied from a stored one takes its barcode: batches of one product share it.
    DemoDM->qsp->setCurrentRow(0);
    page()->goods->dbgrid6DblClick();
    page()->goods->Edit68->setText(QStringLiteral("B3"));
    // B3 is a new key, so the save inserts a batch, and the barcode comes from the double-clicked
    // B1.
    page()->goods->BitBtn29->click();
    QCOMPARE(scalar(QStringLiteral("select spbh from x_spmcb where ph='B3'")), QStringLiteral("690001"));
}

void GoodsTest::editsMayNotGiveTwoBatchesOneKey()
{
    addGoods();
    const QString before = catalogue() + stock();
    // The dialog: B2 renamed to the key of B1.
    DemoDM->qsp->setCurrentRow(1);
    MessageSeam::ExpectDialog(FillAndConfirm<TFormdjxg>([](TFormdjxg *d) {
        d->Edit6->setText(QStringLiteral("B1"));
        d->Edit7->setText(QStringLiteral("2025-12-31"));
        d->Edit10->setText(QStringLiteral("2024-01-01"));
    }));
    page()->goods->BitBtn69->click();
    const QString taken = QStringLiteral(
        "已有相同的商品批次（药品名称、规格、批号、有效期、批准文号、生产厂家、生产日期都相同），不能这样修改！");
    QCOMPARE(MessageSeam::Texts(), QStringList{taken});
    QCOMPARE(catalogue() + stock(), before);

    // In place: B1's expiry and production date typed to those of B2, the batch number last.
    QAbstractItemModel *model = page()->goods->dbgrid6->model();
    // Moving B1's expiry and production date to B2's values succeeds, because the batch number
    // still keeps the two keys apart.
    QVERIFY(model->setData(model->index(0, 9), QStringLiteral("2026-01-31")));
    QVERIFY(model->setData(model->index(0, 12), QStringLiteral("2024-02-01")));
    MessageSeam::Clear();
    // Lowercase b2 would complete B2's key; setData returns false and the message appears.
    QVERIFY(!model->setData(model->index(0, 8), QStringLiteral("b2"))); // the key compares without case
    QCOMPARE(MessageSeam::Texts(), QStringList{taken});
    QCOMPARE(scalar(QStringLiteral("select ph from x_spmcb where iid=1")), QStringLiteral("B1"));
    // B1 still has exactly one stock row, so no stock row was merged or duplicated.
    QCOMPARE(scalar(QStringLiteral("select count(*) from x_jxcb where ph='B1'")), QStringLiteral("1"));
    // The stock report would count a shared stock row twice: each batch keeps its own.
    QCOMPARE(scalar(QStringLiteral("select group_concat(sl) from (select sl from x_jxcb where spmc='阿莫西林胶囊' order by iid)")),
             QStringLiteral("10.0,20.0"));

    // A stock row left without its catalogue row holds the key as well.
    m_w->app().exec(QStringLiteral("insert into x_jxcb(spmc,xhgg,ph,yxrq,pzwj,sccj,scrq,sl) "
                                   "values('维生素C片','100mg','C9','2025-06-30','H2','东北制药','2024-03-01',5)"));
    MessageSeam::Clear();
    // Renaming C1's batch to C9 is refused, although x_spmcb holds no C9.
    QVERIFY(!model->setData(model->index(2, 8), QStringLiteral("C9")));
    QCOMPARE(MessageSeam::Texts(), QStringList{taken});
}

void GoodsTest::renamedInPlaceGetsFreshInitialsAndNeedsAName()
{
    addGoods();
    QAbstractItemModel *model = page()->goods->dbgrid6->model();
    // Worked: 维C泡腾片 gives wCptp, with the Latin C kept as typed and a lowercase initial for each
    // other character; 维生素C泡腾片 later gives wssCptp the same way.
    QVERIFY(model->setData(model->index(2, 1), QStringLiteral("维C泡腾片")));
    QCOMPARE(scalar(QStringLiteral("select spmc||'/'||pyzjh from x_spmcb where iid=3")), QStringLiteral("维C泡腾片/wCptp"));
    // Column 2 of the grid shows the new initials without a reload.
    QCOMPARE(model->index(2, 2).data().toString(), QStringLiteral("wCptp"));
    // Stock row 3 is the one addGoods copied from catalogue row 3, and it takes the new name.
    QCOMPARE(scalar(QStringLiteral("select spmc from x_jxcb where iid=3")), QStringLiteral("维C泡腾片"));
    // An empty name is refused; the cell and the table both keep the previous name.
    QVERIFY(!model->setData(model->index(2, 1), QString()));
    QCOMPARE(MessageSeam::Texts(), QStringList{QStringLiteral("商品名称不能为空！")});
    QCOMPARE(scalar(QStringLiteral("select spmc||'/'||pyzjh from x_spmcb where iid=3")), QStringLiteral("维C泡腾片/wCptp"));
    QCOMPARE(model->index(2, 1).data().toString(), QStringLiteral("维C泡腾片"));
}

void GoodsTest::editDialogCarriesTheStockRowAlong()
{
    addGoods();
    DemoDM->qsp->setCurrentRow(2); // 维生素C片
    QStringList shown;
    // The lambda first records what the dialog opened with, then edits it before confirming.
    MessageSeam::ExpectDialog(FillAndConfirm<TFormdjxg>([&](TFormdjxg *d) {
        shown << d->windowTitle() << d->Edit1->text() << d->Edit2->text() << d->Edit3->text() << d->Edit4->text()
              << d->Edit6->text() << d->Edit106->text();
        d->Edit1->setText(QStringLiteral("维生素C泡腾片"));
        d->Edit5->setText(QStringLiteral("泡腾片"));
        d->Edit6->setText(QStringLiteral("C9"));
        d->Edit3->setText(QStringLiteral("7.5"));
        // Edit4 holds the purchase price (it opened with 5); clearing it stores 0.0, as an empty
        // price does on the panel.
        d->Edit4->clear();
    }));
    page()->goods->BitBtn69->click();
    // Order: title, name, spec, sales price, purchase price, batch, barcode.
    QCOMPARE(shown, (QStringList{"商品单价修改", "维生素C片", "100mg", "6", "5", "C1", "690002"}));
    QCOMPARE(catalogue(QStringLiteral("where iid=3")),
             QStringLiteral("维生素C泡腾片/100mg/瓶/7.5/0.0/wssCptp/泡腾片/C9/2025-06-30/H2/东北制药/2024-03-01/690002/0"));
    // The stock row follows the new name, form and batch number, and keeps 30/240.
    QCOMPARE(stock(QStringLiteral("where iid=3")),
             QStringLiteral("维生素C泡腾片/100mg/瓶/泡腾片/C9/2025-06-30/H2/东北制药/2024-03-01/30.0/240.0"));
    // The edited row is current again.
    QCOMPARE(DemoDM->qsp->asInt(QStringLiteral("iid")), 3);

    // Only a new price: the stock row keeps its key.
    MessageSeam::ExpectDialog(FillAndConfirm<TFormdjxg>([](TFormdjxg *d) { d->Edit3->setText(QStringLiteral("20")); }));
    DemoDM->qsp->setCurrentRow(0);
    page()->goods->BitBtn69->click();
    // A sales-price-only change leaves every key column as it was, so the stock row is not
    // touched.
    QCOMPARE(scalar(QStringLiteral("select dj from x_spmcb where iid=1")), QStringLiteral("20"));
    QCOMPARE(stock(QStringLiteral("where iid=1")),
             QStringLiteral("阿莫西林胶囊/0.25g/盒/胶囊/B1/2025-12-31/H1/华北制药/2024-01-01/10.0/80.0"));
}

void GoodsTest::editDialogRefusesABadPriceWithoutTouchingStock()
{
    addGoods();
    const QString before = catalogue() + stock();
    // A rename paired with a non-numeric purchase price: the refusal must also drop the rename.
    MessageSeam::ExpectDialog(FillAndConfirm<TFormdjxg>([](TFormdjxg *d) {
        d->Edit1->setText(QStringLiteral("改名"));
        d->Edit4->setText(QStringLiteral("八元"));
    }));
    page()->goods->BitBtn69->click();
    QCOMPARE(MessageSeam::Texts(), QStringList{QStringLiteral("进货单价不是有效的数字！")});
    QCOMPARE(catalogue() + stock(), before);

    MessageSeam::Clear();
    // An empty spec is refused before anything is written.
    MessageSeam::ExpectDialog(FillAndConfirm<TFormdjxg>([](TFormdjxg *d) { d->Edit2->clear(); }));
    page()->goods->BitBtn69->click();
    QCOMPARE(MessageSeam::Texts(), QStringList{QStringLiteral("型号规格不能为空！")});
    QCOMPARE(catalogue() + stock(), before);
}

void GoodsTest::batchTextsLongerThanAFieldAreRefused_data()
{
    QTest::addColumn<QString>("how"); // the panel's 保存, the 修改 dialog, or typed into the grid
    QTest::addColumn<int>("edit");    // which text: 0 name, 9 manufacturer (as fill() counts)
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("message"); // empty: written whole
    // The message gets the field's label in front of it, as the rows below show.
    const QString tooLong = QStringLiteral("有32768个字符，最多只能容纳32767个字符，请改短后再输入！");
    QTest::newRow("saved, name as long as a field holds") << "save" << 0 << 32767 << QString();
    QTest::newRow("saved, name one character longer") << "save" << 0 << 32768 << "药品名称" + tooLong;
    QTest::newRow("saved, manufacturer one character longer") << "save" << 9 << 32768 << "生产厂家" + tooLong;
    QTest::newRow("renamed, name as long as a field holds") << "rename" << 0 << 32767 << QString();
    QTest::newRow("renamed, name one character longer") << "rename" << 0 << 32768 << "药品名称" + tooLong;
    QTest::newRow("in the grid, name as long as a field holds") << "grid" << 0 << 32767 << QString();
    QTest::newRow("in the grid, manufacturer one character longer") << "grid" << 9 << 32768 << "生产厂家" + tooLong;
}

void GoodsTest::batchTextsLongerThanAFieldAreRefused()
{
    QFETCH(QString, how);
    QFETCH(int, edit);
    QFETCH(int, length);
    QFETCH(QString, message);
    addGoods();
    const QString before = catalogue() + stock();
    const QString text = QString(length, QLatin1Char('X'));
    // Names the column the success branch checks in both tables.
    const QString column = edit == 0 ? QStringLiteral("spmc") : QStringLiteral("sccj");
    if (how == QLatin1String("save")) {
        // B9 is a new key, so a valid save inserts a new batch.
        QStringList texts = {"阿莫西林胶囊", "0.25g", "盒", "8", "12", "胶囊", "B9", "2025-12-31", "H1", "华北制药", "2024-01-01", ""};
        texts[edit] = text;
        fill(texts);
        page()->goods->BitBtn29->click();
    } else if (how == QLatin1String("rename")) {
        DemoDM->qsp->setCurrentRow(2); // 维生素C片
        MessageSeam::ExpectDialog(FillAndConfirm<TFormdjxg>([&](TFormdjxg *d) { d->Edit1->setText(text); }));
        page()->goods->BitBtn69->click();
    } else {
        // Typed into the cell editor of 维生素C片's name or manufacturer, and Enter.
        DbGrid *grid = page()->goods->dbgrid6;
        m_w->window()->show();
        // The window must be active so the cell editor receives the Return key.
        QVERIFY(QTest::qWaitForWindowActive(m_w->window()));
        // Column 1 is the name and column 11 the maker.
        const QModelIndex cell = grid->model()->index(2, edit == 0 ? 1 : 11);
        grid->setFocus();
        grid->setCurrentIndex(cell);
        grid->edit(cell);
        // The open cell editor is a QLineEdit under the grid's viewport.
        auto *editor = grid->viewport()->findChild<QLineEdit *>();
        QVERIFY(editor);
        editor->setText(text);
        // Return closes the editor; the grid posts the edit only when the editor closes, which is
        // why the checks below retry.
        QTest::keyClick(editor, Qt::Key_Return);
    }
    if (message.isEmpty()) {
        QCOMPARE(MessageSeam::Texts(), QStringList());
        // The whole text is in the catalogue and in the stock row that goes with the batch.
        for (const QString table : {"x_spmcb", "x_jxcb"}) {
            // %1 and %2 are filled here and %3 in the next line with the length, so exactly one
            // row of that length must be in each table.
            const QString stored = QStringLiteral("select count(*) from %1 where length(%2)=%3").arg(table, column);
            QTRY_COMPARE(scalar(stored.arg(length)), QStringLiteral("1")); // the grid posts when its editor closes
        }
        return;
    }
    QTRY_COMPARE(MessageSeam::Texts(), QStringList{message});
    QCOMPARE(catalogue() + stock(), before);
}

void GoodsTest::inPlaceEditing()
{
    addGoods();
    DbGrid *grid = page()->goods->dbgrid6;
    QAbstractItemModel *model = grid->model();
    QStringList readOnly;
    for (int c = 0; c < model->columnCount(); ++c) {
        // A column counts as read-only when its flags have neither the editable nor the
        // user-checkable bit.
        if (!(model->flags(model->index(0, c)) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)))
            readOnly << model->headerData(c, Qt::Horizontal).toString();
    }
    QCOMPARE(readOnly, (QStringList{"拼音助记符", "药品规格", "单位", "单价", "条形码"}));

    // The tick is a check box posted at once; the stock row is not touched by it.
    QVERIFY(model->setData(model->index(1, 0), Qt::Checked, Qt::CheckStateRole));
    QCOMPARE(scalar(QStringLiteral("select sfxz from x_spmcb where iid=2")), QStringLiteral("1"));
    // The purchase price takes a number only.
    QVERIFY(model->setData(model->index(0, 7), QStringLiteral("9.5")));
    QCOMPARE(scalar(QStringLiteral("select jhdj from x_spmcb where iid=1")), QStringLiteral("9.5"));
    // "九" is refused and jhdj stays at 9.5.
    QVERIFY(!model->setData(model->index(0, 7), QStringLiteral("九")));
    QCOMPARE(scalar(QStringLiteral("select jhdj from x_spmcb where iid=1")), QStringLiteral("9.5"));

    // A new batch number typed into the grid moves the stock row with the batch.
    m_w->window()->show();
    // The real editor path needs the window active, as in the grid case above.
    QVERIFY(QTest::qWaitForWindowActive(m_w->window()));
    grid->setFocus();
    grid->setCurrentIndex(model->index(2, 8));
    grid->edit(model->index(2, 8));
    auto *editor = grid->viewport()->findChild<QLineEdit *>();
    QVERIFY(editor);
    editor->setText(QStringLiteral("C2"));
    QTest::keyClick(editor, Qt::Key_Return);
    // Retried because the post happens after the editor closes.
    QTRY_COMPARE(scalar(QStringLiteral("select ph from x_spmcb where iid=3")), QStringLiteral("C2"));
    // The stock row takes C2 and keeps 30/240.
    QCOMPARE(stock(QStringLiteral("where iid=3")),
             QStringLiteral("维生素C片/100mg/瓶/片剂/C2/2025-06-30/H2/东北制药/2024-03-01/30.0/240.0"));
    // A form (not part of the key) changes the catalogue only.
    QVERIFY(model->setData(model->index(2, 6), QStringLiteral("片")));
    // Column 6 is the form, which is not part of the key, so the stock row keeps 片剂.
    QCOMPARE(scalar(QStringLiteral("select jx from x_jxcb where iid=3")), QStringLiteral("片剂"));
}

void GoodsTest::ticksAndSelectAll()
{
    addGoods();
    // A query lists one batch; "全选" ticks the whole table and lists every batch.
    MessageSeam::ExpectDialog(
        FillAndConfirm<TFormspxxcx>([](TFormspxxcx *p) { p->Edit1->setText(QStringLiteral("维生素")); }));
    // BitBtn125 opens the query dialog queued just above; only 维生素C片 matches.
    page()->goods->BitBtn125->click();
    QCOMPARE(DemoDM->qsp->recordCount(), 1);
    // cbxz is "全选": checking it ticks all three rows and lists every batch again.
    page()->goods->cbxz->click();
    QCOMPARE(scalar(QStringLiteral("select count(*) from x_spmcb where sfxz=1")), QStringLiteral("3"));
    QCOMPARE(DemoDM->qsp->recordCount(), 3);
    page()->goods->cbxz->click();
    QCOMPARE(scalar(QStringLiteral("select count(*) from x_spmcb where sfxz=1")), QStringLiteral("0"));

    // "所有数据" clears the ticks and keeps "全选" as it is.
    page()->goods->cbxz->click();
    page()->goods->BitBtn126->click();
    QCOMPARE(scalar(QStringLiteral("select count(*) from x_spmcb where sfxz=1")), QStringLiteral("0"));
    QVERIFY(page()->goods->cbxz->isChecked());

    // Showing the page again clears every tick and unchecks "全选".
    m_w->app().exec(QStringLiteral("update x_spmcb set sfxz=1"));
    // Switching to the help page and back is what counts as a new visit to the page.
    m_w->show(m_w->window()->page<TTabHelp>());
    m_w->show(page());
    QCOMPARE(scalar(QStringLiteral("select count(*) from x_spmcb where sfxz=1")), QStringLiteral("0"));
    QVERIFY(!page()->goods->cbxz->isChecked());
}

// Unticking on a visit of the page, "所有数据" and "全选" write only the rows whose tick changes.
void GoodsTest::ticksWriteOnlyTheRowsThatChange()
{
    addGoods();
    m_w->app().exec(QStringLiteral("update x_spmcb set sfxz=1 where iid=2"));
    {
        // Each watch covers only the actions in its own block, so the counts apply to one step
        // each.
        DbWatch watch;
        m_w->show(m_w->window()->page<TTabHelp>());
        m_w->show(page());
        // Only iid 2 was ticked, so clearing the ticks on this visit changes one row.
        QCOMPARE(watch.changes(), 1);
    }
    {
        DbWatch watch;
        m_w->show(m_w->window()->page<TTabHelp>());
        m_w->show(page());
        // Nothing is ticked any more, so this visit writes nothing.
        QCOMPARE(watch.changes(), 0);
    }
    m_w->app().exec(QStringLiteral("update x_spmcb set sfxz=1 where iid=3"));
    {
        DbWatch watch;
        page()->goods->BitBtn126->click();
        QCOMPARE(watch.changes(), 1);
    }
    m_w->app().exec(QStringLiteral("update x_spmcb set sfxz=1 where iid=1"));
    {
        DbWatch watch;
        page()->goods->cbxz->click();
        // cbxz goes from unchecked to checked and iid 1 is already ticked, so only iids 2 and 3
        // are written.
        QCOMPARE(watch.changes(), 2);
    }
    QCOMPARE(scalar(QStringLiteral("select count(*) from x_spmcb where sfxz=1")), QStringLiteral("3"));
}

void GoodsTest::queryPrompt()
{
    addGoods();
    m_w->app().exec(QStringLiteral("update x_spmcb set sfxz=1"));
    QString caption;
    MessageSeam::ExpectDialog(FillAndConfirm<TFormspxxcx>([&](TFormspxxcx *p) {
        caption = p->windowTitle();
        // Both fields must match: 西林 in the name and 25 in the spec (0.25g) give B1 and B2; the
        // second query pairs 西林 with 100mg and matches nothing.
        p->Edit1->setText(QStringLiteral("西林"));
        p->Edit2->setText(QStringLiteral("25"));
    }));
    page()->goods->BitBtn125->click();
    QCOMPARE(caption, QStringLiteral("商品信息查询"));
    QCOMPARE(ColumnTexts(page()->goods->dbgrid6, 8), (QStringList{"B1", "B2"}));
    // Running a query also clears every tick.
    QCOMPARE(scalar(QStringLiteral("select count(*) from x_spmcb where sfxz=1")), QStringLiteral("0"));

    MessageSeam::ExpectDialog(FillAndConfirm<TFormspxxcx>([](TFormspxxcx *p) {
        p->Edit1->setText(QStringLiteral("西林"));
        p->Edit2->setText(QStringLiteral("100mg"));
    }));
    page()->goods->BitBtn125->click();
    QCOMPARE(MessageSeam::Texts(), QStringList{QStringLiteral("没有您需要查询的数据！")});
    // With no match the message is shown and the list is left empty.
    QCOMPARE(DemoDM->qsp->recordCount(), 0);
}

void GoodsTest::resetEmptiesThePanelAndTheTicks()
{
    addGoods();
    fill({"a", "b", "c", "1", "2", "d", "e", "f", "g", "h", "i", "barcode"});
    page()->goods->Edit25->setText(QStringLiteral("x"));
    // Ticks every batch; the query below then unchecks cbxz, and the next click checks it again
    // and lists all three.
    page()->goods->cbxz->click(); // every batch ticked
    MessageSeam::ExpectDialog(
        FillAndConfirm<TFormspxxcx>([](TFormspxxcx *p) { p->Edit1->setText(QStringLiteral("维生素")); }));
    page()->goods->BitBtn125->click(); // the query unchecks "全选" and lists one batch
    page()->goods->cbxz->click();
    QCOMPARE(DemoDM->qsp->recordCount(), 3);
    // BitBtn72 is the reset: it unchecks cbxz and clears the ticks, but keeps the full list.
    page()->goods->BitBtn72->click();
    QVERIFY(!page()->goods->cbxz->isChecked());
    QCOMPARE(scalar(QStringLiteral("select count(*) from x_spmcb where sfxz=1")), QStringLiteral("0"));
    QCOMPARE(DemoDM->qsp->recordCount(), 3);
    for (QLineEdit *e : {page()->goods->Edit24, page()->goods->Edit25, page()->goods->Edit28, page()->goods->Edit26,
                         page()->goods->Edit52, page()->goods->Edit27, page()->goods->Edit38, page()->goods->Edit68,
                         page()->goods->Edit69, page()->goods->Edit70, page()->goods->Edit71, page()->goods->Edit72})
        QVERIFY2(e->text().isEmpty(), qPrintable(e->objectName()));
    // The barcode edit is the one panel edit the reset leaves alone.
    QCOMPARE(page()->goods->Edit106->text(), QStringLiteral("barcode"));
}

void GoodsTest::priceRaise_data()
{
    QTest::addColumn<QString>("percent");
    QTest::addColumn<QString>("prices"); // dj of the three batches afterwards
    // Batch 1 (purchase 8) and batch 3 (purchase 5) ticked, batch 2 not.
    QTest::newRow("up 25") << "25" << "10/12.5/6.25";
    QTest::newRow("up 10") << "10" << "8.8/12.5/5.5";
    // Worked: 8 × 1.1234 = 8.9872 rounds to 8.99, and 5 × 1.1234 = 5.617 rounds to 5.62.
    QTest::newRow("up 12.34, rounded to cents") << "12.34" << "8.99/12.5/5.62";
    // A negative percent lowers prices: 8 becomes 4 and 5 becomes 2.5.
    QTest::newRow("down 50") << "-50" << "4/12.5/2.5";
}

void GoodsTest::priceRaise()
{
    QFETCH(QString, percent);
    QFETCH(QString, prices);
    addGoods();
    // The button is hidden on the page, and the test still drives it with click().
    QVERIFY(page()->goods->BitBtn129->isHidden());
    m_w->app().exec(QStringLiteral("update x_spmcb set sfxz=1 where iid in (1,3)"));
    // A ticked row with purchase price 0 and iid 4; its dj of 3 must become 0, since the new price
    // is taken from the purchase price alone.
    m_w->app().exec(QStringLiteral("insert into x_spmcb(spmc,xhgg,dj,jhdj,sfxz) values('赠品','1',3,0,1)"));
    // Reopened so the list holds the ticks and the gift row written behind its back.
    DemoDM->qsp->open();
    QString start;
    MessageSeam::ExpectDialog(FillAndConfirm<TFormxgxsdj>([&](TFormxgxsdj *d) {
        start = d->windowTitle() + d->Edit1->text();
        d->Edit1->setText(percent);
    }));
    page()->goods->BitBtn129->click();
    // The dialog's title followed by Edit1's opening text, which starts at 0.
    QCOMPARE(start, QStringLiteral("批量修改单价0"));
    QCOMPARE(m_w->app().column(QStringLiteral("select dj from x_spmcb where iid<4 order by iid")).join('/'), prices);
    QCOMPARE(scalar(QStringLiteral("select dj from x_spmcb where iid=4")), QStringLiteral("0")); // purchase price 0
    QCOMPARE(MessageSeam::Texts(), QStringList{QStringLiteral("更新销售价成功！")});
    // The ticks stay; the list is read again from its first row.
    QCOMPARE(scalar(QStringLiteral("select count(*) from x_spmcb where sfxz=1")), QStringLiteral("3"));
    QCOMPARE(DemoDM->qsp->currentRow(), 0);
    // Column 5 of the grid shows the first row's new sales price after the reload.
    QCOMPARE(page()->goods->dbgrid6->cellText(0, 5), prices.section('/', 0, 0));
}

void GoodsTest::priceRaiseRefusals_data()
{
    QTest::addColumn<QString>("percent");
    QTest::addColumn<QString>("message");
    QTest::newRow("zero") << "0" << "上调百分比不能为0";
    // An empty percent is treated like zero, not as a malformed number.
    QTest::newRow("empty") << "" << "上调百分比不能为0";
    QTest::newRow("a lone minus") << "-" << "上调百分比不是有效的数字！";
    QTest::newRow("two points") << "1.2.3" << "上调百分比不是有效的数字！";
}

void GoodsTest::priceRaiseRefusals()
{
    QFETCH(QString, percent);
    QFETCH(QString, message);
    addGoods();
    m_w->app().exec(QStringLiteral("update x_spmcb set sfxz=1"));
    DemoDM->qsp->open();
    const QString before = catalogue();
    MessageSeam::ExpectDialog(FillAndConfirm<TFormxgxsdj>([&](TFormxgxsdj *d) { d->Edit1->setText(percent); }));
    page()->goods->BitBtn129->click();
    QCOMPARE(MessageSeam::Texts(), QStringList{message});
    QCOMPARE(catalogue(), before);

    // Cancelled, or nothing listed: nothing changes and nothing is said.
    MessageSeam::Clear();
    // The cancelled dialog changes nothing and shows no message.
    MessageSeam::ExpectDialog(Cancel());
    page()->goods->BitBtn129->click();
    DemoDM->qsp->close();
    // With the dataset closed the click opens no dialog, which PendingDialogs() of 0 confirms,
    // since only one answer was queued for two clicks.
    page()->goods->BitBtn129->click();
    QCOMPARE(MessageSeam::Texts(), QStringList());
    QCOMPARE(MessageSeam::PendingDialogs(), 0);
    QCOMPARE(catalogue(), before);
}

void GoodsTest::priceRaiseTakesTheCellBeingTyped()
{
    addGoods();
    m_w->app().exec(QStringLiteral("update x_spmcb set sfxz=1 where iid=1"));
    DemoDM->qsp->open();
    DbGrid *grid = page()->goods->dbgrid6;
    // The operator is still typing a new purchase price when the price raise starts.
    const QModelIndex purchase = grid->model()->index(0, 7);
    grid->setCurrentIndex(purchase);
    grid->edit(purchase);
    auto *editor = grid->viewport()->findChild<QLineEdit *>();
    QVERIFY(editor);
    // The purchase price is typed but not yet committed when the raise starts.
    editor->setText(QStringLiteral("10"));
    MessageSeam::ExpectDialog(FillAndConfirm<TFormxgxsdj>([](TFormxgxsdj *d) { d->Edit1->setText(QStringLiteral("20")); }));
    page()->goods->BitBtn129->click();
    // Worked: the typed 10 is committed first and then raised 20%, giving a sales price of 12.0;
    // raising the old 8 would have given 9.6.
    QCOMPARE(scalar(QStringLiteral("select jhdj||'/'||dj from x_spmcb where iid=1")), QStringLiteral("10.0/12.0"));
}

void GoodsTest::manufacturerSearch()
{
    // Makers with their initials; the search below matches on the initials or on part of the name.
    m_w->app().exec(QStringLiteral("insert into x_sccjb(sccj,pyzjh) values('华北制药','hbzy'),('华润三九','hrsj'),('东北制药','dbzy')"));
    m_w->window()->show();
    QVERIFY(QTest::qWaitForWindowActive(m_w->window()));

    // One match by its initials: taken at once, the focus moves to the production date.
    page()->goods->Edit71->setText(QStringLiteral("db"));
    // "db" matches only dbzy, so 东北制药 is taken with no picker and the focus goes to the
    // production-date edit.
    page()->goods->BitBtn70->click();
    QCOMPARE(page()->goods->Edit71->text(), QStringLiteral("东北制药"));
    QCOMPARE(QApplication::focusWidget(), page()->goods->Edit72);

    // Several: the picker lists them; the one chosen is taken.
    page()->goods->Edit71->setText(QStringLiteral("华"));
    QStringList listed;
    MessageSeam::ExpectDialog([&](QDialog *d) {
        auto *picker = qobject_cast<TFormdccj *>(d);
        for (int row = 0; row < DemoDM->qdccj->recordCount(); ++row)
            listed << picker->DBGrid1->cellText(row, 0);
        DemoDM->qdccj->setCurrentRow(1);
        picker->BitBtn1->click();
        // The dialog's result is handed back to MessageSeam as the answer to the exec.
        return d->result();
    });
    page()->goods->BitBtn70->click();
    QCOMPARE(listed, (QStringList{"华北制药", "华润三九"}));
    QCOMPARE(page()->goods->Edit71->text(), QStringLiteral("华润三九"));

    // None: the text stays, the focus moves on.
    page()->goods->Edit71->setFocus();
    // "xyz" matches nothing: the text stays, the focus still moves on, and no message is shown.
    page()->goods->Edit71->setText(QStringLiteral("xyz"));
    page()->goods->BitBtn70->click();
    QCOMPARE(page()->goods->Edit71->text(), QStringLiteral("xyz"));
    QCOMPARE(QApplication::focusWidget(), page()->goods->Edit72);
    QCOMPARE(MessageSeam::Texts(), QStringList());
}

void GoodsTest::deleteTakesTheStockRowAlong()
{
    addGoods();
    DemoDM->qsp->setCurrentRow(1);
    // The Yes is queued before the delete asks, so B2 is removed from both tables.
    MessageSeam::ScriptAnswers({MsgResult::Yes});
    page()->goods->BitBtn28->click();
    QCOMPARE(m_w->app().column(QStringLiteral("select ph from x_spmcb order by iid")), (QStringList{"B1", "C1"}));
    QCOMPARE(m_w->app().column(QStringLiteral("select ph from x_jxcb order by iid")), (QStringList{"B1", "C1"}));

    // The batch delete takes the ticked ones, after a question.
    page()->goods->BitBtn74->click();
    QCOMPARE(MessageSeam::Texts().last(), QStringLiteral("请先钩选要删除的记录！"));
    // Row 1 is now C1, because B2 is gone.
    QVERIFY(page()->goods->dbgrid6->model()->setData(page()->goods->dbgrid6->model()->index(1, 0), Qt::Checked, Qt::CheckStateRole));
    // Answering No keeps both stock rows.
    MessageSeam::ScriptAnswers({MsgResult::No});
    page()->goods->BitBtn74->click();
    QCOMPARE(scalar(QStringLiteral("select count(*) from x_jxcb")), QStringLiteral("2"));
    MessageSeam::ScriptAnswers({MsgResult::Yes});
    page()->goods->BitBtn74->click();
    // The question counts the ticked rows: 1 here.
    QCOMPARE(MessageSeam::Texts().last(), QStringLiteral("您确定要删除钩选的1条记录吗？"));
    QCOMPARE(m_w->app().column(QStringLiteral("select ph from x_spmcb")), QStringList{"B1"});
    QCOMPARE(m_w->app().column(QStringLiteral("select ph from x_jxcb")), QStringList{"B1"});
    // The grid is listed again after the delete.
    QCOMPARE(ColumnTexts(page()->goods->dbgrid6, 8), QStringList{"B1"});
}

// On a 1366×768 laptop the master-data page fits without scrolling, its party and goods lists
// each show several whole rows, and the manufacturer's edit holds a whole maker's name.
void GoodsTest::pageFitsTheSmallestScreenWithRowsInSight()
{
    TFormmain *window = m_w->window();
    window->resize(1366, 740); // the screen less the title bar
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // Lets the layout settle before sizes are read.
    QCoreApplication::processEvents();
    auto *scroll = page()->findChild<QScrollArea *>(QStringLiteral("TabSheet4Scroll"));
    QVERIFY(scroll);
    // A scroll-bar maximum of 0 means the page fits without vertical scrolling.
    QCOMPARE(scroll->verticalScrollBar()->maximum(), 0);
    for (DbGrid *grid : {page()->parties->DBGrid5, page()->goods->dbgrid6}) {
        // Whole rows in view are the viewport height divided by the default row height; for
        // example, 130 pixels with 24-pixel rows gives 5.
        const int rows = grid->viewport()->height() / grid->verticalHeader()->defaultSectionSize();
        QVERIFY2(rows >= 5, qPrintable(grid->objectName() + QStringLiteral(" shows %1 rows").arg(rows)));
    }
    QLineEdit *maker = page()->goods->Edit71;
    // The maker's edit must be wider than this sample name as drawn in its own font.
    QVERIFY(maker->width() > maker->fontMetrics().horizontalAdvance(QStringLiteral("华润三九医药股份有限公司")));
}

QTEST_MAIN(GoodsTest)
#include "test_goods.moc"
