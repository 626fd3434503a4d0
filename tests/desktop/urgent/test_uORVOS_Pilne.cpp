// The urgent-matters report on a real database: which rows each section
// lists, what a planned order names as its subject, a select that fails, the
// window's fit and its opening from the launcher.

#include "DesktopWindows.h"
#include "EventRows.h"
#include "ModalDriver.h"
#include "PdfText.h"
#include "PrintoutCheck.h"
#include "WholeTexts.h"
#include "launchers/uORVOS_Window.h"
#include "look/controls/Panel.h"
#include "reports/uKVXC_FRX.h"
#include "uORVOS_WF.h"
#include "urgent/uORVOS_Pilne.h"

#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;

namespace test_uORVOS_Pilne {

// The sections' headings as the report prints them, in its order.
const QStringList kHeadings{
    u"Niezatwierdzone zgłoszenia awarii"_s,
    u"Niezakończone awarie / usterki"_s,
    u"Zadania i zlecenia w toku"_s,
    u"Zadania i zlecenia zaplanowane na dni 10"_s,
    u"Zadania i zlecenia z przekroczonym licznikiem"_s,
    u"Zadania i zlecenia przeterminowane"_s,
    u"Części poniżej stanów minimalnych"_s,
    u"Przekroczone terminy uprawnień pracowników"_s,
};
// The values are indexes into kHeadings, ZA being 0 and U being 7, so both lists must keep the
// same order. Nowhere is 8, one past the last heading.
enum Section { ZA, NA, HT, H, CC, HP, CMIN, U, Nowhere };

// Gives a quoted SQL literal to the whole second; milliseconds are dropped.
QString sqlMoment(const QDateTime& t)
{
    return u"'"_s + t.toString(u"yyyy-MM-dd hh:mm:ss"_s) + u"'"_s;
}

// Text read back from a PDF can break or space a phrase differently from the source, so both sides
// of a comparison are stripped of white space first.
QString unspaced(const QString& s)
{
    QString out;
    for (const QChar c : s)
        if (!c.isSpace()) out += c;
    return out;
}

// The sections in which text stands, by the heading printed last before it.
QList<int> sectionsOf(const QString& pdfText, const QString& text)
{
    // Positions below are all counted in this stripped text, so headings and needle must be
    // stripped the same way.
    const QString all = unspaced(pdfText);
    QList<qsizetype> starts;
    for (const QString& h : kHeadings)
        starts << all.indexOf(unspaced(h));
    QList<int> found;
    const QString needle = unspaced(text);
    // Each occurrence adds an entry, so a row printed twice in one section gives two equal entries
    // and fails a comparison with a single one.
    for (qsizetype at = all.indexOf(needle); at >= 0; at = all.indexOf(needle, at + 1)) {
        int section = Nowhere;
        // The last heading that starts before the text wins. With headings at 0, 100 and 200, a
        // text at 150 belongs to section 1. A heading that was not found has start -1 and is
        // skipped; text ahead of all headings stays Nowhere.
        for (int s = 0; s < kHeadings.size(); ++s)
            if (starts[s] >= 0 && starts[s] < at) section = s;
        found << section;
    }
    return found;
}

class UrgentReport : public EventRows {
protected:
    void SetUp() override
    {
        EventRows::SetUp();
        // Set before any window is opened, because the report is expected to print it as its
        // footer.
        orvo_set->stopka1 = u"Zakład Północ"_s;
        // Each test gets an empty factory of its own, and the previous one is kept so that
        // TearDown() can put it back. Windows registered by a test therefore don't leak into later
        // ones.
        keptFactory = std::exchange(orvo_wf, std::make_unique<TORVOS_MFactory>());
    }

    void TearDown() override
    {
        orvo_wf = std::move(keptFactory);
        EventRows::TearDown();
    }

