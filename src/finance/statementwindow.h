#pragma once

#include "store/moneykind.h"
#include "platform/widgets/progressrepaint.h"

#include <QDate>
#include <QString>
#include <array>
#include <memory>
#include <QDialog>

class DbGrid;
class FieldGrid;
class PageControl;
class PickerButton;
class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class Query;
class Report;
enum class StatementReportAction;

// The period statement window of one party: a customer's receivables (TFormcwskgl) or a
// supplier's payables (TFormcwskgl_fk). The first page builds, shows (DBGridEh2 over qcwhzbd),
// exports, prints and deletes the statement of the scratch tables, which both windows share.
// The second page, the history of saved statements, and the save button are part of the
// window but never shown.
class TStatementWindow : public QDialog {
    Q_OBJECT
public:
    MoneyKind kind() const { return m_kind; }

    PageControl *pgc;
    QWidget *TabSheet1; // the statement
    QGroupBox *GroupBox1; // 查询账期条件
    QLabel *Label1;
    QLineEdit *Edit1; // party
    PickerButton *BitBtn9;
    QLineEdit *Edit2; // 账期开始日期
    PickerButton *BitBtn7;
    QLineEdit *Edit3; // 截止日期
    PickerButton *BitBtn8;
    QPushButton *BitBtn1; // 查询统计
    QPushButton *BitBtn5; // 导出Excel
    QPushButton *BitBtn17; // 打印
    QPushButton *BitBtn6; // 返回
    QPushButton *BitBtn2; // 报表设计
    QPushButton *BitBtn4; // 删除当前对账数据
    QPushButton *BitBtn3; // 保存对账数据, never visible
    QPushButton *btnfh; // never visible
    QProgressBar *pgg1;
    QLabel *Label4, *Label8; // hints
    DbGrid *DBGridEh2;
    // The report of the statement prints and the template design, reading the print buffers
    // through qkhdzdb_s and qdddzdb_s.
    Report *RMsdg;

    QWidget *TabSheet2; // 历史对账查询, never visible
    QGroupBox *GroupBox2; // 查询账期条件
    QLineEdit *Edit5; // part of the party name
    PickerButton *BitBtn16;
    QLineEdit *Edit6; // 账期开始日期
    PickerButton *BitBtn14;
    QLineEdit *Edit7; // 截止日期
    PickerButton *BitBtn15;
    QPushButton *BitBtn10; // 查询历史记录
    QPushButton *BitBtn11; // 导出明细到Excel
    QPushButton *BitBtn13; // 打印
    QPushButton *BitBtn12; // 返回
    QPushButton *BitBtn21; // 删除对账数据
    QPushButton *btnfh2; // never visible
    QGroupBox *GroupBox3; // 历史对账汇总记录
    DbGrid *DBGridEh1;
    QGroupBox *GroupBox4; // 历史对账明细记录
    DbGrid *DBGridEh3;
    QMenu *PopupMenu1;
    QAction *N1; // 修改一行记录

public slots:
    // The statement page.
    void BitBtn1Click(); // build
    void BitBtn5Click(); // export
    void BitBtn2Click(); // template design
    void BitBtn17Click(); // print
    void btnfhClick(); // voucher id
    void BitBtn4Click(); // delete the statement
    void BitBtn9Click(); // party picker

    // The history page.
    void pgcChange();
    void BitBtn3Click(); // save to the history
    void BitBtn10Click(); // query
    void BitBtn11Click(); // export the lines
    void BitBtn13Click(); // print a saved statement
    void BitBtn16Click(); // party picker of the query
    void BitBtn21Click(); // delete a saved statement
    void btnfh2Click(); // voucher id of saved lines
    void DBGridEh1CellClick();
    void DBGridEh3CellClick();
    void N1Click(); // line edit

    // Closing the window closes its three grid queries.
    void done(int result) override;

protected:
    TStatementWindow(MoneyKind kind, QWidget *owner);
    void showEvent(QShowEvent *event) override;

private:
    // The grid of the query shows a statement, a list of saved ones or their lines.
    static bool showsRows(const Query *q);
    // The shown rows exist and the operator answered yes to the question.
    static bool askAbout(const Query *shown, const QString &question);
    void buildStatementPage();
    void buildHistoryPage();
    // The party and period edits of a page's filter group and their ">>>" pickers.
    struct PeriodEdits {
        QLineEdit *party, *from, *to;
        QLabel *partyLabel;
    };
    static PeriodEdits addPeriodEdits(FieldGrid &fields, const QString &partyCaption, int firstNumber);
    static void addPeriodPickers(const PeriodEdits &edits, const std::array<PickerButton **, 3> &pickers,
                                 const std::array<QString, 3> &names);
    void showProgress(int position, int maximum);
    // The checks of the build and the save: the party is named, both period edits hold a
    // date. A refusal is told and answers false.
    bool partyGiven();
    bool readDateRange(QLineEdit *fromEdit, const QString &fromName, QLineEdit *toEdit,
                       const QString &toName, QDate *from, QDate *to);
    bool readPeriod(QDate *start, QDate *end);
    // The history's date filter, both dates required.
    bool readHistoryDates(QDate *from, QDate *to);
    // The engine's part of a print or design; its database errors are shown.
    void runReport(const QString &templateFile, StatementReportAction action);
    void pickParty(QLineEdit *edit, MoneyKind partyKind, QWidget *next, bool focusEditWhenNone);

    MoneyKind m_kind;
    std::unique_ptr<ProgressRepaint> m_progress;
};

// "财务应收账期对账管理": what a customer owes.
class TFormcwskgl : public TStatementWindow {
    Q_OBJECT
public:
    explicit TFormcwskgl(QWidget *owner = nullptr) : TStatementWindow(MoneyKind::Income, owner) {}
};

// "财务应付款对账管理(和供应商对账)": what is owed to a supplier.
class TFormcwskgl_fk : public TStatementWindow {
    Q_OBJECT
public:
    explicit TFormcwskgl_fk(QWidget *owner = nullptr) : TStatementWindow(MoneyKind::Expense, owner) {}
};

// The windows while the finance page shows them, else null.
extern TFormcwskgl *Formcwskgl;
extern TFormcwskgl_fk *Formcwskgl_fk;
