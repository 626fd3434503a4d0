/*
 * Drives TKVXC_DBInsertEdit, which ties a window's fields to the columns of one row, against a
 * temporary Firebird database. ToolEditor is a small real editor: it binds its fields when built,
 * loads on its first showing and saves on OK. The tests type into it, click OK and then read the
 * row over a separate connection. Editors take their database from the shared KVX object, so the
 * fixture swaps its own connection in before a window is built and swaps the former one back
 * afterwards. Mode 0 writes a new row, 1 edits and 2 clones.
 */
#include "DictionaryPick.h"
#include "FbDataSet.h"
#include "FbDatabase.h"
#include "FbQuery.h"
#include "FbScript.h"
#include "FbTransaction.h"
#include "MessageRecorder.h"
#include "ModalDriver.h"
#include "TempDatabase.h"
#include "WholeTexts.h"
#include "core/uKVX_CORE.h"
#include "core/uKVX_DIC.h"
#include "core/uKVX_LDICT.h"
#include "database/LoadedRowCheck.h"
#include "database/uKVXL_FIB.h"
#include "database/uKVX_CORE_DB.h"
#include "dialogs/dictionary/uKVX_DIC_P.h"
#include "dialogs/messages/uKVX_D_MSG.h"
#include "editors/uKVXC_DBInsertEdit.h"
#include "look/WidgetTag.h"
#include "look/controls/UMultiEdit.h"
#include "look/grid/UKXDBGrid.h"
#include "look/text/HtmlLabel.h"
#include "util/uKVXL.h"
#include "util/uKVXL_ean.h"

#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Row 500 was given its id by hand, so the table's highest id is never the
// id the generator gives a new row.
const QString kSchema = uR"(
create table narzedzia (id integer not null primary key, nazwa varchar(40), nr_inw varchar(20) unique,
  cena double precision, data_zak date, przeglad timestamp, aktywne smallint default 0, rodzaj integer,
  jednostka varchar(200), wydzial varchar(200), id_w integer references kp_dict(id), skrot varchar(12),
  notatka varchar(200), opis blob sub_type text, status integer default 0, barcode varchar(13));
create generator gen_narzedzia;
set term ^;
create trigger narzedzia_bi for narzedzia before insert as
begin if (new.id is null) then new.id = gen_id(gen_narzedzia, 1); end^
set term ;^
insert into kp_dict (id, typ, fraza) values (1, 3, 'Montaż');
insert into kp_dict (id, typ, fraza) values (2, 3, 'Narzędziownia');
insert into narzedzia values (500, 'Wiertarka', 'W-1', 12.5, '2024-03-05', '2024-06-01 08:30:00', 1, 2,
  'sztuka', 'stary tekst', 1, 'WRT', 'pierwsza linia', 'opis długi', 4, null);
)"_s;

constexpr int kWydzialy = 3; // dictionary of departments
constexpr int kRodzaje = 7;  // fixed list of kinds
// The only row the schema starts with. Its barcode is null, so a code written to the wrong row
// would show.
constexpr int kSource = 500;

// A record editor as the application's editors use the engine: bindings in
// its constructor, mode and row on its first showing, the save on OK.
class ToolEditor : public QDialog {
public:
    // ownSelect chooses who reads the row: the window with its own query, or the engine. The order
    // of the bindings below fixes the slot numbers, counted from 0, so skrot is 9 and opis is 11;
    // a test relies on both.
    ToolEditor(int aMode, int aIdd, bool ownSelect = false) : mode(aMode), idd(aIdd), ownSelect(ownSelect)
    {
        resize(600, 420);
        nazwa = field(0);
        nazwa->write_dbi_notnull(true);
        nrInw = field(1);
        cena = field(2, meFloat);
        dataZak = field(3, meDate);
        przeglad = field(4, meDateTime);
        aktywne = field(5, meBool);
        rodzaj = field(6);
        jednostka = field(7);
        wydzial = field(8);
        skrot = new QPlainTextEdit(this);
        notatka = new QPlainTextEdit(this);
        opis = new QPlainTextEdit(this);
        // The engine is given the database that is current at this moment. A window must therefore
        // be built after the swap and destroyed before the swap back.
        DIE = std::make_unique<TKVXC_DBInsertEdit>(this, *KVX->DB->BaseDataBase);
        DIE->AddME(nazwa, u"nazwa"_s, u"Nazwa"_s, u"szt."_s);
        DIE->AddME(nrInw, u"nr_inw"_s, u"Nr inw."_s, QString());
        DIE->AddME(cena, u"cena"_s, QString(), QString());
        DIE->AddME(dataZak, u"data_zak"_s, QString(), QString());
        DIE->AddME(przeglad, u"przeglad"_s, QString(), QString());
        DIE->AddME(aktywne, u"aktywne"_s, QString(), QString());
        // Stores the number of the chosen item in the fixed list, not its text.
        DIE->AddME_slid(rodzaj, u"rodzaj"_s, u"Rodzaj"_s, kRodzaje);
        // Stores the chosen phrase itself; the dictionary only helps to fill the field.
        DIE->AddMEwithDict(jednostka, u"jednostka"_s, u"Jednostka"_s, kWydzialy);
        // Two columns are involved: the text is shown from wydzial, but the choice is saved as an
        // id in id_w, and wydzial is not written.
        DIE->AddME_join_withDict(wydzial, u"wydzial"_s, u"id_w"_s, u"Wydział"_s, kWydzialy);
        DIE->AddADVMemo(skrot, u"skrot"_s);
        DIE->AddMemo(notatka, u"notatka"_s);
        DIE->AddADVMemoBlob(opis, u"opis"_s);
        // A value without a widget, read and set by name.
        DIE->AddVint(u"status"_s);
        okButton = new QPushButton(u"OK"_s, this);
        okButton->setGeometry(500, 380, 80, 24);
        connect(okButton, &QPushButton::clicked, this, &ToolEditor::okClick);
    }

