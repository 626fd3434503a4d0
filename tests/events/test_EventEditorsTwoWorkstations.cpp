// The event module's editors on two workstations: a save over another
// workstation's change or delete of the same row is refused and told, and
// what was typed stays in the window.

#include "InspectionFixture.h"
#include "TwoWorkstations.h"
#include "inspections/uEV_IC_Add.h"
#include "inspections/uEV_PDM_Edit.h"
#include "schedule/uEV_Harmonogram_Edit.h"
#include "schedule/uEV_PP_Form_Edit.h"

using namespace Qt::Literals::StringLiterals;

// Puts four editors through the same lost-update check. Each is described by a RowEditorKind: a
// label, the table and column concerned, a function that adds a row and returns its ID, and one
// that opens the editor on that ID. ExpectNoLostUpdate() takes the kinds in turn against the
// fixture's database. Stops and examinations are added by plain SQL, orders through their record
// class and inspections through an inherited helper.
class EventEditorsOnTwoWorkstations : public Inspections {
protected:
    void SetUp() override
    {
        Inspections::SetUp();
        // Added on top of the base set-up for the planned stop, whose editing depends on this
        // right.
        orvo_set->U.planp_edit = true;
    }

    int insert(const QString& sql) { return myFib->InsertReturningID(q, sql, {}); }
    // A planned order of the press, as its editor stores one.
    int addOrder()
    {
        TORVO_EV_AR ar;
        TORVO_EVFHRec& f = ar.f;
        f.mode = EventKind::PlannedOrder;
        f.nazwa = u"Przegląd prasy"_s;
        f.maszyna_id = kPress;
        f.p_podmiot = TEV_Harmonogram_Edit::SubjectOf[0];
        f.timeA = TDateTime::fromQDateTime(QDateTime(QDate(2026, 3, 2), QTime(8, 0)));
        f.p_status = PlannedStatus::Planned;
        f.gorder = EventOrder::PlannedOpen;
        f.pr_dodal_id = f.pr_odpow_id = kUser;
        // id_out is read after this call, which stores the order; a failed insert is reported
        // here, before its ID is used.
        EXPECT_TRUE(ar.InsertUpdateFO(q, 0, 0, -1, -1).ok());
        return ar.id_out;
    }
};

TEST_F(EventEditorsOnTwoWorkstations, ASaveOverAnotherWorkstationsChangeOrDeleteIsRefusedAndKeepsWhatWasTyped)
{
    const RowEditorKind kinds[] = {
        {"planned order", u"EV"_s, u"NAME"_s, [&] { return addOrder(); },
         [](int id) { return OpenRowEditor::Edit(id, &TEV_Harmonogram_Edit::MultiEdit_nazwa); }},
        {"inspection", u"EV"_s, u"NAME"_s, [&] { return addInspection(u"Obchód"_s); },
         [](int id) {
             // The inspection editor has to be built with buildForm(), hence the extra step that
             // the other three do without.
             return OpenRowEditor::Edit<TEV_IC_Add>(id, &TEV_IC_Add::MultiEdit_nazwa,
                                                    [](TEV_IC_Add& w) { w.buildForm(); });
         }},
        {"planned stop", u"EV_PLANP"_s, u"OPIS"_s,
         [&] {
             return insert(
                 u"INSERT INTO EV_PLANP (ID_M, ODD, DOD, ID_PW, OPIS) VALUES (1, timestamp '2026-03-02 "
                 u"06:00:00', timestamp '2026-03-02 14:00:00', 8, 'Przerwa')"_s);
         },
         [](int id) { return OpenRowEditor::Edit(id, &TEV_PP_Form_Edit::MultiEdit_nazwa); }},
        {"examination", u"EV_PDM"_s, u"BADANIE"_s,
         [&] {
             return insert(
                 u"INSERT INTO EV_PDM (CZAS, BADANIE, ID_M) VALUES (timestamp '2026-03-02 09:30:00', "
                 u"'Termowizja', 1)"_s);
         },
         [](int id) { return OpenRowEditor::Edit(id, &TEV_PDM_Edit::MultiEdit_nazwa); }},
    };
    for (const RowEditorKind& kind : kinds)
        ExpectNoLostUpdate(t.db(), kind);
}
