#pragma once

#include "cards/CardEditor.h"

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class QTableWidget;
class TMultiEdit;
class TTPM_CardEdit;

// The editor of a control card: name, description, group (dictionary 45)
// and period, the task grid with the task library, the picture of the
// printed card, the two pictures of the information card and the card's
// extra description. Mode 0 new, 1 edit, 2 clone (a new card with the
// source's rows, settings and pictures copied).
class TTPM_Karty_Edit : public TTPM_CardEditor {
    Q_OBJECT
public:
    // One of the card's three pictures: the printed card's, and the two of
    // the information card.
    struct Graphic {
        QLabel* img = nullptr;
        int id = 0;          // in the photo store; 0 none
        bool reset = false;  // the user removed it
        bool loaded = false; // the user loaded a new picture
    };

    explicit TTPM_Karty_Edit(QWidget* parent = nullptr);
    ~TTPM_Karty_Edit() override;

    std::array<Graphic, 3> graphics; // foto_id, foto2_id, foto3_id

    TMultiEdit* MultiEdit_period;
    QTableWidget* sge;
    TTPM_CardEdit* cedit;
    TXiButton* XiButton_lib_add;
    TXiButton* XiButton_lib_take;
    TXiButton* XiButton_lib;
    TXiButton* XiButton_up;
    TXiButton* XiButton_dn;
    TXiButton* XiButton_legend;
    TXiButton* XiButton_full;
    QCheckBox* CheckBox_foto;
    std::array<TXiButton*, 3> XiButton_foto_add;
    std::array<TXiButton*, 3> XiButton_foto_del;
    QCheckBox* CheckBox_uwagi;
    QLineEdit* Edit_ucap;
    QPlainTextEdit* Memo_uwagi;

protected:
    void prepare() override;
    bool load() override;

private:
    QWidget* buildTasks();
    QWidget* buildGraphic(int first, int count);
    QWidget* buildExtra();
    void showLibraryCaptions();
    void editRow();
    void libraryAdd();
    void libraryTake();
    void loadPicture(int n);
    // The pictures as the saved card refers to them; false after telling
    // why one could not be stored (those stored by this save are removed).
    bool storePictures(QList<int>& stored);
    void removePictures(const QList<int>& stored);
    bool prepareSave() override;
    QString cardText() override;
    void saveRefused() override;

    QList<int> m_stored;              // the pictures this save stored as new
    std::array<int, 3> m_loadedIds{}; // the ids before the save
};
