#pragma once

#include "platform/report/reporttemplate.h"

#include <QDialog>
#include <QPointF>
#include <QRectF>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;
class Report;
class ReportDesignCanvas;

// The report designer: the page, the bands and their text objects of the report's template in
// a tree, the chosen item's properties beside it, a picture of the layout below. Edits work
// on a copy; saving hands the copy to the report and writes the report's template file.
class ReportDesigner : public QDialog {
    Q_OBJECT
public:
    explicit ReportDesigner(Report *report, QWidget *parent = nullptr);

    const ReportTemplate &workingTemplate() const { return m_work; }
    bool isModified() const { return m_modified; }

    // Selects the page (band -1), a band (object -1) or an object.
    void select(int band, int object);

    // Writes the template to the report's file (asks for a name when the report has none).
    bool save();
    bool saveAs();

protected:
    void done(int result) override;

private:
    void buildTree();
    QTreeWidgetItem *itemFor(int band, int object) const;
    void currentItemChanged();
    void showEditors();
    void pageEdited();
    void bandEdited();
    void objectEdited();
    void changed();
    void refreshItemText(int band, int object);
    void addBand();
    void addText();
    void deleteItem();
    void objectDragged(int band, int object, QPointF delta, bool resize);
    void insertField(int index);
    bool writeTo(const QString &fileName);

    Report *m_report;
    ReportTemplate m_work;
    bool m_modified = false;
    bool m_filling = false;
    int m_band = -1;
    int m_object = -1;

    QTreeWidget *m_tree;
    QStackedWidget *m_editors;
    ReportDesignCanvas *m_canvas;
    // page
    QDoubleSpinBox *m_pageWidth, *m_pageHeight, *m_pageLeft, *m_pageTop, *m_pageRight, *m_pageBottom;
    // band
    QLineEdit *m_bandName;
    QComboBox *m_bandType;
    QComboBox *m_bandDataSet;
    QDoubleSpinBox *m_bandHeight;
    QCheckBox *m_bandNewPage;
    QCheckBox *m_bandRepeat;
    QSpinBox *m_bandPadRows;
    // object
    QLineEdit *m_objectName;
    QPlainTextEdit *m_objectText;
    QDoubleSpinBox *m_objectX, *m_objectY, *m_objectWidth, *m_objectHeight;
    QComboBox *m_objectFont;
    QDoubleSpinBox *m_objectFontSize;
    QCheckBox *m_objectBold;
    QComboBox *m_objectAlign;
    QCheckBox *m_objectFrame;
    QCheckBox *m_objectWrap;
    QComboBox *m_objectFormat;
    QComboBox *m_fieldPicker;
    QRectF m_dragOrigin; // the dragged object's place and size when the drag began
};