    // Every kind of row, each either listed in its section or left out.
    void fixture()
    {
        // Read once, so that all the dates below are offsets from the same moment.
        const QDateTime now = QDateTime::currentDateTime();
        // Midnight has already passed when the test runs, so a planned order with this date counts
        // as overdue.
        const QString today = sqlMoment(QDateTime(now.date(), QTime(0, 0)));
        const QString yesterday = u"'"_s + now.date().addDays(-1).toString(Qt::ISODate) + u"'"_s;
        const QString todayDate = u"'"_s + now.date().toString(Qt::ISODate) + u"'"_s;
        script(u"INSERT INTO MASZYNY (ID, NAZWA, SYMBOL) VALUES (6, 'Wiertarka', 'WT-2');\n"
               "INSERT INTO MASZYNY_LICZNIKI (ID, ID_M, STAN) VALUES (1, 5, 1500);\n"
               "INSERT INTO MASZYNY_LICZNIKI (ID, ID_M, STAN) VALUES (2, 6, 800);\n"
               "INSERT INTO KP_DICT (ID, TYP, KOD, FRAZA) VALUES (40, 5, 'TL', 'Tłocznia');\n"
               "INSERT INTO KP_DICT (ID, TYP, FRAZA) VALUES (41, 8, 'Prasy mimośrodowe');\n"
               "INSERT INTO KP_DICT (ID, TYP, FRAZA) VALUES (42, 7, 'Linia lakiernicza');\n"
               "INSERT INTO TOOLS (ID, NAZWA) VALUES (1, 'Nóż tnący');\n"
               "INSERT INTO PP_KARTA (ID, NAZWA) VALUES (1, 'Suwmiarka cyfrowa');\n"_s);
        // The subject goes to P_PODMIOT, and extra holds further column assignments, each written
        // with a leading comma and space.
        struct Ev {
            int mode, ok, status, subject;
            QString timea, name, extra;
        };
        // So far ahead that the date can't put an order in the planned or overdue section; only
        // the counter can get it listed.
        const QString far = u"'2099-01-01 08:00:00'"_s;
        // Mode 3 rows are expected among the requests, modes 0 and 4 among the failures, and mode
        // 7 rows in a section chosen by status, date and counter. Orders 1 to 7 days ahead fall
        // within the ten-day section, while the one at 11 days falls outside it.
        const Ev events[] = {
            {3, 0, 0, 0, today, u"Zgłoszenie wycieku"_s, {}},
            {3, 1, 0, 0, today, u"Zgłoszenie przyjęte"_s, {}},
            {0, 0, 0, 0, today, u"Awaria hydrauliki"_s, {}},
            {4, 0, 0, 0, today, u"Usterka osłony"_s, {}},
            {4, 1, 0, 0, today, u"Usterka usunięta"_s, {}},
            {7, 0, 1, 0, today, u"Wymiana pasów w toku"_s, {}},
            {7, 0, 0, 0, today, u"Przegląd zaległy od rana"_s, {}},
            {7, 0, 0, 4, sqlMoment(now.addDays(1)), u"Ostrzenie noża"_s, u", ID_T = 1"_s},
            {7, 0, 0, 5, sqlMoment(now.addDays(3)), u"Kalibracja suwmiarki"_s, u", ID_OP = 1"_s},
            {7, 0, 0, 2, sqlMoment(now.addDays(4)), u"Porządki w wydziale"_s, u", P_IDW = 40"_s},
            {7, 0, 0, 1, sqlMoment(now.addDays(5)), u"Przegląd grupy pras"_s, u", P_IDI = 41"_s},
            {7, 0, 0, 6, sqlMoment(now.addDays(6)), u"Mycie linii"_s, u", P_IDI = 42"_s},
            {7, 0, 0, 3, sqlMoment(now.addDays(7)), u"Szkolenie BHP"_s, {}},
            {7, 0, 0, 0, sqlMoment(now.addDays(11)), u"Przegląd za jedenaście dni"_s, {}},
            {7, 0, 2, 0, today, u"Przegląd zakończony"_s, {}},
            {7, 0, 0, 0, far, u"Wymiana oleju po licznik"_s, u", P_CM = 1, P_COUNT = 1000"_s},
            {7, 0, 0, 0, far, u"Smarowanie równy licznik"_s, u", P_CM = 1, P_COUNT = 800, ID_M = 6"_s},
        };
        int id = 100;
        for (const Ev& e : events) {
            // The first row gets id 101. Every row starts on object 5, whose counter is 1500; the
            // last one is moved to object 6, whose counter of 800 equals its set value.
            script(u"INSERT INTO EV (ID, MODE, OK, P_STATUS, P_PODMIOT, TIMEA, NAME, ID_M, ID_PO) "
                   "VALUES (%1, %2, %3, %4, %5, %6, '%7', 5, 7);"_s.arg(++id)
                       .arg(e.mode)
                       .arg(e.ok)
                       .arg(e.status)
                       .arg(e.subject)
                       .arg(e.timea, e.name));
            // mid(2) cuts the leading comma and space: ", ID_T = 1" becomes "UPDATE EV SET ID_T =
            // 1 WHERE ID = 108". The id is the one just inserted, as it was raised in the
            // statement above.
            if (!e.extra.isEmpty()) script(u"UPDATE EV SET %1 WHERE ID = %2;"_s.arg(e.extra.mid(2)).arg(id));
        }
        // Only the first part should be listed, with 2 in stock against a minimum of 5. The others
        // cover a negative stock with a minimum of 0, a part marked NOT_USE although short, and a
        // stock equal to its minimum.
        script(u"INSERT INTO CZESCI (ID, NAZWA, SYMBOL, ILE, IMIN, NOT_USE) VALUES (1, 'Pasek klinowy', "
               u"'PK-1', 2, "
               "5, 0);\n"
               "INSERT INTO CZESCI (ID, NAZWA, SYMBOL, ILE, IMIN, NOT_USE) VALUES (2, 'Łożysko kulkowe', "
               "'LK-1', "
               "-1, 0, 0);\n"
               "INSERT INTO CZESCI (ID, NAZWA, SYMBOL, ILE, IMIN, NOT_USE) VALUES (3, 'Filtr wycofany', "
               "'FW-1', 1, "
               "5, 1);\n"
               "INSERT INTO CZESCI (ID, NAZWA, SYMBOL, ILE, IMIN, NOT_USE) VALUES (4, 'Uszczelka pełna', "
               "'UP-1', 5, "
               "5, 0);\n"_s);
        // %1 stands twice and both places get yesterday. The first and third rows thus differ in
        // CW, which shows that an expired entry with CW 0 is left out.
        script(
            u"INSERT INTO UPRAWNIENIA (ID, NAZWA, ID_U, CW, WAZNE) VALUES (1, 'SEP do 1 kV', 7, 1, %1);\n"
            "INSERT INTO UPRAWNIENIA (ID, NAZWA, ID_U, CW, WAZNE) VALUES (2, 'UDT wózki', 8, 1, %2);\n"
            "INSERT INTO UPRAWNIENIA (ID, NAZWA, ID_U, CW, WAZNE) VALUES (3, 'Spawanie bez kontroli', 8, 0, "
            "%1);\n"_s.arg(yesterday, todayDate));
    }

