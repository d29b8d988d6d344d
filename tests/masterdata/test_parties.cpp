/*
 * Drives the party panel of the master-data page as the super user and checks the stored x_khmcb
 * rows, the DBGrid5 listing and the messages that MessageSeam records. The panel is driven by
 * typing into its fields, clicking its buttons and scripting its dialogs. init starts a new
 * StartedWindow for each test and cleanup deletes it, and the expectations rely on x_khmcb
 * starting empty each time. addParties seeds two rows of each kind and lists them, save fills the
 * four entry fields and clicks BitBtn21, and rows flattens the stored rows into one string for
 * comparison. Each data-driven test has a _data method whose column names its QFETCH calls repeat.
 */
#include "masterdata/formkhxg.h"
#include "masterdata/queryprompt.h"
#include "masterdata/tabmasterdata.h"
#include "platform/widgets/dbgrid.h"
#include "platform/database/dbquery.h"
#include "platform/widgets/messages.h"
#include "shell/datamod.h"
#include "app/formmain.h"
#include "support/appfolder.h"
#include "support/startedwindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

// The customers and suppliers of the master-data page.
class PartiesTest : public QObject {
    Q_OBJECT
private slots:
    // A failed super-user start fails the test and returns before the page is shown.
    void init();
    void cleanup();

    void savingAnExistingPartyChangesOnlyPhoneAndAddress();
    void oneNameMayBeCustomerAndSupplier();
    void emptyNameIsRefused();
    void initialsComeFromTheNameAndMayBeCleared();
    void kindSwitchSetsCaptionsAndDropsQueryResult();
    void queryPrompt_data();
    void queryPrompt();
    void editDialogMovesCustomerToSuppliers();
    void editDialogEnterWalksTheFields();
    void editDialogKeepsAnEmptyNameFromBeingWritten();
    void editDialogRefusesANameTakenByTheSameKind_data();
    void editDialogRefusesANameTakenByTheSameKind();
    void editDialogKeepsTypedInitials();
    void editDialogCancelledRelistsFromFirstRow();
    void nameCellEditedInPlaceOthersReadOnly();
    void deleteAsksAndRemovesTheCurrentRow();
    void textsThatCannotBeStoredAreRefused_data();
    void textsThatCannotBeStoredAreRefused();

private:
    // Looks the page up on every call, so it may only be used between init and cleanup, while m_w
    // is set.
    TTabMasterData *page() const { return m_w->window()->page<TTabMasterData>(); }
    void addParties() const;
    void save(const QString &name, const QString &initials, const QString &phone, const QString &address) const;
    QString rows(const QString &where) const;

    // Owned by the test: created in init and deleted in cleanup.
    StartedWindow *m_w = nullptr;
};

void PartiesTest::init()
{
    m_w = new StartedWindow;
    QVERIFY(m_w->startAsSuperUser());
    m_w->show(page());
    // Cleared after the start, so messages raised while starting never appear in a test's Texts()
    // checks.
    MessageSeam::Clear();
}

void PartiesTest::cleanup()
{
    delete m_w;
    m_w = nullptr;
}

void PartiesTest::addParties() const
{
    // No iid is given, so the table assigns them in insert order. That makes 张三药店 iid 1, and it
    // makes the customer list read 张三药店 then 李四诊所, which is why row 1 means 李四诊所 in the tests
    // below.
    m_w->app().exec(QStringLiteral("insert into x_khmcb(khmc,khdh,khdz,pyzjh,bz) values"
                                   " ('张三药店','0731-111','甲街','zsyd','客户'),"
                                   " ('张家供应站','0731-222','乙街','zjgyz','供应商'),"
                                   " ('李四诊所','0755-333','丙街','lszs','客户'),"
                                   " ('王五医药','0731-444','丁街','wwyy','供应商')"));
    // After this click qkh2 holds only the checked kind's rows: two customers, as
    // kindSwitchSetsCaptionsAndDropsQueryResult counts.
    page()->parties->BitBtn68->click(); // listed as an operator would ask for them
}

void PartiesTest::save(const QString &name, const QString &initials, const QString &phone,
                       const QString &address) const
{
    // The fields are filled exactly as given before the click, so an empty name or an over-long
    // text reaches the panel's own checks.
    page()->parties->Edit18->setText(name);
    page()->parties->Edit21->setText(initials);
    page()->parties->Edit22->setText(phone);
    page()->parties->Edit23->setText(address);
    page()->parties->BitBtn21->click();
}

