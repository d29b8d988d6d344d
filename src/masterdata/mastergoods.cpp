// Goods batches on the master-data page: the entry panel, the search, edit and price dialogs,
// the ticks of x_spmcb.sfxz and the goods grid dbgrid6 over qsp, edited in place.
#include "masterdata/mastergoods.h"

#include "masterdata/editchecks.h"
#include "masterdata/formdjxg.h"
#include "masterdata/formxgxsdj.h"
#include "store/goodscatalogue.h"
#include "shell/guarded.h"
#include "masterdata/queryprompt.h"
#include "platform/database/dberror.h"
#include "platform/widgets/dbgrid.h"
#include "platform/database/dbquery.h"
#include "platform/widgets/fieldgrid.h"
#include "platform/widgets/focusleave.h"
#include "platform/widgets/messages.h"
#include "platform/widgets/typedinput.h"
#include "platform/widgets/modalresult.h"
#include "platform/text/numbertext.h"
#include "platform/widgets/workprogress.h"
#include "shell/datamod.h"
#include "shell/formdccj.h"
#include "shell/gridtoexcel.h"
#include "shell/relist.h"
#include "platform/text/money.h"
#include "shell/numerickeys.h"
#include "platform/text/pinyin.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

const QString kAllGoods = QStringLiteral("select * from x_spmcb order by iid ");

GridColumn GoodsColumn(const char *field, const char *title, int width, bool readOnly = false)
{
    GridColumn c;
    c.field = QString::fromLatin1(field);
    c.title = QString::fromUtf8(title);
    c.width = width;
    c.readOnly = readOnly;
    return c;
}

// The price texts of a batch, checked before anything is written: an empty text is 0, any
// other text must be a number. Tells the operator which price is wrong and returns false.
bool ReadPrices(QLineEdit *salesEdit, QLineEdit *purchaseEdit, double *sales, double *purchase)
{
    for (QLineEdit *edit : {salesEdit, purchaseEdit}) {
        if (edit->text().isEmpty())
            edit->setText(QStringLiteral("0"));
    }
    const std::optional<double> s = ParseNumberText(salesEdit->text());
    const std::optional<double> p = ParseNumberText(purchaseEdit->text());
    if (!s || !p) {
        ShowMessage(!s ? QStringLiteral("销售单价不是有效的数字！") : QStringLiteral("进货单价不是有效的数字！"));
        (!s ? salesEdit : purchaseEdit)->setFocus();
        return false;
    }
    *sales = *s;
    *purchase = *p;
    return true;
}

// Name and package size make a batch findable; neither may be empty.
bool CheckBatchNames(QLineEdit *name, QLineEdit *packing)
{
    if (name->text().isEmpty()) {
        ShowMessage(QStringLiteral("商品名称不能为空！"));
        return false;
    }
    if (packing->text().isEmpty()) {
        ShowMessage(QStringLiteral("型号规格不能为空！"));
        return false;
    }
    return true;
}

} // namespace

MasterGoods::MasterGoods()
{
    GroupBox8 = NewGroup(QStringLiteral("GroupBox8"), QStringLiteral("商品信息设置"));
    cbxz = NewCheck(QStringLiteral("cbxz"), QStringLiteral("全选"));
    dbgrid6 = new DbGrid(DbGrid::Kind::Sortable);
    dbgrid6->setObjectName(QStringLiteral("dbgrid6"));
    dbgrid6->setToolTip(QStringLiteral("双击可以显示详细商品信息"));
    auto *goods = new QVBoxLayout(GroupBox8);
    goods->addWidget(buildGoodsPanel());
    goods->addWidget(dbgrid6, 1);

    connect(cbxz, &QCheckBox::toggled, this, &MasterGoods::cbxzClick);
    connectGoodsHandlers();
    // The last child of the box: its controls, whose handlers run here, go before it.
    setParent(GroupBox8);
}

void MasterGoods::bindDataSources(TDemoDM *dm)
{
    dbgrid6->setDataSource(dm->qsp_s);
    keepStockWithRenamedBatches(dm->qsp);
}

QWidget *MasterGoods::window() const
{
    return GroupBox8->window();
}

