/*
 * Supplies the clipboard import with what is particular to parts: the columns of the sheet, the
 * INSERT statement and the fields above the grid. The base class works through the sheet, asks
 * readyToRun whether it may start and lets bindMore complete the parameters of a row. The category
 * and the two firms keep their ids in the tags of their fields, and bindMore reads them from
 * there.
 */
#include "import/uPARTS_import.h"

#include "FbQuery.h"
#include "core/uKVX_CORE.h"
#include "core/uKVX_DIC.h"
#include "dialogs/MessagePresenter.h"
#include "forms/PanelButtons.h"
#include "look/WidgetTag.h"
#include "look/controls/UMultiEdit.h"
#include "look/controls/XiButton.h"
#include "tools/uORVOS_Tools.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kCategoryDictionary = 16;

// The first name in an entry is the parameter of the INSERT, so each must appear there. The order
// is the order of columns in the sheet: producent is 8 and dostawca 9, counted from 0.
constexpr ClipboardImportColumn kColumns[] = {
    {u"nazwa", u"Nazwa^L210", ImportCell::Text, 200},
    {u"symbol", u"Symbol^L262", ImportCell::Text, 100},
    {u"jm", u"j.m.", ImportCell::Text, 50},
    {u"ile", u"Ilość", ImportCell::Number, 60},
    {u"cena", u"cena", ImportCell::Number, 60},
    {u"cena2", u"cena2", ImportCell::Number, 60},
    {u"imin", u"minimum", ImportCell::Rounded, 60},
    {u"iopt", u"optimum", ImportCell::Rounded, 60},
    {u"producent", u"Producent", ImportCell::Text, 200},
    {u"dostawca", u"Dostawca", ImportCell::Text, 200},
    {u"kodz", u"Kod zamówienia", ImportCell::Text, 200},
    {u"barkod2", u"Kod kreskowy pomocniczy", ImportCell::Text, 150},
    {u"lokalizacja", u"Lokalizacja", ImportCell::Text, 200},
    {u"opis", u"Opis", ImportCell::Text, 200},
    {u"exid", u"ExID", ImportCell::Rounded, 50},
    {u"exid_sap", u"ExIDSAP", ImportCell::Text, 100},
};

} // namespace

// id_k, dostawca_id and producent_id are in the statement but not among the sheet's columns;
// bindMore sets them. RETURNING gives the new id, which is needed for the code in id_ean.
TPARTS_import::TPARTS_import(QWidget* parent)
    : TASSET_ClipboardImport(
          parent, u"czesci"_s,
          u"INSERT INTO czesci (m,not_use,id_foto,nazwa,symbol,kodz,jm,id_k,ile,cena,cena2,imin,iopt,barkod2,"
          u"dostawca,dostawca_id,lokalizacja,opis,producent,producent_id,exid,exid_sap )"
          u"VALUES (1,0,0,:nazwa,:symbol,:kodz,:jm,:id_k,:ile,:cena,:cena2,:imin,:iopt,:barkod2,:dostawca,"
          u":dostawca_id,:lokalizacja,:opis,:producent,:producent_id,:exid,:exid_sap ) RETURNING ID"_s,
          kColumns, u"id_ean"_s)
{
    setObjectName(u"TPARTS_import"_s);
    auto* fields = new QGridLayout;
    MultiEdit_kategoria = choiceField(u"MultiEdit_kategoria");
    fields->addWidget(new QLabel(slangf(u"Domyslna kategoria^L1115"_s), this), 0, 0);
    fields->addWidget(MultiEdit_kategoria, 0, 1);
    firmField(fields, 1, slangf(u"Dostawca^L272"_s), MultiEdit_dostawca, XiButton_dostawcaX,
              Label_dostawcaWarn, u"dostawca");
    firmField(fields, 2, slangf(u"Producent^L271"_s), MultiEdit_producent, XiButton_producentX,
              Label_producentWarn, u"producent");
    fields->setColumnStretch(4, 1);
    fieldsArea()->addLayout(fields);
    connect(MultiEdit_kategoria, &TMultiEdit::OnButtonClick, this,
            [this] { KVX->DIC->ToMultiEdit(kCategoryDictionary, MultiEdit_kategoria); });
}

TPARTS_import::~TPARTS_import() = default;

// Fills the members through the references, then copies the pointers into f and w for the
// handlers, because these run long after the references are gone.
void TPARTS_import::firmField(QGridLayout* fields, int row, const QString& caption, TMultiEdit*& field,
                              TXiButton*& clear, QLabel*& warning, const char16_t* name)
{
    const QString n = QString::fromUtf16(name);
    field = choiceField(name);
    field->setObjectName(u"MultiEdit_"_s + n);
    field->write_dbi_notnull(false);
    clear = forms::PanelButton(this, u"X"_s, 0, alNone);
    clear->setObjectName(u"XiButton_"_s + n + u"X"_s);
    clear->setFixedWidth(30);
    warning = new QLabel(slangf(u"nadpisuje importowane dane !^L1114"_s), this);
    warning->setObjectName(u"Label_"_s + n + u"Warn"_s);
    warning->setStyleSheet(u"color: red"_s);
    warning->hide();
    fields->addWidget(new QLabel(caption, this), row, 0);
    fields->addWidget(field, row, 1);
    fields->addWidget(clear, row, 2);
    fields->addWidget(warning, row, 3);
    TMultiEdit* f = field;
    QLabel* w = warning;
    // Judged by the text after the picker has closed, so the warning shows exactly when the field
    // holds a firm.
    connect(field, &TMultiEdit::OnButtonClick, this, [f, w] {
        ctools->FirmaToME(f);
        w->setVisible(!f->vString().isEmpty());
    });
    // Text and tag are cleared together, since bindMore decides by the text and takes the id from
    // the tag.
    connect(clear, &QAbstractButton::clicked, this, [f, w] {
        SetTag(f, 0);
        f->writevstring(QString());
        w->hide();
    });
}

// The tag is tested, not the text: id_k needs an id, and 0 means that no category was chosen.
bool TPARTS_import::readyToRun()
{
    if (GetTag(MultiEdit_kategoria) != 0) return true;
    ShowMessage(MessageKind::Info, slang(1116));
    return false;
}

// Relies on the sheet's values being bound already: a chosen firm overwrites the name, while an
// empty field leaves the parameter alone and the sheet's name stands.
void TPARTS_import::bindMore(fb::Query& q)
{
    q.setParam(u"id_k"_s, GetTag(MultiEdit_kategoria));
    // A firm chosen above the grid replaces the sheet's name for every row.
    const std::pair<TMultiEdit*, const char16_t*> firms[] = {{MultiEdit_dostawca, u"dostawca"},
                                                             {MultiEdit_producent, u"producent"}};
    for (const auto& [field, column] : firms) {
        const QString c = QString::fromUtf16(column);
        const bool chosen = !field->vString().isEmpty();
        if (chosen) q.setParam(c, field->vString());
        // Set for each row in both cases, as the sheet has no ids. A name that comes from the
        // sheet gets 0 and is stored as plain text without a link to the firms register.
        q.setParam(c + u"_id"_s, chosen ? GetTag(field) : 0);
    }
}

QList<QWidget*> TPARTS_import::ownControls() const
{
    return {MultiEdit_kategoria, MultiEdit_dostawca, MultiEdit_producent, XiButton_dostawcaX,
            XiButton_producentX};
}
