/*
 * Edits one row of KP_USERS, or inserts a new one, blank or copied from another user. The caller
 * sets mode and idd between construction and the first show, because firstActivation() reads the
 * row by them, once. Until OK the changes live in the controls and a few members: pass, picture
 * and the flags for a removed badge code or photo. save() trims the names, runs the checks one
 * after another and calls write(). After success Tag is 10 and idd_out holds the row's id; after a
 * failed check or write the window stays open.
 */
#include "users/uKVX_USR_LIST_EDIT.h"

#include "FbDataSet.h"
#include "FbQuery.h"
#include "FbTransaction.h"
#include "core/uKVX_CORE.h"
#include "core/uKVX_DIC.h"
#include "core/uKVX_USR.h"
#include "database/LoadedRowCheck.h"
#include "database/SaveFailure.h"
#include "database/uKVXL_FIB.h"
#include "database/uKVXL_FIB_rule.h"
#include "database/uKVX_CORE_DB.h"
#include "dialogs/MessagePresenter.h"
#include "dialogs/uKVX_D.h"
#include "look/WidgetTag.h"
#include "look/controls/UMultiEdit.h"
#include "look/text/MiniHtml.h"
#include "look/uKVX_RES_DM.h"
#include "users/uKVX_USR_parts.h"
#include "util/HashMask.h"
#include "windows/uKVXC_SForm.h"

#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using namespace TransactionRule;

// All false until the first copy, so pasting before that unticks rights 1 to 30. Index 0 is
// unused, which lets right n sit at index n.
std::array<bool, 31> kvx_user_perm_clip{};
const QString kStoredBadgeHint = u"kod zapisany (X usuwa)"_s;

namespace {

constexpr int kPhotoWidth = 157;
constexpr int kPhotoHeight = 185;
// Used twice: as the typing limit of the name, function and contact boxes, and as the length
// write() cuts texts to.
constexpr int kTextLength = 100;
// The length of KP_USERS.OPIS, in characters.
constexpr int kDescriptionLength = 1000;
// The fields' left edge: room for the longest caption to its left.
constexpr int kFieldX = 250;

} // namespace

