// The condition-monitoring examinations: the register opened on an object or
// on all, its subject texts, rating colours, file link and rights, and the
// editor's links with their clear buttons, required text, clone and the saves
// the database or another workstation refuses.

#include "EventEditorsFixture.h"
#include "MessageRecorder.h"
#include "dialogs/messages/uKVX_D_MSG.h"
#include "editors/uKVXC_filtry.h"
#include "inspections/uEV_PDM_Edit.h"
#include "inspections/uEV_PdM.h"
#include "launchers/ModuleWindows.h"
#include "look/controls/UMultiFiltr.h"
#include "look/controls/XiButton.h"
#include "look/grid/UKXDBGrid.h"
#include "look/grid/XDBGridColumn.h"
#include "look/text/HtmlLabel.h"

#include <QPlainTextEdit>

using namespace Qt::Literals::StringLiterals;

namespace {

// The register as its launcher opens it, shown and loaded.
class ShownExaminations {
public:
    // Both fields are set before show(), so the window is shown with its object already known. The
    // defaults, 0 and an empty name, are what the launcher passes for the register of all objects.
    explicit ShownExaminations(int mid = 0, const QString& mname = {})
    {
        w.mid = mid;
        w.mname = mname;
        w.show();
        // A constructor cannot hold an ASSERT, which returns from a void function, so a window
        // that fails to appear is recorded and the test goes on.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
        // The offscreen screen is smaller than the window's design.
        w.resize(1020, 720);
        // Lets the resize and whatever it queued take effect before a test reads the window.
        QCoreApplication::processEvents();
    }
    ~ShownExaminations()
    {
        if (w.isVisible()) w.close();
    }

    // Static, so that it also serves a register the launcher opened itself and a ModalDriver
    // handed over. fetchAll() comes first because rowCount() has to cover the whole result. The
    // names are sorted, so a test does not depend on the register's own order, but the list it
    // expects must be written in sorted order.
    static QStringList rows(TEV_PdM& w)
    {
        fb::DataSet& ds = *w.DV.DSA->FDS;
        ds.fetchAll();
        QStringList r;
        for (int row = 0; row < ds.rowCount(); ++row)
            r << ds.value(row, ds.fieldIndex(u"BADANIE"_s)).toString();
        r.sort();
        return r;
    }
    QStringList rows() { return rows(w); }
    // The ASSERT ends this method and not the calling test: when the id is not in the list the
    // failure is recorded and the caller carries on with the row that was current.
    void select(int id) { ASSERT_TRUE(w.DV.DSA->LocateId(1, id)); }
    QString current(const QString& field) { return w.DV.DSA->FBN(1, field); }
    // Hands the action number straight to the register's handler, without a click on the button.
    // For add, edit and clone the call returns once the editor has closed, so its ModalDriver must
    // be set up beforehand.
    void action(int nr) { w.DV.OnActionEvent(nr); }

    // The colours the grid gives the rating cell of view row `row`, as #rrggbb.
    std::pair<QString, QString> ratingColours(int row)
    {
        // Calls the grid's own draw handler with a made-up column and cell, so the colours are
        // read without painting. The cell keeps a pointer to the column, which therefore has to
        // live until the handler returns.
        TKXDBGrid& grid = *w.DV.dbgrid;
        TXColumn column;
        column.FieldName = u"oc1"_s;
        TXDrawCell cell;
        cell.Column = &column;
        cell.Row = row;
        cell.FontColor = Qt::black;
        // Gray is none of the expected backgrounds, so a handler that left the brush alone would
        // show up even for rating 0, which expects white.
        cell.BrushColor = Qt::gray;
        grid.onDrawColumnCell()(grid, cell);
        return {cell.FontColor.name(), cell.BrushColor.name()};
    }

    TEV_PdM w;
};

} // namespace

