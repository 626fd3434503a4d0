// The object import on a real database: the rows added are the pasted ones,
// marked, in use and each with the barcode of its own id; what the table
// cannot hold is refused at the paste; without a type or a department
// nothing is added; a refused row adds no row of its paste; and the
// register's Import entry around it.

#include "MessageRecorder.h"
#include "SignedInAssets.h"
#include "UserChoice.h"
#include "WholeTexts.h"
#include "WidgetInput.h"
#include "import/uASSET_import.h"
#include "look/WidgetTag.h"
#include "look/controls/UMultiEdit.h"
#include "look/controls/XiButton.h"
#include "register/uASSET_Form.h"
#include "util/uKVXL_ean.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kCaptions = u"Nazwa\tOznaczenie\tSymbol\tOpis\tNr ewid.\tNr fab.\tUDT\tRok\r\n"_s;

// A sheet of objects: each line holds a name, a symbol and a year, the
// other cells empty.
QString Sheet(const QList<std::pair<QString, QString>>& rows)
{
    QString text = kCaptions;
    for (const auto& [name, year] : rows)
        text += name + u"\tS-"_s + name + u"\t\t\t\t\t\t"_s + year + u"\r\n"_s;
    return text;
}

} // namespace

class ObjectImport : public SignedInAssets {
protected:
    void SetUp() override
    {
        SignedInAssets::SetUp();
        type = addType(u"Prasa"_s);
        department = addDict(5, u"Tłocznia"_s);
    }

    // The window shown with the sheet pasted and the type and department
    // chosen as given.
    void open(TASSET_import& w, const QString& sheet, bool withType = true, bool withDepartment = true)
    {
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        QGuiApplication::clipboard()->setText(sheet);
        click(w.XiButton_paste);
        if (withType) {
            SetTag(w.MultiEdit_typ, type);
            w.MultiEdit_typ->writevstring(u"Prasa"_s);
        }
        if (withDepartment) {
            SetTag(w.MultiEdit_wydzial, department);
            w.MultiEdit_wydzial->writevstring(u"Tłocznia"_s);
        }
    }

    // The objects in the database, by name: "name|m|status|id_t|id_w|rok|barcode is the id's".
    std::string stored()
    {
        QStringList rows;
        fb::Transaction rt(&t.db());
        fb::Query rq(&t.db(), &rt);
        rt.start();
        rq.setSql(
            u"select nazwa, m, status, id_t, id_w, rok, barcode, id, symbol from maszyny order by id"_s);
        rq.execute();
        for (; !rq.eof(); rq.next())
            rows << u"%1|%2|%3|%4|%5|%6|%7|%8"_s.arg(rq.value(0).toString())
                        .arg(rq.value(1).toInt())
                        .arg(rq.value(2).toInt())
                        .arg(rq.value(3).toInt() == type ? u"typ"_s : u"?"_s)
                        .arg(rq.value(4).toInt() == department ? u"wydz"_s : u"?"_s)
                        .arg(rq.value(5).toInt())
                        .arg(rq.value(6).toString() == TCode_Ean().Ean13Create(rq.value(7).toInt()) ? u"kod"_s
                                                                                                    : u"?"_s)
                        .arg(rq.value(8).toString());
        rt.rollback();
        return rows.join(u'\n').toStdString();
    }

    int type = 0;
    int department = 0;
};

TEST_F(ObjectImport, AddsThePastedRowsMarkedInUseEachWithItsOwnBarcode)
{
    TASSET_import w;
    // A row without a name is left out by the paste; a year with a decimal zero is whole.
    open(w, Sheet({{u"Prasa A"_s, u"2004,0"_s}, {QString(), u"1999"_s}, {u"Prasa B"_s, QString()}}));
    ExpectWholeTexts(w);
    EXPECT_TRUE(w.Label_count->text().startsWith(u"rekordów do dodania: 2"_s))
        << qPrintable(w.Label_count->text());
    answer(true);
    click(w.XiButton_run);

    EXPECT_EQ(stored(), "Prasa A|1|0|typ|wydz|2004|kod|S-Prasa A\nPrasa B|1|0|typ|wydz|0|kod|S-Prasa B");
    EXPECT_EQ(w.last_id, number(u"select id from maszyny where nazwa = 'Prasa B'"_s));
    EXPECT_EQ(w.Tag, 10);
    // The box "Po wykonaniu zamknij okno" was ticked.
    EXPECT_FALSE(w.isVisible());
}

