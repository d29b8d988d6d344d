/*
 * A modal dialog that edits a working report template, m_work, and hands it to the Report only
 * when saving. A tree lists the page setup, the bands and their objects, carrying their indexes in
 * item data roles; the current item picks one of three editor panels in a stacked widget, and the
 * canvas draws m_work with the current object framed. showEditors fills the chosen panel while
 * m_filling is set, so the editors' own change signals do not write back; user edits pass through
 * pageEdited, bandEdited or objectEdited into m_work, and changed() marks the work modified and
 * redraws. Adding or deleting rebuilds the tree, selects an item and then redraws, and done()
 * offers to save unsaved edits before closing.
 */
#include "platform/report/reportdesigner.h"

#include "platform/database/datasource.h"
#include "platform/database/dberror.h"
#include "platform/database/dbquery.h"
#include "platform/widgets/filedialogs.h"
#include "platform/widgets/messages.h"
#include "platform/widgets/windowplacement.h"
#include "platform/report/report.h"
#include "platform/report/reportdesigncanvas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Tree item data: the band index (-1 on the page item) and the object index (-1 on page and band
// items).
const int kBandRole = Qt::UserRole;
const int kObjectRole = Qt::UserRole + 1;
// Values match the insertWidget positions of the three panels.
enum EditorPage { PageEditor, BandEditor, ObjectEditor };

template <class W>
W *named(W *widget, const QString &name)
{
    widget->setObjectName(name);
    return widget;
}

// A length editor from 0 to maximum with one decimal and a step of 0.5 mm, the same step as a drag
// on the canvas.
QDoubleSpinBox *millimetres(const QString &name, double maximum = ReportLimits::kMaxPosition)
{
    auto *spin = named(new QDoubleSpinBox, name);
    spin->setRange(0, maximum);
    spin->setDecimals(1);
    spin->setSingleStep(0.5);
    spin->setSuffix(QStringLiteral(" mm"));
    return spin;
}

QPushButton *button(const QString &name, const QString &caption)
{
    auto *b = named(new QPushButton(caption), name);
    b->setAutoDefault(false);
    return b;
}

// E.g. a band named Band1 bound to data set Items reads "[caption] Band1 (Items)"; the bracketed
// data set part appears only when one is set.
QString bandText(const ReportBand &band)
{
    QString text = QStringLiteral("[%1] %2").arg(BandTypeCaption(band.type), band.name);
    if (!band.dataSet.isEmpty())
        text += QStringLiteral(" (%1)").arg(band.dataSet);
    return text;
}

// Line breaks become spaces so the tree shows the text on one line.
QString objectText(const ReportObject &object)
{
    QString text = object.text;
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return QStringLiteral("%1: %2").arg(object.name, text);
}

// Order matches the entries of m_objectAlign; showEditors and objectEdited translate between combo
// index and alignment through this table.
const ReportAlign kAligns[] = {ReportAlign::Left, ReportAlign::Center, ReportAlign::Right};

// A name not yet used by any object or band of the template: prefix and the next number.
QString freeName(const ReportTemplate &report, const QString &prefix)
{
    QStringList used;
    for (const ReportBand &band : report.bands) {
        used << band.name;
        for (const ReportObject &object : band.objects)
            used << object.name;
    }
    // Names compare with letter case; e.g. with Band1 and Band2 taken the result is Band3. The
    // loop ends because the used list is finite.
    for (int n = 1;; ++n) {
        const QString name = prefix + QString::number(n);
        if (!used.contains(name))
            return name;
    }
}

// The field names of a data set, read from its query (opened for the moment when it is closed).
QStringList DataSetFields(ReportDataSet *dataSet)
{
    // A data set without a query offers no fields.
    Query *q = dataSet->query();
    QStringList fields;
    if (!q)
        return fields;
    // Remembering the state leaves an already open query open and its rows untouched.
    const bool wasOpen = q->isActive();
    try {
        if (!wasOpen)
            q->open();
        for (int c = 0; c < q->fieldCount(); ++c)
            fields << q->fieldName(c);
    } catch (const DbError &) {
        // A data set that cannot be read offers no fields; the text can still name them.
    }
    // Closes only a query opened here, also when opening or reading it threw.
    if (!wasOpen)
        q->close();
    return fields;
}

} // namespace

