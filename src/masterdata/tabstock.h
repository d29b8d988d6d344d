#pragma once

#include "shell/page.h"

class DbGrid;
class PanelStatusBar;
class PickerButton;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class TDemoDM;

// The stock report "库存报表": stock per goods batch (DBGrid10 over qtj), totals in sbb7; from
// here the stock-take window and the opening-stock correction of the current batch.
class TTabStock : public Page {
    Q_OBJECT
public:
    explicit TTabStock(QWidget *parent = nullptr);
    void bindDataSources(TDemoDM *dm) override;
    // A run starts with the last 30 days in the hidden dates; showing the page lists the staff
    // and queries.
    void startUp() override;
    void shown() override;
    void dataChanged(DataChanges what) override;
    QList<DbGrid *> wheelGrids() const override;

    QGroupBox *GroupBox16; // 查询条件(不输入条件则查询所有数据)
    QLineEdit *Edit41; // 药品名称, anywhere in the name
    QLineEdit *Edit42; // 药品规格, anywhere in the package size
    QRadioButton *rbbb1; // 所有库存
    QRadioButton *rbbb2; // 大于零的库存记录
    QRadioButton *rbbb3; // 小于等于零的库存记录
    QGroupBox *GroupBox28; // 排序条件
    QRadioButton *px5; // 按名称和规格
    QRadioButton *px6; // 按有效期
    QRadioButton *px7; // 按批号
    // Created hidden; they take no part in the report.
    QLineEdit *Edit39; // 日期从
    QLineEdit *Edit40; // 到
    PickerButton *BitBtn40; // ">>>" for Edit39, then on to Edit40
    PickerButton *BitBtn41; // ">>>" for Edit40
    QLineEdit *Edit43; // 厂家
    QPushButton *BitBtn42; // 选择: manufacturer search into Edit43
    QLineEdit *Edit44; // 批号
    QComboBox *ComboBox7; // 业务员
    QProgressBar *pgg1;
    QPushButton *BitBtn38; // 查询
    QPushButton *BitBtn39; // 导出到Excel
    QPushButton *BitBtn51; // 仓库盘点
    QPushButton *BitBtn73; // 修改期初库存
    QLabel *Label92; // 提示：请先点击查询按钮！
    DbGrid *DBGrid10;
    PanelStatusBar *sbb7; // 总库存数量, quantity, 总库存金额, value

public slots:
    void BitBtn38Click();
    void BitBtn39Click();
    void BitBtn42Click();
    void BitBtn51Click();
    void BitBtn73Click();
};