    void showEvent(QShowEvent* e) override
    {
        QDialog::showEvent(e);
        // The flag is cleared before loading starts, so showing the window again does not load the
        // row over what the user has typed.
        if (std::exchange(first, false)) activated();
    }

    void activated()
    {
        DIE->mode = mode;
        DIE->idd = idd;
        DIE->tabela = table;
        DIE->barcode_field = barcodeField;
        // Runs after the table name is set, because the limits come from that table's columns, and
        // before the return for mode 0, so a new row is limited as well.
        DIE->LimitTexts();
        // A new row has nothing to load: loaded stays false and loadedStatus stays 0, which makes
        // its first saved status 1.
        if (mode == 0) return;
        if (ownSelect) {
            // The department's name from the dictionary, as the list shows it.
            DIE->TRDS->start();
            // The alias puts the dictionary phrase under the name wydzial, hiding the text column
            // of that name. The left join keeps a row that has no department. The version column
            // is required: it is what lets a save notice that the row has changed since, and
            // without it the row is not loaded.
            DIE->DS->setSelectSql(
                u"select n.id, n.nazwa, n.nr_inw, n.cena, n.data_zak, n.przeglad, n.aktywne, "
                "n.rodzaj, n.jednostka, d.fraza as wydzial, n.id_w, n.skrot, n.notatka, "
                "n.opis, n.status, "_s +
                LoadedRowCheck::VersionColumn(u"n"_s) +
                u" from narzedzia n left join kp_dict d on d.id = n.id_w where n.id = :id"_s);
            DIE->DS->setParam(0, idd);
            DIE->DS->open();
        }
        // True tells the engine that the window has already opened its query; with false the
        // engine reads the row with a select of its own.
        loaded = DIE->GetData(ownSelect);
        loadedStatus = DIE->GetIntByName(u"status"_s);
    }

    void okClick()
    {
        // True means a required field is empty; stop here, before anything is written.
        if (DIE->ME_NotNullTest()) return;
        // Counted from the loaded value and not from the slot, so clicking OK again after a
        // refused save does not raise it twice: 4 becomes 5 however often it is tried.
        DIE->SetIntByName(u"status"_s, loadedStatus + 1);
        const int id = DIE->OK();
        // Zero means the save was refused. The window stays open with everything typed, and
        // idd_out and the tag keep their initial values.
        if (id == 0) return;
        idd_out = id;
        // The tag tells the caller that the row was saved, and idd_out which row it was.
        SetTag(this, 10);
        accept();
    }

    // Rows are 30 pixels apart, so row 2 sits at y = 10 + 2 * 30 = 70.
    TMultiEdit* field(int row, TMultiEditTyp kind = meString)
    {
        auto* me = new TMultiEdit(this);
        me->setGeometry(150, 10 + row * 30, 200, TMultiEdit::FieldHeight);
        me->changemode(kind);
        return me;
    }

    int mode, idd;
    bool ownSelect;
    QString table = u"narzedzia"_s;
    QString barcodeField = u"barcode"_s;
    bool first = true;
    bool loaded = false;
    int loadedStatus = 0;
    int idd_out = 0;
    TMultiEdit *nazwa, *nrInw, *cena, *dataZak, *przeglad, *aktywne, *rodzaj, *jednostka, *wydzial;
    QPlainTextEdit *skrot, *notatka, *opis;
    QPushButton* okButton;
    std::unique_ptr<TKVXC_DBInsertEdit> DIE;
};