// Builds the controls at fixed positions and connects them. mode and idd still have their defaults
// here, so whatever depends on them waits for firstActivation().
TKVX_USR_LIST_EDIT::TKVX_USR_LIST_EDIT(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(u"Użytkownik"_s);
    setModal(true);
    resize(640, 560);
    TKVX_USR& usr = *KVX->USR;

    l_operation = new QLabel(this);
    l_operation->setObjectName(u"l_operation"_s);
    l_operation->setGeometry(16, 8, 400, 24);
    QFont big = l_operation->font();
    big.setPointSize(12);
    big.setBold(true);
    l_operation->setFont(big);

    int y = 40;
    // Places a box at the current y and moves y down one row of 26 pixels, so the order of the
    // calls is the order on screen.
    const auto field = [&](const char* name, int width = 300) {
        auto* me = new TMultiEdit(this);
        me->setObjectName(QString::fromLatin1(name));
        me->setGeometry(kFieldX, y, width, TMultiEdit::FieldHeight);
        me->changebvisible(false);
        y += 26;
        return me;
    };
    e_nazwisko = field("e_nazwisko");
    e_imie = field("e_imie");
    e_funkcja = field("e_funkcja");
    e_status = field("e_status", 200);
    e_wydzial = field("e_wydzial");
    e_pass = field("e_pass", 200);
    // The badge code and the PIN are plain Qt widgets, so their two rows are reserved by hand. Six
    // boxes from y = 40 end at 196, which gives passaY 196, pinY 222 and e_k1 at 248.
    const int passaY = y;
    y += 26;
    const int pinY = y;
    y += 26;
    e_k1 = field("e_k1");
    e_k2 = field("e_k2");
    for (TMultiEdit* me : {e_nazwisko, e_imie, e_funkcja, e_k1, e_k2})
        me->Fedit->setMaxLength(kTextLength);

    e_status->changemode(meStringList);
    e_status->changebvisible(true);
    e_status->setvlist({slang(90), slang(91), slang(92)});
    e_status->SetIDSList(0);

    e_wydzial->changebvisible(true);
    // The department is picked from the dictionary, not typed, because write() saves both the
    // box's text and its tag (as w_id), and the two have to belong together.
    e_wydzial->changeronly(true);
    connect(e_wydzial, &TMultiEdit::OnButtonClick, this,
            [this] { KVX->DIC->ToMultiEdit(quint8(KVX->USR->Cfg.wydzial_dic), e_wydzial); });

    // Nothing is typed into the box: the button beside it asks for the new
    // password twice. The box looks disabled so that nobody tries.
    e_pass->changeronly(true);
    e_pass->Fedit->setEnabled(false);
    e_pass->changebvisible(true);
    connect(e_pass, &TMultiEdit::OnButtonClick, this, &TKVX_USR_LIST_EDIT::choosePassword);
    l_passHint = new QLabel(u"ustaw przyciskiem obok"_s, this);
    l_passHint->setObjectName(u"l_passHint"_s);
    l_passHint->setEnabled(false);
    l_passHint->adjustSize();
    l_passHint->move(e_pass->geometry().right() + 8, e_pass->y() + 3);

    e_passa = new QLineEdit(this);
    e_passa->setObjectName(u"e_passa"_s);
    e_passa->setGeometry(kFieldX, passaY, 200, TMultiEdit::FieldHeight);
    MaskWithHash(e_passa);
    e_passa->setMaxLength(50);
    b_passa_clear = UserWindowButton(this, u"X"_s, "b_passa_clear", csNeoRose);
    b_passa_clear->setGeometry(kFieldX + 204, passaY, 24, TMultiEdit::FieldHeight);
    b_passa_clear->setToolTip(u"Usuń zapisany kod"_s);
    // Enabled in firstActivation() when the edited row has a badge code to remove.
    b_passa_clear->setEnabled(false);
    connect(b_passa_clear, &QPushButton::clicked, this, &TKVX_USR_LIST_EDIT::clearBadge);
    e_pin = new QSpinBox(this);
    e_pin->setObjectName(u"e_pin"_s);
    e_pin->setGeometry(kFieldX, pinY, 80, TMultiEdit::FieldHeight);
    // 0 stands for no PIN: pinTaken() lets it through without a search, so many users may have it.
    e_pin->setRange(0, 9999);

    pages = new QTabWidget(this);
    pages->setObjectName(u"pages"_s);
    // The tabs take what is left between the last box and the buttons: with y = 300 they start at
    // 308, are 200 high and end at 508, above the buttons at 522.
    pages->setGeometry(8, y + 8, 624, 560 - y - 60);
    auto* rightsPage = new QWidget;
    auto* rl = new QVBoxLayout(rightsPage);
    profile = new QComboBox(rightsPage);
    profile->setObjectName(u"profile"_s);
    b_clip = UserWindowButton(rightsPage, u"schowek"_s, "b_clip");
    // The tooltip shows the rights clipboard, which can change while the window is open, so
    // eventFilter() rebuilds it on hover.
    b_clip->installEventFilter(this);
    connect(b_clip, &QPushButton::clicked, this, &TKVX_USR_LIST_EDIT::clipboardMenu);
    auto* top = new QHBoxLayout;
    top->addWidget(profile, 1);
    top->addWidget(b_clip);
    rl->addLayout(top);
    rights = new QListWidget(rightsPage);
    rights->setObjectName(u"rights"_s);
    rl->addWidget(rights);
    pages->addTab(rightsPage, slangf(u"Lista uprawnień^L98"_s));
    opis = new QPlainTextEdit;
    opis->setObjectName(u"opis"_s);
    SetTag(opis, 111);
    pages->addTab(opis, slangf(u"Opis^L113"_s));
    auto* photoPage = new QWidget;
    photo = new QLabel(photoPage);
    photo->setObjectName(u"photo"_s);
    photo->setGeometry(8, 8, kPhotoWidth, kPhotoHeight);
    photo->setFrameShape(QFrame::Box);
    b_photo_add = UserWindowButton(photoPage, u"Dodaj / zmień^L157"_s, "b_photo_add");
    b_photo_add->setGeometry(180, 8, 120, 24);
    b_photo_del = UserWindowButton(photoPage, u"Usuń^L153"_s, "b_photo_del", csNeoRose);
    b_photo_del->setGeometry(180, 40, 120, 24);
    connect(b_photo_add, &QPushButton::clicked, this, &TKVX_USR_LIST_EDIT::choosePhoto);
    connect(b_photo_del, &QPushButton::clicked, this, &TKVX_USR_LIST_EDIT::removePhoto);
    pages->addTab(photoPage, slangf(u"Zdjęcie^L111"_s));

    b_ok = UserWindowButton(this, u"OK^L3"_s, "b_ok", csNeoGrass);
    b_ok->setGeometry(420, 522, 100, 28);
    b_cancel = UserWindowButton(this, u"Anuluj^L4"_s, "b_cancel", csNeoRose);
    b_cancel->setGeometry(530, 522, 100, 28);
    connect(b_ok, &QPushButton::clicked, this, &TKVX_USR_LIST_EDIT::save);
    connect(b_cancel, &QPushButton::clicked, this, [this] {
        Tag = 0;
        reject();
    });

    EDB = std::make_unique<TKVX_SDBEditForm>(this, QString());
    loadedRow = std::make_unique<LoadedRowCheck>(u"KP_USERS"_s);
    EDB->LabelForME(e_nazwisko, u"Nazwisko^L84"_s, QString());
    EDB->LabelForME(e_imie, u"Imię^L85"_s, QString());
    EDB->LabelForME(e_funkcja, u"funkcja^L86"_s, QString());
    EDB->LabelForME(e_status, u"Status"_s, QString());
    // Without a department dictionary the box is only hidden. It is still loaded and written, so
    // an edit carries the stored department through.
    if (usr.Cfg.wydzial_dic != 0)
        EDB->LabelForME(e_wydzial, u"Dział / Wydział^L87"_s, QString());
    else
        e_wydzial->hide();
    EDB->LabelForME(e_pass, u"Hasło^L80"_s, QString());
    // These two have no TMultiEdit to label, so their captions are placed by hand, ending 4 pixels
    // left of the box: a caption 100 wide beside x = 250 starts at 146.
    for (auto [w, caption] :
         {std::pair<QWidget*, QString>{e_passa, u"Hasło alternatywne / kod kreskowy^L76"_s},
          {e_pin, u"PIN"_s}}) {
        auto* l = new QLabel(slangf(caption), this);
        l->adjustSize();
        l->move(w->x() - 4 - l->width(), w->y() + 3);
    }
    EDB->LabelForME(e_k1, u"Kontakt^L88"_s, QString());
    EDB->LabelForME(e_k2, u"Kontakt^L88"_s, QString());
}

