#pragma once

#include "store/goodsbatch.h"

#include <QDate>
#include <QString>

class PickerButton;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class Query;

// The controls of the line being typed: the same set on both entry tabs, under each tab's own
// object names.
struct LineControls {
    QGroupBox *group = nullptr;
    QLineEdit *barcode = nullptr;
    PickerButton *barcodePicker = nullptr;
    QLineEdit *spec = nullptr;
    QLineEdit *name = nullptr;
    QComboBox *unit = nullptr;
    QLineEdit *price = nullptr;
    QLineEdit *quantity = nullptr;
    QLineEdit *amount = nullptr;
    QLineEdit *maker = nullptr;
    PickerButton *makerPicker = nullptr;
    QLineEdit *form = nullptr;
    QLineEdit *batch = nullptr;
    QLineEdit *made = nullptr; // production date, kept as text
    PickerButton *madePicker = nullptr;
    QLineEdit *expiry = nullptr; // kept as text
    PickerButton *expiryPicker = nullptr;
    QComboBox *approval = nullptr;
    QPushButton *confirm = nullptr; // 输入完一行确定
    QPushButton *reset = nullptr;   // 重填一行
    QPushButton *remove = nullptr;  // 删除一行
    QPushButton *modify = nullptr;  // 修改, hidden
    QPushButton *compute = nullptr; // the amount computation, hidden

    GoodsKey key() const;
};

// The numbers and the date of a line being confirmed, converted from the edits' texts.
struct LineValues {
    QDate date;
    double price = 0;
    double quantity = 0;
    double amount = 0;
};

// The amount of the line: the exact product price x quantity rounded to two decimals (halves
// to even), the same on both entry tabs. An empty price, quantity or amount edit gets "0"
// first; a text that is not a number stops the computation and the edits keep what they hold.
void ComputeAmount(QLineEdit *price, QLineEdit *quantity, QLineEdit *amount);