// Adds to the event fixture one index, one group and one file an examination can link to, the
// rights to edit and delete, and helpers that insert rows, open the editor on its own and read a
// row back as text. Helpers write to the table directly, so a register already open sees their
// rows only after dvaReload.
class Examinations : public EventEditors {
protected:
    // These three ids are written out as literals in the SetUp script, and exam() writes the
    // group's 90 as a literal too, so they have to be changed together.
    static constexpr int kIndex = 80;
    static constexpr int kGroup = 90;
    static constexpr int kFile = 4;

    void SetUp() override
    {
        EventEditors::SetUp();
        // Both rights are on by default. The test of rights overrides them for each case before it
        // opens a window.
        orvo_set->U.zalogowany = true;
        orvo_set->U.harmonogram_edit = true;
        orvo_set->U.harmonogram_del = true;
        script(u"INSERT INTO KP_DICT (ID, TYP, FRAZA) VALUES (80, 8, 'Sprężarki');\n"
               "INSERT INTO KP_DICT (ID, TYP, FRAZA) VALUES (90, 39, 'Termografia');\n"
               "INSERT INTO ZASOBY (ID, NAZWA, PATH, OFOLDER) VALUES (4, 'Raport', 'pdm/raport.pdf', 0);"_s);
    }

    void TearDown() override
    {
        // The message box is global and may not exist yet when no message has been shown. Its
        // timer is stopped so that it cannot fire into the next test, and the box is hidden before
        // the base fixture tears down.
        if (KVX_D_MSG) {
            KVX_D_MSG->Timer1->stop();
            KVX_D_MSG->hide();
        }
        EventEditors::TearDown();
    }

    // Filled by position, so setting a later member means writing those before it. A 0 stands for
    // no link or no rating. The time defaults to today at 9:30, which falls inside the current
    // year the register starts with; an older date takes the row out of the list.
    struct Exam {
        QString badanie;
        int idm = 0;
        int idi = 0;
        int oc1 = 0;
        int file = 0;
        QDateTime czas = QDateTime(QDate::currentDate(), QTime(9, 30));
    };
    // Inserts the row past the editor and returns its new id. The result and the description are
    // made from the name, so a test can tell whose text it sees: "Z plikiem" gets "opis: Z
    // plikiem". The group is 90 for each row made here.
    int exam(const Exam& e)
    {
        // The values are bound in the order of the placeholders. The signature and the group are
        // literals and take none, so eight values go with ten columns.
        const int id = myFib->InsertReturningID(
            q,
            u"INSERT INTO EV_PDM (CZAS, BADANIE, WYNIK, SYGNATURA, ID_M, ID_I, ID_G, OC1, FILE1, OPIS) "
            u"VALUES (:c, :b, :w, 'S/1', :m, :i, 90, :o, :f, :d)"_s,
            {e.czas, e.badanie, u"wynik: "_s + e.badanie, e.idm, e.idi, e.oc1, e.file,
             u"opis: "_s + e.badanie});
        EXPECT_GT(id, 0) << qPrintable(e.badanie);
        return id;
    }

    // The editor of examination idd in `mode`, shown.
    std::unique_ptr<TEV_PDM_Edit> editor(int mode, int idd = 0)
    {
        // The tests use mode 0 for a new row, 1 for an edit and 2 for a clone. Mode and id are set
        // before show(). The window is shown without a modal loop, so the test goes on beside it,
        // and it stays owned by the caller, who can still read Tag and idd_out after it has
        // closed.
        auto e = std::make_unique<TEV_PDM_Edit>();
        e->mode = mode;
        e->idd = idd;
        e->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(e.get()));
        return e;
    }
    static void click(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

    // Every column the editor shows, as one text.
    QString stored(int id)
    {
        // The values come joined by "|" in this order, which the expected strings follow. The time
        // is cut to its date, so a test can compare with today without knowing the minute of the
        // save. A missing row gives an empty string.
        return rows(u"SELECT BADANIE, WYNIK, SYGNATURA, CAST(CZAS AS DATE), ID_M, ID_I, ID_G, FILE1, OC1, "
                    u"OPIS "
                    u"FROM EV_PDM WHERE ID = "_s +
                    QString::number(id))
            .value(0);
    }
};

