#pragma once

#include <QWidget>

class DbGrid;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TDemoDM;

// The master-data page "基础数据管理": customers and suppliers (GroupBox7, DBGrid5 over
// qkh2), goods (GroupBox8, dbgrid6 over qsp), operators (GroupBox9, DBGrid7 over qzg) and,
// in the operators' box, the company and printing settings.
class TTabMasterData : public QWidget {
    Q_OBJECT
public:
    explicit TTabMasterData(QWidget *parent = nullptr);
    void bindDataSources(TDemoDM *dm);

    // Shows the settings of this page as the settings object holds them. Setting a check or
    // radio button runs its handler when its state changes, as a click would.
    void LoadSettingsControls();

    QGroupBox *GroupBox7; // 客户信息设置
    QRadioButton *rbkh1; // 客户
    QRadioButton *rbkh2; // 供应商
    DbGrid *DBGrid5;

    QGroupBox *GroupBox8; // 商品信息设置
    QCheckBox *cbxz; // 全选
    DbGrid *dbgrid6;

    QGroupBox *GroupBox9; // 员工表/操作员
    QComboBox *ComboBox3; // 员工类型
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

public slots:
    // The party kind switch; they run when their button becomes checked.
    void rbkh1Click();
    void rbkh2Click();
    // Tick or untick every goods batch; runs whenever cbxz changes state.
    void cbxzClick();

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
};