TKVX_USR_LIST_EDIT::~TKVX_USR_LIST_EDIT() = default;

// A dialog can get more than one show event, for instance when it is restored after being
// minimized. Loading again would overwrite what the user has typed, hence the flag.
void TKVX_USR_LIST_EDIT::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (first) return;
    first = true;
    firstActivation();
}

// Fills the controls from the settings and, in modes 1 and 2, from row idd. A new user keeps the
// defaults: the profile from NewUserProfile() and no rights.
void TKVX_USR_LIST_EDIT::firstActivation()
{
    TKVX_USR& usr = *KVX->USR;
    pages->setCurrentIndex(0);
    std::array<bool, kMaxRights + 1> flags{};
    profile->clear();
    profile->addItems(usr.Cfg.profil);
    profile->setCurrentIndex(usr.NewUserProfile());
    static const char* const operations[] = {"Dodaj nowego ", "Edytuj użytkownika", "Sklonuj użytkownika "};
    // mode is a plain int that the caller sets; the test keeps it from indexing outside the three
    // captions.
    if (mode >= 0 && mode <= 2) l_operation->setText(QString::fromUtf8(operations[mode]));
    EDB->LimitTexts(u"kp_users"_s, {{e_nazwisko, u"nazwisko"_s},
                                    {e_imie, u"imie"_s},
                                    {e_funkcja, u"funkcja"_s},
                                    {e_k1, u"k1"_s},
                                    {e_k2, u"k2"_s}});
    if (mode == 1 || mode == 2) {
        fb::DataSet& ds = *EDB->DS;
        const bool read = myFib->SelectSQL(
            ds,
            u"select U.*, %1 from kp_users U where U.id=:idd "_s.arg(LoadedRowCheck::VersionColumn(u"U"_s)),
            {idd});
        // An edit saves over the row only while it is as read here; a row
        // that could not be read counts as gone.
        if (!read || !loadedRow->LoadedFrom(ds, idd)) loadedRow->LoadedNone(idd);
        // If the row is missing or the read failed, the controls keep their defaults and the
        // window opens all the same; for an edit, LoadedNone() above has recorded that there is no
        // row to save over.
        if (read && !ds.eof()) {
            EDB->ToMEasString(e_nazwisko, u"NAZWISKO"_s);
            EDB->ToMEasString(e_imie, u"IMIE"_s);
            EDB->ToMEasString(e_funkcja, u"FUNKCJA"_s);
            e_status->SetIDSList(int(ds.field(u"STATUS"_s).asInteger()));
            EDB->ToMEasStrID(e_wydzial, u"WYDZIAL"_s, u"W_ID"_s);
            // Only whether a password is stored; the stored value stays unseen.
            storedPass = mode == 1 && !ds.field(u"PASS"_s).asString().isEmpty();
            // The stars only show that a password exists. write() looks at pass and not at this
            // box, so they never reach the database.
            if (storedPass) e_pass->writevstring(u"********"_s);
            // Both stored flags stay false for a clone: validate() then demands a new password,
            // and the source's badge code is not carried over.
            storedPassa = mode == 1 && !ds.field(u"PASSA"_s).asString().isEmpty();
            if (storedPassa) e_passa->setPlaceholderText(kStoredBadgeHint);
            b_passa_clear->setEnabled(storedPassa);
            EDB->ToMEasString(e_k1, u"K1"_s);
            EDB->ToMEasString(e_k2, u"K2"_s);
            profile->setCurrentIndex(int(ds.field(u"PROFIL"_s).asInteger()));
            opis->setPlainText(ds.field(u"OPIS"_s).asString());
            // The row has one column per right, U1, U2 and so on. The second bound keeps n inside
            // flags when the settings name more rights than it holds.
            for (int n = 1; n <= usr.Cfg.llp && n <= kMaxRights; ++n)
                flags[n] = ds.field(u"U%1"_s.arg(n)).asInteger() != 0;
            picture = TKVX_FotoID::ReadPicture(ds.field(u"BL"_s).value().toByteArray(), nullptr).image;
            if (!picture.isNull()) photo->setPixmap(QPixmap::fromImage(picture));
            // A clone shows the source's PIN as well. pinTaken() leaves no row out in mode 2, so a
            // PIN other than 0 has to be changed before the clone can be saved.
            e_pin->setValue(int(ds.field(u"UC4"_s).asInteger()));
        }
        ds.close();
    }
    // Comes last because the ticks are taken from flags, which the row above may have filled.
    FillRightsList(rights, usr.Cfg.llp, flags);
}