TEST_F(Examinations, OpenedOnAnObjectItListsItsExaminationsUntilTheFilterIsCleared)
{
    exam({u"Drgania prasy"_s, kPress});
    exam({u"Termowizja prasy"_s, kPress});
    exam({u"Drgania tokarki"_s, kLathe});
    exam({u"Olej sprężarek"_s, 0, kIndex});
    // On the same press but dated 2020, so only the period can keep it out of the list.
    exam({u"Dawne"_s, kPress, 0, 0, 0, QDateTime(QDate(2020, 3, 2), QTime(8, 0))});

    bool opened = false;
    // Set up before the launcher call, which does not return until the window closes. The flag is
    // checked afterwards because the expectations inside would silently not run if no window came.
    ModalDriver::whenModal<TEV_PdM>([&](TEV_PdM* w) {
        opened = true;
        EXPECT_EQ(w->windowTitle(), u"Badania i pomiary CBM/PdM"_s);
        EXPECT_EQ(w->fc->ob[TEV_PdM::ItemObject].mf->filtr_txt(), u"Prasa [ P1 ]"_s);
        // The period starts as the current year.
        EXPECT_EQ(ShownExaminations::rows(*w), (QStringList{u"Drgania prasy"_s, u"Termowizja prasy"_s}));
        // The click alone refreshes the list. Four of the five rows appear: clearing the object
        // does not clear the period, so the one from 2020 stays out.
        QTest::mouseClick(w->fc->ob[TEV_PdM::ItemObject].mf->Fbutton2, Qt::LeftButton);
        EXPECT_EQ(ShownExaminations::rows(*w).size(), 4);
        w->close();
    });
    orvo_wf->W.EV.PdM(kPress, u"Prasa [ P1 ]"_s);
    EXPECT_TRUE(opened);

    opened = false;
    ModalDriver::whenModal<TEV_PdM>([&](TEV_PdM* w) {
        opened = true;
        EXPECT_FALSE(w->fc->ob[TEV_PdM::ItemObject].mf->filtr_on());
        EXPECT_EQ(ShownExaminations::rows(*w).size(), 4);
        w->close();
    });
    // Object 0 with no name opens the register without an object filter, and the same four rows
    // show at once.
    orvo_wf->W.EV.PdM(0, QString());
    EXPECT_TRUE(opened);
}

TEST_F(Examinations, TheGroupAndIndexFiltersNarrowTheList)
{
    exam({u"Prasa"_s, kPress});
    exam({u"Sprężarki"_s, 0, kIndex});
    // Written by script because exam() puts each row into group 90. The current time keeps it
    // inside the period, so its group is the only thing that can drop it.
    script(u"INSERT INTO EV_PDM (CZAS, BADANIE, ID_G) VALUES (current_timestamp, 'Bez grupy', 0);"_s);
    ShownExaminations l;
    l.w.fc->ob[TEV_PdM::ItemIndex].mf->set_filtr(u"Sprężarki"_s, kIndex);
    l.action(dvaReload);
    EXPECT_EQ(l.rows(), QStringList{u"Sprężarki"_s});
    // Setting or resetting a filter here is followed by dvaReload. The index filter has to go
    // first: both together would leave only "Sprężarki", and the group's own effect would not be
    // seen.
    l.w.fc->ob[TEV_PdM::ItemIndex].mf->reset_filtr();
    l.w.fc->ob[TEV_PdM::ItemGroup].mf->set_filtr(u"Termografia"_s, kGroup);
    l.action(dvaReload);
    EXPECT_EQ(l.rows(), (QStringList{u"Prasa"_s, u"Sprężarki"_s}));
}