// Every party as "name/phone/address/initials/kind", in iid order.
QString PartiesTest::rows(const QString &where) const
{
    // Empty columns leave adjacent slashes, e.g. "李四诊所////客户" for a row with no phone, address or
    // initials, and rows are joined by '|'. where is pasted before the order by, so it must be
    // empty or a whole clause.
    return m_w->app()
        .column(QStringLiteral("select khmc||'/'||khdh||'/'||khdz||'/'||pyzjh||'/'||bz from x_khmcb ") + where
                + QStringLiteral(" order by iid"))
        .join(QLatin1Char('|'));
}

void PartiesTest::savingAnExistingPartyChangesOnlyPhoneAndAddress()
{
    save(QStringLiteral("张三药店"), QStringLiteral("zsyd"), QStringLiteral("111"), QStringLiteral("甲街"));
    // Only one row exists at this point, so the scalar is unambiguous.
    const QString iid = m_w->app().scalar(QStringLiteral("select iid from x_khmcb"));
    // The entry is emptied and the grid lists the customer.
    QVERIFY(page()->parties->Edit18->text().isEmpty() && page()->parties->Edit21->text().isEmpty() && page()->parties->Edit22->text().isEmpty()
            && page()->parties->Edit23->text().isEmpty());
    // Column 0 of DBGrid5 is the name.
    QCOMPARE(ColumnTexts(page()->parties->DBGrid5, 0), QStringList{QStringLiteral("张三药店")});

    // The name is unchanged, so this save updates the existing row: the typed initials xxxx are
    // not stored and zsyd stays.
    save(QStringLiteral("张三药店"), QStringLiteral("xxxx"), QStringLiteral("222"), QStringLiteral("乙街"));
    QCOMPARE(rows(QString()), QStringLiteral("张三药店/222/乙街/zsyd/客户"));
    // The same iid proves the row was updated, not replaced.
    QCOMPARE(m_w->app().scalar(QStringLiteral("select iid from x_khmcb")), iid);
    QCOMPARE(MessageSeam::Texts(), QStringList());
}

void PartiesTest::oneNameMayBeCustomerAndSupplier()
{
    save(QStringLiteral("华康医药"), QStringLiteral("hkyy"), QStringLiteral("111"), QString());
    // Checking rbkh2 makes the next save store the supplier kind and relists the grid with
    // suppliers.
    page()->parties->rbkh2->click();
    save(QStringLiteral("华康医药"), QStringLiteral("hkyy"), QStringLiteral("999"), QString());
    // In iid order the customer row comes first.
    QCOMPARE(rows(QString()), QStringLiteral("华康医药/111//hkyy/客户|华康医药/999//hkyy/供应商"));
    // The grid lists the supplier only.
    QCOMPARE(ColumnTexts(page()->parties->DBGrid5, 4), QStringList{QStringLiteral("供应商")});
    // Column 2 is the phone; 999 proves the listed row is the supplier's.
    QCOMPARE(ColumnTexts(page()->parties->DBGrid5, 2), QStringList{QStringLiteral("999")});
}

void PartiesTest::emptyNameIsRefused()
{
    save(QString(), QStringLiteral("x"), QStringLiteral("111"), QStringLiteral("甲街"));
    // The refusal comes before any insert, so the count stays 0.
    QCOMPARE(MessageSeam::Texts(), QStringList{QStringLiteral("客户名称不能为空！")});
    QCOMPARE(m_w->app().scalar(QStringLiteral("select count(*) from x_khmcb")), QStringLiteral("0"));
    QCOMPARE(page()->parties->Edit22->text(), QStringLiteral("111")); // nothing is cleared
}