// Keeps a new password in pass until OK. An empty answer leaves an earlier choice in place.
// passwordsFree() repeats the test on saving, since another workstation may have stored the same
// password meanwhile.
void TKVX_USR_LIST_EDIT::choosePassword()
{
    const QString p = KVX->D->GetNewPassword();
    if (p.isEmpty()) return;
    if (!KVX->USR->PasswordIsFree(p, mode == 1 ? idd : 0)) {
        KVX->D->OK_Warning(u"Podane hasło jest już w bazie !  "_s);
        return;
    }
    pass = p;
    // Only the length is shown: a password of eight characters appears as eight # signs.
    e_pass->writevstring(QString(p.size(), u'#'));
}

// Nothing is deleted yet: passaCleared makes write() set the column to null. A code typed after
// clearing wins over the flag and is stored instead.
void TKVX_USR_LIST_EDIT::clearBadge()
{
    e_passa->clear();
    e_passa->setPlaceholderText(QString());
    passaCleared = storedPassa;
}

void TKVX_USR_LIST_EDIT::choosePhoto()
{
    QFileDialog chooser(this);
    chooser.setOption(QFileDialog::DontUseNativeDialog);
    chooser.setFileMode(QFileDialog::ExistingFile);
    chooser.setNameFilter(u"Bmp, JPG (*.jpg *.jpeg *.bmp)"_s);
    if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty()) return;
    LoadPhoto(chooser.selectedFiles().constFirst());
}