TEST_F(Examinations, TheSubjectIsTheObjectElseTheIndexMarkedElseNothing)
{
    // The third case has both links and shows the lathe alone, which proves that the object wins
    // over the index. Only an index subject carries the "[Index]" mark.
    const struct {
        const char* badanie;
        int idm;
        int idi;
        QString subject;
    } cases[] = {
        {"obiekt", kPress, 0, u"Prasa [ P1 ]"_s},
        {"index", 0, kIndex, u"Sprężarki  [Index]"_s},
        {"oba", kLathe, kIndex, u"Tokarka [ T1 ]"_s},
        {"brak", 0, 0, QString()},
    };
    // Kept in step with the cases, so ids[i] is the row of cases[i]. The rows are inserted before
    // the register opens and are therefore in its first load.
    std::vector<int> ids;
    for (const auto& c : cases)
        ids.push_back(exam({QString::fromUtf8(c.badanie), c.idm, c.idi}));
    ShownExaminations l;
    ExpectWholeTexts(l.w);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].badanie);
        l.select(ids[i]);
        EXPECT_EQ(l.current(u"cpodmiot"_s), cases[i].subject);
    }
}

TEST_F(Examinations, TheRatingCellIsColouredByTheRating)
{
    // Indexed by the rating, 0 to 6, each pair giving the text colour and then the background.
    // Ratings 1 and 6 have the dark backgrounds and take white text.
    const std::pair<QString, QString> expected[] = {
        {u"#000000"_s, u"#ffffff"_s}, {u"#ffffff"_s, u"#ff0000"_s}, {u"#000000"_s, u"#ffaec9"_s},
        {u"#000000"_s, u"#fdfd00"_s}, {u"#000000"_s, u"#ffffae"_s}, {u"#000000"_s, u"#00ff00"_s},
        {u"#ffffff"_s, u"#008000"_s},
    };
    for (int rating = 0; rating <= 6; ++rating)
        exam({u"Ocena %1"_s.arg(rating), kPress, 0, rating});
    ShownExaminations l;
    fb::DataSet& ds = *l.w.DV.DSA->FDS;
    ds.fetchAll();
    ASSERT_EQ(ds.rowCount(), 7);
    for (int row = 0; row < ds.rowCount(); ++row) {
        // The rating is read from the row itself, since the register's order need not be the order
        // of insertion. The same row number goes to the data set and to the drawn cell.
        const int rating = ds.value(row, ds.fieldIndex(u"OC1"_s)).toInt();
        EXPECT_EQ(l.ratingColours(row), expected[rating]) << rating;
    }
}

TEST_F(Examinations, TheDetailsShowTheDescriptionAndTheFileWhoseLinkOpensIt)
{
    const int linked = exam({u"Z plikiem"_s, kPress, 0, 0, kFile});
    const int bare = exam({u"Bez pliku"_s, kPress});
    // Set before the register opens; with it the file menu is expected to have two entries.
    orvo_set->U.file_execute = true;
    ShownExaminations l;
    l.select(linked);
    EXPECT_EQ(l.w.AdvMemo1->toPlainText(), u"opis: Z plikiem"_s);
    EXPECT_EQ(l.w.HTMLabel_file->plainText().simplified(), u"file: Raport"_s);
    QStringList entries;
    // Prepared before the link is followed, because the menu runs its own loop. Escape closes it
    // without choosing an entry, so the test opens no file.
    ModalDriver::whenModal<QMenu>([&entries](QMenu* menu) {
        for (const QAction* a : menu->actions())
            entries << a->text();
        QTest::keyClick(menu, Qt::Key_Escape);
    });
    emit l.w.HTMLabel_file->linkClicked(u"z"_s);
    EXPECT_EQ(entries.size(), 2) << qPrintable(entries.join(u'|'));
    // Moving to a row without a file must empty the label, or it would go on offering the previous
    // row's file.
    l.select(bare);
    EXPECT_TRUE(l.w.HTMLabel_file->plainText().isEmpty());
}

