#pragma once

#include <QDialog>
#include <QImage>
#include <QString>
#include <array>
#include <memory>

class HtmlLabel;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QSpinBox;
class QTabWidget;
class LoadedRowCheck;
class TKVX_SDBEditForm;
class TMultiEdit;
class TXiButton;

// Right flags copied between user editors of this process (entries 1..30).
extern std::array<bool, 31> kvx_user_perm_clip;

// What the empty badge-code box of a user who has one says.
extern const QString kStoredBadgeHint;

// The editor of one user: mode 0 new, 1 edit, 2 clone of idd. Passwords are
// never read back: an empty password field keeps the stored one, and a new
// one is stored only as its hash; the badge code is removed by its own
// button. An edit whose row another workstation
// changed or deleted after it was loaded is not saved: the editor says so and
// stays open.
class TKVX_USR_LIST_EDIT : public QDialog {
    Q_OBJECT
public:
    // Photos from this many bytes of JPEG up are refused.
    static constexpr int kMaxPhotoBytes = 500000;
    static constexpr int kClipRights = 30;

    explicit TKVX_USR_LIST_EDIT(QWidget* parent = nullptr);
    ~TKVX_USR_LIST_EDIT() override;

    int idd = 0;
    int idd_out = 0;
    int mode = 0;
    int Tag = 0;
    QString pass; // a new password typed in this window, empty: unchanged
    bool resetuj_img = false;

    // The photo frame takes the picture file (the chooser's answer).
    void LoadPhoto(const QString& fileName);

    TMultiEdit* e_nazwisko;
    TMultiEdit* e_imie;
    TMultiEdit* e_funkcja;
    TMultiEdit* e_status;
    TMultiEdit* e_wydzial;
    TMultiEdit* e_pass;
    QLabel* l_passHint;
    QLineEdit* e_passa;
    TXiButton* b_passa_clear;
    QSpinBox* e_pin;
    TMultiEdit* e_k1;
    TMultiEdit* e_k2;
    QLabel* l_operation;
    QTabWidget* pages;
    QListWidget* rights;
    QComboBox* profile;
    TXiButton* b_clip;
    QPlainTextEdit* opis;
    QLabel* photo;
    TXiButton* b_photo_add;
    TXiButton* b_photo_del;
    TXiButton* b_ok;
    TXiButton* b_cancel;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void firstActivation();
    void choosePassword();
    void clearBadge();
    void choosePhoto();
    void removePhoto();
    void clipboardMenu();
    QString clipboardHint() const;
    void save();
    bool validate();
    bool nameTaken();
    bool pinTaken();
    bool passwordsFree();
    bool write(const QByteArray& jpeg);

    std::unique_ptr<TKVX_SDBEditForm> EDB;
    std::unique_ptr<LoadedRowCheck> loadedRow; // mode 1: row idd as it was loaded
    bool first = false;
    bool storedPass = false;   // the edited row already has a password
    bool storedPassa = false;  // ... and a badge code
    bool passaCleared = false; // the stored badge code is to go
    QImage picture;
};
