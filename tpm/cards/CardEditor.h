#pragma once

#include "registers/RowEditor.h"

class Panel;
class QTabWidget;
class TMultiEdit;

// What the two card editors share: the header, the card's name,
// description and group (dictionary 45) over its pages, OK and Anuluj
// under them, loading the card with its version, and a save of the card's
// text that keeps the window open with what was typed when the database
// refuses it or another workstation changed the card meanwhile. A stored
// text that cannot be read is told at load and written over only when the
// user confirms it.
class TTPM_CardEditor : public RowEditor {
    Q_OBJECT
public:
    ~TTPM_CardEditor() override;

    QString jscfg;
    Panel* Panel_header;
    TMultiEdit* MultiEdit_nazwa;
    TMultiEdit* MultiEdit_opis;
    TMultiEdit* MultiEdit_grupa;
    QTabWidget* PageControl1;
    TXiButton* XiButton_ok;
    TXiButton* XiButton_cancel;

protected:
    static constexpr int kWidth = 1000;

    TTPM_CardEditor(QWidget* parent, const QString& table, const QString& nameCaption);
    // OK and Anuluj under the pages, once they are added.
    void finishButtons();
    // Modes 1 and 2: the card into the fields; its text is jscfg then.
    bool loadCard();
    // Before the save: false stops it (the reason told).
    virtual bool prepareSave() { return true; }
    // The card's text as the save stores it.
    virtual QString cardText() = 0;
    // The save was refused (the reason told).
    virtual void saveRefused() {}

private:
    void okClick();
    QString m_table;
    bool m_unreadable = false; // the loaded text is not a card's: told, and replaced only when confirmed
};