// m_work starts from the report's template; the report itself receives the edits only in writeTo.
ReportDesigner::ReportDesigner(Report *report, QWidget *parent)
    : QDialog(parent), m_report(report), m_work(report->reportTemplate())
{
    setObjectName(QStringLiteral("ReportDesigner"));
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(report->fileName().isEmpty() ? QStringLiteral("报表设计")
                                                : QStringLiteral("报表设计 - %1").arg(report->fileName()));

    m_tree = named(new QTreeWidget, QStringLiteral("DesignTree"));
    m_tree->setHeaderLabel(QStringLiteral("页面、区域和对象"));

    // Page.
    auto *pagePanel = new QWidget;
    auto *pageForm = new QFormLayout(pagePanel);
    using namespace ReportLimits;
    // millimetres() sets the minimum to 0, so the paper size gets its own lower limit afterwards.
    m_pageWidth = millimetres(QStringLiteral("PageWidth"), kMaxPage);
    m_pageHeight = millimetres(QStringLiteral("PageHeight"), kMaxPage);
    m_pageWidth->setMinimum(kMinPage);
    m_pageHeight->setMinimum(kMinPage);
    m_pageLeft = millimetres(QStringLiteral("PageLeft"), kMaxMargin);
    m_pageTop = millimetres(QStringLiteral("PageTop"), kMaxMargin);
    m_pageRight = millimetres(QStringLiteral("PageRight"), kMaxMargin);
    m_pageBottom = millimetres(QStringLiteral("PageBottom"), kMaxMargin);
    pageForm->addRow(QStringLiteral("纸张宽度"), m_pageWidth);
    pageForm->addRow(QStringLiteral("纸张高度"), m_pageHeight);
    pageForm->addRow(QStringLiteral("左边距"), m_pageLeft);
    pageForm->addRow(QStringLiteral("上边距"), m_pageTop);
    pageForm->addRow(QStringLiteral("右边距"), m_pageRight);
    pageForm->addRow(QStringLiteral("下边距"), m_pageBottom);

    // Band.
    auto *bandPanel = new QWidget;
    auto *bandForm = new QFormLayout(bandPanel);
    m_bandName = named(new QLineEdit, QStringLiteral("BandName"));
    m_bandType = named(new QComboBox, QStringLiteral("BandType"));
    for (ReportBandType type : AllBandTypes())
        m_bandType->addItem(BandTypeCaption(type), int(type));
    m_bandDataSet = named(new QComboBox, QStringLiteral("BandDataSet"));
    m_bandDataSet->setEditable(true);
    // The empty first entry lets a band have no data set; the box is editable so a name outside
    // the list can be typed.
    m_bandDataSet->addItem(QString());
    for (ReportDataSet *ds : report->dataSets())
        m_bandDataSet->addItem(ds->objectName());
    m_bandHeight = millimetres(QStringLiteral("BandHeight"), kMaxBandHeight);
    m_bandNewPage = named(new QCheckBox(QStringLiteral("每条记录另起一页")), QStringLiteral("BandNewPage"));
    m_bandRepeat = named(new QCheckBox(QStringLiteral("换页时重复打印")), QStringLiteral("BandRepeat"));
    m_bandPadRows = named(new QSpinBox, QStringLiteral("BandPadRows"));
    m_bandPadRows->setRange(0, kMaxPadRows);
    bandForm->addRow(QStringLiteral("区域名称"), m_bandName);
    bandForm->addRow(QStringLiteral("区域类型"), m_bandType);
    bandForm->addRow(QStringLiteral("数据集"), m_bandDataSet);
    bandForm->addRow(QStringLiteral("高度"), m_bandHeight);
    bandForm->addRow(QString(), m_bandNewPage);
    bandForm->addRow(QString(), m_bandRepeat);
    bandForm->addRow(QStringLiteral("补足空行"), m_bandPadRows);

    // Text object.
    auto *objectPanel = new QWidget;
    auto *objectForm = new QFormLayout(objectPanel);
    m_objectName = named(new QLineEdit, QStringLiteral("ObjectName"));
    m_objectText = named(new QPlainTextEdit, QStringLiteral("ObjectText"));
    m_objectText->setMaximumHeight(80);
    m_objectX = millimetres(QStringLiteral("ObjectX"));
    m_objectY = millimetres(QStringLiteral("ObjectY"));
    m_objectWidth = millimetres(QStringLiteral("ObjectWidth"));
    m_objectHeight = millimetres(QStringLiteral("ObjectHeight"));
    m_objectFont = named(new QComboBox, QStringLiteral("ObjectFont"));
    m_objectFont->setEditable(true);
    m_objectFont->addItems({QStringLiteral("宋体"), QStringLiteral("黑体"), QStringLiteral("楷体"), QStringLiteral("仿宋")});
    m_objectFontSize = named(new QDoubleSpinBox, QStringLiteral("ObjectFontSize"));
    m_objectFontSize->setRange(kMinFontSize, kMaxFontSize);
    m_objectFontSize->setDecimals(1);
    m_objectBold = named(new QCheckBox(QStringLiteral("粗体")), QStringLiteral("ObjectBold"));
    m_objectAlign = named(new QComboBox, QStringLiteral("ObjectAlign"));
    m_objectAlign->addItems({QStringLiteral("左对齐"), QStringLiteral("居中"), QStringLiteral("右对齐")});
    m_objectFrame = named(new QCheckBox(QStringLiteral("边框")), QStringLiteral("ObjectFrame"));
    m_objectWrap = named(new QCheckBox(QStringLiteral("自动换行")), QStringLiteral("ObjectWrap"));
    m_objectFormat = named(new QComboBox, QStringLiteral("ObjectFormat"));
    m_objectFormat->setEditable(true);
    // Editable, so any pattern may be typed; the empty entry means no format.
    m_objectFormat->addItems({QString(), QStringLiteral("0.00"), QStringLiteral("#,##0.00"), QStringLiteral("0"),
                              QStringLiteral("price")});
    // The fields of the report's data sets, to put into the text without typing their names.
    m_fieldPicker = named(new QComboBox, QStringLiteral("FieldPicker"));
    // Entry 0 is a prompt that insertField ignores.
    m_fieldPicker->addItem(QStringLiteral("插入字段…"));
    for (ReportDataSet *ds : report->dataSets()) {
        for (const QString &field : DataSetFields(ds))
            m_fieldPicker->addItem(QStringLiteral("%1.\"%2\"").arg(ds->objectName(), field));
    }
    auto *checks = new QHBoxLayout;
    checks->addWidget(m_objectBold);
    checks->addWidget(m_objectFrame);
    checks->addWidget(m_objectWrap);
    objectForm->addRow(QStringLiteral("对象名称"), m_objectName);
    objectForm->addRow(QStringLiteral("文本"), m_objectText);
    objectForm->addRow(QString(), m_fieldPicker);
    objectForm->addRow(QStringLiteral("左"), m_objectX);
    objectForm->addRow(QStringLiteral("上"), m_objectY);
    objectForm->addRow(QStringLiteral("宽"), m_objectWidth);
    objectForm->addRow(QStringLiteral("高"), m_objectHeight);
    objectForm->addRow(QStringLiteral("字体"), m_objectFont);
    objectForm->addRow(QStringLiteral("字号"), m_objectFontSize);
    objectForm->addRow(QStringLiteral("对齐"), m_objectAlign);
    objectForm->addRow(QStringLiteral("数字格式"), m_objectFormat);
    objectForm->addRow(QString(), checks);

    m_editors = named(new QStackedWidget, QStringLiteral("DesignEditors"));
    m_editors->insertWidget(PageEditor, pagePanel);
    m_editors->insertWidget(BandEditor, bandPanel);
    m_editors->insertWidget(ObjectEditor, objectPanel);

    m_canvas = new ReportDesignCanvas;
    auto *canvasScroll = new QScrollArea;
    canvasScroll->setWidget(m_canvas);
    canvasScroll->setBackgroundRole(QPalette::Dark);

    QPushButton *addBand = button(QStringLiteral("AddBand"), QStringLiteral("添加区域"));
    QPushButton *addText = button(QStringLiteral("AddText"), QStringLiteral("添加文本"));
    QPushButton *remove = button(QStringLiteral("DeleteItem"), QStringLiteral("删除"));
    QPushButton *saveButton = button(QStringLiteral("SaveButton"), QStringLiteral("保存"));
    QPushButton *saveAsButton = button(QStringLiteral("SaveAsButton"), QStringLiteral("另存为"));
    QPushButton *closeButton = button(QStringLiteral("CloseButton"), QStringLiteral("关闭"));
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {addBand, addText, remove})
        buttons->addWidget(b);
    buttons->addStretch(1);
    for (QPushButton *b : {saveButton, saveAsButton, closeButton})
        buttons->addWidget(b);

    // The editors scroll, so the canvas below keeps its room on a small screen.
    auto *editorsScroll = new QScrollArea;
    editorsScroll->setWidget(m_editors);
    editorsScroll->setWidgetResizable(true);
    editorsScroll->setFrameShape(QFrame::NoFrame);
    auto *top = new QSplitter(Qt::Horizontal);
    top->addWidget(m_tree);
    top->addWidget(editorsScroll);
    top->setStretchFactor(0, 1);
    top->setStretchFactor(1, 1);
    auto *split = new QSplitter(Qt::Vertical);
    split->addWidget(top);
    split->addWidget(canvasScroll);
    split->setStretchFactor(1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(split, 1);
    layout->addLayout(buttons);
    // Most of the screen for the page being designed, never more than the screen.
    const QScreen *screen = parent && parent->screen() ? parent->screen() : QGuiApplication::primaryScreen();
    // 85% of the available screen, at least 1000 × 700; ResizeWithinScreen is then given that
    // size.
    const QSize room = screen ? screen->availableGeometry().size() * 0.85 : QSize(1000, 760);
    ResizeWithinScreen(this, room.expandedTo(QSize(1000, 700)));

    // The first fill happens before any editor signal is connected, so it cannot reach the edit
    // handlers.
    buildTree();
    select(-1, -1);

    connect(m_tree, &QTreeWidget::currentItemChanged, this, &ReportDesigner::currentItemChanged);
    connect(m_canvas, &ReportDesignCanvas::objectClicked, this, &ReportDesigner::select);
    connect(m_canvas, &ReportDesignCanvas::objectDragged, this, &ReportDesigner::objectDragged);
    connect(m_fieldPicker, &QComboBox::activated, this, &ReportDesigner::insertField);
    connect(m_objectFormat, &QComboBox::currentTextChanged, this, &ReportDesigner::objectEdited);
    for (QDoubleSpinBox *spin : {m_pageWidth, m_pageHeight, m_pageLeft, m_pageTop, m_pageRight, m_pageBottom})
        connect(spin, &QDoubleSpinBox::valueChanged, this, &ReportDesigner::pageEdited);
    connect(m_bandName, &QLineEdit::textEdited, this, &ReportDesigner::bandEdited);
    connect(m_bandType, &QComboBox::currentIndexChanged, this, &ReportDesigner::bandEdited);
    connect(m_bandDataSet, &QComboBox::currentTextChanged, this, &ReportDesigner::bandEdited);
    connect(m_bandHeight, &QDoubleSpinBox::valueChanged, this, &ReportDesigner::bandEdited);
    connect(m_bandNewPage, &QCheckBox::toggled, this, &ReportDesigner::bandEdited);
    connect(m_bandRepeat, &QCheckBox::toggled, this, &ReportDesigner::bandEdited);
    connect(m_bandPadRows, &QSpinBox::valueChanged, this, &ReportDesigner::bandEdited);
    connect(m_objectName, &QLineEdit::textEdited, this, &ReportDesigner::objectEdited);
    connect(m_objectText, &QPlainTextEdit::textChanged, this, &ReportDesigner::objectEdited);
    for (QDoubleSpinBox *spin : {m_objectX, m_objectY, m_objectWidth, m_objectHeight, m_objectFontSize})
        connect(spin, &QDoubleSpinBox::valueChanged, this, &ReportDesigner::objectEdited);
    connect(m_objectFont, &QComboBox::currentTextChanged, this, &ReportDesigner::objectEdited);
    connect(m_objectAlign, &QComboBox::currentIndexChanged, this, &ReportDesigner::objectEdited);
    for (QCheckBox *check : {m_objectBold, m_objectFrame, m_objectWrap})
        connect(check, &QCheckBox::toggled, this, &ReportDesigner::objectEdited);
    connect(addBand, &QPushButton::clicked, this, &ReportDesigner::addBand);
    connect(addText, &QPushButton::clicked, this, &ReportDesigner::addText);
    connect(remove, &QPushButton::clicked, this, &ReportDesigner::deleteItem);
    connect(saveButton, &QPushButton::clicked, this, &ReportDesigner::save);
    connect(saveAsButton, &QPushButton::clicked, this, &ReportDesigner::saveAs);
    // Close goes through accept and therefore done(), which asks about unsaved edits.
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
}

