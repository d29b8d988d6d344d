#include "masterdata/tabmasterdata.h"

#include "platform/database/dbquery.h"
#include "platform/widgets/dbgrid.h"
#include "platform/widgets/fieldgrid.h"
#include "shell/datamod.h"
#include "shell/global.h"
#include "shell/querysteps.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
QCheckBox *NewBlueCheck(const QString &name, const QString &caption)
{
    QCheckBox *check = NewCheck(name, caption);
    check->setStyleSheet(QStringLiteral("color: blue;"));
    return check;
}
} // namespace

TTabMasterData::TTabMasterData(QWidget *parent) : Page(parent)
{
    setObjectName(QStringLiteral("TabSheet4"));

    GroupBox7 = NewGroup(QStringLiteral("GroupBox7"), QStringLiteral("客户信息设置"));
    rbkh1 = NewRadio(QStringLiteral("rbkh1"), QStringLiteral("客户"), true);
    rbkh2 = NewRadio(QStringLiteral("rbkh2"), QStringLiteral("供应商"));
    DBGrid5 = new DbGrid(DbGrid::Kind::Sortable);
    DBGrid5->setObjectName(QStringLiteral("DBGrid5"));
    auto *parties = new QVBoxLayout(GroupBox7);
    auto *kinds = new QHBoxLayout;
    kinds->addWidget(rbkh1);
    kinds->addWidget(rbkh2);
    kinds->addStretch(1);
    parties->addLayout(kinds);
    parties->addWidget(buildPartyPanel());
    parties->addWidget(DBGrid5, 1);

    GroupBox8 = NewGroup(QStringLiteral("GroupBox8"), QStringLiteral("商品信息设置"));
    cbxz = NewCheck(QStringLiteral("cbxz"), QStringLiteral("全选"));
    dbgrid6 = new DbGrid(DbGrid::Kind::Sortable);
    dbgrid6->setObjectName(QStringLiteral("dbgrid6"));
    dbgrid6->setToolTip(QStringLiteral("双击可以显示详细商品信息"));
    auto *goods = new QVBoxLayout(GroupBox8);
    goods->addWidget(buildGoodsPanel());
    goods->addWidget(dbgrid6, 1);

    GroupBox9 = NewGroup(QStringLiteral("GroupBox9"), QStringLiteral("员工表/操作员"));
    ComboBox3 = NewCombo(QStringLiteral("ComboBox3"));
    DBGrid7 = new DbGrid(DbGrid::Kind::Plain);
    DBGrid7->setObjectName(QStringLiteral("DBGrid7"));
    // Named columns only: the stored password hashes are never shown.
    QList<GridColumn> staffColumns;
    for (const auto &[field, title] : {std::pair{"zgxm", "姓名"}, std::pair{"py", "编号"}, std::pair{"bz", "类型"},
                                       std::pair{"jqx", "是否仅使用销售和应收款功能"}}) {
        GridColumn column;
        column.field = QString::fromLatin1(field);
        column.title = QString::fromUtf8(title);
        staffColumns << column;
    }
    DBGrid7->setColumns(staffColumns);
    QWidget *staffFields = buildStaffPanel();

    Edit29 = NewEdit(QStringLiteral("Edit29"));
    Edit30 = NewEdit(QStringLiteral("Edit30"));
    Edit31 = NewEdit(QStringLiteral("Edit31"));
    Edit66 = NewEdit(QStringLiteral("Edit66"));
    BitBtn30 = NewButton(QStringLiteral("BitBtn30"), QStringLiteral("保存"));
    cbdy = NewBlueCheck(QStringLiteral("cbdy"), QStringLiteral("在单据录入时点保存按钮直接打印单据"));
    cbkc = NewBlueCheck(QStringLiteral("cbkc"), QStringLiteral("出库时库存不足不让出库"));
    cbjy = NewBlueCheck(QStringLiteral("cbjy"), QStringLiteral("启用记录批号有效期和批准文号"));
    CheckBox1 = NewBlueCheck(QStringLiteral("CheckBox1"), QStringLiteral("自动跟踪客户销售单价功能"));
    GroupBox31 = NewGroup(QStringLiteral("GroupBox31"), QStringLiteral("打印纸张设置"));
    rba2 = NewRadio(QStringLiteral("rba2"), QStringLiteral("三等份"), true);
    rba3 = NewRadio(QStringLiteral("rba3"), QStringLiteral("二等份"));
    rba4 = NewRadio(QStringLiteral("rba4"), QStringLiteral("仅打三行(A4三等份)"));
    auto *paper = new QHBoxLayout(GroupBox31);
    paper->addWidget(rba2);
    paper->addWidget(rba3);
    paper->addWidget(rba4);

    auto *settingsFields = new QWidget;
    FieldGrid settings(settingsFields);
    settings.add(QStringLiteral("公司名称"), Edit29);
    settings.nextRow();
    settings.add(QStringLiteral("公司电话"), Edit30);
    settings.nextRow();
    settings.add(QStringLiteral("公司地址"), Edit31);
    settings.nextRow();
    Label85 = settings.add(QStringLiteral("小数点位数"), Edit66, QStringLiteral("Label85"));
    Edit66->hide();
    Label85->hide();
    settings.add(BitBtn30);
    cbjy->hide();

    auto *operators = new QVBoxLayout(GroupBox9);
    operators->addWidget(staffFields);
    operators->addWidget(DBGrid7, 1);
    operators->addWidget(settingsFields);
    for (QWidget *w : std::initializer_list<QWidget *>{cbdy, cbkc, cbjy, CheckBox1, GroupBox31})
        operators->addWidget(w);

    // Parties above goods, operators beside them. The page holds more than a small screen
    // shows, so it scrolls rather than widening the main window past the screen.
    auto *content = new QWidget;
    auto *columns = new QHBoxLayout(content);
    auto *catalogues = new QVBoxLayout;
    catalogues->addWidget(GroupBox7, 1);
    catalogues->addWidget(GroupBox8, 1);
    columns->addLayout(catalogues, 2);
    columns->addWidget(GroupBox9, 1);
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("TabSheet4Scroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);

    connect(rbkh1, &QRadioButton::toggled, this, [this](bool on) { if (on) rbkh1Click(); });
    connect(rbkh2, &QRadioButton::toggled, this, [this](bool on) { if (on) rbkh2Click(); });
    connect(cbxz, &QCheckBox::toggled, this, &TTabMasterData::cbxzClick);
    connectSettingsHandlers();
    connectPartyHandlers();
    connectGoodsHandlers();
    connectStaffHandlers();
}

void TTabMasterData::bindDataSources(TDemoDM *dm)
{
    DBGrid5->setDataSource(dm->qkh2_s);
    dbgrid6->setDataSource(dm->qsp_s);
    keepStockWithRenamedBatches(dm->qsp);
    keepPartyNamesSound(dm->qkh2);
    DBGrid7->setDataSource(dm->qzg_s);
}

void TTabMasterData::startUp()
{
    cbkc->setChecked(GlobalSettings->str_kc == QLatin1String("Y"));
}

void TTabMasterData::shown()
{
    ClearGoodsTicks();
    cbxz->setChecked(false);
    OpenWith(DemoDM->qwj, QStringLiteral("select * from x_pzwjb order by iid "));
    Query *parties = DemoDM->qkh2;
    parties->close();
    parties->setSql(QStringLiteral("select * from x_khmcb where bz= :bz  order by iid "));
    parties->setText(QStringLiteral("bz"), rbkh1->isChecked() ? QStringLiteral("客户") : QStringLiteral("供应商"));
    parties->open();
    OpenWith(DemoDM->qsp, QStringLiteral("select * from x_spmcb order by iid "));
    OpenWith(DemoDM->qzg, QStringLiteral("select * from zgxxb  order by iid "));
    LoadSettingsControls();
    ReplaceItems(ComboBox3, ReadColumn(DemoDM->qcx, QStringLiteral("select distinct bz from zgxxb order by bz "),
                                       QStringLiteral("bz")));
}

QList<DbGrid *> TTabMasterData::wheelGrids() const
{
    return {dbgrid6, DBGrid5};
}

void TTabMasterData::LoadSettingsControls()
{
    const TGlobal &s = *GlobalSettings;
    Edit29->setText(s.str_gsmc);
    Edit30->setText(s.str_gsdh);
    Edit31->setText(s.str_gsdz);
    cbdy->setChecked(s.strdyf == QLatin1String("Y"));
    cbkc->setChecked(s.str_kc == QLatin1String("Y"));
    if (s.stra2 == QLatin1String("k"))
        rba4->setChecked(true);
    else if (s.stra2 == QLatin1String("Y"))
        rba2->setChecked(true);
    else
        rba3->setChecked(true);
    cbjy->setChecked(s.strqyjy == QLatin1String("Y"));
    CheckBox1->setChecked(s.strjyjg == QLatin1String("Y"));
    Edit66->setText(s.strws);
}