QWidget *MasterGoods::buildGoodsPanel()
{
    Panel2 = new QWidget;
    Panel2->setObjectName(QStringLiteral("Panel2"));
    FieldGrid grid(Panel2);
    const struct {
        QLineEdit **edit;
        const char *name;
        const char *labelName;
        const char *label;
        bool rowEnd;
    } fields[] = {
        {&Edit24, "Edit24", "Label34", "药品名称", false},  {&Edit25, "Edit25", "Label35", "拼音助记符", false},
        {&Edit28, "Edit28", "Label38", "药品规格", false},  {&Edit26, "Edit26", "Label36", "商品单位", true},
        {&Edit52, "Edit52", "Label69", "进货单价", false},  {&Edit27, "Edit27", "Label37", "销售单价", false},
        {&Edit38, "Edit38", "Label57", "剂型", false},      {&Edit68, "Edit68", "Label89", "批号", true},
        {&Edit69, "Edit69", "Label90", "有效期", false},    {&Edit70, "Edit70", "Label91", "批准文号", false},
        {&Edit71, "Edit71", "Label47", "生产厂家", false},  {&Edit72, "Edit72", "Label48", "生产日期", true},
        {&Edit106, "Edit106", "Label144", "条形码", false},
    };
    for (const auto &f : fields) {
        *f.edit = NewEdit(QString::fromLatin1(f.name));
        grid.add(QString::fromUtf8(f.label), *f.edit, QString::fromLatin1(f.labelName));
        if (*f.edit == Edit71) {
            // Always shown beside the manufacturer, unlike the pickers that come with the focus.
            BitBtn70 = NewButton(QStringLiteral("BitBtn70"), QStringLiteral(">>>"));
            BitBtn70->setMaximumWidth(BitBtn70->fontMetrics().horizontalAdvance(BitBtn70->text()) + 24);
            grid.add(BitBtn70);
        }
        if (f.rowEnd)
            grid.nextRow();
    }
    // Four fields a row leave the goods list its rows on a small screen; the manufacturer
    // holds a whole maker's name.
    SetMinimumCharacters({Edit71}, 13);
    // The batch's texts, checked on saving (TypedGoodsKeyFits, then the store).
    LetTooLongTextThrough({Edit24, Edit28, Edit68, Edit69, Edit70, Edit71, Edit72, Edit26, Edit38, Edit106});
    InstallNumericKeyFilter(Edit52);
    InstallNumericKeyFilter(Edit27);

    BitBtn29 = NewButton(QStringLiteral("BitBtn29"), QStringLiteral("保存"));
    BitBtn28 = NewButton(QStringLiteral("BitBtn28"), QStringLiteral("删除"));
    BitBtn27 = NewButton(QStringLiteral("BitBtn27"), QStringLiteral("导出Excel"));
    BitBtn45 = NewButton(QStringLiteral("BitBtn45"), QStringLiteral("导入数据"));
    BitBtn69 = NewButton(QStringLiteral("BitBtn69"), QStringLiteral("修改"));
    BitBtn72 = NewButton(QStringLiteral("BitBtn72"), QStringLiteral("重填"));
    BitBtn126 = NewButton(QStringLiteral("BitBtn126"), QStringLiteral("所有数据"));
    BitBtn125 = NewButton(QStringLiteral("BitBtn125"), QStringLiteral("查询"));
    BitBtn74 = NewButton(QStringLiteral("BitBtn74"), QStringLiteral("批量删除"));
    BitBtn129 = NewButton(QStringLiteral("BitBtn129"), QStringLiteral("更新销售单价"));
    BitBtn129->hide();
    auto *buttons = new QHBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{BitBtn29, BitBtn28, BitBtn27, BitBtn45, BitBtn69, BitBtn72,
                                                       BitBtn126, BitBtn125, cbxz, BitBtn74, BitBtn129})
        buttons->addWidget(w);
    buttons->addStretch(1);
    grid.layout()->addLayout(buttons, grid.layout()->rowCount(), 0, 1, -1);
    return Panel2;
}

