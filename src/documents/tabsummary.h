#pragma once

#include "shell/page.h"

class DbGrid;
class PageControl;
class PanelStatusBar;
class PickerButton;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QMenu;
class QAction;
class QPushButton;
class QRadioButton;
class TDemoDM;
class TTabDocumentPayments;
class TTabDocumentReceipts;

// The document summary "单据汇总/批量打印": stored headers of one kind (dbgrid3 over qdjhz)
// with totals in sb3, and below them the lines of the chosen header (DBGrid4 over qhzmx).
class TTabDocumentSummary : public Page {
    Q_OBJECT
public:
    explicit TTabDocumentSummary(QWidget *parent = nullptr);
    void bindDataSources(TDemoDM *dm) override;
    // A run starts over the last 30 days, outbound documents only for a restricted operator;
    // showing the page queries.
    void startUp() override;
    void shown() override;
    void dataChanged(DataChanges what) override;
    QList<DbGrid *> wheelGrids() const override;

    QGroupBox *GroupBoxFilters; // 查询条件
    QLineEdit *Edit16; // 单据号
    QLineEdit *Edit17; // 客户名称
    QLineEdit *Edit19; // 日期从
    QLineEdit *Edit20; // 到
    QRadioButton *rrb1; // 入库单
    QRadioButton *rrb2; // 出库单
    QPushButton *BitBtn20; // 查询
    QPushButton *BitBtn132; // 批量打印
    QMenu *popdy;
    QAction *MenuItem3; // 查询出来的记录全部打印
    QAction *MenuItem4; // 钩选的记录打印
    QPushButton *bitpl; // voucher split of every listed document, hidden
    DbGrid *dbgrid3;
    PanelStatusBar *sb3;
    PageControl *pgg2;
    QWidget *TabSheet9; // 单据明细
    DbGrid *DBGrid4;
    TTabDocumentReceipts *TabSheet10; // hidden
    TTabDocumentPayments *TabSheet11; // hidden
    PickerButton *BitBtn24; // calendar for Edit19
    PickerButton *BitBtn25; // calendar for Edit20
    QCheckBox *cb1; // 全选
    QPushButton *BitBtn23; // 导出汇总到Excel

public slots:
    void BitBtn20Click();
    // The batch print: its menu at the mouse, all listed or the ticked documents, the split.
    void BitBtn132Click();
    void MenuItem3Click();
    void MenuItem4Click();
    void bitplClick();
    // The kind switch; they run when their button becomes checked.
    void rrb1Click();
    void rrb2Click();
    // Ticks or unticks every listed header, as cb1 says; runs whenever cb1 changes.
    void cb1Click();
    // The lines of the clicked header.
    void dbgrid3CellClick();
    void BitBtn23Click();
};