void ReportDesigner::buildTree()
{
    // Blocking stops currentItemChanged while items are removed and added; callers choose the
    // current item afterwards through select.
    const QSignalBlocker block(m_tree);
    m_tree->clear();
    // The page item is top-level item 0 and band b is top-level item b + 1, the layout itemFor
    // depends on.
    auto *page = new QTreeWidgetItem(m_tree, {QStringLiteral("页面设置")});
    page->setData(0, kBandRole, -1);
    page->setData(0, kObjectRole, -1);
    for (int b = 0; b < m_work.bands.size(); ++b) {
        auto *bandItem = new QTreeWidgetItem(m_tree, {bandText(m_work.bands[b])});
        bandItem->setData(0, kBandRole, b);
        bandItem->setData(0, kObjectRole, -1);
        for (int o = 0; o < m_work.bands[b].objects.size(); ++o) {
            auto *objectItem = new QTreeWidgetItem(bandItem, {objectText(m_work.bands[b].objects[o])});
            objectItem->setData(0, kBandRole, b);
            objectItem->setData(0, kObjectRole, o);
        }
    }
    m_tree->expandAll();
}

// Returns null when an index is past the tree's items.
QTreeWidgetItem *ReportDesigner::itemFor(int band, int object) const
{
    if (band < 0)
        return m_tree->topLevelItem(0);
    QTreeWidgetItem *bandItem = m_tree->topLevelItem(band + 1);
    if (!bandItem || object < 0)
        return bandItem;
    return bandItem->child(object);
}

