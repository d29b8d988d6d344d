#pragma once

#include "masterdata/confirmdialog.h"

class QGroupBox;
class QLabel;
class QLineEdit;

// A search prompt of the master-data page: two texts under "查询条件". It has no code of its
// own; the handler that shows it reads the edits when it closes with ModalResult::Yes.
class QueryPrompt : public ConfirmDialog {
    Q_OBJECT
public:
    QGroupBox *GroupBox1; // 查询条件
    QLabel *Label1;
    QLineEdit *Edit1;
    QLabel *Label2;
    QLineEdit *Edit2;

protected:
    QueryPrompt(QWidget *owner, const QString &name, const QString &caption, const QString &label1,
                const QString &label2);
};

// The party search: part of a name, start of a phone number.
class TFormkhcxts : public QueryPrompt {
    Q_OBJECT
public:
    explicit TFormkhcxts(QWidget *owner = nullptr);
};

// The goods search: part of a name, part of a package size.
class TFormspxxcx : public QueryPrompt {
    Q_OBJECT
public:
    explicit TFormspxxcx(QWidget *owner = nullptr);
};
