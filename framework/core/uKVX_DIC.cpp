/*
 * Lets the user pick an entry from a numbered dictionary or from an SQL query and hands the choice
 * to the caller, an edit field or a filter. The public calls set up a picker window and run it
 * through ShowPicker; the choice comes back in the shared DicData, from which they copy what they
 * need into RET. DicData holds just the latest choice, so it must be read before another picker
 * opens.
 */
#include "core/uKVX_DIC.h"

#include "core/uKVX_CORE.h"
#include "dialogs/dictionary/uKVX_DIC_P.h"
#include "look/WidgetTag.h"
#include "look/controls/UMultiEdit.h"
#include "look/controls/UMultiFiltr.h"
#include "phrases/uKVX_Lang.h"

#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QSet>

namespace {

// Without the main database no list can be shown.
bool MainDatabaseMade()
{
    return KVX && KVX->DB->BaseDataBase;
}

// True when the window closed with a choice (DicData holds it).
template <class Window> bool ShowPicker(Window& window)
{
    // The old choice is cleared before the window runs, so a cancelled window leaves none behind.
    // The window reports a choice by its tag 10, not by the result of exec.
    window.Build();
    DicData.clearReturn();
    window.exec();
    return GetTag(&window) == 10;
}

void TakeCaptions(const TPK_DICT& d)
{
    DicData.nfraza = d.Fraza;
    DicData.nkod = d.Kod;
    DicData.nuwagi = d.Uwagi;
}

// The caption with '&' before its first letter or digit that no earlier
// caption of the menu took, so that each entry gets its own key.
QString WithHotKey(const QString& caption, QSet<QChar>& used)
{
    // With K already taken by "&Kraje", "Kolory" becomes "K&olory". A caption whose letters and
    // digits are all taken gets no key.
    QString out;
    bool placed = false;
    for (const QChar ch : caption) {
        if (!placed && ch.isLetterOrNumber() && !used.contains(ch.toUpper())) {
            used.insert(ch.toUpper());
            out += QLatin1Char('&');
            placed = true;
        }
        out += ch;
        // Qt shows a doubled '&' as one plain character instead of reading it as a key mark.
        if (ch == QLatin1Char('&')) out += QLatin1Char('&');
    }
    return out;
}

} // namespace

TKVX_DIC::TKVX_DIC(const TKVX_LANG_CORE& lang) : m_lang(lang) {}

TKVX_DIC::~TKVX_DIC() = default;

// Numbers run from 1 to MaxDict; any other yields an empty entry, so callers need no range check
// of their own.
const TPK_DICT& TKVX_DIC::dict(int nr) const
{
    static const TPK_DICT none;
    return nr >= 1 && nr <= TPK_DICT_SET::MaxDict ? S.D[size_t(nr)] : none;
}

// The phrases are looked up now, not when a picker opens. Mind the order: aKod is the last
// argument but is stored before aUwagi.
void TKVX_DIC::SetDict(int nr, const QString& aName, const QString& aFraza, const QString& aUwagi,
                       const QString& aKod)
{
    if (nr < 1 || nr > TPK_DICT_SET::MaxDict) return;
    S.D[size_t(nr)] = TPK_DICT{m_lang.frazaL(aName), m_lang.frazaL(aFraza), m_lang.frazaL(aKod), aUwagi};
}

// The window is gone on return; its result lives on in DicData, which the callers read only after
// true.
bool TKVX_DIC::pick(int nr)
{
    if (!MainDatabaseMade()) return false;
    TKVX_DIC_FORM1 window;
    window.nrsl = nr;
    window.mode = 0;
    window.setWindowTitle(dict(nr).wname);
    TakeCaptions(dict(nr));
    return ShowPicker(window);
}

QString TKVX_DIC::GetFraza(quint8 nr)
{
    return pick(nr) ? DicData.ret_fraza : QString();
}

// A cancelled pick returns 0 and leaves RET as it was; after a choice only its text goes into RET,
// the id being the result.
int TKVX_DIC::GetId(quint8 nr)
{
    if (!pick(nr)) return 0;
    RET.Return_Field = DicData.ret_fraza;
    return DicData.ret_id;
}