TEST_F(ObjectImport, WithoutTypeOrDepartmentOrAnAnsweredNoNothingIsAdded)
{
    const struct {
        bool type, department, yes;
        QString told;
    } cases[] = {
        {false, true, true, u"Nie wybrano domyślnego TYPU dla importowanych rekordów"_s},
        {true, false, true, u"Nie wybrano domyślnego WYDZIAŁU dla importowanych rekordów"_s},
        {false, false, true, u"Nie wybrano domyślnego TYPU dla importowanych rekordów"_s},
        {true, true, false, QString()},
    };
    for (const auto& c : cases) {
        TASSET_import w;
        open(w, Sheet({{u"Prasa A"_s, u"2004"_s}}), c.type, c.department);
        MessageRecorder messages;
        answer(c.yes);
        click(w.XiButton_run);
        EXPECT_EQ(number(u"select count(*) from maszyny"_s), 0);
        EXPECT_EQ(messages.shown.empty() ? QString() : messages.shown.front().second, c.told);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.last_id, 0);
    }
}

// Texts longer than their columns and years that are no whole numbers are
// refused by the paste, each named by its row of the sheet, before anything
// is written.
TEST_F(ObjectImport, ThePasteRefusesWhatTheTableCannotHold)
{
    const QString name200(200, u'n');
    const struct {
        const char* what;
        QString cells; // name, symbol, symbol 2, description, then the year
        QString fault; // empty: accepted
    } cases[] = {
        {"a name as long as its column", name200 + u"\tS\t\t\t\t\t\t2004"_s, {}},
        {"a name longer than its column", name200 + u"x\tS\t\t\t\t\t\t2004"_s,
         u"Wiersz 2, kolumna „Nazwa”: tekst ma 201 znaków, kolumna mieści 200."_s},
        {"a symbol longer than its column", u"Prasa\t"_s + QString(101, u's') + u"\t\t\t\t\t\t2004"_s,
         u"Wiersz 2, kolumna „Oznaczenie”: tekst ma 101 znaków, kolumna mieści 100."_s},
        {"a description longer than its column", u"Prasa\tS\t\t"_s + QString(401, u'o') + u"\t\t\t\t2004"_s,
         u"tekst ma 401 znaków, kolumna mieści 400."_s},
        {"a year as a power of ten", u"Prasa\tS\t\t\t\t\t\t1e3"_s,
         u"Wiersz 2, kolumna „Rok”: „1e3” nie jest liczbą całkowitą."_s},
        {"a year with a fraction", u"Prasa\tS\t\t\t\t\t\t2004,5"_s, u"„2004,5” nie jest liczbą całkowitą."_s},
        {"a year too large", u"Prasa\tS\t\t\t\t\t\t99999999999"_s,
         u"„99999999999” jest poza zakresem kolumny (od 0 do 2147483647)."_s},
        {"a negative year", u"Prasa\tS\t\t\t\t\t\t-5"_s, u"„-5” jest poza zakresem kolumny"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TASSET_import w;
        MessageRecorder messages;
        open(w, kCaptions + c.cells + u"\r\n"_s);
        EXPECT_EQ(w.imp.rows, c.fault.isEmpty() ? 1 : 0);
        if (c.fault.isEmpty()) {
            EXPECT_TRUE(messages.shown.empty());
        } else {
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_TRUE(messages.shown[0].second.contains(c.fault)) << qPrintable(messages.shown[0].second);
        }
        w.close();
    }
    EXPECT_EQ(number(u"select count(*) from maszyny"_s), 0);
}

TEST_F(ObjectImport, ARefusedRowAddsNoRowOfThePasteAndIsNamedByItsRowOfTheSheet)
{
    script(uR"(
create exception ex_refused 'odmowa';
set term ^;
create trigger maszyny_no_scrap for maszyny before insert as
begin if (new.nazwa = 'Złom') then exception ex_refused 'złom nie jest obiektem'; end^
set term ;^
)"_s);
    TASSET_import w;
    // A blank line in the sheet: the refused row is its fourth.
    const QString sheet = Sheet({{u"Prasa A"_s, u"2004"_s}}) + u"\r\n"_s +
                          Sheet({{u"Złom"_s, u"2004"_s}, {u"Prasa B"_s, u"2004"_s}}).mid(kCaptions.size());
    open(w, sheet);

    // What the window lets the user do while the run waits on the message.
    QStringList enabled;
    QString told;
    const MessagePresenter previous = SetMessagePresenter([&](MessageKind kind, const QString& text) {
        EXPECT_EQ(kind, MessageKind::Stop);
        told = text;
        for (QWidget* b : w.findChildren<QWidget*>())
            if (b->isEnabled() && (qobject_cast<TXiButton*>(b) || qobject_cast<QCheckBox*>(b)))
                enabled << b->objectName();
    });
    answer(true);
    click(w.XiButton_run);
    SetMessagePresenter(previous);

    EXPECT_TRUE(told.contains(u"Błąd SQL"_s)) << qPrintable(told);
    EXPECT_TRUE(told.contains(u"Wiersz 4 (Złom) nie został dodany"_s)) << qPrintable(told);
    EXPECT_TRUE(told.contains(u"złom nie jest obiektem"_s)) << qPrintable(told);
    EXPECT_TRUE(told.contains(u"Nie dodano żadnego wiersza"_s)) << qPrintable(told);
    EXPECT_TRUE(enabled.isEmpty()) << qPrintable(enabled.join(u' '));
    EXPECT_EQ(stored(), "");
    EXPECT_EQ(w.last_id, 0);
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.CheckBox_close->isChecked());
    EXPECT_TRUE(w.XiButton_run->isEnabled());
    w.close();
}