TDateTime at(const QString& text)
{
    return TDateTime::fromQDateTime(QDateTime::fromString(text, u"yyyy-MM-dd hh:mm:ss"_s));
}

// Goes through key presses, so the field's length limit applies; writevstring puts a value in
// whole, past that limit.
void clearAndType(TMultiEdit* me, const QString& text)
{
    me->Fedit->clear();
    QTest::keyClicks(me->Fedit, text);
}

// Chooses an entry in the dictionary picker that the editor's button opens.
void pickFromDictionary(TMultiEdit* me, const QString& fraza)
{
    ChooseInDictionaryPicker(fraza);
    QTest::mouseClick(me->button(), Qt::LeftButton);
}

class RowEditor : public ::testing::Test {
protected:
    void SetUp() override
    {
        fb::RunScript(t.db(), kSchema);
        // After the swap mainDb holds the application's former database, and the shared pointer
        // leads to the temporary one.
        std::swap(KVX->DB->BaseDataBase, mainDb);
        KVX->DIC->SetDict(kWydzialy, u"Wydziały"_s, u"Nazwa"_s, QString(), QString());
        // The fixed list is shared and outlives one test, so it is filled only when its first
        // entry is missing; otherwise each test would add the three kinds again. Their order gives
        // the stored numbers: 0 ręczne, 1 elektryczne, 2 pneumatyczne.
        if (KVX->LD->FN(kRodzaje, 0) == u"????"_s)
            for (const QString& s : {u"ręczne"_s, u"elektryczne"_s, u"pneumatyczne"_s})
                KVX->LD->Add(kRodzaje, s);
    }

    void TearDown() override
    {
        std::swap(KVX->DB->BaseDataBase, mainDb);
        // The hint about required fields is a shared window with a timer. It is stopped and hidden
        // here so it does not reach into the next test.
        if (KVX_D_MSG) {
            KVX_D_MSG->Timer1->stop();
            KVX_D_MSG->hide();
        }
    }

    // Reads over the fixture's own connection and not the editor's, so it sees a save only once
    // that save is committed.
    QVariant column(int id, const QString& name)
    {
        return t.firstValue(u"select %1 from narzedzia where id = %2"_s.arg(name).arg(id));
    }

    int count() { return t.firstValue(u"select count(*) from narzedzia"_s).toInt(); }

    // Opens the editor as its launcher does and waits until it has loaded.
    std::unique_ptr<ToolEditor> open(int mode, int idd, bool ownSelect = false)
    {
        auto e = std::make_unique<ToolEditor>(mode, idd, ownSelect);
        e->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(e.get()));
        ExpectWholeTexts(*e);
        return e;
    }

    void fillNewTool(ToolEditor& e)
    {
        // The quote, semicolon and percent sign would upset a statement put together from text;
        // they must reach the column unchanged.
        clearAndType(e.nazwa, u"Klucz O'Brien; 100%"_s);
        clearAndType(e.nrInw, u"K-7"_s);
        clearAndType(e.cena, u"3.25"_s);
        e.dataZak->writedate(at(u"2025-01-02 00:00:00"_s));
        e.przeglad->writedatetime(at(u"2025-02-03 04:05:06"_s));
        e.aktywne->writevbool(true);
        e.rodzaj->SetIDSList(1);
        e.notatka->setPlainText(u"linia 1\nlinia 2"_s);
        // Far longer than the varchar columns, but below the 100000 characters the engine allows a
        // blob memo.
        e.opis->setPlainText(QString(40000, u'ź'));
        e.skrot->setPlainText(u"KLU"_s);
    }

    TempDatabase t;
    // Declared after t, so it is destroyed first: the second connection closes before the
    // temporary database goes away. It starts as the connection to be swapped in, despite its
    // name.
    std::unique_ptr<fb::Database> mainDb = t.connectAgain();
};

} // namespace