    // The window shown and built at its first activation.
    std::unique_ptr<TORVOS_Pilne> open()
    {
        auto w = std::make_unique<TORVOS_Pilne>();
        w->show();
        // The build hangs on the activation event, so pending events are run here; callers can
        // then examine the finished report at once.
        QApplication::processEvents();
        return w;
    }

    // The report's text, read back from its PDF.
    QString reportText(TORVOS_Pilne& w)
    {
        const QString pdf = dir.filePath(u"pilne.pdf"_s);
        // EXPECT rather than ASSERT, since a fatal assertion can't be used in a function that
        // returns a value.
        EXPECT_TRUE(SaveCheckedPdf(*w.frxReport1, pdf));
        return PdfPageTexts(pdf).join(u' ');
    }

    QTemporaryDir dir;
    std::unique_ptr<TORVOS_MFactory> keptFactory;
};

TEST_F(UrgentReport, EachRowStandsInItsSectionOrNowhere)
{
    fixture();
    auto w = open();
    // Fatal, because everything after it reads the prepared report.
    ASSERT_TRUE(w->frxReport1->Prepared());
    EXPECT_FALSE(w->Label_failure->isVisible());
    const QString text = reportText(*w);

    struct Case {
        QString text;
        int section; // Nowhere: not listed
    };
    const Case cases[] = {
        {u"Zgłoszenie wycieku"_s, ZA},
        {u"Zgłoszenie przyjęte"_s, Nowhere},
        {u"Awaria hydrauliki"_s, NA},
        {u"Usterka osłony"_s, NA},
        {u"Usterka usunięta"_s, Nowhere},
        {u"Wymiana pasów w toku"_s, HT},
        // Dated earlier today: overdue, not due.
        {u"Przegląd zaległy od rana"_s, HP},
        {u"Ostrzenie noża"_s, H},
        {u"NARZĘDZIE: Nóż tnący"_s, H},
        {u"Kalibracja suwmiarki"_s, H},
        {u"OPOMIAROWANIE: Suwmiarka cyfrowa"_s, H},
        {u"WYDZIAŁ: Tłocznia [ TL ]"_s, H},
        {u"GRUPA: Prasy mimośrodowe"_s, H},
        {u"LINIA: Linia lakiernicza"_s, H},
        {u"Zadanie ogólne"_s, H},
        {u"Przegląd za jedenaście dni"_s, Nowhere},
        {u"Przegląd zakończony"_s, Nowhere},
        // The counter past the set value is listed; one equal to it is not.
        {u"Wymiana oleju po licznik"_s, CC},
        {u"Smarowanie równy licznik"_s, Nowhere},
        {u"Pasek klinowy"_s, CMIN},
        {u"Łożysko kulkowe"_s, Nowhere},
        {u"Filtr wycofany"_s, Nowhere},
        {u"Uszczelka pełna"_s, Nowhere},
        // Expired yesterday is listed; expiring today is not yet.
        {u"SEP do 1 kV"_s, U},
        {u"UDT wózki"_s, Nowhere},
        {u"Spawanie bez kontroli"_s, Nowhere},
    };
    for (const Case& c : cases) {
        // An unlisted text must give an empty list. Text printed above the first heading would
        // give {Nowhere} instead, and so still fails.
        const QList<int> expected = c.section == Nowhere ? QList<int>{} : QList<int>{c.section};
        EXPECT_EQ(sectionsOf(text, c.text), expected) << c.text.toStdString();
    }

    // Every heading in the report's order, the title, the time of building and the footer.
    qsizetype last = -1;
    // A missing heading gives -1, which is never greater than last, so this loop checks presence
    // as well as order. sectionsOf() relies on that same order.
    for (const QString& h : kHeadings) {
        const qsizetype at = unspaced(text).indexOf(unspaced(h));
        EXPECT_GT(at, last) << h.toStdString();
        last = at;
    }
    EXPECT_TRUE(PdfTextHas(text, u"Pilne i przeterminowane"_s));
    EXPECT_TRUE(PdfTextHas(text, u"wygenerowano "_s + QDate::currentDate().toString(Qt::ISODate)));
    EXPECT_TRUE(PdfTextHas(text, u"Zakład Północ"_s));
    EXPECT_TRUE(PdfTextHas(text, u"Nowak Anna"_s));
    // The counter order with its set value and the counter; the part with its stock and minimum.
    EXPECT_TRUE(PdfTextHas(text, u"Wymiana oleju po licznik 1000 1500"_s));
    EXPECT_TRUE(PdfTextHas(text, u"PK-1 Pasek klinowy 2 5"_s));
    EXPECT_FALSE(text.contains(u"^L"_s));

    ExpectWholeTexts(*w);
}

TEST_F(UrgentReport, FailingSelectIsToldInTheWindow)
{
    // Dropped before the window opens, so that the very first build meets the failing select.
    script(u"DROP TABLE UPRAWNIENIA;"_s);
    auto w = open();
    ExpectWholeTexts(*w);
    EXPECT_FALSE(w->frxPreview1->isVisible());
    EXPECT_FALSE(w->Panel_pv->isEnabled());
    ASSERT_TRUE(w->Label_failure->isVisible());
    // The message has to name both the section that failed, by its printed heading, and the table
    // the database complained about.
    const QString told = w->Label_failure->text();
    EXPECT_TRUE(told.startsWith(u"Nie udało się przygotować raportu"_s)) << told.toStdString();
    EXPECT_TRUE(told.contains(u"Przekroczone terminy uprawnień pracowników"_s)) << told.toStdString();
    EXPECT_TRUE(told.contains(u"UPRAWNIENIA"_s)) << told.toStdString();

    // Once the table is back the window builds the report.
    script(u"CREATE TABLE UPRAWNIENIA (ID INTEGER NOT NULL PRIMARY KEY, M SMALLINT, NAZWA VARCHAR(400), "
           "ID_U INTEGER, ID_G INTEGER, CW SMALLINT, WAZNE DATE);"_s);
    // The new table has no rows, so an empty section must not count as a failure. The same window
    // is used again, which shows that the failed state is fully undone: preview back, message
    // gone, panel enabled.
    EXPECT_TRUE(w->BuildReport());
    EXPECT_TRUE(w->frxPreview1->isVisible());
    EXPECT_FALSE(w->Label_failure->isVisible());
    EXPECT_TRUE(w->Panel_pv->isEnabled());
}

TEST_F(UrgentReport, TheLauncherOpensTheRegisteredWindow)
{
    // Registers into the factory made in SetUp(), so it has to come before the launcher is asked
    // for the action.
    RegisterDesktopWindows();
    ASSERT_TRUE(orvo_wf->W.ActionAvailable(24));
    bool built = false;
    // Armed before WAction(), which doesn't return while the modal window is open; closing the
    // window in the handler is what lets the test go on.
    ModalDriver::whenModal<TORVOS_Pilne>([&built](TORVOS_Pilne* w) {
        built = w->frxReport1->Prepared();
        ExpectWholeTexts(*w);
        w->close();
    });
    orvo_wf->W.WAction(24);
    // Stays false if the window never appeared, as well as when it appeared without a prepared
    // report.
    EXPECT_TRUE(built);
}

} // namespace test_uORVOS_Pilne