TEST_F(Examinations, RightsGovernTheListsAndThePhotosButtons)
{
    const struct {
        bool edit;
        bool del;
    } cases[] = {{true, true}, {true, false}, {false, true}, {false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(u"edit %1 delete %2"_s.arg(c.edit).arg(c.del).toStdString());
        // The rights are set first and each case opens a new window, so the buttons show the
        // rights in force when it opened.
        orvo_set->U.harmonogram_edit = c.edit;
        orvo_set->U.harmonogram_del = c.del;
        ShownExaminations l;
        // Clone and both photo buttons, even the one that deletes a photo, follow the right to
        // edit. The right to delete governs only the register's own delete button, checked below.
        for (TXiButton* b : {l.w.DV.fbutton_action_add, l.w.DV.fbutton_action_edit,
                             l.w.DV.fbutton_action_clone, l.w.Foto1->fbutton_add, l.w.Foto1->fbutton_delete,
                             l.w.Foto2->fbutton_add, l.w.Foto2->fbutton_delete})
            EXPECT_EQ(b->isEnabled(), c.edit) << qPrintable(b->objectName());
        EXPECT_EQ(l.w.DV.fbutton_action_delete->isEnabled(), c.del);
    }
}

TEST_F(Examinations, AddEditAndDeleteThroughTheRegister)
{
    ShownExaminations l(kPress, u"Prasa [ P1 ]"_s);
    // Sets up the driver and then runs the action, which blocks until the editor closes. Each
    // drive function must therefore end in a click that closes the window.
    const auto through = [&](int action, std::function<void(TEV_PDM_Edit*)> drive) {
        ModalDriver::whenModal<TEV_PDM_Edit>([drive](TEV_PDM_Edit* e) {
            ExpectWholeTexts(*e);
            drive(e);
        });
        l.action(action);
    };

    through(dvaAdd, [](TEV_PDM_Edit* e) {
        EXPECT_EQ(e->windowTitle(), u"Badania i pomiary CBM/PdM"_s);
        EXPECT_EQ(e->MultiEdit_date->vDate().toQDateTime().date(), QDate::currentDate());
        EXPECT_EQ(e->MultiEdit_ow->Fedit->text(), u"0"_s);
        type(e->MultiEdit_nazwa, u"Drgania wrzeciona"_s);
        e->MultiEdit_wynik->writevstring(u"wymiana łożyska"_s);
        type(e->MultiEdit_sa, u"PdM/7"_s);
        chooseObject(e->MultiEdit_maszyna, kPress, u"Prasa [ P1 ]"_s);
        chooseObject(e->MultiEdit_i, kIndex, u"Sprężarki"_s);
        chooseObject(e->MultiEdit_grupa, kGroup, u"Termografia"_s);
        chooseObject(e->MultiEdit_file, kFile, u"Raport"_s);
        e->MultiEdit_ow->SetIDSList(5);
        e->AdvMemo1->setPlainText(u"pomiar w trzech osiach"_s);
        click(e->XiButton_ok);
    });
    const int added = number(u"SELECT MAX(ID) FROM EV_PDM"_s);
    // The order is that of stored(): after the date come object 1, index 80, group 90, file 4 and
    // rating 5, each as chosen in the editor.
    EXPECT_EQ(stored(added), u"Drgania wrzeciona|wymiana łożyska|PdM/7|"_s +
                                 QDate::currentDate().toString(Qt::ISODate) +
                                 u"|1|80|90|4|5|pomiar w trzech osiach"_s);
    EXPECT_EQ(l.w.DV.DSA->ID(1), added);
    EXPECT_EQ(l.current(u"cpodmiot"_s), u"Prasa [ P1 ]"_s);

    // A second row of the press, so that something is left in the list when the first moves away.
    // It is inserted behind the register's back, hence the reload before the selection.
    const int other = exam({u"Drugie badanie prasy"_s, kPress});
    l.action(dvaReload);
    l.select(added);
    // Moved to another object, the row leaves the list: the user is told it
    // is not found and the list starts again from its top.
    QString notFound;
    answer(true, &notFound);
    through(dvaEdit, [&](TEV_PDM_Edit* e) {
        EXPECT_EQ(e->MultiEdit_file->vString(), u"Raport"_s);
        EXPECT_EQ(e->MultiEdit_ow->Fedit->text(), u"5"_s);
        chooseObject(e->MultiEdit_maszyna, kLathe, u"Tokarka [ T1 ]"_s);
        click(e->XiButton_ok);
    });
    EXPECT_EQ(number(u"SELECT ID_M FROM EV_PDM WHERE ID = "_s + QString::number(added)), kLathe);
    EXPECT_FALSE(notFound.isEmpty());
    EXPECT_EQ(l.rows(), QStringList{u"Drugie badanie prasy"_s});
    EXPECT_EQ(l.w.DV.DSA->ID(1), other);

    // A cancelled editor writes nothing.
    through(dvaAdd, [](TEV_PDM_Edit* e) {
        type(e->MultiEdit_nazwa, u"Nie"_s);
        click(e->XiButton_cancel);
    });
    EXPECT_EQ(number(u"SELECT COUNT(*) FROM EV_PDM"_s), 2);

    // "No" comes first and must leave both rows; "yes" then deletes the current one, so the count
    // goes from 2 to 1.
    for (const bool yes : {false, true}) {
        QString question;
        answer(yes, &question);
        l.action(dvaDelete);
        EXPECT_TRUE(question.contains(u"Drugie badanie prasy"_s)) << qPrintable(question);
        EXPECT_EQ(number(u"SELECT COUNT(*) FROM EV_PDM"_s), yes ? 1 : 2);
    }
    // The remaining row now belongs to the lathe, so the list for the press is empty although the
    // table still holds one row.
    EXPECT_TRUE(l.rows().isEmpty());
}

TEST_F(Examinations, ACloneKeepsEveryShownFieldInANewRow)
{
    // Object, index, rating and file are all set, so a field the clone lost would show as a
    // difference between the two stored texts.
    const int id = exam({u"Analiza oleju"_s, kPress, kIndex, 6, kFile});
    ShownExaminations l;
    l.select(id);
    ModalDriver::whenModal<TEV_PDM_Edit>([](TEV_PDM_Edit* e) {
        EXPECT_EQ(e->mode, 2);
        click(e->XiButton_ok);
    });
    l.action(dvaClone);
    const int clone = number(u"SELECT MAX(ID) FROM EV_PDM"_s);
    EXPECT_NE(clone, id);
    EXPECT_EQ(stored(clone), stored(id));
    EXPECT_EQ(l.w.DV.DSA->ID(1), clone);
}

TEST_F(Examinations, TheClearButtonsRemoveTheLinksOnSave)
{
    const int id = exam({u"Termowizja"_s, kPress, kIndex, 3, kFile});
    auto e = editor(1, id);
    EXPECT_EQ(e->MultiEdit_maszyna->vString(), u"Prasa [ P1 ]"_s);
    EXPECT_EQ(e->MultiEdit_i->vString(), u"Sprężarki"_s);
    EXPECT_EQ(e->MultiEdit_file->vString(), u"Raport"_s);
    for (TXiButton* clear : {e->XiButton_xm, e->XiButton_xi, e->XiButton_xf})
        click(clear);
    for (TMultiEdit* me : {e->MultiEdit_maszyna, e->MultiEdit_i, e->MultiEdit_file})
        EXPECT_TRUE(me->vString().isEmpty()) << qPrintable(me->objectName());
    // The boxes being empty is not yet the proof: the links leave the row only with this save. Tag
    // is 10 after a save and stays 0 when one is refused.
    click(e->XiButton_ok);
    EXPECT_EQ(e->Tag, 10);
    EXPECT_EQ(e->idd_out, id);
    // The three cleared links read back as 0, while the group 90 and rating 3, which nobody
    // touched, are kept.
    EXPECT_EQ(rows(u"SELECT ID_M, ID_I, FILE1, ID_G, OC1 FROM EV_PDM"_s), QStringList{u"0|0|0|90|3"_s});
}

TEST_F(Examinations, AMissingExaminationTextBlocksTheSave)
{
    auto e = editor(0);
    type(e->MultiEdit_wynik, u"bez badania"_s);
    click(e->XiButton_ok);
    EXPECT_TRUE(e->isVisible());
    EXPECT_EQ(e->Tag, 0);
    // The empty required box is marked by a background other than the plain one.
    EXPECT_NE(e->MultiEdit_nazwa->Fedit->palette().color(QPalette::Base), TMultiEdit::PlainBox);
    // An ASSERT, because the next line goes through the pointer, which is null until a message box
    // has been made.
    ASSERT_TRUE(KVX_D_MSG);
    EXPECT_EQ(KVX_D_MSG->HTMLabel1->plainText(), u"zaznaczone pola są wymagane"_s);
    EXPECT_EQ(number(u"SELECT COUNT(*) FROM EV_PDM"_s), 0);
}

TEST_F(Examinations, ASaveRefusedOrOvertakenIsToldAndWritesNothing)
{
    // An empty "meanwhile" marks the case that adds a new row; the other two edit the row just
    // inserted. In the adding case that row, "Pomiar", is still there afterwards, and is all that
    // may be there.
    const struct {
        const char* what;
        QString meanwhile; // run after the editor loaded the row
        QString kept;      // BADANIE afterwards
    } cases[] = {
        {"changed elsewhere", u"UPDATE EV_PDM SET BADANIE = 'Cudza zmiana'"_s, u"Cudza zmiana"_s},
        {"deleted elsewhere", u"DELETE FROM EV_PDM"_s, QString()},
        {"too long", QString(), u"Pomiar"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        script(u"DELETE FROM EV_PDM;"_s);
        const int id = exam({u"Pomiar"_s, kPress});
        MessageRecorder messages;
        // The text the database refuses goes into a new row, whose field the
        // window lets take more than the column holds.
        auto e = editor(c.meanwhile.isEmpty() ? 0 : 1, id);
        if (c.meanwhile.isEmpty()) e->MultiEdit_nazwa->limitText(500);
        const QString typed = c.meanwhile.isEmpty() ? QString(401, u'x') : u"Moja zmiana"_s;
        type(e->MultiEdit_nazwa, typed);
        // Runs after the editor has loaded the row and before OK, so the save meets a row that is
        // no longer what the editor read.
        if (!c.meanwhile.isEmpty()) script(c.meanwhile + u';');
        click(e->XiButton_ok);
        EXPECT_EQ(messages.shown.size(), 1u);
        EXPECT_TRUE(e->isVisible());
        EXPECT_EQ(e->Tag, 0);
        EXPECT_EQ(e->MultiEdit_nazwa->vString(), typed);
        // LIST joins the names of all rows, so a second row written by mistake would show as well
        // as a changed one.
        EXPECT_EQ(text(u"SELECT LIST(BADANIE) FROM EV_PDM"_s), c.kept);
        e->close();
    }
}

TEST_F(Examinations, AnEditorOnARowAlreadyGoneSaysSoAndCloses)
{
    MessageRecorder messages;
    // Not made by editor(), which expects the window to become exposed; this one closes by itself.
    TEV_PDM_Edit e;
    e.mode = 1;
    e.idd = 4242;
    e.show();
    // Waits while events are processed, since the window may close only after show() has returned.
    QTRY_VERIFY(!e.isVisible());
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(e.Tag, 0);
    EXPECT_EQ(e.idd_out, 0);
    EXPECT_EQ(number(u"SELECT COUNT(*) FROM EV_PDM"_s), 0);
}