TEST_F(RowEditor, NewRowTakesItsIdFromItsOwnInsertAndItsBarCodeGoesToThatRow)
{
    auto e = open(0, 0);
    fillNewTool(*e);
    pickFromDictionary(e->wydzial, u"Narzędziownia"_s);
    pickFromDictionary(e->jednostka, u"Montaż"_s);
    QTest::mouseClick(e->okButton, Qt::LeftButton);

    EXPECT_FALSE(e->isVisible());
    EXPECT_EQ(GetTag(e.get()), 10);
    const int id = e->idd_out;
    EXPECT_EQ(id, 1) << "the generator's id, not the table's highest (500)";
    EXPECT_EQ(column(id, u"nazwa"_s).toString(), u"Klucz O'Brien; 100%"_s);
    EXPECT_EQ(column(id, u"nr_inw"_s).toString(), u"K-7"_s);
    EXPECT_DOUBLE_EQ(column(id, u"cena"_s).toDouble(), 3.25);
    EXPECT_EQ(column(id, u"data_zak"_s).toDate(), QDate(2025, 1, 2));
    EXPECT_EQ(column(id, u"przeglad"_s).toDateTime().toString(u"yyyy-MM-dd hh:mm:ss"_s),
              u"2025-02-03 04:05:06"_s);
    EXPECT_EQ(column(id, u"aktywne"_s).toInt(), 1);
    EXPECT_EQ(column(id, u"rodzaj"_s).toInt(), 1) << "the item's number, not its text";
    EXPECT_EQ(column(id, u"jednostka"_s).toString(), u"Montaż"_s) << "a dictionary field keeps the text";
    EXPECT_EQ(column(id, u"id_w"_s).toInt(), 2) << "a join keeps the id";
    EXPECT_FALSE(column(id, u"wydzial"_s).isValid()) << "and writes no text";
    EXPECT_EQ(column(id, u"notatka"_s).toString(), u"linia 1\nlinia 2"_s);
    EXPECT_EQ(column(id, u"opis"_s).toString(), QString(40000, u'ź'));
    EXPECT_EQ(column(id, u"skrot"_s).toString(), u"KLU"_s);
    EXPECT_EQ(column(id, u"status"_s).toInt(), 1);
    // The bar code is made from the row's id, so it can be written only once the insert has given
    // that id.
    EXPECT_EQ(column(id, u"barcode"_s).toString(), Code_Ean->Ean13Create(1));
    EXPECT_FALSE(column(kSource, u"barcode"_s).isValid()) << "the highest row is left alone";
}

TEST_F(RowEditor, EditLoadsEveryKindAndWritesTheRowBackUnderItsId)
{
    auto e = open(1, kSource, true);
    ASSERT_TRUE(e->loaded);
    EXPECT_EQ(e->nazwa->vString(), u"Wiertarka"_s);
    // The limit is the length of the column, varchar(40).
    EXPECT_EQ(e->nazwa->textLimit(), 40);
    EXPECT_FLOAT_EQ(e->cena->vFloat(), 12.5f);
    EXPECT_EQ(e->dataZak->vDate(), at(u"2024-03-05 00:00:00"_s));
    EXPECT_EQ(e->przeglad->vDateTime(), at(u"2024-06-01 08:30:00"_s));
    EXPECT_TRUE(e->aktywne->vBool());
    EXPECT_EQ(e->rodzaj->Fedit->text(), u"pneumatyczne"_s);
    EXPECT_EQ(e->jednostka->vString(), u"sztuka"_s);
    EXPECT_EQ(e->wydzial->vString(), u"Montaż"_s) << "the text of the window's own join";
    EXPECT_EQ(GetTag(e->wydzial), 1);
    EXPECT_EQ(e->skrot->toPlainText(), u"WRT"_s);
    // The tenth field bound, hence slot 9; skrot is varchar(12).
    EXPECT_EQ(e->DIE->C[9].advmemo_maxlength, 12);
    EXPECT_EQ(e->notatka->toPlainText(), u"pierwsza linia"_s);
    EXPECT_EQ(e->opis->toPlainText(), u"opis długi"_s);
    // A blob column declares no length, so the engine applies a limit of its own.
    EXPECT_EQ(e->DIE->C[11].advmemo_maxlength, 100000);
    EXPECT_EQ(e->loadedStatus, 4);
    // The field was bound as "nr_inw"; names are found whatever their case.
    EXPECT_EQ(e->DIE->GetStrByName(u"NR_INW"_s), u"W-1"_s);
    QLabel *caption = nullptr, *unit = nullptr;
    for (QLabel* l : e->findChildren<QLabel*>()) {
        if (l->text() == u"Nazwa"_s) caption = l;
        if (l->text() == u"szt."_s) unit = l;
    }
    ASSERT_TRUE(caption && unit);
    // QRect::right() is the last pixel inside the rectangle, so 1 is added to reach the edge. The
    // caption then ends 4 pixels before the field, and the unit starts 4 pixels after it.
    EXPECT_EQ(caption->geometry().right() + 1, e->nazwa->x() - 4);
    EXPECT_EQ(unit->x(), e->nazwa->geometry().right() + 1 + 4);

    clearAndType(e->nazwa, u"Wiertarka udarowa"_s);
    // Exactly 12 characters, the most the column holds, so this one must be accepted.
    e->skrot->setPlainText(u"WIERTARKA-UD"_s);
    pickFromDictionary(e->wydzial, u"Narzędziownia"_s);
    QTest::mouseClick(e->okButton, Qt::LeftButton);

    EXPECT_FALSE(e->isVisible());
    EXPECT_EQ(e->idd_out, kSource);
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(column(kSource, u"nazwa"_s).toString(), u"Wiertarka udarowa"_s);
    EXPECT_EQ(column(kSource, u"skrot"_s).toString(), u"WIERTARKA-UD"_s);
    EXPECT_EQ(column(kSource, u"id_w"_s).toInt(), 2);
    // The text column keeps its old content although another department was picked, because a join
    // writes only id_w.
    EXPECT_EQ(column(kSource, u"wydzial"_s).toString(), u"stary tekst"_s);
    EXPECT_EQ(column(kSource, u"status"_s).toInt(), 5);
    EXPECT_EQ(column(kSource, u"barcode"_s).toString(), Code_Ean->Ean13Create(kSource));

    // Saved again with nothing changed: still the row's id.
    auto again = open(1, kSource);
    QTest::mouseClick(again->okButton, Qt::LeftButton);
    EXPECT_EQ(again->idd_out, kSource);
    EXPECT_EQ(column(kSource, u"nazwa"_s).toString(), u"Wiertarka udarowa"_s);
    EXPECT_EQ(column(kSource, u"wydzial"_s).toString(), u"stary tekst"_s);
    EXPECT_EQ(again->wydzial->vString(), u"stary tekst"_s) << "the engine's select reads the text column";
}