void MasterGoods::connectGoodsHandlers()
{
    dbgrid6->setColumns({
        GoodsColumn("sfxz", "选择", 40),           GoodsColumn("spmc", "药品名称", 150),
        GoodsColumn("pyzjh", "拼音助记符", 80, true), GoodsColumn("xhgg", "药品规格", 100, true),
        GoodsColumn("dw", "单位", 50, true),         GoodsColumn("dj", "单价", 70, true),
        GoodsColumn("jx", "剂型", 60),             GoodsColumn("jhdj", "进货单价", 70),
        GoodsColumn("ph", "批号", 80),             GoodsColumn("yxrq", "有效日期", 80),
        GoodsColumn("pzwj", "批准文号", 120),        GoodsColumn("sccj", "生产厂家", 150),
        GoodsColumn("scrq", "生产日期", 80),         GoodsColumn("spbh", "条形码", 110, true),
    });
    dbgrid6->setEditable(true, {QStringLiteral("sfxz")});
    OnFocusLeave(Edit24, [this] { Edit24Exit(); });
    connect(BitBtn29, &QPushButton::clicked, this, &MasterGoods::BitBtn29Click);
    connect(BitBtn28, &QPushButton::clicked, this, &MasterGoods::BitBtn28Click);
    connect(BitBtn27, &QPushButton::clicked, this, &MasterGoods::BitBtn27Click);
    connect(BitBtn45, &QPushButton::clicked, this, &MasterGoods::BitBtn45Click);
    connect(BitBtn69, &QPushButton::clicked, this, &MasterGoods::BitBtn69Click);
    connect(BitBtn72, &QPushButton::clicked, this, &MasterGoods::BitBtn72Click);
    connect(BitBtn126, &QPushButton::clicked, this, &MasterGoods::BitBtn126Click);
    connect(BitBtn125, &QPushButton::clicked, this, &MasterGoods::BitBtn125Click);
    connect(BitBtn70, &QPushButton::clicked, this, &MasterGoods::BitBtn70Click);
    connect(BitBtn74, &QPushButton::clicked, this, &MasterGoods::BitBtn74Click);
    connect(BitBtn129, &QPushButton::clicked, this, &MasterGoods::BitBtn129Click);
    connect(dbgrid6, &DbGrid::rowActivated, this, &MasterGoods::dbgrid6DblClick);
}

void MasterGoods::keepStockWithRenamedBatches(Query *goods)
{
    // A cell edited in the grid goes to the store: a batch renamed there takes its stock row
    // along, or the stock it holds would no longer belong to any batch of the catalogue.
    goods->setCellWriter([goods](int row, const QString &field, const QVariant &value) {
        const qint64 iid = goods->cell(row, goods->column(QStringLiteral("iid"))).toLongLong();
        // The grid shows the edit already: the store's notice lists nothing again.
        const ListedByItsAction inPlace(goods);
        const QString initials = EditGoodsCell(iid, GoodsKey::OfRow(*goods, row), field, value);
        if (!initials.isEmpty())
            goods->setHeldCell(row, QStringLiteral("pyzjh"), initials);
    });
}

void MasterGoods::reopenGoods()
{
    Query *q = DemoDM->qsp;
    q->close();
    q->clearSql();
    q->addSql(kAllGoods);
    q->open();
}

void MasterGoods::Edit24Exit()
{
    if (!Edit24->text().isEmpty())
        Edit25->setText(PinyinInitials(Edit24->text()));
}

void MasterGoods::BitBtn29Click()
{
    if (!CheckBatchNames(Edit24, Edit28))
        return;
    const GoodsKey key{Edit24->text(), Edit28->text(), Edit68->text(), Edit69->text(),
                            Edit70->text(), Edit71->text(), Edit72->text()};
    if (!TypedGoodsKeyFits(key))
        return;
    double sales = 0, purchase = 0;
    if (!ReadPrices(Edit27, Edit52, &sales, &purchase))
        return;
    // Every batch is listed after a save, whatever the list showed, so the new one is in it.
    const ListedByItsAction listedHere(DemoDM->qsp);
    const bool saved = RunReportingDbErrors([&] {
        // A stored batch keeps its barcode when the edit is empty or still shows the barcode
        // copied from another batch: neither was typed for this one.
        const QString barcode = Edit106->text();
        const bool copiedFromOther = m_copiedBarcode && m_copiedBarcode->barcode == barcode
                                     && !(m_copiedBarcode->batch == key);
        SaveGoodsBatch({key, Edit26->text(), Edit38->text(), sales, purchase, barcode}, copiedFromOther);
    });
    if (!saved)
        return;
    m_copiedBarcode.reset();
    // Purchase price, manufacturer and production date usually repeat for the next batch.
    for (QLineEdit *edit : {Edit24, Edit25, Edit28, Edit26, Edit27, Edit38, Edit68, Edit69, Edit70, Edit106})
        edit->clear();
    Edit24->setFocus();
    RunReportingDbErrors([this] { reopenGoods(); });
}

void MasterGoods::BitBtn28Click()
{
    Query *q = DemoDM->qsp;
    if (!q->isActive() || q->recordCount() == 0)
        return;
    if (!AskYesNo(QStringLiteral("您确定要删除你选择的这条记录吗？"), QStringLiteral("询问")))
        return;
    // The list follows through the store's notice, on the nearest row.
    RunReportingDbErrors([q] { DeleteGoodsBatches({GoodsKey::OfRow(*q)}); });
}