QString TKVX_DIC::GetFrazaDD(quint8 nr1, quint8 nr2)
{
    bool chosen = false;
    if (MainDatabaseMade()) {
        TKVX_DIC_FORM_DD window;
        window.nrsl1 = nr1;
        window.nrsl2 = nr2;
        window.setWindowTitle(dict(nr1).wname);
        TakeCaptions(dict(nr1));
        chosen = ShowPicker(window);
    }
    // Unlike the single pickers, this one resets both RET fields when nothing was chosen.
    RET.Return_id = chosen ? DicData.ret_id : 0;
    RET.Return_Field = chosen ? DicData.ret_fraza : QString();
    return RET.Return_Field;
}

int TKVX_DIC::GetIdFromSQL(const QString& sql, const QString& acaption, const QString& f_kod,
                           const QString& f_fraza, const QString& f_uwagi)
{
    if (!MainDatabaseMade()) return 0;
    TKVX_DIC_FORM1 window;
    window.mode = 1;
    window.sql_command = sql;
    window.filtr_field_kod = f_kod;
    window.filtr_field_fraza = f_fraza;
    window.setWindowTitle(acaption);
    // The text column keeps the caption of the last dictionary shown.
    DicData.nkod = f_kod;
    DicData.nuwagi = f_uwagi;
    if (!ShowPicker(window)) return 0;
    RET.Return_id = DicData.ret_id;
    RET.Return_sid = DicData.ret_sid;
    RET.Return_Field = DicData.ret_fraza;
    RET.Return_kod = DicData.ret_kod;
    return DicData.ret_id;
}

int TKVX_DIC::ToMultiEdit(quint8 nr, TMultiEdit* e)
{
    if (!pick(nr)) return 0;
    e->writevstring(DicData.ret_fraza);
    // The field shows the text, while its tag carries the id of the chosen entry.
    SetTag(e, DicData.ret_id);
    RET.Return_id = DicData.ret_id;
    RET.Return_Field = DicData.ret_fraza;
    RET.Return_kod = DicData.ret_kod;
    return DicData.ret_id;
}

// Binding a field again only changes its dictionary number: the unique connection keeps one click
// from opening the picker twice.
void TKVX_DIC::ToMultiEditBind(quint8 nr, TMultiEdit* e)
{
    e->setdbi_sl(nr);
    connect(e, &TMultiEdit::OnButtonClick, this, &TKVX_DIC::multiEditButton, Qt::UniqueConnection);
}

void TKVX_DIC::multiEditButton()
{
    // One slot serves all bound fields and finds the clicked one through sender(), so a direct
    // call does nothing.
    if (auto* e = qobject_cast<TMultiEdit*>(sender())) ToMultiEdit(quint8(e->dbi_sl()), e);
}

int TKVX_DIC::ToMultiFiltr(int nr, TMultiFiltr* mf)
{
    if (!pick(nr)) return 0;
    mf->set_filtr(DicData.ret_fraza, DicData.ret_id);
    return DicData.ret_id;
}

void TKVX_DIC::AllDicMenu()
{
    if (!DpopMenu) {
        DpopMenu = new QMenu();
        // The menu has no parent and is reused between calls, so it is deleted when the
        // application quits.
        connect(qApp, &QCoreApplication::aboutToQuit, DpopMenu.data(), &QObject::deleteLater);
    }
    DpopMenu->clear();
    QSet<QChar> used;
    for (int nr = 1; nr <= TPK_DICT_SET::MaxDict; ++nr) {
        const QString& name = S.D[size_t(nr)].wname;
        if (name.isEmpty()) continue;
        // Unnamed dictionaries are skipped, so an entry's position is not its number; the number
        // travels in the action's data.
        DpopMenu->addAction(WithHotKey(name, used))->setData(nr);
    }
    // Closing the menu without a choice gives null and opens no picker.
    if (const QAction* chosen = DpopMenu->exec(QCursor::pos())) GetFraza(quint8(chosen->data().toInt()));
}
