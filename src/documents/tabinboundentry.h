#pragma once

#include "documents/entrypage.h"

// The inbound entry page "入库单登记管理": one purchase document at a time on the same scratch
// table as the sales entry (DBGrid21 over qsplsb), totals in sb1r.
class TTabInboundEntry : public EntryPage {
    Q_OBJECT
public:
    explicit TTabInboundEntry(QWidget *parent = nullptr);

    // A run starts with the pick lists and the operator as the handler; showing the page
    // starts a new document.
    void startUp() override;
    void shown() override;
    void dataChanged(DataChanges what) override;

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
    // Printing (tabinboundentryprint.cpp): the preview, the direct print that the save presses,
    // the voucher split, the voucher design.
    void BitBtn111Click();
    void prtrClick();
    void btnfhrClick();
    void BitBtn116Click();

    // Changing what was entered or stored (tabinboundentrylineedit.cpp, documentdelete.cpp,
    // documentbrowse.cpp).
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
    void connectHandlers();
    void newDocument();
    void resetLine();
    void confirmLine();
    void save();
};