void ReportDesigner::select(int band, int object)
{
    // Keeps the object's geometry as it is now; objectDragged adds the canvas offset to it. Each
    // canvas press emits objectClicked, so the origin is refreshed at every press.
    if (band >= 0 && object >= 0) {
        const ReportObject &o = m_work.bands[band].objects[object];
        m_dragOrigin = QRectF(o.x, o.y, o.width, o.height);
    }
    if (QTreeWidgetItem *item = itemFor(band, object)) {
        // Blocked so currentItemChanged does not run showEditors a second time for the same
        // choice.
        const QSignalBlocker block(m_tree);
        m_tree->setCurrentItem(item);
    }
    m_band = band;
    m_object = object;
    showEditors();
}

void ReportDesigner::currentItemChanged()
{
    QTreeWidgetItem *item = m_tree->currentItem();
    m_band = item ? item->data(0, kBandRole).toInt() : -1;
    m_object = item ? item->data(0, kObjectRole).toInt() : -1;
    showEditors();
}

void ReportDesigner::showEditors()
{
    // While set, every edit handler returns at once, so the values being loaded one by one are not
    // written back half-filled into m_work.
    m_filling = true;
    if (m_band < 0) {
        const ReportPageSetup &p = m_work.page;
        m_pageWidth->setValue(p.width);
        m_pageHeight->setValue(p.height);
        m_pageLeft->setValue(p.left);
        m_pageTop->setValue(p.top);
        m_pageRight->setValue(p.right);
        m_pageBottom->setValue(p.bottom);
        m_editors->setCurrentIndex(PageEditor);
    } else if (m_object < 0) {
        const ReportBand &b = m_work.bands[m_band];
        m_bandName->setText(b.name);
        m_bandType->setCurrentIndex(m_bandType->findData(int(b.type)));
        m_bandDataSet->setCurrentText(b.dataSet);
        m_bandHeight->setValue(b.height);
        m_bandNewPage->setChecked(b.startNewPage);
        m_bandRepeat->setChecked(b.repeatOnNewPage);
        m_bandPadRows->setValue(b.padRows);
        m_editors->setCurrentIndex(BandEditor);
    } else {
        const ReportObject &o = m_work.bands[m_band].objects[m_object];
        m_objectName->setText(o.name);
        m_objectText->setPlainText(o.text);
        m_objectX->setValue(o.x);
        m_objectY->setValue(o.y);
        m_objectWidth->setValue(o.width);
        m_objectHeight->setValue(o.height);
        m_objectFont->setCurrentText(o.font.family);
        m_objectFontSize->setValue(o.font.size);
        m_objectBold->setChecked(o.font.bold);
        // An alignment not in kAligns leaves the combo on its previous index.
        for (int i = 0; i < 3; ++i) {
            if (kAligns[i] == o.align)
                m_objectAlign->setCurrentIndex(i);
        }
        m_objectFrame->setChecked(o.frame);
        m_objectWrap->setChecked(o.wordWrap);
        m_objectFormat->setCurrentText(o.format);
        m_editors->setCurrentIndex(ObjectEditor);
    }
    m_filling = false;
    // Redrawn on every selection so the red frame follows the chosen object.
    m_canvas->showTemplate(m_work, m_band, m_object);
}

