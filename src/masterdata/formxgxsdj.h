#pragma once

#include "masterdata/confirmdialog.h"

class QLabel;
class QLineEdit;

// "批量修改单价": the percentage by which the ticked batches' sales prices are set above their
// purchase prices. Its edit takes digits, "-" and "." only.
class TFormxgxsdj : public ConfirmDialog {
    Q_OBJECT
public:
    explicit TFormxgxsdj(QWidget *owner = nullptr);

    QLabel *Label1;
    QLineEdit *Edit1; // the percentage
    QLabel *Label2; // %
    QLabel *Label3; // hint
};
