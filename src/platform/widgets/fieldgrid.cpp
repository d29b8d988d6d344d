/*
 * Builds the standard controls of the windows, each carrying its object name, and lays label and
 * control pairs out on a grid. FieldGrid keeps a row and column cursor into its QGridLayout. Each
 * add places widgets at the cursor and moves it right by the cells it used, and nextRow sends it
 * back to column 0 of the next row, so the order of the calls is the order on the screen. The free
 * helpers give fields a minimum width counted in characters and refill combo boxes, either
 * clearing the pick or keeping the text shown.
 */
#include "platform/widgets/fieldgrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

QLineEdit *NewEdit(const QString &name)
{
    auto *edit = new QLineEdit;
    edit->setObjectName(name);
    return edit;
}

QLineEdit *NewPasswordEdit(const QString &name)
{
    QLineEdit *edit = NewEdit(name);
    edit->setEchoMode(QLineEdit::Password);
    return edit;
}

QComboBox *NewCombo(const QString &name, bool editable)
{
    auto *combo = new QComboBox;
    combo->setObjectName(name);
    combo->setEditable(editable);
    // Typed text stays text: it is not added to the list on Enter.
    combo->setInsertPolicy(QComboBox::NoInsert);
    return combo;
}

QPushButton *NewButton(const QString &name, const QString &caption)
{
    auto *button = new QPushButton(caption);
    button->setObjectName(name);
    // Not auto-default, so pressing Enter in a dialog does not press whichever of these buttons
    // last had the focus.
    button->setAutoDefault(false);
    return button;
}

QCheckBox *NewCheck(const QString &name, const QString &caption)
{
    auto *check = new QCheckBox(caption);
    check->setObjectName(name);
    return check;
}

QRadioButton *NewRadio(const QString &name, const QString &caption, bool checked)
{
    auto *radio = new QRadioButton(caption);
    radio->setObjectName(name);
    radio->setChecked(checked);
    return radio;
}

QGroupBox *NewGroup(const QString &name, const QString &caption)
{
    auto *group = new QGroupBox(caption);
    group->setObjectName(name);
    return group;
}

QLabel *NewLabel(const QString &text, QWidget *buddy, const QString &name)
{
    auto *label = new QLabel(text);
    // An empty name leaves the label's object name as Qt set it.
    if (!name.isEmpty())
        label->setObjectName(name);
    if (buddy)
        label->setBuddy(buddy);
    return label;
}

// Constructing the layout on the container installs it there, so the container owns it; the cursor
// starts at row 0, column 0.
FieldGrid::FieldGrid(QWidget *container) : m_layout(new QGridLayout(container)) {}

QLabel *FieldGrid::add(const QString &label, QWidget *control, const QString &labelName)
{
    QLabel *l = NewLabel(label, control, labelName);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The label takes the cursor's column and the control the next one, so each call uses two
    // cells: a second add on the same row lands in columns 2 and 3.
    m_layout->addWidget(l, m_row, m_column++);
    m_layout->addWidget(control, m_row, m_column++);
    return l;
}

QLabel *FieldGrid::add(const QString &label, QLineEdit *edit, QPushButton *button, const QString &labelName)
{
    // Edit and button share one cell through a margin-free child widget; the edit takes the
    // stretch, so the button keeps its own width.
    auto *pair = new QWidget;
    auto *row = new QHBoxLayout(pair);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(edit, 1);
    row->addWidget(button);
    QLabel *l = add(label, pair, labelName);
    // The other add made the pair widget the buddy; pointing the label at the edit makes its text
    // name the edit itself.
    l->setBuddy(edit);
    return l;
}

void FieldGrid::add(QWidget *control, int columnSpan)
{
    // The control spans columnSpan cells and the cursor moves past all of them: span 2 from column
    // 1 leaves the cursor at column 3.
    m_layout->addWidget(control, m_row, m_column, 1, columnSpan);
    m_column += columnSpan;
}

void FieldGrid::nextRow()
{
    ++m_row;
    m_column = 0;
}

void SetMinimumCharacters(const QList<QWidget *> &fields, int characters)
{
    for (QWidget *field : fields) {
        // Measured on a wide Chinese character, plus the frame and margins of an edit.
        const int width = field->fontMetrics().horizontalAdvance(QString(characters, QChar(0x836F))) + 12;
        // Each field is measured in its own font, so fields with different fonts can get different
        // widths for the same count.
        field->setMinimumWidth(width);
    }
}

void ReplaceItems(QComboBox *combo, const QStringList &items)
{
    combo->clear();
    combo->addItems(items);
    // Qt picks the first item of a list that was empty; the operator's list starts unpicked.
    combo->setCurrentIndex(-1);
    // For an editable combo the edit line is emptied as well, so no text is left showing.
    if (combo->isEditable())
        combo->clearEditText();
}

void ReplaceItemsKeepText(QComboBox *combo, const QStringList &items)
{
    // Read before ReplaceItems, which clears the text.
    const QString text = combo->currentText();
    ReplaceItems(combo, items);
    // An editable list gets the old text back even when it is not among the new items; a drop-down
    // list picks the matching item, or none when findText gives -1.
    if (combo->isEditable())
        combo->setEditText(text);
    else
        combo->setCurrentIndex(combo->findText(text));
}
