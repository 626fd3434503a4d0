/*
 * Binds three fields to columns of tools_h in the constructor; reading and writing go through
 * those bindings in DIE. prepare writes the header texts, and load either starts a blank entry or
 * hands its query to loadWith. The tool's id travels as id_n, a value with no field of its own.
 */
#include "tools/uTOOLS_Hist_Edit.h"

#include "core/uKVX_CORE.h"
#include "database/LoadedRowCheck.h"
#include "editors/uKVXC_DBInsertEdit.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kWidth = 560;
constexpr int kLeft = 110; // the captions stand left of the fields
constexpr int kFieldWidth = 430;

} // namespace

TTOOLS_Hist_Edit::TTOOLS_Hist_Edit(QWidget* parent) : HeaderRowEditor(parent, u"tools_h"_s, kWidth)
{
    setObjectName(u"TTOOLS_Hist_Edit"_s);
    setWindowTitle(slangf(u"Historia narzędzia^L710"_s));
    DIE->AddVint(u"id_n"_s);
    MultiEdit_nazwa = fieldInRow(u"MultiEdit_nazwa"_s, 0, kLeft, kFieldWidth);
    MultiEdit_nazwa->write_dbi_notnull(true);
    DIE->AddME(MultiEdit_nazwa, u"nazwa"_s, u"Zdarzenie^L530"_s, QString());
    MultiEdit_czas = fieldInRow(u"MultiEdit_czas"_s, 1, kLeft, 160, meDateTime);
    DIE->AddME(MultiEdit_czas, u"czas"_s, u"Data^L22"_s, QString());
    AdvMemo_opis = finishWithMemoPage(2, 180, u"AdvMemo_opis"_s, u"Opis^L229"_s, u"opis"_s);
}

void TTOOLS_Hist_Edit::prepare()
{
    showHeader(u"Historia narzędzia^L710"_s, u"Historia^L305 "_s, u"naprawy, modyfikacje, wady etc^L711"_s);
}

bool TTOOLS_Hist_Edit::load()
{
    if (mode == 0) {
        // No field shows id_n, so a new entry gets its tool here; in the other modes the value
        // comes with H.* from the row read below.
        DIE->SetIntByName(u"id_n"_s, id_tool);
        MultiEdit_czas->writedatetime(TDateTime::now());
        return true;
    }
    return loadWith(u"select H.*, "_s + LoadedRowCheck::VersionColumn(u"H"_s) +
                    u" from tools_h H where H.id=:id"_s);
}
