// The firms register on a real database: the list and its filter items, the
// side grid and its web link, the lower pages, the picker's return record,
// the editor's required fields, the rights, the print and the delete.

#include "DictionaryPick.h"
#include "MessageRecorder.h"
#include "SignedInAssets.h"
#include "UserChoice.h"
#include "WholeTexts.h"
#include "WidgetInput.h"
#include "core/uKVX_USR.h"
#include "dialogs/messages/uKVX_D_MSG.h"
#include "editors/uKVXC_filtry.h"
#include "launchers/uORVOS_Window.h"
#include "look/WidgetTag.h"
#include "look/controls/Panel.h"
#include "look/controls/UMultiEdit.h"
#include "look/controls/UMultiFiltr.h"
#include "look/controls/XiButton.h"
#include "look/grid/StringGrid.h"
#include "look/text/HtmlLabel.h"
#include "register/uASSET_Edit.h"
#include "reports/uKVXC_FRX.h"
#include "side/uFIRMY_Edit.h"
#include "side/uFIRMY_Form.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDate>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabWidget>

using namespace Qt::Literals::StringLiterals;

namespace {

// Dictionary numbers handed to addDict. The id it returns for a group goes into firmy.st1, and the
// id for a keyword goes into firmy_l.ids beside the firm's id.
constexpr int kFirmGroupDict = 32;
constexpr int kKeywordDict = 9;

// The register as its launcher builds it, shown and loaded.
class ShownFirms {
public:
    // Mode and label are set before FormBuild so that they are in place for whatever the build
    // reads from them. With picker true the window acts as a chooser that returns a firm.
    explicit ShownFirms(bool picker = false)
    {
        w.select_mode = picker;
        w.select_label = u"wybierz firmę"_s;
        w.FormBuild();
        w.show();
        // EXPECT and not ASSERT: a fatal assertion returns from its function and cannot be used in
        // a constructor.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
        // The offscreen screen is smaller than the screens the window is made for.
        w.resize(1020, 740);
        // Lets the resize and the layout settle before a test measures texts or clicks.
        QCoreApplication::processEvents();
    }
    ~ShownFirms()
    {
        // A test may already have closed the window, for instance by confirming a choice, so it is
        // not closed twice.
        if (w.isVisible()) w.close();
    }

    // The short names listed, sorted.
    QStringList names() const { return SortedColumn(w.DV, u"NAZWAS"_s); }
    // The assertion leaves just this helper when the id is not listed; the failure is recorded,
    // but the calling test runs on.
    void select(int id) { ASSERT_TRUE(w.DV.DSA->LocateId(1, id)) << id; }
    // Filter items are reached by position: 1 is the activity combo, 2 the group, 3 the keyword
    // and 4 the black-list check box.
    QComboBox* activity() const { return w.fc->ob[1].combo; }
    // The side grid's value beside the first row of this name.
    QString sideValue(const QString& name) const
    {
        const StringGrid& g = *w.DV.vgrid;
        for (int row = 0; row < g.RowCount(); ++row)
            if (g.CellPlainText(0, row) == name) return g.CellPlainText(1, row);
        return u"<none>"_s;
    }

    TFIRMY_Form w;
};

// The first line of an editor's header.
QString headerLine(const Panel* header)
{
    // The header holds several labels, so the top one is found by its position, above y 10. Hidden
    // labels are skipped, which means the window must be shown first; with no match the result is
    // an empty string.
    for (const QLabel* l : header->findChildren<QLabel*>())
        if (l->y() < 10 && l->isVisible()) return l->text();
    return {};
}

} // namespace

class Firms : public SignedInAssets {
protected:
    void SetUp() override
    {
        // The base set-up comes first. The administrator's right is then given before any window
        // is built, so tests start with full rights and the one about missing rights takes it away
        // again.
        SignedInAssets::SetUp();
        orvo_set->U.isAdminS = true;
        orvo_set->stopka1 = u"Zakład Północ"_s;
    }

