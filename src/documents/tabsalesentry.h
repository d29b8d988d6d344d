#pragma once

#include <QWidget>

class DbGrid;
class PanelStatusBar;
class PickerButton;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QAction;
class QPushButton;
class QRadioButton;
class TDemoDM;
struct EntryDocumentControls;
struct LineControls;

// The sales entry page "销售出库单登记": the header of the document being entered, its lines
// in the scratch table (DBGrid1 over qsplsb) and the totals in sb1.
class TTabSalesEntry : public QWidget {
    Q_OBJECT
public:
    explicit TTabSalesEntry(QWidget *parent = nullptr);
    void bindDataSources(TDemoDM *dm);

    // Header
    QGroupBox *GroupBox1;
    QLineEdit *Edit1; // 填单日期
    PickerButton *BitBtn6;
    QLineEdit *Edit2; // 自动销售单号, read-only
    QLabel *Label3;
    QLineEdit *Edit3; // 购买单位
    PickerButton *BitBtn7;
    QLineEdit *Edit4; // 电话
    QLineEdit *Edit5; // 地址
    QLineEdit *Edit51; // 备注
    QComboBox *ComboBox2; // 经手人
    QComboBox *ComboBox4; // 业务员
    QComboBox *ComboBox5; // 存运条件
    QLabel *Label75;
    QLineEdit *Edit57; // 已收款金额, never shown
    QLineEdit *Edit74; // 手工单号
    // The hidden document-kind switch: this page enters outbound documents only.
    QGroupBox *GroupBox15;
    QRadioButton *rrb7; // 出库单(销售单)
    QRadioButton *rrb8; // 入库单

    // Line being typed
    QGroupBox *GroupBox2;
    QLineEdit *Edit104; // 条形码
    PickerButton *BitBtn8;
    QLineEdit *Edit6; // 药品规格
    QLineEdit *Edit7; // 药品名称
    QComboBox *ComboBox1; // 单位
    QLineEdit *Edit8; // 单价
    QLineEdit *Edit9; // 数量
    QLineEdit *Edit10; // 金额
    QLineEdit *Edit32; // 生产厂家
    PickerButton *BitBtn36;
    QLineEdit *Edit33; // 剂型
    QLineEdit *Edit36; // 批号
    QLineEdit *Edit73; // 生产日期
    PickerButton *BitBtn71;
    QLineEdit *Edit37; // 有效日期
    PickerButton *BitBtn37;
    QComboBox *ComboBox6; // 批准文号
    QPushButton *BitBtn5; // 输入完一行确定
    QPushButton *BitBtn1; // 重填一行
    QPushButton *BitBtn13; // 删除一行
    QPushButton *BitBtn12; // 修改, hidden
    QPushButton *comje; // amount computation, hidden

    // Lines and document buttons
    QGroupBox *GroupBox3;
    DbGrid *DBGrid1;
    QPushButton *BitBtn3; // 打印预览
    QPushButton *BitBtn9; // 新增一张单据
    QPushButton *BitBtn2; // 保存整张单据
    QPushButton *BitBtn4; // 删除整张单据
    QPushButton *BitBtn10; // 前一张单据
    QPushButton *BitBtn11; // 后一张单据
    QPushButton *BitBtn31; // 报表设计
    QPushButton *BitBtn76; // 打印空白表
    QPushButton *prt; // print the document, hidden
    QPushButton *btnfh; // hidden
    PanelStatusBar *sb1;
    QMenu *pop2; // the blank-form menu of BitBtn76
    QAction *N1; // 空白报表打印
    QAction *N2; // 空白表格设计

    // The next sales number for the document date typed in Edit1 (today's date is put there
    // first when it is empty). Throws NumberError when Edit1 holds no date.
    QString NextSalesNumberForDate();
    // The totals of the scratch lines into sb1. Throws DbError.
    void RefreshEntryTotals();
    LineControls lineControls() const;

public slots:
    // New document.
    void BitBtn9Click();
    // The document kind switch; they run when their button becomes checked.
    void rrb7Click();
    void rrb8Click();
    // Typed searches: customer, goods, manufacturer.
    void BitBtn7Click();
    void BitBtn8Click();
    void BitBtn36Click();
    // Amount = price x quantity, on every change of either.
    void comjeClick();
    // Line reset.
    void BitBtn1Click();
    // Line confirmation.
    void BitBtn5Click();
    // Saving the document.
    void BitBtn2Click();
    // Printing (salesentryprint.cpp): the preview, the direct print that the save presses, the
    // voucher split, the blank-form menu with its print and design, the voucher design.
    void BitBtn3Click();
    void prtClick();
    void btnfhClick();
    void BitBtn76Click();
    void N1Click();
    void N2Click();
    void BitBtn31Click();

    // Changing what was entered or stored (lineeditsales.cpp, documentdelete.cpp, documentbrowse.cpp).
    // The lines of the document: the click remembers a line, the double click copies it into
    // the page and opens the line edit, "删除一行" deletes the current line.
    void DBGrid1CellClick();
    void DBGrid1DblClick();
    void BitBtn12Click();
    void BitBtn13Click();
    // Deleting the whole document, stored or not.
    void BitBtn4Click();
    // The previous and the next stored document.
    void BitBtn10Click();
    void BitBtn11Click();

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
