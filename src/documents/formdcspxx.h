#pragma once

#include "shell/lookupdialog.h"

class QGroupBox;
class QLabel;
class QRadioButton;

// The goods picker over DemoDM->qdcsp: catalogue batches joined with their stock rows. The
// list narrows while the operator types (names, package sizes, batch numbers and pinyin
// initials anywhere, a barcode from its start), in the order of the sort radios. "删除" removes
// the current batch from the catalogue and from the stock, after asking.
class TFormdcspxx : public LookupDialog {
    Q_OBJECT
public:
    explicit TFormdcspxx(QWidget *owner = nullptr);

    QPushButton *BitBtn3; // "查询"
    QPushButton *BitBtn4; // "删除"
    QGroupBox *RadioGroup1;
    QRadioButton *px5, *px6, *px7;
    QLabel *LabelCut; // shown when the list holds only the first matches

    // Shows or hides LabelCut after the query was (re)opened by the dialog or its caller.
    void showWhetherCut();

    void BitBtn4Click();

protected:
    void search() override;

private:
    // Typing on at the end of the searched text can only narrow the list, and deleting back to
    // it widens it again within what the statement found: those keystrokes filter the rows the
    // statement gave instead of scanning the catalogue again.
    bool narrowHeldRows(const QString &text);
    // The dialog's own last statement: its text, its order, and whether it was cut at the cap.
    bool m_searched = false;
    bool m_searchCapped = false;
    QString m_searchedText;
    int m_searchedOrder = -1;
    int sortOption() const;
};