void ReportDesigner::pageEdited()
{
    if (m_filling)
        return;
    ReportPageSetup &p = m_work.page;
    p.width = m_pageWidth->value();
    p.height = m_pageHeight->value();
    p.left = m_pageLeft->value();
    p.top = m_pageTop->value();
    p.right = m_pageRight->value();
    p.bottom = m_pageBottom->value();
    changed();
}

void ReportDesigner::bandEdited()
{
    // Band editor signals are ignored unless a band itself is chosen.
    if (m_filling || m_band < 0 || m_object >= 0)
        return;
    ReportBand &b = m_work.bands[m_band];
    b.name = m_bandName->text();
    b.type = ReportBandType(m_bandType->currentData().toInt());
    // Trimmed, so a blank entry means no data set.
    b.dataSet = m_bandDataSet->currentText().trimmed();
    b.height = m_bandHeight->value();
    b.startNewPage = m_bandNewPage->isChecked();
    b.repeatOnNewPage = m_bandRepeat->isChecked();
    b.padRows = m_bandPadRows->value();
    // Relabels the tree item in place; a rebuild would reset the selection.
    refreshItemText(m_band, -1);
    changed();
}

void ReportDesigner::objectEdited()
{
    if (m_filling || m_band < 0 || m_object < 0)
        return;
    ReportObject &o = m_work.bands[m_band].objects[m_object];
    o.name = m_objectName->text();
    o.text = m_objectText->toPlainText();
    o.x = m_objectX->value();
    o.y = m_objectY->value();
    o.width = m_objectWidth->value();
    o.height = m_objectHeight->value();
    o.font.family = m_objectFont->currentText().trimmed();
    o.font.size = m_objectFontSize->value();
    o.font.bold = m_objectBold->isChecked();
    // The bound keeps the table index valid if the combo reports -1.
    o.align = kAligns[qBound(0, m_objectAlign->currentIndex(), 2)];
    o.frame = m_objectFrame->isChecked();
    o.wordWrap = m_objectWrap->isChecked();
    o.format = m_objectFormat->currentText().trimmed();
    refreshItemText(m_band, m_object);
    changed();
}