// A refused file leaves the previous picture and flag untouched, because the return comes before
// either is assigned.
void TKVX_USR_LIST_EDIT::LoadPhoto(const QString& fileName)
{
    const TKVX_FotoID::Picture read = TKVX_FotoID::ReadPictureFile(fileName);
    if (!read.refusal.isEmpty()) {
        ShowMessage(MessageKind::Stop, read.refusal);
        return;
    }
    picture = read.image;
    // Choosing a picture takes back an earlier removal.
    resetuj_img = false;
    photo->setPixmap(QPixmap::fromImage(picture));
    if (kPhotoWidth < picture.width() + 5 || kPhotoHeight < picture.height() + 5)
        KVX->D->MSG_Info(u"Rozmiar zdjęcia jest większy od zalecanego<br>Zalecany rozmiar w pikselach: "
                         u"<b>150x185</b>"_s,
                         10);
}

// To write() an empty picture alone means that the photo is unchanged, so the wish to remove it
// needs its own flag.
void TKVX_USR_LIST_EDIT::removePhoto()
{
    picture = QImage();
    photo->clear();
    resetuj_img = true;
}

// Choice 0 copies the ticks to the clipboard and 1 pastes them; another answer does nothing.
// Pasting changes only the list on screen, and the row follows on OK.
void TKVX_USR_LIST_EDIT::clipboardMenu()
{
    TTagPUPTable table;
    KVX->D->TagPUAdd(table, u"Zapisz aktualne uprawnienia do schwka"_s, 36, true);
    KVX->D->TagPUAdd(table, u"Wpisz uprawnienia ze schowka "_s, 67, true);
    const int choice = KVX->D->TagPopUpEx(table, &KVX_RES_DM->ImageList_icob);
    // The list may have fewer than 30 rows. With 20 rights, copying stores false for 21 to 30, and
    // pasting skips those numbers.
    for (int n = 1; n <= kClipRights; ++n)
        if (choice == 0)
            kvx_user_perm_clip[n] = RightChecked(rights, n);
        else if (choice == 1)
            SetRightChecked(rights, n, kvx_user_perm_clip[n]);
}

// One line per right: its state in the clipboard, then its name from the settings.
QString TKVX_USR_LIST_EDIT::clipboardHint() const
{
    QString hint;
    for (int n = 1; n <= kClipRights; ++n)
        hint += (kvx_user_perm_clip[n] ? u"[ TAK ] "_s : u"[ nie ] "_s) + KVX->USR->Cfg.uprawnienia[n].name +
                u"\n\r"_s;
    return hint;
}

// The text is set before the button handles the event, so the tooltip about to appear is already
// current. The event itself is passed on.
bool TKVX_USR_LIST_EDIT::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == b_clip && (event->type() == QEvent::Enter || event->type() == QEvent::ToolTip))
        b_clip->setToolTip(clipboardHint());
    return QDialog::eventFilter(watched, event);
}

// ---- OK

bool TKVX_USR_LIST_EDIT::validate()
{
    // The checks add up instead of stopping at the first, so one attempt reports several missing
    // fields together.
    EDB->ValidationReset();
    if (e_nazwisko->vString().isEmpty()) EDB->ValidationAdd(u"pole nazwisko jest wymagane"_s);
    if (e_imie->vString().isEmpty()) EDB->ValidationAdd(u"pole imie jest wymagane"_s);
    if (pass.isEmpty() && !storedPass) EDB->ValidationAdd(u"<b>hasło jest wymagane</b>"_s);
    // Refused rather than cut: what was typed stays for the user to shorten.
    const qsizetype description = opis->toPlainText().toUcs4().size();
    // toUcs4() counts whole characters, where QString::size() would count an emoji as two. 1000
    // characters pass, 1001 do not.
    if (description > kDescriptionLength)
        EDB->ValidationAdd(
            u"opis może mieć najwyżej %1 znaków, wpisano %2"_s.arg(kDescriptionLength).arg(description));
    return !EDB->ValidationTest();
}