void MasterGoods::BitBtn74Click()
{
    Query *q = DemoDM->qsp;
    if (!q->isActive() || q->recordCount() == 0)
        return;
    dbgrid6->commitPendingEdit();
    QList<GoodsKey> ticked;
    const int tick = q->fieldIndex(QStringLiteral("sfxz"));
    for (int row = 0; row < q->recordCount(); ++row) {
        if (q->cell(row, tick).toInt() != 0)
            ticked << GoodsKey::OfRow(*q, row);
    }
    if (ticked.isEmpty()) {
        ShowMessage(QStringLiteral("请先钩选要删除的记录！"));
        return;
    }
    if (!AskYesNo(QStringLiteral("您确定要删除钩选的%1条记录吗？").arg(ticked.size()), QStringLiteral("询问")))
        return;
    RunReportingDbErrors([&] { DeleteGoodsBatches(ticked); });
}

void MasterGoods::BitBtn27Click()
{
    Query *q = DemoDM->qsp;
    if (q->isActive() && q->recordCount() > 0)
        ExportGridEhToExcel(q, dbgrid6);
}

void MasterGoods::BitBtn45Click()
{
    emit importRequested();
}

void MasterGoods::dbgrid6DblClick()
{
    Query *q = DemoDM->qsp;
    if (!q->isActive() || q->recordCount() == 0)
        return;
    const std::pair<QLineEdit *, const char *> fields[] = {
        {Edit24, "spmc"}, {Edit25, "pyzjh"}, {Edit28, "xhgg"}, {Edit26, "dw"},   {Edit52, "jhdj"}, {Edit27, "dj"},
        {Edit38, "jx"},   {Edit68, "ph"},    {Edit69, "yxrq"}, {Edit70, "pzwj"}, {Edit71, "sccj"}, {Edit72, "scrq"},
        {Edit106, "spbh"},
    };
    for (const auto &[edit, field] : fields)
        edit->setText(q->text(QLatin1String(field)));
    m_copiedBarcode = CopiedBarcode{GoodsKey::OfRow(*q), Edit106->text()};
}

void MasterGoods::BitBtn69Click()
{
    Query *q = DemoDM->qsp;
    if (!q->isActive() || q->recordCount() == 0)
        return;
    const GoodsKey old = GoodsKey::OfRow(*q);
    const qint64 iid = q->asInt(QStringLiteral("iid"));
    TFormdjxg dialog(window());
    const std::pair<QLineEdit *, const char *> fields[] = {
        {dialog.Edit1, "spmc"}, {dialog.Edit2, "xhgg"}, {dialog.Edit5, "jx"},   {dialog.Edit6, "ph"},
        {dialog.Edit7, "yxrq"}, {dialog.Edit8, "pzwj"}, {dialog.Edit3, "dj"},   {dialog.Edit4, "jhdj"},
        {dialog.Edit9, "sccj"}, {dialog.Edit10, "scrq"}, {dialog.Edit106, "spbh"},
    };
    for (const auto &[edit, field] : fields)
        edit->setText(q->text(QLatin1String(field)));
    double sales = 0, purchase = 0;
    // Checked while the dialog is open, so a wrong price is put right there; the stock row is
    // re-keyed only together with a catalogue row that can be written.
    auto renamedKey = [&dialog] {
        return GoodsKey{dialog.Edit1->text(), dialog.Edit2->text(), dialog.Edit6->text(), dialog.Edit7->text(),
                             dialog.Edit8->text(), dialog.Edit9->text(), dialog.Edit10->text()};
    };
    dialog.setAcceptCheck([&] {
        if (!CheckBatchNames(dialog.Edit1, dialog.Edit2) || !TypedGoodsKeyFits(renamedKey())
            || !TypedTextsFit([&] {
                   RefuseUnstorableGoodsRow({renamedKey(), QString(), dialog.Edit5->text(), 0, 0, dialog.Edit106->text()});
               })
            || !ReadPrices(dialog.Edit3, dialog.Edit4, &sales, &purchase))
            return false;
        bool taken = false;
        if (!RunReportingDbErrors([&] { taken = GoodsKeyTaken(renamedKey(), iid, old); }))
            return false;
        if (taken) {
            ShowMessage(kGoodsBatchTakenMessage);
            dialog.Edit1->setFocus();
        }
        return !taken;
    });
    if (ExecModal(&dialog) != ModalResult::Yes)
        return;
    const GoodsKey renamed = renamedKey();
    // The notice lists the goods again on the renamed batch.
    RunReportingDbErrors([&] {
        RenameGoodsBatch(iid, old, {renamed, QString(), dialog.Edit5->text(), sales, purchase, dialog.Edit106->text()});
    });
}