void ReportDesigner::objectDragged(int band, int object, QPointF delta, bool resize)
{
    // Only the chosen object is dragged; the press that started the drag chose it through select.
    if (band != m_band || object != m_object || band < 0 || object < 0)
        return;
    ReportObject &o = m_work.bands[band].objects[object];
    using namespace ReportLimits;
    // Resizing changes only the size, at least 1 mm, from the size at the press; moving changes
    // only the position, at least 0. E.g. an origin x of 5 and an offset of -7.5 give x 0.
    if (resize) {
        o.width = qBound(1.0, m_dragOrigin.width() + delta.x(), kMaxPosition);
        o.height = qBound(1.0, m_dragOrigin.height() + delta.y(), kMaxPosition);
    } else {
        o.x = qBound(0.0, m_dragOrigin.x() + delta.x(), kMaxPosition);
        o.y = qBound(0.0, m_dragOrigin.y() + delta.y(), kMaxPosition);
    }
    // showEditors redraws the canvas, so changed() is not needed here.
    m_modified = true;
    // The editors show the new numbers; their own change signals are held back while they fill.
    showEditors();
}

void ReportDesigner::insertField(int index)
{
    // The prompt entry and a missing object selection do nothing.
    if (index <= 0 || m_object < 0)
        return;
    // The insertion emits textChanged, which objectEdited stores into m_work.
    m_objectText->insertPlainText(QStringLiteral("[%1]").arg(m_fieldPicker->itemText(index)));
    // Puts the prompt back so the picker reads as a command again.
    m_fieldPicker->setCurrentIndex(0);
}

