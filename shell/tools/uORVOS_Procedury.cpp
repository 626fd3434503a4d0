/*
 * Shows one numbered text of table prik in the shared note window, for reading or editing.
 * ShowProcedure sets the number and the mode before exec(), because FormActivate reads both to
 * dress the window and then loads the memo. SaveMemo writes to the row of that same number.
 */
#include "tools/uORVOS_Procedury.h"

#include "core/uKVX_CORE.h"
#include "look/controls/Panel.h"
#include "look/controls/XiButton.h"

#include <QPlainTextEdit>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kTable = u"prik"_s;
const QString kColumn = u"memo"_s;

} // namespace

TORVO_Procedury::TORVO_Procedury(QWidget* parent) : TORVOS_NoteWindow(parent)
{
    setObjectName(u"ORVO_Procedury"_s);
}

void TORVO_Procedury::FormActivate()
{
    const bool contacts = procedure_nr == kHandyContacts;
    // Number 1 takes phrase 1132 and number 7 phrase 1138, behind two spaces.
    Panel2->setCaption(contacts ? QString() : u"  "_s + slang(1131 + procedure_nr));
    setWindowTitle(slang(contacts ? 1141 : 1130));
    if (edit_mode) {
        KVX->VCL->ADVMemoSet(AdvMemo1);
    } else {
        KVX->VCL->ADVMemoSetOnlyStyle(AdvMemo1);
        // A reader gets no OK button, so nothing typed could be stored.
        XiButton1->hide();
        XiButton2->setText(slang(3));
        AdvMemo1->setReadOnly(true);
    }
    if (contacts) {
        // After the styler, which brings its own typeface: the contacts read larger.
        QFont f = AdvMemo1->font();
        f.setPointSize(12);
        AdvMemo1->setFont(f);
    }
    LoadMemo(kTable, kColumn, procedure_nr);
}

bool TORVO_Procedury::SaveMemo()
{
    return StoreMemo(kTable, kColumn, procedure_nr);
}

void ShowProcedure(int nr, bool edit_mode, QWidget* parent)
{
    TORVO_Procedury window(parent);
    window.procedure_nr = nr;
    window.edit_mode = edit_mode;
    window.exec();
}
