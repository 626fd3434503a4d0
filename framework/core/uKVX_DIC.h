#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <array>

class QMenu;
class TKVX_LANG_CORE;
class TMultiEdit;
class TMultiFiltr;

// The result of the last pick made through the operations that fill it.
struct TDicReturn {
    int Return_id = 0; // 0: none
    int Return_sid = 0;
    QString Return_Field; // FRAZA
    QString Return_kod;
};

// One registered dictionary: the picker's title and its column captions.
struct TPK_DICT {
    QString wname;
    QString Fraza; // empty: the text column keeps its own title
    QString Kod;   // empty: no codes (no code column, no code filter)
    QString Uwagi; // empty: no remarks
};

struct TPK_DICT_SET {
    static constexpr int MaxDict = 50;
    std::array<TPK_DICT, MaxDict + 1> D; // by number 1..50; an empty wname is not registered
    // The pickers offer adding, editing and deleting entries.
    bool master_edit = false;
};

// The dictionaries: user-editable lookup lists in table kp_dict, each marked by
// its number in TYP. The application registers them at start-up; the service
// opens the picker windows on them and hands the chosen entry back.
class TKVX_DIC : public QObject {
    Q_OBJECT
public:
    explicit TKVX_DIC(const TKVX_LANG_CORE& lang);
    ~TKVX_DIC() override;

    // D[nr] with its title and the captions of text and code resolved through
    // the phrase table; the remarks caption as given.
    void SetDict(int nr, const QString& aName, const QString& aFraza, const QString& aUwagi,
                 const QString& aKod);

    // FRAZA of the chosen entry, empty when nothing was chosen. RET stays.
    QString GetFraza(quint8 nr);
    // Id of the chosen entry, 0 when none; a choice puts its text in Return_Field.
    int GetId(quint8 nr);
    // The lower entry chosen under the upper list nr1 and the lower list nr2;
    // Return_id and Return_Field follow the choice (0 and empty for none).
    QString GetFrazaDD(quint8 nr1, quint8 nr2);
    // A pick over the caller's SQL (columns ID, FRAZA, optionally KOD, UWAGI,
    // SID; a '#' takes the filter conditions). The chosen ID, 0 when none; a
    // choice fills RET.
    int GetIdFromSQL(const QString& sql, const QString& acaption, const QString& f_kod,
                     const QString& f_fraza, const QString& f_uwagi);
    // On a choice the editor shows the entry's text and keeps its id in its
    // tag, and RET gets id, text and code. The id, 0 when none (the editor
    // then stays as it was).
    int ToMultiEdit(quint8 nr, TMultiEdit* e);
    // The editor's button picks from dictionary nr (kept in its dbi_sl).
    void ToMultiEditBind(quint8 nr, TMultiEdit* e);
    // On a choice the filter control takes the entry's text and id. The id, 0
    // when none.
    int ToMultiFiltr(int nr, TMultiFiltr* mf);
    // A menu of the registered dictionaries in number order at the mouse
    // cursor; choosing one opens its picker.
    void AllDicMenu();

    const TPK_DICT& dict(int nr) const;

    TDicReturn RET;
    TPK_DICT_SET S;
    QPointer<QMenu> DpopMenu; // belongs to the application: it goes when the application quits

private:
    // Opens the picker on dictionary nr; true when an entry was chosen
    // (DicData holds it).
    bool pick(int nr);
    void multiEditButton();

    const TKVX_LANG_CORE& m_lang;
};
