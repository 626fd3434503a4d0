#pragma once

#include "look/controls/UMultiEdit.h"
#include "registers/FieldRowsEditor.h"

#include <QPixmap>
#include <QString>

class Panel;
class QPlainTextEdit;

// A one-row editor under the edit header, its fields laid out by the
// editor itself: in columns, with pages of long texts below them.
class HeaderRowEditor : public FieldRowsEditor {
    Q_OBJECT
public:
    ~HeaderRowEditor() override;

    Panel* Panel_header;

protected:
    // width: the window's, which the header spans.
    HeaderRowEditor(QWidget* parent, const QString& table, int width);
    // A field editor of this kind at x, y; its caption, given when it is
    // bound, stands left of it.
    TMultiEdit* fieldAt(int x, int y, int width, TMultiEditTyp kind = meString);
    // The field editor called name in row `row` of one column of fields under
    // the header, at x.
    TMultiEdit* fieldInRow(const QString& name, int row, int x, int width, TMultiEditTyp kind = meString);
    // The top of row `row` of that column.
    static int rowTop(int row);
    // Under rows of fields: a page control of height with one page, a memo
    // called name on the text blob column; OK and Cancel go under it.
    QPlainTextEdit* finishWithMemoPage(int rows, int height, const QString& name, const QString& caption,
                                       const QString& column);
    // OK and Cancel at the right under `bottom`; the window takes its size.
    void finishAt(int bottom);
    // The header by the mode; prepare calls it.
    void showHeader(const QString& caption, const QString& header, const QString& description,
                    const QPixmap& picture = {});
    // The same with a line of the editor's own in place of the mode's word
    // and the record kind.
    void showOwnHeader(const QString& caption, const QString& line, const QString& description);
    // Modes 1 and 2 read row idd with sql (its parameter :id), which reads
    // the edited row's version among its columns; mode 0 reads nothing.
    bool loadWith(const QString& sql);

private:
    void showHeaderControls();

    int m_width;
};