    // A firm of this short name; the full name adds " sp. z o.o.".
    int firm(const QString& nazwas, const QVariantMap& more = {})
    {
        // The map keeps its keys sorted, so keys() and values() come in the same order and each
        // name lines up with its value. With st2 = 1 the statement lists nazwa,nazwas,st2 and the
        // values :nazwa, :nazwas, :st2. A nazwa or nazwas passed in more is overwritten.
        QVariantMap columns = more;
        columns.insert(u"nazwas"_s, nazwas);
        columns.insert(u"nazwa"_s, nazwas + u" sp. z o.o."_s);
        const QStringList names = columns.keys();
        return insert(u"insert into firmy ("_s + names.join(u',') + u") values (:"_s + names.join(u", :"_s) +
                          u")"_s,
                      columns.values());
    }
    void addKeyword(int firmId, int keyword)
    {
        insert(u"insert into firmy_l (idf, ids) values (:f, :s)"_s, {firmId, keyword});
    }
    // The column name is put into the SQL text because an identifier cannot be a bound parameter.
    QVariant value(int id, const QString& column)
    {
        return t.firstValue(u"select %1 from firmy where id = %2"_s.arg(column).arg(id));
    }
};

TEST_F(Firms, TheRegisterOpensOnActiveFirmsAndEachFilterItemNarrowsTheList)
{
    const int suppliers = addDict(kFirmGroupDict, u"Dostawcy"_s);
    const int bearings = addDict(kKeywordDict, u"Łożyska"_s);
    // Each firm differs in what one filter looks at: Alfa has a group, Beta is inactive through
    // st2 = 1, and Gamma is on the black list through ocena = 1. Alfa and Beta share the keyword.
    const int alfa = firm(u"Alfa"_s, {{u"st1"_s, suppliers}});
    const int beta = firm(u"Beta"_s, {{u"st2"_s, 1}});
    firm(u"Gamma"_s, {{u"ocena"_s, 1}, {u"mnk"_s, u"nie płaci"_s}});
    addKeyword(alfa, bearings);
    addKeyword(beta, bearings);

    {
        // The block ends this window's life before the second one is built, so the reopened
        // register starts from whatever closing has left behind.
        ShownFirms r;
        ExpectWholeTexts(r.w);
        EXPECT_EQ(r.w.windowTitle(), u"Firmy"_s);
        EXPECT_FALSE(r.w.Panel_select->isVisible());
        EXPECT_EQ(r.activity()->currentText(), u"Tylko firmy aktywne"_s);
        EXPECT_EQ(r.names(), (QStringList{u"Alfa"_s, u"Gamma"_s}));

        TKVXC_Filtry& fc = *r.w.fc;
        // The cases run in order on one window, and each starts from the filter the previous one
        // left. Reordering them changes what has to be reset.
        const struct {
            const char* what;
            std::function<void()> set;
            QStringList expected;
        } cases[] = {
            {"all firms",
             [&] { ChooseInList(r.activity(), u"Wszytskie firmy"_s); },
             {u"Alfa"_s, u"Beta"_s, u"Gamma"_s}},
            {"inactive only", [&] { ChooseInList(r.activity(), u"Tylko firmy nieaktywne"_s); }, {u"Beta"_s}},
            {"by group",
             [&] {
                 // The case before left the inactive firms only, which would hide Alfa.
                 ChooseInList(r.activity(), u"Wszytskie firmy"_s);
                 fc.ob[2].mf->set_filtr(u"Dostawcy"_s, suppliers);
                 // The filter value was set from code, so the change handler is called by hand to
                 // bring the list up to date.
                 fc.OnChange(nullptr);
             },
             {u"Alfa"_s}},
            {"by keyword, over every firm",
             [&] {
                 // The group must go first: Beta has none and would stay hidden. Activity is still
                 // on all firms, which is why the inactive Beta is expected here.
                 fc.ob[2].mf->reset_filtr();
                 fc.ob[3].mf->set_filtr(u"Łożyska"_s, bearings);
                 fc.OnChange(nullptr);
             },
             {u"Alfa"_s, u"Beta"_s}},
            {"black list",
             [&] {
                 // Gamma has no keyword, so the keyword filter would leave the list empty once the
                 // black list is ticked.
                 fc.ob[3].mf->reset_filtr();
                 // The click is aimed near the left edge at half height, where the box itself is
                 // drawn, because the widget may be wider than its active area.
                 QTest::mouseClick(fc.ob[4].cb, Qt::LeftButton, {}, QPoint(8, fc.ob[4].cb->height() / 2));
             },
             {u"Gamma"_s}},
        };
        for (const auto& c : cases) {
            c.set();
            EXPECT_EQ(r.names(), c.expected) << c.what;
        }
    }
    // The activity item is not kept: a reopened register shows the active firms again.
    ShownFirms again;
    EXPECT_EQ(again.activity()->currentIndex(), 0);
    EXPECT_EQ(again.names(), (QStringList{u"Alfa"_s, u"Gamma"_s}));
}