// Typing stops at what a column holds in every mode; a longer text written
// whole (a pick, a paste into a memo) is refused with its field named, never
// cut, and nothing is written.
TEST_F(RowEditor, ATextLongerThanItsColumnIsRefusedByNameInEveryMode)
{
    // Each text is written whole, past the typing limit. The refusal names a field by its caption,
    // as "Nazwa", and one bound without a caption by its column, as "skrot".
    const struct {
        const char* what;
        std::function<void(ToolEditor&)> write;
        QString refusal;
    } cases[] = {
        {"field", [](ToolEditor& e) { e.nazwa->writevstring(QString(41, u'N')); },
         u"Pole „Nazwa” ma 41 znaków, a mieści 40."_s},
        {"memo", [](ToolEditor& e) { e.skrot->setPlainText(u"WIERTARKA-UDAROWA"_s); },
         u"Pole „skrot” ma 17 znaków, a mieści 12."_s},
        {"plain memo", [](ToolEditor& e) { e.notatka->setPlainText(QString(201, u'x')); },
         u"Pole „notatka” ma 201 znaków, a mieści 200."_s},
    };
    for (const int mode : {0, 1}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << mode << ' ' << c.what);
            // ownSelect has no effect in mode 0, which returns before any select.
            auto e = open(mode, mode == 0 ? 0 : kSource, true);
            if (mode == 0) fillNewTool(*e);
            clearAndType(e->nrInw, QString(25, u'7'));
            // 25 digits were typed and 20 stayed, the length of nr_inw. Typing is stopped quietly,
            // so only the text written whole below causes a message.
            EXPECT_EQ(e->nrInw->vString(), QString(20, u'7'));
            c.write(*e);
            MessageRecorder messages;
            QTest::mouseClick(e->okButton, Qt::LeftButton);
            EXPECT_TRUE(e->isVisible());
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_TRUE(messages.shown[0].second.contains(c.refusal)) << qPrintable(messages.shown[0].second);
            // Covers both modes: no row was added, and the check below shows that the existing one
            // was not changed.
            EXPECT_EQ(count(), 1);
            EXPECT_EQ(column(kSource, u"nazwa"_s).toString(), u"Wiertarka"_s);
        }
    }
}

TEST_F(RowEditor, CloneWritesANewRowAndLeavesItsSourceAsItWas)
{
    auto e = open(2, kSource);
    ASSERT_TRUE(e->loaded);
    // nr_inw is unique, so a clone has to be given another number before it can be saved.
    clearAndType(e->nrInw, u"W-2"_s);
    QTest::mouseClick(e->okButton, Qt::LeftButton);

    const int id = e->idd_out;
    EXPECT_EQ(id, 1);
    EXPECT_EQ(count(), 2);
    // Columns the clone must carry over untouched. nr_inw, status and barcode differ on purpose
    // and are checked one by one below.
    for (const char* name : {"nazwa", "cena", "data_zak", "przeglad", "rodzaj", "id_w", "opis"})
        EXPECT_EQ(column(id, QString::fromLatin1(name)), column(kSource, QString::fromLatin1(name))) << name;
    EXPECT_FALSE(column(id, u"wydzial"_s).isValid()) << "a join writes its id column only";
    EXPECT_EQ(column(id, u"nr_inw"_s).toString(), u"W-2"_s);
    // One more than the 4 loaded from the source, whose own status stays at 4.
    EXPECT_EQ(column(id, u"status"_s).toInt(), 5);
    EXPECT_EQ(column(id, u"barcode"_s).toString(), Code_Ean->Ean13Create(id));
    EXPECT_EQ(column(kSource, u"nr_inw"_s).toString(), u"W-1"_s);
    EXPECT_EQ(column(kSource, u"status"_s).toInt(), 4);
    EXPECT_FALSE(column(kSource, u"barcode"_s).isValid());
}

