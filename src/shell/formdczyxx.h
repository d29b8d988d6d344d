#pragma once

#include "shell/lookupdialog.h"

// The summary-text picker over DemoDM->qzy (x_zyb). "查询" searches from the start of the text;
// "删除" removes the current text at once. A text may be corrected in place in the grid (type
// over it, or F2); the change is stored in x_zyb when the cell is left.
class TFormdczyxx : public LookupDialog {
    Q_OBJECT
public:
    explicit TFormdczyxx(QWidget *owner = nullptr);

    QPushButton *spSkinButton1; // "查询"
    QPushButton *BitBtn3;       // "删除"

    void BitBtn3Click();

protected:
    void search() override;
};