// Surname and first name are compared together and without regard to case, so "NOWAK" matches
// "nowak". An edit leaves out its own row, which would otherwise always match.
bool TKVX_USR_LIST_EDIT::nameTaken()
{
    QString sql = u"select id from kp_users where upper(nazwisko) = upper(:nazwisko) and upper(imie) = "
                  u"upper(:imie) "_s;
    // The values stand in the order in which their parameters appear in the statement, so idd is
    // appended to both at the end.
    QVariantList values{e_nazwisko->vString(), e_imie->vString()};
    if (mode == 1) {
        sql += u"and id <> :idd"_s;
        values << idd;
    }
    if (!ReadFirst(*EDB->Q, sql, values, 0)) return false;
    // The message contains markup, so the typed name is escaped to show its characters as they
    // are.
    KVX->D->OK_Warning(u"nazwisko i imię  "_s +
                       MiniHtml::Escape(e_nazwisko->vString() + u' ' + e_imie->vString()) +
                       u" jest już w bazie<br>użyj inne  nazwisko / imie"_s);
    return true;
}

bool TKVX_USR_LIST_EDIT::pinTaken()
{
    const int pin = e_pin->value();
    if (pin == 0) return false;
    QString sql = u"select id from kp_users where uc4 = :uc4  "_s;
    QVariantList values{pin};
    if (mode == 1) {
        sql += u"and id <> :idd"_s;
        values << idd;
    }
    if (!ReadFirst(*EDB->Q, sql, values, 0)) return false;
    KVX->D->OK_Warning(u"Pin "_s + QString::number(pin) + u" jest już w bazie<br>użyj inny PIN"_s);
    return true;
}

// A password or badge code must not open another user's account.
bool TKVX_USR_LIST_EDIT::passwordsFree()
{
    TKVX_USR& usr = *KVX->USR;
    // A new user or a clone has no row yet whose own password could be met in the search, hence 0.
    const int self = mode == 1 ? idd : 0;
    // Only what was entered in this window is tested; an empty field changes nothing and is
    // skipped.
    if (!pass.isEmpty() && !usr.PasswordIsFree(pass, self)) {
        KVX->D->OK_Warning(u"Podane hasło jest już w bazie !  "_s);
        return false;
    }
    if (!e_passa->text().isEmpty() && !usr.PasswordIsFree(e_passa->text(), self)) {
        KVX->D->OK_Warning(u"Hasło alternatywne / kod kreskowy jest już w bazie !  "_s);
        return false;
    }
    return true;
}

void TKVX_USR_LIST_EDIT::save()
{
    // "Nowak " would pass the duplicate check as another person than "Nowak".
    for (TMultiEdit* name : {e_nazwisko, e_imie})
        name->writevstring(name->vString().trimmed());
    // The || stops at the first refusal, so the user sees one message at a time and the later
    // queries are not run.
    if (!validate() || nameTaken() || pinTaken()) return;
    const QByteArray jpeg = TKVX_FotoID::EncodeJpeg(picture);
    // The limit applies to the encoded JPEG, not to the chosen file: a large bitmap passes if it
    // compresses to 499999 bytes or less.
    if (jpeg.size() >= kMaxPhotoBytes) {
        KVX->D->OK_Warning(u"Rozmiar zdjęcia przekracza 500kB ! "_s);
        return;
    }
    if (!passwordsFree() || !write(jpeg)) return;
    // Set before accept(), so that the caller finds it once exec() returns.
    Tag = 10;
    accept();
}

