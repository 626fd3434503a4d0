#pragma once

#include "util/ColorValue.h"

#include <QString>
#include <QStringList>
#include <array>

class QComboBox;
class QLabel;
class TMultiEdit;
class TKVX_LANG_CORE;

// The fixed lists: up to 20 numbered lists of display texts for columns that
// store a small coded value (status, priority, kind) as 0, 1, 2 ... The text of
// value v is item v. The application fills them once at start-up; they live in
// memory only. Every operation that hands a list to a control hands a copy.
class TKVX_LDICT {
public:
    static constexpr int ListCount = 20;
    static constexpr int ColorSlots = 31;

    explicit TKVX_LDICT(const TKVX_LANG_CORE& lang);

    // Appends aValue; a "^L" marker with a number makes it that phrase.
    void Add(int nr, const QString& aValue);
    // Appends phrase aValue of the active language.
    void AddL(int nr, int aValue);
    // Appends aValue unchanged; its colours go into the next free colour slot
    // of the list, whatever the text's position (colours match items only when
    // every item so far was added here).
    void AddC(int nr, const QString& aValue, TColor color, TColor bgcolor);

    // Item idx of list nr; "????" when there is no such item.
    QString FN(int nr, int idx) const;
    // The background (bgc) or font colour of item idx. An idx outside the items
    // gives slot 0 of list 1; an item past the colour slots black on white.
    TColor GetColor(int nr, int idx, bool bgc) const;
    // The list's texts as one comma text, firstf (when not empty) first, or
    // last when last is true.
    QString GetComboText(int nr, const QString& firstf, bool last) const;
    void ToComboBox(int nr, QComboBox* e, const QString& firstf, bool last) const;
    // I becomes the list's texts, firstf (when not empty) inserted first.
    void ToItems(int nr, QStringList& I, const QString& firstf) const;
    // FN's text in the item's font colour on its background, opaque.
    void ToLabel(QLabel* l, int nr, int idx) const;
    // Turns e into a list field over a copy of the list's texts, firstf (when
    // not empty) inserted first.
    void ToMultiedit(int nr, TMultiEdit* e, const QString& firstf) const;

private:
    struct List {
        QStringList texts;
        std::array<TColor, ColorSlots> color;
        std::array<TColor, ColorSlots> bgcolor;
        int colored = 0;
    };

    // Nothing for a number outside 1..20: such a list is empty and stays so.
    List* list(int nr);
    const List* list(int nr) const;
    QStringList withFirst(int nr, const QString& firstf, bool last) const;

    const TKVX_LANG_CORE& m_lang;
    std::array<List, ListCount + 1> m_lists; // number 0 is not used
};
