#pragma once

#include "shell/lookupdialog.h"

// The manufacturer picker over DemoDM->qdccj; "查询" searches names and pinyin initials from
// their start.
class TFormdccj : public LookupDialog {
    Q_OBJECT
public:
    explicit TFormdccj(QWidget *owner = nullptr);

    QPushButton *BitBtn3; // "查询"

protected:
    void search() override;
};