// The row and its photo in one transaction: both land or neither does.
bool TKVX_USR_LIST_EDIT::write(const QByteArray& jpeg)
{
    TKVX_USR& usr = *KVX->USR;
    // The number of right columns to write, held within 1 to kMaxRights: 0 becomes 1 and 50
    // becomes 40.
    const int llp = usr.Cfg.llp == 30 ? 30 : qBound(1, usr.Cfg.llp, kMaxRights);
    QString columns =
        u"profil, profiln, nazwisko,imie,wydzial,w_id,funkcja,status,k1,k2,opis,uc1,uc2,uc3,uc4"_s;
    const QString passHash = pass.isEmpty() ? QString() : usr.PasswordHash(pass);
    const QString passaHash = e_passa->text().isEmpty() ? QString() : usr.PasswordHash(e_passa->text());
    // An empty field keeps what is stored; a cleared badge code goes.
    const bool passaChanged = !passaHash.isEmpty() || passaCleared;
    // Optional columns are added under the same conditions that bindValues uses below. The two
    // must stay in step, or the statement and its parameters no longer match.
    if (!passHash.isEmpty()) columns += u",pass"_s;
    if (passaChanged) columns += u",passa"_s;
    for (int n = 1; n <= llp; ++n)
        columns += u",u%1"_s.arg(n);
    TKVX_SQL_Parser parser;
    parser.field_list = columns;
    if (!parser.make()) return false;

    // The profile name and the department are not limited by a typing length set here, so this cut
    // is what holds them to kTextLength.
    const auto cut = [](const QString& s, int length) { return s.left(length); };
    fb::Query& q = *EDB->Q;
    int id = mode == 1 ? idd : 0;
    // A picture loaded with the row counts too, which is how a clone gets the photo of its source.
    const bool photoChanged = !picture.isNull() || resetuj_img;
    // Shared by the update and the insert. It must run after the statement's text is set, since
    // the parameters belong to that statement; for an edit, loadedRow gets it as a callback.
    const auto bindValues = [&] {
        q.setParam(u"profil"_s, profile->currentIndex());
        q.setParam(u"profiln"_s, cut(profile->currentText(), kTextLength));
        q.setParam(u"nazwisko"_s, cut(e_nazwisko->vString(), kTextLength));
        q.setParam(u"imie"_s, cut(e_imie->vString(), kTextLength));
        q.setParam(u"wydzial"_s, cut(e_wydzial->vString(), kTextLength));
        q.setParam(u"w_id"_s, GetTag(e_wydzial));
        q.setParam(u"funkcja"_s, cut(e_funkcja->vString(), kTextLength));
        q.setParam(u"status"_s, e_status->flistid);
        q.setParam(u"k1"_s, cut(e_k1->vString(), kTextLength));
        q.setParam(u"k2"_s, cut(e_k2->vString(), kTextLength));
        q.setParam(u"opis"_s, opis->toPlainText());
        for (const char* uc : {"uc1", "uc2", "uc3"})
            q.setParam(QString::fromLatin1(uc), 0);
        q.setParam(u"uc4"_s, e_pin->value());
        if (!passHash.isEmpty()) q.setParam(u"pass"_s, passHash);
        // Without a new hash this branch means the code was cleared, and an empty QVariant stores
        // null.
        if (passaChanged) q.setParam(u"passa"_s, passaHash.isEmpty() ? QVariant() : QVariant(passaHash));
        for (int n = 1; n <= llp; ++n)
            q.setParam(u"u%1"_s.arg(n), RightChecked(rights, n) ? 1 : 0);
    };
    const Result r = Run(*q.transaction(), Access::Write, OnError::RollBack, [&] {
        if (mode == 1) {
            loadedRow->Update(q, u"UPDATE kp_users "_s + parser.update_list, bindValues);
        } else {
            q.setSql(u"Insert into kp_users "_s + parser.insert_full + u" RETURNING ID"_s);
            bindValues();
            q.execute();
            id = q.value(0).toInt();
        }
        // A separate statement, because it finds the row by id and a new row has none until the
        // insert has returned it.
        if (photoChanged) {
            q.setSql(u"update KP_USERS set BL = :bl where id = :id"_s);
            q.setParam(u"bl"_s, jpeg);
            q.setParam(u"id"_s, id);
            q.execute();
        }
    });
    if (!r.ok()) {
        KVX->D->OK_Stop(u"Nie zapisano użytkownika:<br>"_s + SaveFailureReason(*r.error));
        return false;
    }
    // Reached only when the transaction succeeded, so idd_out never names a row that was rolled
    // back.
    idd_out = id;
    return true;
}