TEST_F(Firms, TheSideGridPagesAndWebLinkFollowTheCurrentFirm)
{
    const int bearings = addDict(kKeywordDict, u"Łożyska"_s);
    // This firm fills everything the side grid and the pages show, while the second has just its
    // names, so moving between them shows values appearing and then going away.
    const int listed = firm(u"Gamma"_s, {{u"ocena"_s, 1},
                                         {u"mnk"_s, u"nie płaci"_s},
                                         {u"kod"_s, u"00-950"_s},
                                         {u"miasto"_s, u"Warszawa"_s},
                                         {u"www"_s, u"www.gamma.pl"_s},
                                         {u"opis"_s, u"hurtownia"_s},
                                         {u"k2"_s, u"Jan Lis 600 100 200"_s}});
    const int plain = firm(u"Alfa"_s);
    addKeyword(listed, bearings);

    {
        ShownFirms r;
        // Moving the current row is all the test does; the side grid, the memos and the keyword
        // list have to follow by themselves.
        r.select(listed);
        EXPECT_EQ(r.sideValue(u"status"_s), u"Aktywna"_s);
        EXPECT_EQ(r.sideValue(u"Miasto"_s), u"00-950 Warszawa"_s);
        EXPECT_EQ(r.sideValue(u"Czarna lista"_s), u"Tak"_s);
        EXPECT_EQ(r.sideValue(u"Przycyzna"_s), u"nie płaci"_s);
        EXPECT_EQ(r.w.AdvMemo1->toPlainText(), u"hurtownia"_s);
        EXPECT_EQ(r.w.AdvMemo_k2->toPlainText(), u"Jan Lis 600 100 200"_s);
        const fb::DataSet& keywords = *r.w.IndexC.DSA->FDS;
        ASSERT_EQ(keywords.rowCount(), 1);
        EXPECT_EQ(keywords.value(0, keywords.fieldIndex(u"FRAZA"_s)).toString(), u"Łożyska"_s);

        // The link offers to open the address or copy it.
        pickEntry(1);
        // No real link is clicked, so the test names the anchor itself before raising the event.
        // The menu entry was chosen beforehand because the menu opens inside the call; entry 1 is
        // the one that copies.
        r.w.DV.last_anchor = u"WWW"_s;
        r.w.DV.OnActionEvent(dvaSideGridLink);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), u"www.gamma.pl"_s);

        // Rows and keywords of the previous firm must not linger: the reason, the web address and
        // the keyword are all gone for this one.
        r.select(plain);
        EXPECT_EQ(r.sideValue(u"Czarna lista"_s), u"Nie"_s);
        EXPECT_EQ(r.sideValue(u"Przycyzna"_s), u"<none>"_s) << "only a black-listed firm has a reason";
        EXPECT_EQ(r.sideValue(u"WWW"_s), u"<none>"_s);
        EXPECT_EQ(r.w.IndexC.DSA->FDS->rowCount(), 0);
        // The page is changed last, so it is the one the window closes on and the next window is
        // expected to restore.
        r.w.AdvPageControl1->setCurrentIndex(TFIRMY_Form::PageContacts);
        ExpectWholeTexts(r.w);
    }
    // The pages open where the user left them.
    ShownFirms again;
    EXPECT_EQ(again.w.AdvPageControl1->currentIndex(), TFIRMY_Form::PageContacts);
}