TEST_F(RowEditor, RequiredFieldsLeftEmptyAreMarkedAndNothingIsWritten)
{
    const QColor plain = TMultiEdit::PlainBox;
    const QColor marked(0xFF, 0x8C, 0x8C);
    QWidget w;
    // No table or mode is set: the test for required fields looks only at the editors.
    TKVXC_DBInsertEdit engine(&w, t.db());
    const struct {
        TMultiEditTyp kind;
        // Tells whether an untouched editor of this kind counts as empty. An integer, a yes/no
        // field and a list pass even when required, without being filled in.
        bool empty;
    } cases[] = {{meString, true},   {meFloat, true}, {meDate, true},       {meDateTime, true},
                 {meInteger, false}, {meBool, false}, {meStringList, false}};
    std::vector<TMultiEdit*> editors;
    for (const auto& c : cases) {
        auto* me = new TMultiEdit(&w);
        me->changemode(c.kind);
        me->write_dbi_notnull(true);
        engine.AddME(me, u"f%1"_s.arg(editors.size()), QString(), QString());
        editors.push_back(me);
    }
    auto* optional = new TMultiEdit(&w);
    engine.AddME(optional, u"opt"_s, QString(), QString());
    // A slot without a widget, which the test for required fields has to pass over.
    engine.AddVint(u"status"_s);

    EXPECT_TRUE(engine.ME_NotNullTest());
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(editors[i]->Fedit->palette().color(QPalette::Base), cases[i].empty ? marked : plain)
            << cases[i].kind;
    EXPECT_EQ(optional->Fedit->palette().color(QPalette::Base), plain);
    ASSERT_TRUE(KVX_D_MSG);
    EXPECT_EQ(KVX_D_MSG->HTMLabel1->miniHtml(), u"zaznaczone pola są wymagane"_s);

    editors[0]->writevstring(u"x"_s);
    editors[1]->writevfloat(0.5f);
    editors[2]->writedate(at(u"2025-01-02 00:00:00"_s));
    editors[3]->writedatetime(at(u"2025-01-02 10:00:00"_s));
    EXPECT_FALSE(engine.ME_NotNullTest());
    EXPECT_EQ(editors[0]->Fedit->palette().color(QPalette::Base), plain) << "repainted by its change";

    // In a window: the name is missing, the save is refused and nothing written.
    auto e = open(0, 0);
    fillNewTool(*e);
    // Cleared after everything else was filled in, so the name alone holds up the save.
    e->nazwa->Fedit->clear();
    QTest::mouseClick(e->okButton, Qt::LeftButton);
    EXPECT_TRUE(e->isVisible());
    EXPECT_EQ(e->nrInw->vString(), u"K-7"_s);
    EXPECT_EQ(count(), 1);
}

