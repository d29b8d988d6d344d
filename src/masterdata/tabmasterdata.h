#pragma once

#include "masterdata/goodsbatch.h"
#include "shell/page.h"

#include <optional>

class DbGrid;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class Query;
class TDemoDM;

// The master-data page "基础数据管理": customers and suppliers (GroupBox7, DBGrid5 over
// qkh2), goods (GroupBox8, dbgrid6 over qsp), operators (GroupBox9, DBGrid7 over qzg) and,
// in the operators' box, the company and printing settings.
class TTabMasterData : public Page {
    Q_OBJECT
public:
    explicit TTabMasterData(QWidget *parent = nullptr);
    void bindDataSources(TDemoDM *dm) override;
    // A run starts with the stock check as the settings hold it; showing the page lists the
    // parties of the checked kind, the goods with no tick, the operators and the settings.
    void startUp() override;
    void shown() override;
    QList<DbGrid *> wheelGrids() const override;

    // Shows the settings of this page as the settings object holds them. Setting a check or
    // radio button runs its handler when its state changes, as a click would.
    void LoadSettingsControls();

    QGroupBox *GroupBox7; // 客户信息设置
    QRadioButton *rbkh1; // 客户
    QRadioButton *rbkh2; // 供应商
    // The party entry panel.
    QWidget *Panel5;
    QLabel *Label28;
    QLineEdit *Edit18; // name
    QLabel *Label29;
    QLineEdit *Edit21; // pinyin initials
    QLabel *Label32;
    QLineEdit *Edit22; // phone
    QLabel *Label33;
    QLineEdit *Edit23; // address
    QPushButton *BitBtn21; // 保存
    QPushButton *BitBtn22; // 删除
    QPushButton *BitBtn26; // 导出Excel
    QPushButton *BitBtn46; // 导入数据
    QPushButton *BitBtn66; // 查询
    QPushButton *BitBtn67; // 修改
    QPushButton *BitBtn68; // 所有数据
    DbGrid *DBGrid5;

    QGroupBox *GroupBox8; // 商品信息设置
    // The goods entry panel.
    QWidget *Panel2;
    QLineEdit *Edit24; // 药品名称 spmc
    QLineEdit *Edit25; // 拼音助记符, shown only
    QLineEdit *Edit28; // 药品规格 xhgg
    QLineEdit *Edit26; // 商品单位 dw
    QLineEdit *Edit52; // 进货单价 jhdj
    QLineEdit *Edit27; // 销售单价 dj
    QLineEdit *Edit38; // 剂型 jx
    QLineEdit *Edit68; // 批号 ph
    QLineEdit *Edit69; // 有效期 yxrq
    QLineEdit *Edit70; // 批准文号 pzwj
    QLineEdit *Edit71; // 生产厂家 sccj
    QPushButton *BitBtn70; // ">>>" manufacturer search
    QLineEdit *Edit72; // 生产日期 scrq
    QLineEdit *Edit106; // 条形码 spbh
    QPushButton *BitBtn29; // 保存
    QPushButton *BitBtn28; // 删除
    QPushButton *BitBtn27; // 导出Excel
    QPushButton *BitBtn45; // 导入数据
    QPushButton *BitBtn69; // 修改
    QPushButton *BitBtn72; // 重填
    QPushButton *BitBtn126; // 所有数据
    QPushButton *BitBtn125; // 查询
    QCheckBox *cbxz; // 全选
    QPushButton *BitBtn74; // 批量删除
    QPushButton *BitBtn129; // 更新销售单价, hidden
    DbGrid *dbgrid6;