void PartiesTest::initialsComeFromTheNameAndMayBeCleared()
{
    page()->parties->Edit18->setText(QStringLiteral("张三药店"));
    // Called directly, without focus changes: the initials are derived from the name, 张三药店 → zsyd.
    page()->parties->Edit18Exit();
    QCOMPARE(page()->parties->Edit21->text(), QStringLiteral("zsyd"));
    // An empty name leaves the initials as they are.
    page()->parties->Edit18->clear();
    page()->parties->Edit21->setText(QStringLiteral("abc"));
    page()->parties->Edit18Exit();
    QCOMPARE(page()->parties->Edit21->text(), QStringLiteral("abc"));

    // Leaving the name field for the next one fills them in as well.
    m_w->window()->show();
    // Focus changes only fire once the window is shown and active; without this wait setFocus
    // would not trigger the leave handling.
    QVERIFY(QTest::qWaitForWindowActive(m_w->window()));
    page()->parties->Edit18->setFocus();
    page()->parties->Edit18->setText(QStringLiteral("李四诊所"));
    // Moving focus from Edit18 to Edit22 derives 李四诊所 → lszs, the same as Edit18Exit.
    page()->parties->Edit22->setFocus();
    QCOMPARE(page()->parties->Edit21->text(), QStringLiteral("lszs"));

    // Cleared by the operator, they are stored empty.
    page()->parties->Edit21->clear();
    // Phone and address were never filled, and the cleared initials are not derived again on save,
    // hence the stored "李四诊所////客户".
    page()->parties->BitBtn21->click();
    QCOMPARE(rows(QString()), QStringLiteral("李四诊所////客户"));
}

void PartiesTest::kindSwitchSetsCaptionsAndDropsQueryResult()
{
    addParties();
    // Before any click the grid shows its designed titles.
    QCOMPARE(DemoDM->qkh2->recordCount(), 2);
    QCOMPARE(page()->parties->DBGrid5->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("联系电话"));

    page()->parties->rbkh2->click();
    QCOMPARE(page()->parties->Label28->text(), QStringLiteral("供应商名称"));
    QCOMPARE(page()->parties->Label32->text(), QStringLiteral("供应商电话"));
    QCOMPARE(page()->parties->Label33->text(), QStringLiteral("供应商地址"));
    QStringList titles;
    // The grid has five columns: name, initials, phone, address, kind.
    for (int c = 0; c < 5; ++c)
        titles << page()->parties->DBGrid5->model()->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(titles, (QStringList{QStringLiteral("供应商名称"), QStringLiteral("拼音助记符"), QStringLiteral("供应商电话"),
                                  QStringLiteral("供应商地址"), QStringLiteral("标志")}));
    QCOMPARE(ColumnTexts(page()->parties->DBGrid5, 0), (QStringList{QStringLiteral("张家供应站"), QStringLiteral("王五医药")}));

    // A query result (both kinds) goes when the kind is switched.
    MessageSeam::ExpectDialog(FillAndConfirm<TFormkhcxts>({}));
    page()->parties->BitBtn66->click();
    QCOMPARE(DemoDM->qkh2->recordCount(), 4);
    // Switching back to rbkh1 drops the four-row result and relists the two customers.
    page()->parties->rbkh1->click();
    QCOMPARE(page()->parties->Label28->text(), QStringLiteral("客户名称"));
    QCOMPARE(page()->parties->DBGrid5->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("客户地址"));
    QCOMPARE(ColumnTexts(page()->parties->DBGrid5, 0), (QStringList{QStringLiteral("张三药店"), QStringLiteral("李四诊所")}));

    // "所有数据" lists the checked kind again after a query.
    MessageSeam::ExpectDialog(FillAndConfirm<TFormkhcxts>({}));
    page()->parties->BitBtn66->click();
    // Without this click the query result would stay listed, so it is BitBtn68 that restores the
    // customers-only list.
    page()->parties->BitBtn68->click();
    QCOMPARE(ColumnTexts(page()->parties->DBGrid5, 0), (QStringList{QStringLiteral("张三药店"), QStringLiteral("李四诊所")}));
}

void PartiesTest::queryPrompt_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QStringList>("found");
    QTest::addColumn<QString>("message");
    // All four seeded names in iid order, the order in which a query result lists them.
    const QString all[] = {QStringLiteral("张三药店"), QStringLiteral("张家供应站"), QStringLiteral("李四诊所"),
                           QStringLiteral("王五医药")};
    QTest::newRow("both empty: every party of both kinds")
        << QString() << QString() << QStringList{all[0], all[1], all[2], all[3]} << QString();
    // The name matches anywhere: "药" occurs in 张三药店 and 王五医药, but not in 张家供应站 or 李四诊所.
    QTest::newRow("name anywhere") << QStringLiteral("药") << QString() << QStringList{all[0], all[3]} << QString();
    // The phone matches only from its start: "0731" hits three rows, while "111", which ends
    // 0731-111, hits none and brings the message.
    QTest::newRow("phone from its start") << QString() << QStringLiteral("0731") << QStringList{all[0], all[1], all[3]}
                                          << QString();
    QTest::newRow("phone not in the middle") << QString() << QStringLiteral("111") << QStringList() << "没有查询到您需要的记录！";
    // Both conditions must hold: "张" matches two names, but only 张家供应站 has a phone starting
    // 0731-2.
    QTest::newRow("name and phone") << QStringLiteral("张") << QStringLiteral("0731-2") << QStringList{all[1]} << QString();
}