TEST_F(ObjectImport, TheRegistersImportClearsTheMarkersAndShowsTheLastObjectAdded)
{
    addMachine({{u"nazwa"_s, u"Stara"_s}, {u"status"_s, 0}, {u"m"_s, 1}});
    orvo_set->U.asset_edit = true;
    // Only an administrator may import.
    EXPECT_FALSE(TASSET_Form::MoreMenu(orvo_set->U).ItemEnabled[TASSET_Form::MoreImport]);
    orvo_set->U.isAdmin = true;

    TASSET_Form r;
    r.FormBuild();
    r.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&r));
    ModalDriver::whenModal<QMenu>([&](QMenu* menu) {
        ModalDriver::whenModal<TASSET_import>([&](TASSET_import* w) {
            EXPECT_EQ(number(u"select count(*) from maszyny where m <> 0"_s), 0);
            QGuiApplication::clipboard()->setText(
                Sheet({{u"Nowa 1"_s, u"2020"_s}, {u"Nowa 2"_s, u"2021"_s}}));
            click(w->XiButton_paste);
            SetTag(w->MultiEdit_typ, type);
            SetTag(w->MultiEdit_wydzial, department);
            answer(true);
            click(w->XiButton_run);
        });
        ClickMenuItem(menu, u"Import"_s);
    });
    r.DV.OnActionEvent(dvaMore);
    EXPECT_EQ(r.DV.DSA->FBN(1, u"nazwa"_s), u"Nowa 2"_s);
    EXPECT_EQ(number(u"select count(*) from maszyny where m <> 0"_s), 2);
    r.close();
}