    QGroupBox *GroupBox9; // 员工表/操作员
    QLineEdit *Edit46; // 员工姓名
    QLineEdit *Edit47; // 员工编号
    QComboBox *ComboBox3; // 员工类型
    QLineEdit *Edit48; // 登录密码
    QLineEdit *Edit49; // 确认密码
    QComboBox *cbqx; // restriction of a new operator, 是 / 否
    QPushButton *SpeedButton17; // 保存
    QPushButton *SpeedButton18; // 删除
    QPushButton *SpeedButton25; // 密码修改
    QPushButton *SpeedButton3; // 修改姓名
    QPushButton *SpeedButton5; // 修改 (restriction)
    DbGrid *DBGrid7;
    // Company and printing settings.
    QLineEdit *Edit29; // 公司名称
    QLineEdit *Edit30; // 公司电话
    QLineEdit *Edit31; // 公司地址
    QLineEdit *Edit66; // 小数点位数, hidden
    QLabel *Label85;
    QPushButton *BitBtn30; // 保存
    QCheckBox *cbdy;
    QCheckBox *cbkc;
    QCheckBox *cbjy; // hidden
    QCheckBox *CheckBox1;
    QGroupBox *GroupBox31; // 打印纸张设置
    QRadioButton *rba2; // 三等份
    QRadioButton *rba3; // 二等份
    QRadioButton *rba4; // 仅打三行(A4三等份)

    // "客户" when rbkh1 is checked, else "供应商": the kind the party panel lists and saves.
    QString partyKind() const;

public slots:
    // Customers and suppliers. The kind switch runs when its button becomes checked: the
    // captions of the kind and the grid on that kind.
    void rbkh1Click();
    void rbkh2Click();
    void Edit18Exit(); // a typed name fills in its initials
    void BitBtn21Click(); // save: a new party, or the phone and address of one of this kind
    void BitBtn22Click(); // delete the current party
    void BitBtn26Click(); // export the grid
    void BitBtn46Click(); // the import dialog
    void BitBtn66Click(); // search both kinds by name and phone
    void BitBtn67Click(); // edit every column of the current party
    void BitBtn68Click(); // every party of the kind

    // Goods batches and their stock rows.
    void Edit24Exit(); // a typed name fills in its initials
    void BitBtn29Click(); // save: a new batch with its stock row, or a batch replaced
    void BitBtn28Click(); // delete the current batch with its stock row
    void BitBtn27Click(); // export the grid
    void BitBtn45Click(); // the import dialog
    void BitBtn69Click(); // edit the current batch, its stock row following a new key
    void BitBtn72Click(); // reset the panel and the ticks
    void BitBtn126Click(); // all goods, ticks cleared
    void BitBtn125Click(); // search by name and package size, ticks cleared
    void BitBtn70Click(); // manufacturer search into Edit71
    void BitBtn74Click(); // delete the ticked batches with their stock rows
    void BitBtn129Click(); // raise the ticked batches' sales prices over their purchase prices
    void dbgrid6DblClick(); // the current batch into the entry panel
    // Tick or untick every goods batch; runs whenever cbxz changes state.
    void cbxzClick();

    // Operators.
    void SpeedButton17Click(); // add
    void SpeedButton18Click(); // delete the selected operator's name
    void SpeedButton25Click(); // password change of the selected operator
    void SpeedButton3Click(); // rename
    void SpeedButton5Click(); // restriction, by the super user only

    // The company and printing settings: each stores its key and saves the settings file at
    // once. The check boxes run whenever their state changes, the paper modes when their
    // button becomes checked, so loading the page stores what it shows.
    void BitBtn30Click();
    void cbdyClick();
    void cbkcClick();
    void cbjyClick();
    void CheckBox1Click();
    void rba2Click();
    void rba3Click();
    void rba4Click();

private:
    void connectSettingsHandlers();
    // Each box's entry panel with its buttons, and the wiring of their handlers.
    QWidget *buildPartyPanel();
    QWidget *buildGoodsPanel();
    QWidget *buildStaffPanel();
    void connectPartyHandlers();
    void connectGoodsHandlers();
    void connectStaffHandlers();
    // Shared steps of the handlers.
    void reopenParties(); // qkh2 on the parties of the checked kind
    void reopenGoods(); // qsp on every batch
    static void keepStockWithRenamedBatches(Query *goods);
    static void keepPartyNamesSound(Query *parties);
    void refillHandlerList(); // the handler list of the sales page, after a staff change
    void importDialog(); // the import dialog, then every batch listed again

    // The barcode that a double-click copied into the barcode edit, with the batch it belongs
    // to: a save of another stored batch must not take it over.
    struct CopiedBarcode {
        GoodsBatchKey batch;
        QString barcode;
    };
    std::optional<CopiedBarcode> m_copiedBarcode;
};