void PartiesTest::queryPrompt()
{
    QFETCH(QString, name);
    QFETCH(QString, phone);
    QFETCH(QStringList, found);
    QFETCH(QString, message);
    addParties();
    QString caption;
    MessageSeam::ExpectDialog(FillAndConfirm<TFormkhcxts>([&](TFormkhcxts *prompt) {
        caption = prompt->windowTitle();
        // The prompt must open with empty fields each time, so no earlier text carries over.
        QVERIFY(prompt->Edit1->text().isEmpty() && prompt->Edit2->text().isEmpty());
        prompt->Edit1->setText(name);
        prompt->Edit2->setText(phone);
    }));
    page()->parties->BitBtn66->click();
    QCOMPARE(caption, QStringLiteral("查询提示"));
    QCOMPARE(ColumnTexts(page()->parties->DBGrid5, 0), found);
    QCOMPARE(MessageSeam::Texts(), message.isEmpty() ? QStringList() : QStringList{message});
    // The query stays open even when it finds nothing.
    QVERIFY(DemoDM->qkh2->isActive());

    // A cancelled prompt leaves the list as it is.
    MessageSeam::ExpectDialog(Cancel());
    // BitBtn68 first relists the two customers, so the cancelled prompt can be seen to keep that
    // count.
    page()->parties->BitBtn68->click();
    page()->parties->BitBtn66->click();
    QCOMPARE(DemoDM->qkh2->recordCount(), 2);
}

void PartiesTest::editDialogMovesCustomerToSuppliers()
{
    addParties();
    // Row 1 of the customer list.
    DemoDM->qkh2->setCurrentRow(1); // 李四诊所
    QStringList shown;
    MessageSeam::ExpectDialog(FillAndConfirm<TFormkhxg>([&](TFormkhxg *d) {
        shown << d->windowTitle() << d->Label28->text() << d->Label32->text() << d->Edit18->text() << d->Edit21->text()
              << d->Edit22->text() << d->Edit23->text() << (d->rbkh1->isChecked() ? "客户" : "供应商");
        d->Edit18->setText(QStringLiteral("李四医药"));
        d->Edit22->setText(QStringLiteral("0755-999"));
        // Checking the supplier kind in the dialog moves the row to the suppliers.
        d->rbkh2->setChecked(true);
    }));
    page()->parties->BitBtn67->click();
    QCOMPARE(shown, (QStringList{QStringLiteral("信息修改"), QStringLiteral("客户单位名称"), QStringLiteral("客户电话"),
                                 QStringLiteral("李四诊所"), QStringLiteral("lszs"), QStringLiteral("0755-333"),
                                 QStringLiteral("丙街"), QStringLiteral("客户")}));
    // The new name brings its own initials.
    QCOMPARE(rows(QStringLiteral("where khmc like '李四%'")), QStringLiteral("李四医药/0755-999/丙街/lsyy/供应商"));
    // The customer list ran again and no longer holds the row.
    QCOMPARE(ColumnTexts(page()->parties->DBGrid5, 0), QStringList{QStringLiteral("张三药店")});

    // A supplier opens with the supplier captions.
    page()->parties->rbkh2->click();
    // With the supplier list showing, row 0 is the first supplier, 张家供应站.
    QString supplierLabel;
    MessageSeam::ExpectDialog(FillAndConfirm<TFormkhxg>([&](TFormkhxg *d) {
        supplierLabel = d->Label28->text() + d->Label33->text() + (d->rbkh2->isChecked() ? "供应商" : "客户");
    }));
    page()->parties->BitBtn67->click();
    QCOMPARE(supplierLabel, QStringLiteral("供应商名称供应商地址供应商"));
}

