/*
 * Builds the firm editor from one table of fields and four memo pages, binding each control to its
 * column through DIE. The table gives position, caption, kind and whether a value is required, so
 * most changes to the form are made there. prepare fills the header, and load either sets the
 * start values of a new firm or reads the row together with its group's name.
 */
#include "side/uFIRMY_Edit.h"

#include "core/uKVX_CORE.h"
#include "database/LoadedRowCheck.h"
#include "editors/uKVXC_DBInsertEdit.h"
#include "startup/uORVOS_Res.h"

#include <QPlainTextEdit>
#include <QTabWidget>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kFirmsPhrase = 238;
constexpr int kGroupDict = 32;
constexpr int kWidth = 780;
constexpr int kFieldWidth = 250;
constexpr int kLeftColumn = 120; // the captions stand left of the fields
constexpr int kRightColumn = 510;
constexpr int kTop = 54;
constexpr int kRowHeight = 28;
// Must exceed the highest row number in the field table by one, as the memo pages start right
// under this many rows.
constexpr int kRows = 8;
constexpr int kPagesHeight = 180;

} // namespace

// The table's rows are laid out first, then the pages below them, and finishAt closes the window
// under the pages.
TFIRMY_Edit::TFIRMY_Edit(QWidget* parent) : HeaderRowEditor(parent, u"firmy"_s, kWidth)
{
    setObjectName(u"TFIRMY_Edit"_s);
    setWindowTitle(slang(kFirmsPhrase));
    // Names and address on the left, contacts, numbers and the black list on the right.
    struct Field {
        // A pointer to the member that receives the control, so one loop can create the field and
        // also set the matching ME_ pointer.
        TMultiEdit* TFIRMY_Edit::*me;
        int column; // left of it its caption
        int row;
        const char* name;
        const char* caption;
        TMultiEditTyp kind = meString;
        bool required = false;
    };
    // Rows run from 0 to 7 in each column. The name serves as both the column name and the end of
    // the object name, so "kod" gives ME_kod.
    static const Field fields[] = {
        {&TFIRMY_Edit::ME_st2, kLeftColumn, 0, "st2", "Status", meBool},
        {&TFIRMY_Edit::ME_nazwa, kLeftColumn, 1, "nazwa", "Nazwa^L210", meString, true},
        {&TFIRMY_Edit::ME_nazwas, kLeftColumn, 2, "nazwas", "Krótka nazwa^L871", meString, true},
        {&TFIRMY_Edit::ME_kraj, kLeftColumn, 3, "kraj", "Kraj^L860", meString, true},
        {&TFIRMY_Edit::ME_kod, kLeftColumn, 4, "kod", "Kod^L861", meString, true},
        {&TFIRMY_Edit::ME_miasto, kLeftColumn, 5, "miasto", "Miasto^L862", meString, true},
        {&TFIRMY_Edit::ME_ulica, kLeftColumn, 6, "ulica", "Ulica^L863", meString, true},
        {&TFIRMY_Edit::ME_grupa, kLeftColumn, 7, "grupa", "Grupa^L298"},
        {&TFIRMY_Edit::ME_tel, kRightColumn, 0, "tel", "Telefon^L868"},
        {&TFIRMY_Edit::ME_fax, kRightColumn, 1, "fax", "Fax^L869"},
        {&TFIRMY_Edit::ME_mail, kRightColumn, 2, "mail", "Mail^L870"},
        {&TFIRMY_Edit::ME_www, kRightColumn, 3, "www", "strona www^L341"},
        {&TFIRMY_Edit::ME_nip, kRightColumn, 4, "nip", "Nip^L864"},
        {&TFIRMY_Edit::ME_regon, kRightColumn, 5, "regon", "Regon^L865"},
        {&TFIRMY_Edit::ME_ocena, kRightColumn, 6, "ocena", "Czarna lista^L866", meBool},
        {&TFIRMY_Edit::ME_mnk, kRightColumn, 7, "mnk", "Przycyzna^L867"},
    };
    for (const Field& f : fields) {
        TMultiEdit* me = fieldAt(f.column, kTop + f.row * kRowHeight, kFieldWidth, f.kind);
        const QString name = QString::fromUtf8(f.name);
        me->setObjectName(u"ME_"_s + name);
        // Set before the field is handed to DIE below.
        me->write_dbi_notnull(f.required);
        this->*f.me = me;
        // The group shows its name and keeps its dictionary id in st1.
        if (f.me == &TFIRMY_Edit::ME_grupa)
            DIE->AddME_join_withDict(me, name, u"st1"_s, QString::fromUtf8(f.caption), kGroupDict);
        else
            DIE->AddME(me, name, QString::fromUtf8(f.caption), QString());
    }
    // The column records inactivity, so the "on" text is the negative one.
    ME_st2->setMeOnTxt(u"Nie aktywna"_s);
    ME_st2->setMeOffTxt(u"Aktywna"_s);

    PageControl = new QTabWidget(this);
    PageControl->setObjectName(u"PageControl"_s);
    // 54 + 8 * 28 = 278, and with pages 180 high the form ends at 458.
    const int pagesTop = kTop + kRows * kRowHeight;
    PageControl->setGeometry(12, pagesTop, kWidth - 24, kPagesHeight);
    // Adds a page and binds its memo to a blob column. addTab makes the tab widget the memo's
    // owner, so it is created without a parent.
    const auto page = [this](const QString& name, const QString& caption, const QString& column) {
        auto* memo = new QPlainTextEdit;
        memo->setObjectName(name);
        PageControl->addTab(memo, slangf(caption));
        DIE->AddADVMemoBlob(memo, column);
        return memo;
    };
    AdvMemo_opis = page(u"AdvMemo_opis"_s, u"Opis / uwagi^L229"_s, u"opis"_s);
    AdvMemo_k1 = page(u"AdvMemo_k1"_s, u"Grupa kontaktów I^L235"_s, u"k1"_s);
    AdvMemo_k2 = page(u"AdvMemo_k2"_s, u"Grupa kontaktów II^L236"_s, u"k2"_s);
    AdvMemo_k3 = page(u"AdvMemo_k3"_s, u"Grupa kontaktów III^L237"_s, u"k3"_s);
    finishAt(pagesTop + kPagesHeight);
}

void TFIRMY_Edit::prepare()
{
    // The header goes without a picture when the resources object does not exist.
    showHeader(slang(kFirmsPhrase), slang(kFirmsPhrase), slang(877),
               ORVOS_Res ? ORVOS_Res->Image_m_firmy : QPixmap());
}

// Mode 0 is a new firm: only start values are set and nothing is read. Both yes/no fields are
// written explicitly so that they show their texts from the start.
bool TFIRMY_Edit::load()
{
    if (mode == 0) {
        ME_kraj->writevstring(u"Polska"_s);
        // A new firm is active and off the black list, and says so.
        ME_st2->writevbool(false);
        ME_ocena->writevbool(false);
        return true;
    }
    // The alias Grupa supplies the text for the grupa field, while st1 comes with F.*. The left
    // join keeps a firm that has no group; an inner join would find no row for it.
    return loadWith(u"select F.* ,S.fraza as Grupa, "_s + LoadedRowCheck::VersionColumn(u"F"_s) +
                    u" from firmy F\n left join KP_dict S on s.id = F.st1 \n where F.id=:id"_s);
}