TEST_F(Firms, AChoiceFillsTheReturnRecordWithOnlyTheContactsGiven)
{
    const struct {
        const char* what;
        QVariantMap contacts;
        QString adr3;
    } cases[] = {
        {"none", {}, QString()},
        {"mail only", {{u"mail"_s, u"biuro@delta.pl"_s}}, u"mail: biuro@delta.pl"_s},
        {"all three",
         {{u"tel"_s, u"22 111"_s}, {u"fax"_s, u"22 112"_s}, {u"mail"_s, u"biuro@delta.pl"_s}},
         u"tel: 22 111  fax: 22 112  mail: biuro@delta.pl"_s},
    };
    for (const auto& c : cases) {
        QVariantMap columns = c.contacts;
        columns.insert(u"ulica"_s, u"Polna 1"_s);
        columns.insert(u"kod"_s, u"00-001"_s);
        columns.insert(u"miasto"_s, u"Łódź"_s);
        columns.insert(u"nip"_s, u"123-45-67-890"_s);
        // The case's label doubles as the short name, so the firms of earlier cases stay in the
        // list and the wanted one has to be located by id.
        const int id = firm(QString::fromLatin1(c.what), columns);
        // The handler is registered before Firmy_get because that call blocks in the modal window
        // until the handler has confirmed it. Capturing id by reference works since the handler
        // runs within the same round.
        ModalDriver::whenModal<TFIRMY_Form>([&](TFIRMY_Form* w) {
            // The offscreen screen is smaller than the screens the window is made for.
            w->resize(1020, 740);
            QCoreApplication::processEvents();
            ExpectWholeTexts(*w);
            EXPECT_EQ(w->Label_select->text(), u"wybierz firmę"_s);
            ASSERT_TRUE(w->DV.DSA->LocateId(1, id));
            click(w->XiButton_ok);
        });
        ASSERT_TRUE(orvo_wf->W.Firmy_get(0)) << c.what;
        // The answer does not come back from the call but is left in this shared record, so it is
        // read after Firmy_get returns.
        const TRV& rv = orvo_wf->RV;
        EXPECT_EQ(rv.rid, id);
        EXPECT_EQ(rv.rname, QString::fromLatin1(c.what) + u" sp. z o.o."_s);
        EXPECT_EQ(rv.adr1, u"Polna 1"_s);
        EXPECT_EQ(rv.adr2, u"00-001 Łódź"_s);
        EXPECT_EQ(rv.adr3, c.adr3) << c.what;
        EXPECT_EQ(rv.nip, u"123-45-67-890"_s);
    }

    // Cancel leaves the record as it was.
    ModalDriver::whenModal<TFIRMY_Form>([](TFIRMY_Form* w) { click(w->XiButton_close); });
    EXPECT_FALSE(orvo_wf->W.Firmy_get(0));
    // The record still holds the answer of the last case, the one with all three contacts.
    EXPECT_EQ(orvo_wf->RV.adr3, cases[2].adr3);
}

TEST_F(Firms, ANewFirmNeedsItsNamesAndAddressAndStartsInPoland)
{
    addDict(kFirmGroupDict, u"Serwis"_s);
    TFIRMY_Edit w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    ExpectWholeTexts(w);
    EXPECT_EQ(w.windowTitle(), u"Firmy"_s);
    EXPECT_EQ(headerLine(w.Panel_header), u"Dodaj Firmy"_s);
    EXPECT_EQ(w.ME_kraj->vString(), u"Polska"_s);
    EXPECT_EQ(w.ME_st2->Fedit->text(), u"Aktywna"_s);
    EXPECT_EQ(w.ME_ocena->Fedit->text(), u"Nie"_s);

    // Both arrays run in the same order, so index i pairs a field with its text.
    TMultiEdit* required[] = {w.ME_nazwa, w.ME_nazwas, w.ME_kraj, w.ME_kod, w.ME_miasto, w.ME_ulica};
    const QString typed[] = {
        u"Elektro-Serwis sp. j."_s, u"Elektro"_s, u"Polska"_s, u"30-001"_s, u"Kraków"_s, u"Polna 5"_s};
    // Each round fills five fields and blanks one, which shows that every field is required by
    // itself. The window must stay open and no row may be written.
    for (size_t missing = 0; missing < std::size(required); ++missing) {
        for (size_t i = 0; i < std::size(required); ++i)
            required[i]->writevstring(i == missing ? QString() : typed[i]);
        click(w.XiButton_ok);
        EXPECT_TRUE(w.isVisible()) << missing;
        EXPECT_EQ(number(u"select count(*) from firmy"_s), 0) << missing;
        ASSERT_TRUE(KVX_D_MSG);
        EXPECT_EQ(KVX_D_MSG->HTMLabel1->plainText(), u"zaznaczone pola są wymagane"_s);
    }

    // The last round left just the street empty, so typing it completes the required fields.
    typeInto(w.ME_ulica, typed[5]);
    // The pick is prepared before the button is clicked, since the picker opens within that click.
    ChooseInDictionaryPicker(u"Serwis"_s);
    click(w.ME_grupa->button());
    w.AdvMemo_k3->setPlainText(u"dyżur 24h"_s);
    click(w.XiButton_ok);
    ASSERT_FALSE(w.isVisible());
    // Tag 10 marks a window closed by confirming, as it does for the register when a firm is
    // chosen.
    EXPECT_EQ(w.Tag, 10);
    const int id = w.idd_out;
    ASSERT_GT(id, 0);
    EXPECT_EQ(value(id, u"nazwas"_s).toString(), u"Elektro"_s);
    EXPECT_EQ(value(id, u"kraj"_s).toString(), u"Polska"_s);
    // The editor shows the group's name but keeps its id in the widget's tag, and that id is what
    // is stored. The check against 0 below rules out two unset values passing as equal.
    EXPECT_EQ(value(id, u"st1"_s).toInt(), GetTag(w.ME_grupa));
    EXPECT_NE(GetTag(w.ME_grupa), 0);
    // st2 = 0 is the stored form of "Aktywna"; a value of 1 means inactive.
    EXPECT_EQ(value(id, u"st2"_s).toInt(), 0);
    EXPECT_EQ(value(id, u"k3"_s).toString(), u"dyżur 24h"_s);
}

