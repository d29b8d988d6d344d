#pragma once

#include "shell/lookupdialog.h"

// The stock-row picker over DemoDM->qdcsp (rows of x_jxcb); "查询" searches names and
// package sizes from their start.
class TFormdckcxx : public LookupDialog {
    Q_OBJECT
public:
    explicit TFormdckcxx(QWidget *owner = nullptr);

    QPushButton *BitBtn3; // "查询"

protected:
    void search() override;
};
