#pragma once

#include "look/controls/UMultiEdit.h"
#include "uASSET_TYP_Edit.h"

#include <QPixmap>
#include <QString>

class Panel;

// A one-row editor under the edit header, its fields laid out by the
// editor itself: in columns, with pages of long texts below them.
class TASSET_HeaderRowEditor : public TASSET_RowEditor {
    Q_OBJECT
public:
    ~TASSET_HeaderRowEditor() override;

    Panel* Panel_header;

protected:
    // width: the window's, which the header spans.
    TASSET_HeaderRowEditor(QWidget* parent, const QString& table, int width);
    // A field editor of this kind at x, y; its caption, given when it is
    // bound, stands left of it.
    TMultiEdit* fieldAt(int x, int y, int width, TMultiEditTyp kind = meString);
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