TEST_F(Firms, AnEditFromTheRegisterLoadsTheFirmAndTheListShowsWhatWasSaved)
{
    const int group = addDict(kFirmGroupDict, u"Producenci"_s);
    firm(u"Alfa"_s);
    // The firm is stored without country, postcode and street, which the editor requires, so they
    // have to be filled before it can be saved.
    const int beta = firm(u"Beta"_s, {{u"st1"_s, group}, {u"miasto"_s, u"Gdańsk"_s}, {u"ocena"_s, 1}});
    ShownFirms r;
    r.select(beta);
    ModalDriver::whenModal<TFIRMY_Edit>([&](TFIRMY_Edit* w) {
        ExpectWholeTexts(*w);
        EXPECT_EQ(headerLine(w->Panel_header), u"Edytuj Firmy"_s);
        EXPECT_EQ(w->ME_grupa->vString(), u"Producenci"_s);
        EXPECT_EQ(GetTag(w->ME_grupa), group);
        EXPECT_TRUE(w->ME_ocena->vBool());
        EXPECT_EQ(w->ME_kraj->vString(), QString()) << "only a new firm starts in Poland";
        typeInto(w->ME_miasto, u"Gdynia"_s);
        // Any text satisfies the required fields; without it the save would be refused and the
        // editor would stay open.
        for (TMultiEdit* me : {w->ME_kraj, w->ME_kod, w->ME_ulica})
            me->writevstring(u"x"_s);
        click(w->XiButton_ok);
    });
    click(r.w.DV.fbutton_action_edit);
    EXPECT_EQ(value(beta, u"miasto"_s).toString(), u"Gdynia"_s);
    // The list has to show the saved value and also stay on the edited firm.
    EXPECT_EQ(r.w.DV.DSA->ID(1), beta);
    EXPECT_EQ(r.w.DV.DSA->FBN(1, u"miasto"_s), u"Gdynia"_s);
}