void ReportDesigner::refreshItemText(int band, int object)
{
    QTreeWidgetItem *item = itemFor(band, object);
    if (!item)
        return;
    // The band index must be valid; an object index below 0 means the band's own item.
    item->setText(0, object < 0 ? bandText(m_work.bands[band]) : objectText(m_work.bands[band].objects[object]));
}

void ReportDesigner::changed()
{
    m_modified = true;
    m_canvas->showTemplate(m_work, m_band, m_object);
}

void ReportDesigner::addBand()
{
    ReportBand band;
    band.name = freeName(m_work, QStringLiteral("Band"));
    // A new band is a page header with the remaining settings at their defaults.
    band.type = ReportBandType::PageHeader;
    // After the chosen band, else at the end.
    const int at = m_band >= 0 ? m_band + 1 : int(m_work.bands.size());
    m_work.bands.insert(at, band);
    buildTree();
    select(at, -1);
    changed();
}

void ReportDesigner::addText()
{
    if (m_band < 0) {
        ShowMessage(QStringLiteral("请先选择要放置文本的区域！"));
        return;
    }
    ReportObject object;
    // The text starts as the object's name so the new object is visible on the canvas.
    object.name = freeName(m_work, QStringLiteral("Memo"));
    object.text = object.name;
    const int band = m_band;
    m_work.bands[band].objects.append(object);
    buildTree();
    // Chooses the object just appended, the last of its band.
    select(band, int(m_work.bands[band].objects.size()) - 1);
    changed();
}

void ReportDesigner::deleteItem()
{
    if (m_band < 0)
        return;
    const int band = m_band;
    if (m_object >= 0) {
        m_work.bands[band].objects.removeAt(m_object);
        buildTree();
        // After removing an object its band stays chosen; after removing a band the page setup is
        // chosen.
        select(band, -1);
    } else {
        m_work.bands.removeAt(band);
        buildTree();
        select(-1, -1);
    }
    changed();
}

bool ReportDesigner::writeTo(const QString &fileName)
{
    // The previous template is kept so a failed save leaves the Report as it was.
    const ReportTemplate before = m_report->reportTemplate();
    m_report->setReportTemplate(m_work);
    if (!m_report->saveToFile(fileName)) {
        m_report->setReportTemplate(before);
        ShowMessage(QStringLiteral("报表模板“%1”无法保存！").arg(ReportFileName(fileName)));
        return false;
    }
    // Cleared only after a successful write; the title then takes the Report's file name.
    m_modified = false;
    setWindowTitle(QStringLiteral("报表设计 - %1").arg(m_report->fileName()));
    return true;
}

bool ReportDesigner::save()
{
    // A report never saved has no file name, so it asks for one.
    if (m_report->fileName().isEmpty())
        return saveAs();
    return writeTo(m_report->fileName());
}

bool ReportDesigner::saveAs()
{
    const QString file = ChooseSaveFile(this, QStringLiteral("报表另存为"), m_report->fileName(),
                                        QStringLiteral("报表模板 (*.rmf)"), QStringLiteral("rmf"), true);
    // A cancelled dialog gives an empty name and returns false without writing.
    return !file.isEmpty() && writeTo(file);
}

void ReportDesigner::done(int result)
{
    // Unsaved edits are offered for saving once; No leaves them behind.
    if (m_modified && AskYesNo(QStringLiteral("报表已修改，是否保存？"), QStringLiteral("询问")) && !save())
        return;
    QDialog::done(result);
}
