/*
 * Runs a dialog that writes one row of czesci_r, as a new issue or as an edit of an existing one.
 * The opener sets the public fields first; the first showing then fills the widgets through
 * prepare, which reads the issue or the part. OK calls Save, which gathers the fields into one
 * list and binds it by position to an UPDATE or INSERT built from the same column array. A
 * successful Save leaves the row's id in idd_out and 10 in Tag.
 */
#include "issues/uParts_RC_EDI.h"

#include "FbQuery.h"
#include "FbTransaction.h"
#include "core/uKVX_CORE.h"
#include "core/uKVX_USR.h"
#include "database/LoadedRowCheck.h"
#include "database/SaveFailure.h"
#include "database/uKVXL_FIB_rule.h"
#include "database/uKVX_CORE_DB.h"
#include "dialogs/MessagePresenter.h"
#include "forms/PanelButtons.h"
#include "forms/RefusedWrite.h"
#include "issues/uParts_RCV.h"
#include "look/WidgetTag.h"
#include "look/controls/UMultiEdit.h"
#include "look/uKVX_VCL.h"
#include "uORVOS_WF.h"
#include "util/ColorValue.h"
#include "util/DateTimeValue.h"
#include "util/Quantity.h"
#include "util/uKVXL.h"
#include "util/uKVXL_str.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using namespace TransactionRule;

namespace {

constexpr int kFieldWidth = 320;
constexpr int kAddCaption = 391;
constexpr int kEditCaption = 392;
constexpr int kStockNotCorrected = 968;

TMultiEdit* Field(QWidget* parent, const QString& name, TMultiEditTyp kind)
{
    auto* me = new TMultiEdit(parent);
    me->setObjectName(name);
    me->changemode(kind);
    me->setFixedSize(kFieldWidth, TMultiEdit::FieldHeight);
    return me;
}

// The written columns, in the order their values are bound.
const QString kColumns[] = {u"typ"_s, u"id_c"_s, u"id_m"_s, u"id_ev"_s,   u"ido"_s,
                            u"ile"_s, u"cena"_s, u"data"_s, u"rpodmiot"_s};

// Gives "UPDATE czesci_r Set typ = :typ, id_c = :id_c, ..." from kColumns. The text has no WHERE
// clause and would touch every row if run as it stands, so it is handed to m_row->Update and not
// executed directly.
QString updateSql()
{
    QStringList set;
    for (const QString& c : kColumns)
        set << c + u" = :"_s + c;
    return u"UPDATE czesci_r Set "_s + set.join(u", "_s);
}

// The first colon stands in the literal and the join supplies the others: "(typ,id_c,...) VALUES
// (:typ, :id_c, ...)". A column added to kColumns reaches both statements, but the values in Save
// must then gain an entry at the same position.
QString insertSql()
{
    QStringList names(std::begin(kColumns), std::end(kColumns));
    return u"Insert into czesci_r ("_s + names.join(u',') + u") VALUES (:"_s + names.join(u", :"_s) +
           u") returning ID"_s;
}

} // namespace

