/*
 * Edits one history entry in projekty_h and keeps it attached to its project through id_p, which
 * the caller supplies for a new entry and load takes from the row for an existing one.
 */
#include "projects/uPROJECT_form_H_Edit.h"

#include "core/uKVX_CORE.h"
#include "database/LoadedRowCheck.h"
#include "editors/uKVXC_DBInsertEdit.h"
#include "util/DateTimeValue.h"

#include <QPlainTextEdit>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kWidth = 620;
constexpr int kLeftX = 110;
constexpr int kFieldWidth = 480;

} // namespace

TPROJECT_form_H_Edit::TPROJECT_form_H_Edit(QWidget* parent) : HeaderRowEditor(parent, u"projekty_h"_s, kWidth)
{
    setObjectName(u"TPROJECT_form_H_Edit"_s);
    setWindowTitle(slang(794));
    TKVXC_DBInsertEdit& d = *DIE;
    ME_nazwa = fieldInRow(u"ME_nazwa"_s, 0, kLeftX, kFieldWidth);
    ME_nazwa->write_dbi_notnull(true);
    d.AddME(ME_nazwa, u"nazwa"_s, u"Zdarzenie^L530"_s, QString());
    ME_czas = fieldInRow(u"ME_czas"_s, 1, kLeftX, 120, meDate);
    d.AddME(ME_czas, u"czas"_s, u"Data^L22"_s, QString());
    // The project's id has no field, so it is declared as a plain integer to be read and set by
    // name.
    d.AddVint(u"idp"_s);
    AdvMemo_opis = finishWithMemoPage(2, 240, u"AdvMemo_opis"_s, u"Opis^L270"_s, u"opis"_s);
}

TPROJECT_form_H_Edit::~TPROJECT_form_H_Edit() = default;

void TPROJECT_form_H_Edit::prepare()
{
    showHeader(slang(794), slangf(u"Historia^L305"_s), QString());
}

bool TPROJECT_form_H_Edit::load()
{
    // Leaves id_p alone: it must already hold the project that the new entry is for.
    if (mode == 0) {
        ME_czas->writedate(TDateTime::now());
        return true;
    }
    if (!loadWith(u"select H.*, "_s + LoadedRowCheck::VersionColumn(u"H"_s) +
                  u" from projekty_h H where H.id=:id"_s))
        return false;
    // Replaces whatever the caller set, so that saving an edited entry cannot move it to another
    // project.
    id_p = DIE->GetIntByName(u"idp"_s);
    return true;
}

void TPROJECT_form_H_Edit::beforeSave()
{
    DIE->SetIntByName(u"idp"_s, id_p);
}