TEST_F(RowEditor, RefusedSaveKeepsTheWindowOpenWithWhatWasTypedAndSaysWhy)
{
    const QString notSaved = u"Wpis nie został zapisany:<br>"_s;
    // arrange runs after the window has loaded and been filled, just before OK. An empty says
    // means that only the opening words are checked, because the rest comes from the database.
    const struct {
        const char* name;
        int mode;
        std::function<void(ToolEditor&, TempDatabase&)> arrange;
        QString says;
    } cases[] = {
        {"duplicate on insert", 0, [](ToolEditor& e, TempDatabase&) { clearAndType(e.nrInw, u"W-1"_s); },
         notSaved + u"taka wartość jest już zapisana w innym wpisie"_s},
        {"duplicate on clone", 2, [](ToolEditor&, TempDatabase&) {},
         notSaved + u"taka wartość jest już zapisana w innym wpisie"_s},
        {"reference to nothing", 1, [](ToolEditor& e, TempDatabase&) { SetTag(e.wydzial, 77); },
         notSaved + u"wpis wskazuje na rekord, którego nie ma w bazie danych"_s},
        {"text too long", 1,
         [](ToolEditor& e, TempDatabase&) {
             // The window lets more be typed than the column holds.
             e.nazwa->limitText(100);
             // With the limit raised to 100, 41 characters get past the engine's own check, and
             // the refusal comes from the varchar(40) column instead.
             clearAndType(e.nazwa, QString(41, u'x'));
         },
         notSaved + u"tekst jest dłuższy, niż pozwala baza danych"_s},
        {"row deleted meanwhile", 1,
         [](ToolEditor&, TempDatabase& t) {
             // Here t is the case's own database, not the fixture's. The row goes after the window
             // has loaded it, so the update finds nothing to change.
             fb::RunScript(t.db(), u"delete from narzedzia where id = 500;"_s);
         },
         notSaved + u"rekordu nie ma już w bazie danych"_s},
        {"table gone", 0, [](ToolEditor& e, TempDatabase&) { e.DIE->tabela = u"narzedzia_stare"_s; },
         QString()},
        {"name that is no identifier", 0,
         [](ToolEditor& e, TempDatabase&) { e.DIE->tabela = u"narzedzia (nazwa) values ('x'); --"_s; },
         notSaved + u"Niedozwolona nazwa w zapytaniu: narzedzia (nazwa) values ('x'); --"_s},
        {"bar code column missing: the row is not kept either", 0,
         [](ToolEditor& e, TempDatabase&) { e.DIE->barcode_field = u"kod_ean"_s; }, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A database for each case, since one of them deletes the row the others need.
        TempDatabase fresh;
        fb::RunScript(fresh.db(), kSchema);
        auto db = fresh.connectAgain();
        // db now holds the fixture's connection. The inner block ends the editor's life before the
        // swap back, while the database it was built on is still there.
        std::swap(KVX->DB->BaseDataBase, db);
        {
            MessageRecorder messages;
            auto e = open(c.mode, kSource);
            if (c.mode == 0) fillNewTool(*e);
            // Makes the name differ from the stored one, so a write that slipped through would
            // show. It comes before arrange, which may replace it.
            clearAndType(e->nazwa, e->nazwa->vString() + u" nowa"_s);
            c.arrange(*e, fresh);
            // Taken after arrange, as that may have typed a name of its own.
            const QString typed = e->nazwa->vString();
            QTest::mouseClick(e->okButton, Qt::LeftButton);

            EXPECT_TRUE(e->isVisible());
            EXPECT_EQ(GetTag(e.get()), 0);
            EXPECT_EQ(e->idd_out, 0);
            EXPECT_EQ(e->nazwa->vString(), typed);
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_EQ(messages.shown[0].first, MessageKind::Warning);
            if (c.says.isEmpty())
                EXPECT_TRUE(messages.shown[0].second.startsWith(notSaved))
                    << qPrintable(messages.shown[0].second);
            else
                EXPECT_EQ(messages.shown[0].second, c.says);
            // For the missing bar code column this shows that the row's insert was undone too:
            // both writes stand or fall together.
            EXPECT_EQ(
                TempDatabase::firstValue(fresh.db(), u"select count(*) from narzedzia where id <> 500"_s), 0);
            // Also holds when the row was deleted: the select then gives an empty value, which is
            // not the typed name.
            EXPECT_NE(TempDatabase::firstValue(fresh.db(), u"select nazwa from narzedzia"_s).toString(),
                      typed);
            // A refused save must end its transaction, so that an open window holds no locks on
            // the table.
            EXPECT_FALSE(e->DIE->TRQ->active());
        }
        std::swap(KVX->DB->BaseDataBase, db);
    }
}

TEST_F(RowEditor, ASaveOverAChangeSavedElsewhereAfterLoadingIsRefusedWhicheverSelectLoadedTheRow)
{
    for (const bool ownSelect : {false, true}) {
        SCOPED_TRACE(ownSelect ? "window's own select" : "engine's select");
        // Puts the row back for the second pass. Without it the name would still be the one saved
        // at the end of the first pass, and the check that it stayed "Wiertarka" would fail.
        fb::RunScript(t.db(), u"update narzedzia set nazwa = 'Wiertarka', cena = 12.5 where id = 500;"_s);
        MessageRecorder messages;
        auto e = open(1, kSource, ownSelect);
        ASSERT_TRUE(e->loaded);
        clearAndType(e->nazwa, u"Wiertarka udarowa"_s);
        // Another workstation (t.db() is a connection of its own) saves the row.
        fb::RunScript(t.db(), u"update narzedzia set cena = 99 where id = 500;"_s);
        QTest::mouseClick(e->okButton, Qt::LeftButton);

        EXPECT_TRUE(e->isVisible());
        EXPECT_EQ(e->idd_out, 0);
        EXPECT_EQ(e->nazwa->vString(), u"Wiertarka udarowa"_s);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].second,
                  u"Wpis nie został zapisany:<br>wpis został zmieniony na innym stanowisku po otwarciu "
                  u"okna.<br>Zamknij okno i otwórz wpis ponownie, aby zobaczyć zmiany."_s);
        // The other workstation's price stays, and none of this window's fields were written, not
        // even the name that nobody else had changed.
        EXPECT_DOUBLE_EQ(column(kSource, u"cena"_s).toDouble(), 99);
        EXPECT_EQ(column(kSource, u"nazwa"_s).toString(), u"Wiertarka"_s);

        // Opened again, it shows that change and its own save keeps it.
        auto again = open(1, kSource, ownSelect);
        EXPECT_FLOAT_EQ(again->cena->vFloat(), 99.f);
        clearAndType(again->nazwa, u"Wiertarka udarowa"_s);
        QTest::mouseClick(again->okButton, Qt::LeftButton);
        EXPECT_EQ(again->idd_out, kSource);
        EXPECT_EQ(column(kSource, u"nazwa"_s).toString(), u"Wiertarka udarowa"_s);
        // The second save started from the price 99, so writing the row back does not return it to
        // 12.5.
        EXPECT_DOUBLE_EQ(column(kSource, u"cena"_s).toDouble(), 99);
    }
}