void MasterGoods::BitBtn125Click()
{
    TFormspxxcx prompt(window());
    prompt.Edit1->clear();
    prompt.Edit2->clear();
    if (ExecModal(&prompt) != ModalResult::Yes)
        return;
    RunReportingDbErrors([&] {
        ClearGoodsTicks();
        cbxz->setChecked(false);
        Query *q = DemoDM->qsp;
        q->close();
        q->clearSql();
        q->addSql(QStringLiteral("select * from x_spmcb where spmc like :spmc  "));
        q->setText(QStringLiteral("spmc"), QLatin1Char('%') + prompt.Edit1->text() + QLatin1Char('%'));
        if (!prompt.Edit2->text().isEmpty()) {
            q->addSql(QStringLiteral(" and  xhgg like :xhgg "));
            q->setText(QStringLiteral("xhgg"), QLatin1Char('%') + prompt.Edit2->text() + QLatin1Char('%'));
        }
        q->addSql(QStringLiteral(" order by iid"));
        q->open();
        if (q->recordCount() == 0)
            ShowMessage(QStringLiteral("没有您需要查询的数据！"));
    });
}

void MasterGoods::BitBtn126Click()
{
    RunReportingDbErrors([this] {
        ClearGoodsTicks();
        reopenGoods();
    });
}

void MasterGoods::cbxzClick()
{
    // Every batch of the catalogue, listed or not.
    RunReportingDbErrors([this] {
        TickAllGoods(cbxz->isChecked());
        reopenGoods();
    });
}

void MasterGoods::BitBtn72Click()
{
    // The list and the ticks are put back as well as they can be; the panel is emptied in any case.
    try {
        ClearGoodsTicks();
        DemoDM->qsp->open();
        cbxz->setChecked(false);
    } catch (const DbError &) {
    }
    for (QLineEdit *edit : {Edit24, Edit25, Edit28, Edit26, Edit52, Edit27, Edit38, Edit68, Edit69, Edit70, Edit71, Edit72})
        edit->clear();
}

void MasterGoods::BitBtn70Click()
{
    Query *q = DemoDM->qdccj;
    const bool found = RunReportingDbErrors([&] {
        q->close();
        q->clearSql();
        q->addSql(QStringLiteral("select * from x_sccjb where sccj like :sccj or pyzjh like :pyzjh order by iid "));
        q->setText(QStringLiteral("sccj"), Edit71->text() + QLatin1Char('%'));
        q->setText(QStringLiteral("pyzjh"), Edit71->text() + QLatin1Char('%'));
        q->open();
    });
    if (!found)
        return;
    if (q->recordCount() == 1) {
        Edit71->setText(q->text(QStringLiteral("sccj")));
    } else if (q->recordCount() > 1) {
        TFormdccj picker(window());
        if (ExecModal(&picker) != ModalResult::Yes)
            return;
        Edit71->setText(q->text(QStringLiteral("sccj")));
    }
    Edit72->setFocus();
}

void MasterGoods::BitBtn129Click()
{
    Query *q = DemoDM->qsp;
    if (!q->isActive() || q->recordCount() == 0)
        return;
    TFormxgxsdj dialog(window());
    dialog.Edit1->setText(QStringLiteral("0"));
    if (ExecModal(&dialog) != ModalResult::Yes)
        return;
    // A tick the operator has just set is stored before the rows are read.
    dbgrid6->commitPendingEdit();
    if (dialog.Edit1->text().isEmpty())
        dialog.Edit1->setText(QStringLiteral("0"));
    const std::optional<double> percent = ParseNumberText(dialog.Edit1->text());
    if (!percent) {
        ShowMessage(QStringLiteral("上调百分比不是有效的数字！"));
        return;
    }
    if (*percent == 0) {
        ShowMessage(QStringLiteral("上调百分比不能为0"));
        return;
    }
    // The listed batches the operator ticked get their new price, all of them or none.
    QList<qint64> ticked;
    q->fetchAllRows();
    const int tick = q->column(QStringLiteral("sfxz"));
    const int id = q->column(QStringLiteral("iid"));
    for (int row = 0; row < q->recordCount(); ++row) {
        if (q->cell(row, tick).toBool())
            ticked.append(q->cell(row, id).toLongLong());
    }
    const bool raised = RunReportingDbErrors([&] {
        WorkProgress progress(QStringLiteral("正在更新销售价，请稍候……"));
        RaiseSalesPrices(ticked, *percent, [&](int done) { progress.show(done, ticked.size()); });
    });
    if (raised)
        ShowMessage(QStringLiteral("更新销售价成功！"));
}