// Enter moves from field to field and, in the last one, confirms the change.
void PartiesTest::editDialogEnterWalksTheFields()
{
    addParties();
    DemoDM->qkh2->setCurrentRow(1); // 李四诊所
    QStringList path;
    MessageSeam::ExpectDialog([&](QDialog *dialog) {
        auto *d = qobject_cast<TFormkhxg *>(dialog);
        // The dialog is made active first, because key clicks only reach the focused widget of an
        // active window. A null cast or a window that never becomes active returns 0, which leaves
        // the change unsaved.
        QApplication::setActiveWindow(d);
        if (!d || !QTest::qWaitForWindowActive(d))
            return 0;
        d->Edit18->setFocus();
        // At most four Returns are pressed, and the loop stops early once the dialog hides or
        // nothing has focus. path records the widget that had focus before each press.
        for (int i = 0; i < 4 && d->isVisible() && QApplication::focusWidget(); ++i) {
            path << QApplication::focusWidget()->objectName();
            // On the third field, Edit22 by the expected path, typing replaces the phone.
            if (i == 2)
                QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("0755-777")); // replaces the selected text
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
        // After the Return in Edit23 the dialog has closed, and its result reports whether it was
        // confirmed.
        return d->result();
    });
    page()->parties->BitBtn67->click();
    QCOMPARE(path, (QStringList{"Edit18", "Edit21", "Edit22", "Edit23"}));
    // Only the phone changed; the name is the same, so the initials stay lszs.
    QCOMPARE(rows(QStringLiteral("where khmc like '李四%'")), QStringLiteral("李四诊所/0755-777/丙街/lszs/客户"));
}

void PartiesTest::editDialogKeepsAnEmptyNameFromBeingWritten()
{
    addParties();
    const QString before = rows(QString());
    // No row is chosen here, and the comparison with before proves that no row changed.
    MessageSeam::ExpectDialog(FillAndConfirm<TFormkhxg>([](TFormkhxg *d) { d->Edit18->clear(); }));
    page()->parties->BitBtn67->click();
    QCOMPARE(MessageSeam::Texts(), QStringList{QStringLiteral("客户名称不能为空！")});
    QCOMPARE(rows(QString()), before);
}

void PartiesTest::editDialogRefusesANameTakenByTheSameKind_data()
{
    // 0 is 张三药店 and 1 is 李四诊所, given the seeding order.
    QTest::addColumn<int>("row"); // in the customer list
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("supplier"); // the kind checked in the dialog
    QTest::addColumn<QString>("message"); // empty: saved
    QTest::newRow("renamed onto another customer") << 0 << "李四诊所" << false << "已有名为“李四诊所”的客户，不能重名！";
    QTest::newRow("moved onto a supplier of that name") << 1 << "王五医药" << true << "已有名为“王五医药”的供应商，不能重名！";
    // A customer may take a supplier's name, so the rename is saved.
    QTest::newRow("a supplier's name as a customer") << 0 << "王五医药" << false << "";
    // Keeping a row's own name does not count as a clash with itself.
    QTest::newRow("its own name unchanged") << 1 << "李四诊所" << false << "";
}

void PartiesTest::editDialogRefusesANameTakenByTheSameKind()
{
    QFETCH(int, row);
    QFETCH(QString, name);
    QFETCH(bool, supplier);
    QFETCH(QString, message);
    addParties();
    const QString before = rows(QString());
    DemoDM->qkh2->setCurrentRow(row);
    MessageSeam::ExpectDialog(FillAndConfirm<TFormkhxg>([&](TFormkhxg *d) {
        d->Edit18->setText(name);
        (supplier ? d->rbkh2 : d->rbkh1)->setChecked(true);
    }));
    page()->parties->BitBtn67->click();
    QCOMPARE(MessageSeam::Texts(), message.isEmpty() ? QStringList() : QStringList{message});
    if (!message.isEmpty())
        QCOMPARE(rows(QString()), before);
    else
        QCOMPARE(m_w->app().scalar(QStringLiteral("select count(*) from x_khmcb where khmc='%1'").arg(name)),
                 row == 0 ? QStringLiteral("2") : QStringLiteral("1"));
}

