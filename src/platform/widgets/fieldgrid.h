#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

// Builders for the controls of the windows. Every control gets its component name as object
// name, so handlers, tests and tools find it by that name.
QLineEdit *NewEdit(const QString &name);
QLineEdit *NewPasswordEdit(const QString &name);
// Editable combo boxes take typed text as well as a pick; drop-down lists only pick.
QComboBox *NewCombo(const QString &name, bool editable = true);
QPushButton *NewButton(const QString &name, const QString &caption);
QCheckBox *NewCheck(const QString &name, const QString &caption);
QRadioButton *NewRadio(const QString &name, const QString &caption, bool checked = false);
QGroupBox *NewGroup(const QString &name, const QString &caption);
// A label; with a buddy it names that control for assistive technology.
QLabel *NewLabel(const QString &text, QWidget *buddy = nullptr, const QString &name = QString());

// Lays out label and control pairs in rows, left to right. Each label is the buddy of its
// control, so the text on the screen is the control's accessible name.
class FieldGrid {
public:
    explicit FieldGrid(QWidget *container);

    // A label and its control on the current row; returns the label.
    QLabel *add(const QString &label, QWidget *control, const QString &labelName = QString());
    // A label and its edit with a button to the right of the edit (a picker, "选择"); the label
    // names the edit.
    QLabel *add(const QString &label, QLineEdit *edit, QPushButton *button, const QString &labelName = QString());
    // A control without a label of its own (buttons, check boxes, radio buttons).
    void add(QWidget *control, int columnSpan = 1);
    void nextRow();
    QGridLayout *layout() const { return m_layout; }

private:
    QGridLayout *m_layout;
    int m_row = 0;
    int m_column = 0;
};

// Gives each field room for a text of so many Chinese characters (a whole manufacturer's name,
// an approval number): windows sized to their contents otherwise make edits too narrow for
// what they hold.
void SetMinimumCharacters(const QList<QWidget *> &fields, int characters);

// Replaces the items of a pick list. The text stays empty: a list filled in code offers its
// items, it does not pick one.
void ReplaceItems(QComboBox *combo, const QStringList &items);
// Replaces the items of a list and keeps what its text shows.
void ReplaceItemsKeepText(QComboBox *combo, const QStringList &items);
