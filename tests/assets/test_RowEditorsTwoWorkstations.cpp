// The side registers' editors on two workstations: a save over another
// workstation's change or delete of the same row is refused and told, and
// what was typed stays in the window.

#include "SignedInAssets.h"
#include "TwoWorkstations.h"
#include "personnel/uPERSONEL_UM_Form.h"
#include "side/uASSET_Dokuments.h"
#include "side/uFIRMY_Edit.h"

using namespace Qt::Literals::StringLiterals;

class SideRegisterEditors : public SignedInAssets {};

// The firm, the document and the qualification go through one shared check, so an editor added to
// the array gets the same test. Each row of the array brings its own insert and its own way of
// opening the editor.
TEST_F(SideRegisterEditors, ASaveOverAnotherWorkstationsChangeOrDeleteIsRefusedAndKeepsWhatWasTyped)
{
    // The machine and the user come first because two of the inserts below store their ids: the
    // document in id_m, the qualification in id_u.
    const int press = addMachine({{u"nazwa"_s, u"Prasa"_s}, {u"symbol"_s, u"P1"_s}});
    const int welder = insert(u"insert into kp_users (nazwisko, imie) values ('Nowak', 'Anna')"_s, {});
    // Each entry holds a label, the table, the column that is changed, a function that inserts a
    // row and returns its id, and one that opens the editor on that id with the field to type in.
    // The insert functions capture press and welder by reference, so the array must not outlive
    // this test body.
    const RowEditorKind kinds[] = {
        {"firm", u"firmy"_s, u"nazwa"_s,
         [&] {
             return insert(
                 u"insert into firmy (nazwa, nazwas, kraj, kod, miasto, ulica) values ('Hydro sp. z "
                 u"o.o.', 'Hydro', 'Polska', '00-001', 'Gdańsk', 'Portowa 1')"_s,
                 {});
         },
         [](int id) { return OpenRowEditor::Edit(id, &TFIRMY_Edit::ME_nazwa); }},
        {"document", u"dokumenty"_s, u"nazwa"_s,
         [&] {
             return insert(u"insert into dokumenty (nazwa, id_m, jest) values ('Instrukcja', :m, 1)"_s,
                           {press});
         },
         [](int id) { return OpenRowEditor::Edit(id, &TASSET_Dokuments_Edit::ME_nazwa); }},
        {"qualification", u"uprawnienia"_s, u"nazwa"_s,
         [&] {
             return insert(u"insert into uprawnienia (nazwa, id_u) values ('Spawanie TIG', :u)"_s, {welder});
         },
         [](int id) { return OpenRowEditor::Edit(id, &TPERSONEL_UM_Form_Edit::MultiEdit_name); }},
    };
    for (const RowEditorKind& kind : kinds)
        ExpectNoLostUpdate(t.db(), kind);
}
