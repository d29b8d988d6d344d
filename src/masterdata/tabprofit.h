#pragma once

#include "shell/page.h"
#include "shell/relist.h"

class DbGrid;
class PanelStatusBar;
class PickerButton;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TDemoDM;

// The profit query "利润查询": profit per goods (DBGrid12 over qllcx), totals in sbb1. Only the
// super user may run or export it.
class TTabProfit : public Page {
    Q_OBJECT
public:
    explicit TTabProfit(QWidget *parent = nullptr);
    void bindDataSources(TDemoDM *dm) override;
    // Showing the page puts the last 30 days into its dates; the goods listed are made again,
    // on their row, when documents changed while the page was out of sight (in sight at once).
    void shown() override;
    void dataChanged(DataChanges what) override;
    QList<DbGrid *> wheelGrids() const override;

    QGroupBox *GroupBox18; // 查询条件
    QLineEdit *Edit54; // 药品名称: start of the name or of its initials
    QLineEdit *Edit53; // 客户名称, whole
    QLineEdit *Edit55; // 日期从
    QLineEdit *Edit56; // 到
    PickerButton *BitBtn49; // ">>>" for Edit55, then on to Edit56
    PickerButton *BitBtn50; // ">>>" for Edit56
    QComboBox *ComboBox9; // 业务员, whole; filled when a new sales document is started
    QLabel *Label84; // who may query profit
    QPushButton *BitBtn47; // 查询
    QPushButton *BitBtn48; // 导出Excel
    DbGrid *DBGrid12;
    PanelStatusBar *sbb1; // 总销售金额, amount, 总利润, profit

public slots:
    void BitBtn47Click();
    void BitBtn48Click();

private:
    void relist();

    ListMissedChanges m_changes;
};
