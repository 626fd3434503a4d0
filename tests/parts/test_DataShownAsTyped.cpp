// Names, symbols and descriptions typed with tags and entities show as typed
// in every parts window that shows them, and in the project's printout.

#include "PartsFixture.h"
#include "ShownRegister.h"
#include "ShownRowEditor.h"
#include "ShownTexts.h"
#include "editor/uPARTS_Form_Edit.h"
#include "projects/uPROJECT_form.h"
#include "projects/uPROJECT_form_Edit.h"
#include "reports/uKVXC_FRX.h"

#include <QTextDocument>

namespace test_parts_shown {

// Each constant joins a plain word or letter with tags, an entity or both, so a window that
// renders or escapes the text shows something else than was typed.
const QString kName = u"Łożysko "_s + TypedTags;
const QString kSymbol = u"L"_s + TypedEntity + u"1"_s;
const QString kText = u"Opis "_s + TypedTags + u" "_s + TypedEntity;

// Stores one part, one project with a history row, and one person, all with such texts, for the
// windows to show.
class PartsShownAsTyped : public SignedInParts {
protected:
    void SetUp() override
    {
        SignedInParts::SetUp();
        orvo_set->U.projekty = true;
        part = addPart({{u"nazwa"_s, kName}, {u"symbol"_s, kSymbol}, {u"opis"_s, kText}});
        // The project points to this person through id_po, so the surname carries tags as well.
        const int person = insert(u"insert into kp_users (nazwisko, imie) values (:n, 'Anna')"_s, {kName});
        project =
            insert(u"insert into projekty (nazwa, opis, status, id_po, czas_pr, czas_pz, czas_d, czas_z, "
                   u"id_m, wz) values (:n, :o, 1, :p, current_date, current_date, current_date, "
                   u"current_date, 0, 0)"_s,
                   {kName, kText, person});
        // The history row is named kSymbol, which the project's own row does not contain. The
        // printout can therefore show kSymbol only by printing the history.
        insert(u"insert into projekty_h (idp, czas, nazwa, opis) values (:p, current_timestamp, :n, :o)"_s,
               {project, kSymbol, kText});
    }
    int part = 0;
    int project = 0;
};

TEST_F(PartsShownAsTyped, PartsWindowsAndTheProjectPrintoutShowDataAsTyped)
{
    // Each check opens its window inside its own lambda, so the window is gone before the next one
    // opens.
    CheckEachWindow({
        {"parts register",
         [&] {
             ShownParts r;
             ExpectShownAsTyped(r.w, {kName, kSymbol, kText});
         }},
        {"part editor",
         [&] {
             ShownRowEditor<TPARTS_Form_Edit> e(1, part);
             ExpectShownAsTyped(e.w, {kName, kSymbol, kText});
         }},
        {"projects register",
         [&] {
             ShownRegister<TPROJECT_form> r;
             // The project must be selected first, since the details are then filled for the
             // selected row.
             r.select(project);
             r.w.UpdateDetails();
             ExpectShownAsTyped(r.w, {kName, kText});
         }},
        {"project editor",
         [&] {
             ShownRowEditor<TPROJECT_form_Edit> e(1, project);
             ExpectShownAsTyped(e.w, {kName, kText});
         }},
        {"project printout",
         [&] {
             ShownRegister<TPROJECT_form> r;
             r.select(project);
             QString printed;
             // Takes the report in place of the preview and must be set before Print(). If
             // preparing fails, the ASSERT leaves only the lambda, printed stays empty and the
             // checks below fail. The hook belongs to this window and needs no restoring.
             r.w.ShowReport = [&](TfrxReport& report) {
                 ASSERT_TRUE(report.PrepareReport());
                 printed = report.Document()->toPlainText().replace(QChar::Nbsp, u' ');
             };
             r.w.Print(TPROJECT_form::PrintProject);
             for (const QString& typed : {kName, kSymbol, kText})
                 EXPECT_TRUE(printed.contains(typed)) << qPrintable(typed) << "\n" << qPrintable(printed);
         }},
    });
}

} // namespace test_parts_shown