void PartiesTest::editDialogKeepsTypedInitials()
{
    addParties();
    MessageSeam::ExpectDialog(FillAndConfirm<TFormkhxg>([](TFormkhxg *d) {
        d->Edit18->setText(QStringLiteral("张三大药房"));
        d->Edit21->setText(QStringLiteral("zs"));
    }));
    page()->parties->BitBtn67->click();
    // The typed initials zs are stored and are not derived from the new name. iid 1 shows that the
    // first listed row was the one edited.
    QCOMPARE(rows(QStringLiteral("where iid=1")), QStringLiteral("张三大药房/0731-111/甲街/zs/客户"));
}

void PartiesTest::editDialogCancelledRelistsFromFirstRow()
{
    addParties();
    DemoDM->qkh2->setCurrentRow(1);
    // This insert comes after the listing, so only a relist can show it.
    m_w->app().exec(QStringLiteral("insert into x_khmcb(khmc,bz) values('新客户','客户')"));
    MessageSeam::ExpectDialog(Cancel());
    page()->parties->BitBtn67->click();
    // The cancelled dialog relists: three customers, with the cursor back on row 0.
    QCOMPARE(DemoDM->qkh2->recordCount(), 3);
    QCOMPARE(DemoDM->qkh2->currentRow(), 0);

    // Nothing listed: nothing opens.
    DemoDM->qkh2->close();
    // With qkh2 closed there is no current row to edit, and the test expects no dialog to open.
    page()->parties->BitBtn67->click();
    QCOMPARE(MessageSeam::PendingDialogs(), 0);
}

void PartiesTest::nameCellEditedInPlaceOthersReadOnly()
{
    addParties();
    DbGrid *grid = page()->parties->DBGrid5;
    QAbstractItemModel *model = grid->model();
    // Editing the name cell in the grid writes straight to the table.
    QVERIFY(model->setData(model->index(0, 0), QStringLiteral("张三大药房")));
    // The new name brings its own initials, in the table and in the grid.
    QCOMPARE(rows(QStringLiteral("where iid=1")), QStringLiteral("张三大药房/0731-111/甲街/zsdyf/客户"));
    // The derived initials 张三大药房 → zsdyf show both in the table and in the grid's column 1.
    QCOMPARE(model->index(0, 1).data().toString(), QStringLiteral("zsdyf"));
    // Neither empty nor another customer's name; a supplier's name is free for a customer.
    const struct {
        const char *name;
        const char *message;
    } refused[] = {{"", "客户名称不能为空！"}, {"李四诊所", "已有名为“李四诊所”的客户，不能重名！"}};
    for (const auto &r : refused) {
        // Cleared on every pass, so Texts() holds only the current attempt's message.
        MessageSeam::Clear();
        // A refused edit returns false and leaves both the table and the cell on the last accepted
        // name.
        QVERIFY(!model->setData(model->index(0, 0), QString::fromUtf8(r.name)));
        QCOMPARE(MessageSeam::Texts(), QStringList{QString::fromUtf8(r.message)});
        QCOMPARE(rows(QStringLiteral("where iid=1")), QStringLiteral("张三大药房/0731-111/甲街/zsdyf/客户"));
        QCOMPARE(model->index(0, 0).data().toString(), QStringLiteral("张三大药房"));
    }
    // 王五医药 is only a supplier's name, so a customer may take it; the initials become wwyy.
    QVERIFY(model->setData(model->index(0, 0), QStringLiteral("王五医药")));
    QCOMPARE(rows(QStringLiteral("where iid=1")), QStringLiteral("王五医药/0731-111/甲街/wwyy/客户"));
    for (int c = 1; c < 5; ++c)
        QVERIFY(!(model->flags(model->index(0, c)) & Qt::ItemIsEditable));
    // Column 2 is not editable, so setData fails and the stored phone stays 0731-111.
    QVERIFY(!model->setData(model->index(0, 2), QStringLiteral("999")));
    QCOMPARE(m_w->app().scalar(QStringLiteral("select khdh from x_khmcb where iid=1")), QStringLiteral("0731-111"));
}