TParts_RC_EDI::TParts_RC_EDI(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"TParts_RC_EDI"_s);
    setWindowTitle(slang(kAddCaption));
    auto* layout = new QVBoxLayout(this);

    MultiEdit_czesc = Field(this, u"MultiEdit_czesc"_s, meString);
    MultiEdit_czesc->changeronly(true);
    MultiEdit_czesc->changebvisible(false);
    MultiEdit_ile = Field(this, u"MultiEdit_ile"_s, meFloat);
    MultiEdit_cena = Field(this, u"MultiEdit_cena"_s, meFloat);
    MultiEdit_data = Field(this, u"MultiEdit_data"_s, meDateTime);
    MultiEdit_data->setMeButtonD(true);
    MultiEdit_powod = Field(this, u"MultiEdit_powod"_s, meString);
    MultiEdit_powod->changebvisible(false);
    MultiEdit_obiekt = Field(this, u"MultiEdit_obiekt"_s, meString);
    MultiEdit_obiekt->changeronly(true);
    XiButton_x = forms::PanelButton(this, u"X"_s, 0, alNone, csNeoSilver);
    XiButton_x->setObjectName(u"XiButton_x"_s);

    const auto label = [this](const QString& caption) { return new QLabel(slangf(caption), this); };
    auto* fields = new QGridLayout;
    fields->addWidget(label(u"Część^L387"_s), 0, 0);
    fields->addWidget(MultiEdit_czesc, 0, 1);
    fields->addWidget(label(u"Ilość^L388"_s), 1, 0);
    fields->addWidget(MultiEdit_ile, 1, 1);
    fields->addWidget(label(u"Cena^L389"_s), 2, 0);
    fields->addWidget(MultiEdit_cena, 2, 1);
    fields->addWidget(label(u"Data^L22"_s), 3, 0);
    fields->addWidget(MultiEdit_data, 3, 1);
    Label_powod = label(u"Powód rozchodu^L390"_s);
    Label_powod->setObjectName(u"Label_powod"_s);
    fields->addWidget(Label_powod, 4, 0);
    fields->addWidget(MultiEdit_powod, 4, 1);
    fields->addWidget(label(u"Obiekt (opcja)^L969"_s), 5, 0);
    fields->addWidget(MultiEdit_obiekt, 5, 1);
    fields->addWidget(XiButton_x, 5, 2);
    Label_stan = new QLabel(this);
    Label_stan->setObjectName(u"Label_stan"_s);
    Label_stan->setAutoFillBackground(true);
    fields->addWidget(Label_stan, 1, 2);
    layout->addLayout(fields);

    Label_note = new QLabel(slang(kStockNotCorrected), this);
    Label_note->setObjectName(u"Label_note"_s);
    Label_note->hide();
    layout->addWidget(Label_note);

    QHBoxLayout* buttons = forms::OkCancelRow(this, XiButton_ok, XiButton_cancel);
    layout->addStretch();
    layout->addLayout(buttons);

    connect(MultiEdit_obiekt, &TMultiEdit::OnButtonClick, this,
            [this] { orvo_wf->W.Asset.AssetGetToMultiEdit(MultiEdit_obiekt); });
    // The tag has to go with the text: Save takes the object's id from the tag alone, so clearing
    // just the text would still store the old object.
    connect(XiButton_x, &QAbstractButton::clicked, this, [this] {
        SetTag(MultiEdit_obiekt, 0);
        MultiEdit_obiekt->writevstring(QString());
    });
    connect(XiButton_ok, &QAbstractButton::clicked, this, [this] {
        if (Save()) accept();
    });
    connect(XiButton_cancel, &QAbstractButton::clicked, this, [this] {
        Tag = 0;
        reject();
    });
}

TParts_RC_EDI::~TParts_RC_EDI() = default;

// Loading waits for the first showing because the opener sets idd, mode, typ and id_c after the
// constructor has run. The flag keeps a later show event from overwriting what was typed.
void TParts_RC_EDI::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!first) return;
    first = false;
    prepare();
}

void TParts_RC_EDI::prepare()
{
    // A hidden reason still takes part in Save: an edit writes back the text it loaded, an add
    // writes an empty one.
    const bool reason = typ == 0 && r_mode == 0;
    Label_powod->setVisible(reason);
    MultiEdit_powod->setVisible(reason);
    if (mode != 0) {
        Label_note->show();
        loadIssue();
    } else {
        // An add starts with quantity 1, the present time and the current user's id; loadPart then
        // supplies the name, price and stock, for which id_c must already be set.
        MultiEdit_ile->writevfloat(1);
        MultiEdit_data->writedatetime(TDateTime::now());
        tid_m = 0;
        tido = KVX->USR->CU.id;
        loadPart();
    }
    setWindowTitle(slang(mode == 0 ? kAddCaption : kEditCaption));
    showStock();
}

