/*
 * Keeps numbered lists of display texts with optional colours in memory and copies them into
 * controls. Every access by number goes through list(), which gives null outside 1..20, so
 * additions to such a list are dropped and reads fall back to a default. withFirst() builds the
 * copy behind the combo box, comma text, item list and multi-edit outputs, while ToLabel() joins
 * FN() and GetColor() for one item. A firstf put in front shifts the texts by one, so value 0 then
 * sits at position 1.
 */
#include "core/uKVX_LDICT.h"

#include "look/controls/UMultiEdit.h"
#include "phrases/uKVX_Lang.h"
#include "util/ColorNames.h"
#include "util/uKVXL_str.h"

#include <QComboBox>
#include <QLabel>
#include <QPalette>

namespace {

const QString kNoItem = QStringLiteral("????");

} // namespace

TKVX_LDICT::TKVX_LDICT(const TKVX_LANG_CORE& lang) : m_lang(lang)
{
    for (List& l : m_lists) {
        // Items added by Add or AddL take no colour slot, so an unfilled slot must already read as
        // black on white.
        l.color.fill(clBlack);
        l.bgcolor.fill(clWhite);
    }
}

TKVX_LDICT::List* TKVX_LDICT::list(int nr)
{
    return nr >= 1 && nr <= ListCount ? &m_lists[size_t(nr)] : nullptr;
}

const TKVX_LDICT::List* TKVX_LDICT::list(int nr) const
{
    return nr >= 1 && nr <= ListCount ? &m_lists[size_t(nr)] : nullptr;
}

void TKVX_LDICT::Add(int nr, const QString& aValue)
{
    if (List* l = list(nr)) l->texts << m_lang.frazaL(aValue);
}

void TKVX_LDICT::AddL(int nr, int aValue)
{
    if (List* l = list(nr)) l->texts << m_lang.fraza(aValue);
}

void TKVX_LDICT::AddC(int nr, const QString& aValue, TColor color, TColor bgcolor)
{
    List* l = list(nr);
    if (!l) return;
    l->texts << aValue;
    // Past the last slot the text still goes in; its colours have nowhere to go.
    if (l->colored >= ColorSlots) return;
    // Slots are counted apart from texts: after one Add, the first AddC text is item 1 but its
    // colours land in slot 0.
    l->color[size_t(l->colored)] = color;
    l->bgcolor[size_t(l->colored)] = bgcolor;
    ++l->colored;
}

QString TKVX_LDICT::FN(int nr, int idx) const
{
    const List* l = list(nr);
    if (!l || idx < 0 || idx >= l->texts.size()) return kNoItem;
    return l->texts.at(idx);
}

TColor TKVX_LDICT::GetColor(int nr, int idx, bool bgc) const
{
    const List* l = list(nr);
    if (!l || idx < 0 || idx >= l->texts.size()) {
        // List 1 is within range, so l cannot be null below.
        l = list(1);
        idx = 0;
    }
    if (idx >= ColorSlots) return bgc ? clWhite : clBlack;
    return bgc ? l->bgcolor[size_t(idx)] : l->color[size_t(idx)];
}

QStringList TKVX_LDICT::withFirst(int nr, const QString& firstf, bool last) const
{
    const List* l = list(nr);
    QStringList items = l ? l->texts : QStringList();
    if (firstf.isEmpty()) return items;
    if (last)
        items.append(firstf);
    else
        items.prepend(firstf);
    return items;
}

QString TKVX_LDICT::GetComboText(int nr, const QString& firstf, bool last) const
{
    return TmyStr::CommaText(withFirst(nr, firstf, last));
}

void TKVX_LDICT::ToComboBox(int nr, QComboBox* e, const QString& firstf, bool last) const
{
    e->clear();
    e->addItems(withFirst(nr, firstf, last));
}

void TKVX_LDICT::ToItems(int nr, QStringList& I, const QString& firstf) const
{
    I = withFirst(nr, firstf, false);
}

void TKVX_LDICT::ToMultiedit(int nr, TMultiEdit* e, const QString& firstf) const
{
    e->changemode(meStringList);
    e->setvlist(withFirst(nr, firstf, false));
}

void TKVX_LDICT::ToLabel(QLabel* l, int nr, int idx) const
{
    l->setTextFormat(Qt::PlainText);
    l->setText(FN(nr, idx));
    QPalette pal = l->palette();
    const QColor font = ResolveColor(GetColor(nr, idx, false));
    const QColor background = ResolveColor(GetColor(nr, idx, true));
    // An invalid colour leaves the label's present palette entry in place.
    if (font.isValid()) pal.setColor(QPalette::WindowText, font);
    if (background.isValid()) pal.setColor(QPalette::Window, background);
    l->setPalette(pal);
    l->setAutoFillBackground(true);
}