void PartiesTest::deleteAsksAndRemovesTheCurrentRow()
{
    addParties();
    DemoDM->qkh2->setCurrentRow(1);
    // Answering No keeps all four rows.
    MessageSeam::ScriptAnswers({MsgResult::No});
    page()->parties->BitBtn22->click();
    QCOMPARE(m_w->app().scalar(QStringLiteral("select count(*) from x_khmcb")), QStringLiteral("4"));
    MessageSeam::ScriptAnswers({MsgResult::Yes});
    page()->parties->BitBtn22->click();
    // Texts() is not cleared between the two clicks, so entry 1 is the second click's question.
    // value() returns an empty string, not an error, if it is missing.
    QCOMPARE(MessageSeam::Texts().value(1), QStringLiteral("您确定要删除你选择的这条记录吗？"));
    QCOMPARE(m_w->app().column(QStringLiteral("select khmc from x_khmcb order by iid")),
             (QStringList{QStringLiteral("张三药店"), QStringLiteral("张家供应站"), QStringLiteral("王五医药")}));
    // The relisted customer list no longer has the deleted row.
    QCOMPARE(ColumnTexts(page()->parties->DBGrid5, 0), QStringList{QStringLiteral("张三药店")});
}


void PartiesTest::textsThatCannotBeStoredAreRefused_data()
{
    QTest::addColumn<QString>("how"); // the panel's 保存, the 修改 dialog, or the grid's name cell
    QTest::addColumn<bool>("address"); // the address typed, else the name
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message"); // empty: stored whole
    // 32767 characters are accepted, while 32768 are one too many, as the messages state.
    const QString longest(32767, QLatin1Char('X'));
    const QString tooLong(32768, QLatin1Char('X'));
    // The third character is half of a surrogate pair.
    const QString broken = QStringLiteral("张三") + QChar(0xDC00) + QStringLiteral("药店");
    const QString tooLongName = QStringLiteral("客户名称有32768个字符，最多只能容纳32767个字符，请改短后再输入！");
    const QString brokenName = QStringLiteral("客户名称中第3个字符无法保存（残缺的字符），请改正后再输入！");
    // Each way of storing a name gets the same three cases, named by addRow's %s.
    for (const char *how : {"panel", "dialog", "grid"}) {
        QTest::addRow("%s, name as long as a field holds", how) << how << false << longest << QString();
        QTest::addRow("%s, name one character longer", how) << how << false << tooLong << tooLongName;
        QTest::addRow("%s, name with half a character", how) << how << false << broken << brokenName;
    }
    QTest::newRow("panel, address one character longer")
        << "panel" << true << tooLong << QStringLiteral("客户地址有32768个字符，最多只能容纳32767个字符，请改短后再输入！");
    QTest::newRow("dialog, address with half a character")
        << "dialog" << true << broken << QStringLiteral("客户地址中第3个字符无法保存（残缺的字符），请改正后再输入！");
}

void PartiesTest::textsThatCannotBeStoredAreRefused()
{
    QFETCH(QString, how);
    QFETCH(bool, address);
    QFETCH(QString, text);
    QFETCH(QString, message);
    addParties();
    const QString before = rows(QString());
    if (how == QLatin1String("panel")) {
        // The field that is not under test gets an ordinary value, so only the tested text can be
        // refused.
        save(address ? QStringLiteral("新药房") : text, QStringLiteral("xyf"), QStringLiteral("1"),
             address ? text : QStringLiteral("戊街"));
    } else if (how == QLatin1String("dialog")) {
        // The dialog edits row 0, 张三药店.
        DemoDM->qkh2->setCurrentRow(0);
        MessageSeam::ExpectDialog(
            FillAndConfirm<TFormkhxg>([&](TFormkhxg *d) { (address ? d->Edit23 : d->Edit18)->setText(text); }));
        page()->parties->BitBtn67->click();
    } else {
        QAbstractItemModel *model = page()->parties->DBGrid5->model();
        // setData must return true exactly when no message is expected.
        QCOMPARE(model->setData(model->index(0, 0), text), message.isEmpty());
    }
    QCOMPARE(MessageSeam::Texts(), message.isEmpty() ? QStringList() : QStringList{message});
    if (!message.isEmpty()) {
        // On refusal every stored row is unchanged.
        QCOMPARE(rows(QString()), before);
        return;
    }
    // Stored whole, as typed.
    Query q(&DemoDM->democnn, QStringLiteral("qstored"));
    q.setSql(QStringLiteral("select count(*) as n from x_khmcb where %1= :t").arg(address ? "khdz" : "khmc"));
    q.setText(QStringLiteral("t"), text);
    q.open();
    QCOMPARE(q.asInt(QStringLiteral("n")), 1);
}

QTEST_MAIN(PartiesTest)
#include "test_parties.moc"