TEST_F(Firms, WithoutTheAdministratorsRightTheRegisterIsBrowsedPrintedAndChosenOnly)
{
    // The right is taken away before the window is built, so the buttons are judged from their
    // state in a freshly opened register.
    orvo_set->U.isAdminS = false;
    const int alfa = firm(u"Alfa"_s);
    firm(u"Beta"_s);
    ShownFirms r(true);
    for (TXiButton* b : {r.w.DV.fbutton_action_add, r.w.DV.fbutton_action_edit, r.w.DV.fbutton_action_clone,
                         r.w.DV.fbutton_action_delete, r.w.IndexC.f_button_edit.data()})
        EXPECT_FALSE(b->isEnabled()) << qPrintable(b->objectName());
    ASSERT_TRUE(r.w.DV.fbutton_action_print->isEnabled());

    // The print: the list under the register's title, the time of the print and the company footer.
    bool previewed = false;
    // Picks the first entry of the menu the print button opens; like the preview handler, it has
    // to be set before the click.
    pickEntry(0);
    // The first function is the condition: it yields nothing until the active modal window is the
    // preview, recognised by its object name. The second then checks the report and closes the
    // preview so that the click can return.
    ModalDriver::when(
        [] {
            QWidget* w = QApplication::activeModalWidget();
            return w && w->objectName() == u"frxPreviewForm"_s ? w : nullptr;
        },
        [&](QWidget* w) {
            // The checks in this handler count for nothing if it is not run, so the flag proves
            // after the click that the preview did open.
            previewed = true;
            EXPECT_EQ(FR_Simple_Print.header, u"Firmy"_s);
            // Just the date at the start is compared, because the time after it changes from run
            // to run.
            EXPECT_TRUE(FR_Simple_Print.header2.startsWith(QDate::currentDate().toString(u"yyyy-MM-dd"_s)));
            EXPECT_EQ(FR_Simple_Print.stopka, u"Zakład Północ"_s);
            w->close();
        });
    click(r.w.DV.fbutton_action_print);
    EXPECT_TRUE(previewed);

    r.select(alfa);
    click(r.w.XiButton_ok);
    EXPECT_EQ(r.w.Tag, 10);
    // The choice is read from the window's own return fields here, not from the shared record that
    // Firmy_get fills.
    EXPECT_EQ(r.w.return_id, alfa);
    EXPECT_EQ(r.w.return_name, u"Alfa sp. z o.o."_s);

    // Without a logged-in user not even the print is offered.
    KVX->USR->CU.zalogowany = false;
    // A new window is built because the test looks at what a register opened after the sign-out
    // offers.
    ShownFirms signedOut;
    EXPECT_FALSE(signedOut.w.DV.fbutton_action_print->isEnabled());
}

TEST_F(Firms, ADeleteAfterTheQuestionUnlinksTheFirmFromObjectsAndKeywords)
{
    const int alfa = firm(u"Alfa"_s);
    const int keyword = addDict(kKeywordDict, u"Łożyska"_s);
    addKeyword(alfa, keyword);
    // The object names the same firm as producer and as supplier, so one delete has to clear both
    // columns.
    const int press = addMachine({{u"nazwa"_s, u"Prasa"_s}, {u"prod_fid"_s, alfa}, {u"dost_fid"_s, alfa}});
    ShownFirms r;
    r.select(alfa);

    // The answer is set before the click that asks the question. Refusal comes first, to show that
    // the firm stays listed.
    answer(false);
    click(r.w.DV.fbutton_action_delete);
    EXPECT_EQ(r.names(), QStringList{u"Alfa"_s});

    answer(true);
    click(r.w.DV.fbutton_action_delete);
    EXPECT_TRUE(r.names().isEmpty());
    EXPECT_EQ(number(u"select count(*) from firmy"_s), 0);
    EXPECT_EQ(number(u"select count(*) from firmy_l"_s), 0);
    // Ids are above zero, so a sum of 0 means that neither column still points to the deleted
    // firm. The object itself remains.
    EXPECT_EQ(number(u"select prod_fid + dost_fid from maszyny where id = %1"_s.arg(press)), 0);
}

TEST_F(Firms, AFirmChosenForTheObjectsProducerIsMarkedAsAFirmOfTheRegister)
{
    const int alfa = firm(u"Alfa"_s);
    TASSET_Edit e;
    e.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&e));
    // The mark must be hidden at first, or its showing later would prove nothing. isHidden looks
    // at the label's own state and does not depend on its parents being visible.
    ASSERT_TRUE(e.Label_mp->isHidden());
    // The producer button offers a menu before any window opens; its first entry leads to the
    // firms register.
    pickEntry(0);
    ModalDriver::whenModal<TFIRMY_Form>([&](TFIRMY_Form* w) {
        ASSERT_TRUE(w->DV.DSA->LocateId(1, alfa));
        click(w->XiButton_ok);
    });
    click(e.MultiEdit_producent->button());
    EXPECT_EQ(e.MultiEdit_producent->vString(), u"Alfa sp. z o.o."_s);
    // The field shows the full name while the tag carries the firm's id, which ties the object to
    // the register and not just to a typed text.
    EXPECT_EQ(GetTag(e.MultiEdit_producent), alfa);
    EXPECT_FALSE(e.Label_mp->isHidden());
    EXPECT_EQ(e.Label_mp->text(), u"BF"_s);
    e.hide();
}
