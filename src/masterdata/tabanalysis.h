#pragma once

#include "shell/page.h"
#include "shell/relist.h"

class DbGrid;
class PanelStatusBar;
class PickerButton;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TDemoDM;

// The sales analysis "销售分析": totals per customer (DBGrid8), goods name (DBGrid9) or
// salesman (DBGrid16), three grids over qfx on top of each other; totals in sb4.
class TTabSalesAnalysis : public Page {
    Q_OBJECT
public:
    explicit TTabSalesAnalysis(QWidget *parent = nullptr);
    void bindDataSources(TDemoDM *dm) override;
    // A run starts over the last 30 days.
    void startUp() override;
    // The groups listed are made again, on their row, when documents changed: at once in sight,
    // else when the page is shown again.
    void dataChanged(DataChanges what) override;
    void shown() override;
    QList<DbGrid *> wheelGrids() const override;

    QGroupBox *GroupBox10; // 查询条件
    QLineEdit *Edit34; // 日期从
    QLineEdit *Edit35; // 到
    PickerButton *BitBtn34; // ">>>" for Edit34, then on to Edit35
    PickerButton *BitBtn35; // ">>>" for Edit35
    QGroupBox *GroupBox11;
    QRadioButton *rb1; // 按单位
    QRadioButton *rb2; // 按名称
    QRadioButton *rb5; // 按业务员
    // Hidden; nothing reads them.
    QGroupBox *GroupBox12;
    QRadioButton *rbSortQuantity; // 按销售数量排序
    QRadioButton *rbSortAmount; // 按销售金额排序
    QPushButton *BitBtn32; // 查询
    QPushButton *BitBtn33; // 导出到Excel
    DbGrid *DBGrid8; // per customer, shown at start
    DbGrid *DBGrid9; // per goods name, hidden at start
    DbGrid *DBGrid16; // per salesman, hidden at start
    PanelStatusBar *sb4;

public slots:
    void rb1Click();
    void rb2Click();
    void rb5Click();
    void BitBtn32Click();
    void BitBtn33Click();

private:
    void showGrid(DbGrid *grid);
    void relist();

    ListMissedChanges m_changes;
};