bool TParts_RC_EDI::loadIssue()
{
    // Made before the read, so that the object exists even when the read fails; Save uses m_row
    // without testing it for null.
    m_row = std::make_unique<LoadedRowCheck>(u"czesci_r"_s);
    fb::Database* db = KVX->DB->BaseDataBase.get();
    fb::Transaction tr(db);
    fb::Query q(db, &tr);
    bool found = false;
    const Result r = Run(tr, Access::Read, OnError::RollBack, [&] {
        // The left joins keep the issue when its part or object has no row. Joining text with NULL
        // gives NULL in SQL, so coalesce saves the name of a part without a symbol. The part's
        // stock is called stan to tell it from R.ile, the issued quantity.
        q.setSql(u"select R.*, c.nazwa ||' [ '|| coalesce(C.symbol, '') ||' ]'as czesc, "
                 u"m.nazwa ||' [ '||  m.symbol ||' ]'as maszyna, %1, c.ile as stan "
                 u"from czesci_r R left join czesci C on C.id = R.id_c left join maszyny M on M.id = R.id_m "
                 u"where R.id=:idd"_s.arg(LoadedRowCheck::VersionColumn(u"R"_s)));
        q.setParam(0, idd);
        q.execute();
        if (q.eof()) return;
        found = true;
        const auto v = [&q](const QString& f) { return q.value(f); };
        MultiEdit_czesc->writevstring(v(u"czesc"_s).toString());
        MultiEdit_ile->writevfloat(v(u"ile"_s).toDouble());
        MultiEdit_cena->writevfloat(v(u"cena"_s).toDouble());
        MultiEdit_data->writedatetime(TDateTime::fromQDateTime(v(u"data"_s).toDateTime()));
        MultiEdit_powod->writevstring(v(u"rpodmiot"_s).toString());
        MultiEdit_obiekt->writevstring(v(u"maszyna"_s).toString());
        tid_m = v(u"id_m"_s).toInt();
        SetTag(MultiEdit_obiekt, tid_m);
        id_c = v(u"id_c"_s).toInt();
        tid_ev = v(u"id_ev"_s).toInt();
        tido = v(u"ido"_s).toInt();
        xile = v(u"stan"_s).toDouble();
        // The version comes from the same query as the fields, so the later check is made against
        // the state the user was shown.
        m_row->Loaded(idd, v(LoadedRowCheck::VersionField).toLongLong());
    });
    if (!r.ok() || !found) {
        // The save then finds the row gone and says so.
        m_row->LoadedNone(idd);
        ShowMessage(MessageKind::Warning, u"Nie można odczytać pozycji rozchodu:<br>"_s +
                                              (r.ok() ? kRowGone : SaveFailureReason(*r.error)));
        return false;
    }
    return true;
}

// The part's price is put in as a proposal that can be overtyped. When no part has id_c, the
// fields and xile keep what they held.
void TParts_RC_EDI::loadPart()
{
    fb::Database* db = KVX->DB->BaseDataBase.get();
    fb::Transaction tr(db);
    fb::Query q(db, &tr);
    RunStatement(q, Access::Read, OnError::RollBack,
                 u"select C.nazwa, C.cena, C.ile from czesci C where C.id=:idc"_s, {id_c}, [&] {
                     if (q.eof()) return;
                     MultiEdit_czesc->writevstring(q.value(0).toString());
                     MultiEdit_cena->writevfloat(q.value(1).toDouble());
                     xile = q.value(2).toDouble();
                 });
}

void TParts_RC_EDI::showStock()
{
    Label_stan->setText(u"  stan: "_s + myStr->MyFormatFloat(u"# ##0.##"_s, xile) + u"  "_s);
    QPalette pal = palette();
    // Zero counts as out of stock: 0 and -2 are both highlighted, while 0.5 keeps the dialog's own
    // colours.
    if (xile <= 0) {
        pal.setColor(QPalette::Window, ToQColor(TColor(0x0000FF)));
        pal.setColor(QPalette::WindowText, ToQColor(clWhite));
    }
    Label_stan->setPalette(pal);
}

// An edit depends on m_row, which loadIssue creates at the first showing, so Save must not be
// called on an edit before that. On a refusal idd_out and Tag stay as they were.
bool TParts_RC_EDI::Save()
{
    tid_m = GetTag(MultiEdit_obiekt);
    // Order and count must match kColumns, since bind goes by position: the quantity is entry 5 in
    // both. The widgets are read here, before the transaction, so the body writes the same values
    // however often it is run.
    const QVariantList values{typ,
                              id_c,
                              tid_m,
                              tid_ev,
                              tido,
                              RoundQuantity(MultiEdit_ile->vFloat()),
                              MultiEdit_cena->vFloat(),
                              MultiEdit_data->vDateTime().toQDateTime(),
                              MultiEdit_powod->vString()};
    fb::Database* db = KVX->DB->BaseDataBase.get();
    fb::Transaction tr(db);
    fb::Query q(db, &tr);
    const auto bind = [&] {
        for (int i = 0; i < values.size(); ++i)
            q.setParam(i, values.at(i));
    };
    int saved = 0;
    const Result r = RunWaitingOutBusyRows(tr, [&] {
        if (mode != 0) {
            // The stock stays: the note of the window says so.
            m_row->Update(q, updateSql(), bind);
            saved = idd;
            return;
        }
        q.setSql(insertSql());
        bind();
        q.execute();
        saved = q.value(0).toInt();
        // Takes the rounded entry 5, so the stock drops by exactly the quantity stored in the row.
        // The new id has to be read before this call, because q is used again here.
        LowerStock(q, id_c, values.at(5).toDouble());
    });
    if (r.error) {
        forms::ShowRefusedWrite(u"Pozycja rozchodu nie została zapisana:"_s, *r.error);
        return false;
    }
    idd_out = saved;
    Tag = 10;
    return true;
}
