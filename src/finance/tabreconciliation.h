#pragma once

#include "finance/reconciliationquery.h"
#include "shell/page.h"
#include "shell/relist.h"

#include <optional>

class DbGrid;
class PanelStatusBar;
class PickerButton;
class QAction;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class TDemoDM;

// The document reconciliation page "单据对帐管理": stored lines of customers or suppliers
// under a filter (DBGridkel over qdzcx), totals in sbdz, the export of the list and the document
// statements: one per listed party, printed from the print buffers.
class TTabReconciliation : public Page {
    Q_OBJECT
public:
    explicit TTabReconciliation(QWidget *parent = nullptr);
    void bindDataSources(TDemoDM *dm) override;
    // A run starts over the last 30 days with customers, outbound documents only for a
    // restricted operator, and the staff list.
    void startUp() override;
    // AllData reads the staff list again; the lines listed are made again by their filter, on
    // their row, when documents or money changed: at once in sight, else when shown again.
    void dataChanged(DataChanges what) override;
    void shown() override;

    // The title of the party column (column 2 of DBGridkel): "客户名称" or "供应商".
    void setPartyTitle(const QString &title);

    QGroupBox *GroupBox29; // 查询条件
    QLineEdit *ekhmc; // 客户名称
    QLineEdit *edjh; // 单据号
    QLineEdit *erq1; // 日期从
    PickerButton *BitBtn87;
    QLineEdit *erq2; // 到
    PickerButton *BitBtn88;
    QComboBox *cbywy; // 业务员
    QGroupBox *GroupBox32;
    QRadioButton *rbdz1; // 出库单
    QRadioButton *rbdz2; // 入库单
    QPushButton *BitBtn84; // 查询
    QPushButton *BitBtn85; // 批量打印对账单
    QPushButton *BitBtn86; // 导出到Excel
    QPushButton *BitBtn89; // 对账单报表设计
    QPushButton *BitBtn90; // hidden: the statement heads' query
    QMenu *pop1;
    QAction *MenuItem1; // 出库对帐单设计
    QAction *MenuItem2; // 入库对帐单设计
    DbGrid *DBGridkel;
    PanelStatusBar *sbdz;

public slots:
    // The kind switch; they run when their button becomes checked.
    void rbdz1Click();
    void rbdz2Click();
    // The line query and its totals.
    void BitBtn84Click();
    // The statements of the listed lines, one per party.
    void BitBtn85Click();
    // The list to a workbook.
    void BitBtn86Click();
    // The design menu at the mouse and its two entries.
    void BitBtn89Click();
    void MenuItem1Click();
    void MenuItem2Click();
    // The statement heads: the headers of the filter, listed on the document summary's query
    // qdjhz. False when the filter was refused or the database failed (the operator was told).
    bool BitBtn90Click();

private:
    // The staff filter's list, from the staff table; keepText keeps the filter the operator
    // typed. Throws DbError.
    void fillStaffList(bool keepText);
    std::optional<ReconciliationFilter> readFilter();
    bool listHeaders(const ReconciliationFilter &filter);
    // The lines of the filter and their totals. Throws DbError.
    void listLines(const ReconciliationFilter &filter);
    void relistLines();

    // The filter the listed lines were found with. The statements print those lines, so their
    // heads and totals are found with it too, whatever the edits hold by then.
    std::optional<ReconciliationFilter> m_listed;
    ListMissedChanges m_changes;
};