TEST_F(RowEditor, AWindowWhoseOwnSelectReadsNoVersionDoesNotLoad)
{
    MessageRecorder messages;
    QWidget w;
    TKVXC_DBInsertEdit engine(&w, *KVX->DB->BaseDataBase);
    engine.AddVStr(u"nazwa"_s);
    engine.mode = 1;
    engine.idd = kSource;
    engine.tabela = u"narzedzia"_s;
    engine.TRDS->start();
    // Has no version column. A save could not tell whether the row had changed since, so the
    // engine refuses at loading rather than at saving.
    engine.DS->setSelectSql(u"select nazwa from narzedzia where id = 500"_s);
    engine.DS->open();
    EXPECT_FALSE(engine.GetData(true));
    ASSERT_EQ(messages.shown.size(), 1u);
    // Reported as a stop, whereas a refused save is a warning.
    EXPECT_EQ(messages.shown[0].first, MessageKind::Stop);
}

TEST_F(RowEditor, RowThatIsGoneIsNotLoaded)
{
    MessageRecorder messages;
    // No row has this id. The window still opens, but loaded stays false and the user gets one
    // message.
    auto e = open(1, 404);
    EXPECT_FALSE(e->loaded);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].second, u"rekordu nie ma już w bazie danych"_s);
}

TEST_F(RowEditor, EveryOneOfTheHundredAndOneSlotsIsLoadedFoundAndWritten)
{
    QStringList columns;
    // Both places marked %1 take the number, giving "c5 integer default 5". The row is inserted
    // with its id alone, so each column holds its own number and a slot loaded from the wrong
    // column would show.
    for (int i = 0; i <= TKVXC_DBInsertEdit::MaxSlot; ++i)
        columns << u"c%1 integer default %1"_s.arg(i);
    fb::RunScript(t.db(), u"create table szerokie (id integer not null primary key, %1);\n"
                          "insert into szerokie (id) values (1);"_s.arg(columns.join(u", "_s)));
    QWidget w;
    TKVXC_DBInsertEdit engine(&w, *KVX->DB->BaseDataBase);
    for (int i = 0; i <= TKVXC_DBInsertEdit::MaxSlot; ++i)
        ASSERT_EQ(engine.AddVint(u"c%1"_s.arg(i)), i);
    EXPECT_EQ(engine.AddVint(u"c101"_s), -1) << "no slot left";
    // The refused binding did not move the index of the last used slot.
    EXPECT_EQ(engine.idx, TKVXC_DBInsertEdit::MaxSlot);

    engine.mode = 1;
    engine.idd = 1;
    engine.tabela = u"szerokie"_s;
    ASSERT_TRUE(engine.GetData(false));
    EXPECT_EQ(engine.C[100].vint, 100);
    // Found by its name in capitals, in the last slot, so the search must run to the very end.
    EXPECT_EQ(engine.IndexByField(u"C100"_s), 100);
    EXPECT_EQ(engine.GetIntByName(u"c100"_s), 100);
    engine.SetIntByName(u"c100"_s, -7);
    engine.SetIntByName(u"c0"_s, 9);
    EXPECT_EQ(engine.OK(), 1);
    // The first and the last slot were both written: 9 + (-7) = 2. Left at their defaults they
    // would give 0 + 100 = 100.
    EXPECT_EQ(t.firstValue(u"select c0 + c100 from szerokie where id = 1"_s).toInt(), 2);
}
