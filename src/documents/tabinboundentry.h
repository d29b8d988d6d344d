#pragma once

#include <QWidget>

class DbGrid;
class PanelStatusBar;
class PickerButton;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class TDemoDM;
struct EntryDocumentControls;
struct LineControls;

// The inbound entry page "入库单登记管理": one purchase document at a time on the same scratch
// table as the sales entry (DBGrid21 over qsplsb), totals in sb1r.
class TTabInboundEntry : public QWidget {
    Q_OBJECT
public:
    explicit TTabInboundEntry(QWidget *parent = nullptr);
    void bindDataSources(TDemoDM *dm);

    QGroupBox *GroupBox14; // header
    QLineEdit *Edit81; // 填单日期
    PickerButton *BitBtn79;
    QLineEdit *Edit82; // 自动入库单号, read-only
    QLineEdit *Edit83; // 供应商名称
    PickerButton *BitBtn80;
    QLineEdit *Edit84; // 电话
    QLineEdit *Edit85; // 地址
    QLineEdit *Edit86; // 备注
    QComboBox *ComboBox10; // 经手人
    QComboBox *ComboBox11; // 业务员
    QComboBox *ComboBox12; // 存运条件
    QLineEdit *Edit88; // 手工单号

    QGroupBox *GroupBox39; // line being typed
    QLineEdit *Edit105; // 条形码
    PickerButton *BitBtn83;
    QLineEdit *Edit87; // 药品规格
    QLineEdit *Edit89; // 药品名称
    QComboBox *ComboBox13; // 单位
    QLineEdit *Edit90; // 单价
    QLineEdit *Edit91; // 数量
    QLineEdit *Edit92; // 金额
    QLineEdit *Edit93; // 生产厂家
    PickerButton *BitBtn108;
    QLineEdit *Edit94; // 剂型
    QLineEdit *Edit95; // 批号
    QLineEdit *Edit97; // 生产日期
    PickerButton *BitBtn110;
    QLineEdit *Edit96; // 有效日期
    PickerButton *BitBtn109;
    QComboBox *ComboBox14; // 批准文号
    QPushButton *BitBtn82; // 输入完一行确定
    QPushButton *BitBtn81; // 重填一行
    QPushButton *BitBtn107; // 删除一行
    QPushButton *BitBtn106; // 修改, hidden
    QPushButton *comjer; // amount computation, hidden

    QGroupBox *GroupBox40;
    DbGrid *DBGrid21;
    QPushButton *BitBtn111; // 打印预览
    QPushButton *BitBtn113; // 新增一张单据
    QPushButton *BitBtn103; // 保存整张单据
    QPushButton *BitBtn112; // 删除整张单据
    QPushButton *BitBtn114; // 前一张单据
    QPushButton *BitBtn115; // 后一张单据
    QPushButton *BitBtn116; // 报表设计
    QPushButton *prtr; // print the document, hidden
    QPushButton *btnfhr; // hidden
    PanelStatusBar *sb1r;

    // The totals of the scratch lines into sb1r. Throws DbError.
    void RefreshEntryTotals();
    LineControls lineControls() const;

public slots:
    // New document.
    void BitBtn113Click();
    // Typed searches: supplier, goods, manufacturer.
    void BitBtn80Click();
    void BitBtn83Click();
    void BitBtn108Click();
    // Amount = price x quantity, on every change of either.
    void comjerClick();
    // Line reset.
    void BitBtn81Click();
    // Line confirmation.
    void BitBtn82Click();
    // Saving the document.
    void BitBtn103Click();
    // Printing (inboundentryprint.cpp): the preview, the direct print that the save presses,
    // the voucher split, the voucher design.
    void BitBtn111Click();
    void prtrClick();
    void btnfhrClick();
    void BitBtn116Click();

    // Changing what was entered or stored (lineeditinbound.cpp, documentdelete.cpp, documentbrowse.cpp).
    // The lines of the document: the double click copies a line into the page and opens the
    // line edit, "删除一行" deletes the current line.
    void DBGrid21DblClick();
    void BitBtn106Click();
    void BitBtn107Click();
    // Deleting the whole document, stored or not.
    void BitBtn112Click();
    // The previous and the next stored document.
    void BitBtn114Click();
    void BitBtn115Click();

private:
    void connectDocumentEditing();
    void connectPrintHandlers();
    EntryDocumentControls printControls();
    void buildHeader();
    void buildLine();
    void buildLines();
    void connectHandlers();
    void newDocument();
    void resetLine();
    void confirmLine();
    void save();
};
