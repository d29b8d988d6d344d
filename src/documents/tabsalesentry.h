#pragma once

#include "documents/entrypage.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QAction;
class QPushButton;
class QRadioButton;

// The sales entry page "销售出库单登记": the header of the document being entered, its lines
// in the scratch table (DBGrid1 over qsplsb) and the totals in sb1.
class TTabSalesEntry : public EntryPage {
    Q_OBJECT
public:
    explicit TTabSalesEntry(QWidget *parent = nullptr);

    // A run starts with the kind narrowed for a restricted operator, a new document, the pick
    // lists and today's date; showing the page starts a new document.
    void startUp() override;
    void shown() override;
    void dataChanged(DataChanges what) override;
    QList<DbGrid *> wheelGrids() const override;

    // Beside the header
    QLabel *Label75;
    QLineEdit *Edit57; // 已收款金额, never shown
    // The hidden document-kind switch: this page enters outbound documents only.
    QGroupBox *GroupBox15;
    QRadioButton *rrb7; // 出库单(销售单)
    QRadioButton *rrb8; // 入库单

    // Beside the document buttons
    QPushButton *BitBtn76; // 打印空白表, below 报表设计
    QMenu *pop2; // the blank-form menu of BitBtn76
    QAction *N1; // 空白报表打印
    QAction *N2; // 空白表格设计

    // The next sales number for the document date in header.date (today's date is put there
    // first when it is empty). Throws NumberError when that edit holds no date.
    QString NextSalesNumberForDate();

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
    // Printing (tabsalesentryprint.cpp): the preview, the direct print that the save presses, the
    // voucher split, the blank-form menu with its print and design, the voucher design.
    void BitBtn3Click();
    void prtClick();
    void btnfhClick();
    void BitBtn76Click();
    void N1Click();
    void N2Click();
    void BitBtn31Click();

    // Changing what was entered or stored (tabsalesentrylineedit.cpp, documentdelete.cpp, documentbrowse.cpp).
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
    void buildHeader();
    void connectHandlers();
    void newDocument();
    void resetLine();
    void confirmLine();
    void save();
};
