// Texts of coded values, object names, the table reads and the report header
// and footer of the shared helpers.

#include "tools/uORVOS_Tools.h"

#include "FbDatabase.h"
#include "FbQuery.h"
#include "FbTransaction.h"
#include "core/uKVX_CORE.h"
#include "database/uKVXL_FIB_rule.h"
#include "look/WidgetTag.h"
#include "look/controls/UMultiEdit.h"
#include "reports/uKVXC_FRX.h"
#include "settings/uORVOS_Setup.h"
#include "tools/uORVOS_Tools_db.h"

using namespace Qt::Literals::StringLiterals;
using namespace TransactionRule;

Q_LOGGING_CATEGORY(lcTools, "orvo.tools")

std::unique_ptr<TORVOS_Tools> ctools;

void CreateTools()
{
    if (!ctools) ctools = std::make_unique<TORVOS_Tools>();
}

namespace {

// Phrase first + nr for nr in 0..last, else an empty text.
QString phraseOfList(int first, int last, int nr)
{
    // Both ends count: with first 240 and last 5, nr 5 gives phrase 245, while 6 and -1 give an
    // empty text.
    return nr >= 0 && nr <= last ? slang(first + nr) : QString();
}

} // namespace

QString TORVOS_Tools::StatusAsStr(int nr) const
{
    return phraseOfList(240, 5, nr);
}

QString TORVOS_Tools::WlasnoscAsStr(int nr) const
{
    return phraseOfList(300, 4, nr);
}

QString TORVOS_Tools::ABCasStr(int nr) const
{
    return phraseOfList(250, 4, nr);
}

QString TORVOS_Tools::ABCasHTML(int nr) const
{
    // The coloured forms of A to C have phrases of their own; none and D stay plain.
    switch (nr) {
    // 1 to 3 lead to phrases 255 to 257, just past the plain list of ABCasStr, which ends at 254;
    // 0 and 4 share its phrases.
    case 0:
        return slang(250);
    case 1:
    case 2:
    case 3:
        return slang(254 + nr);
    case 4:
        return slang(254);
    default:
        return {};
    }
}

QString TORVOS_Tools::ABCasChar(int nr) const
{
    // 1 gives "A" and 4 gives "D"; 0, the value for none, gives an empty text.
    return nr >= 1 && nr <= 4 ? QString(QChar(u'A' + (nr - 1))) : QString();
}

QString TORVOS_Tools::AssetNameGet(int id) const
{
    QString name;
    // The select lists nazwa before symbol, so the two values are taken in reverse. Without a row
    // the lambda does not run and name stays empty.
    ToolsRead(u"select  nazwa,symbol from maszyny where id= :id"_s, {id},
              [&](fb::Query& q) { name = u'[' + q.value(1).toString() + u"] "_s + q.value(0).toString(); });
    return name;
}

void TORVOS_Tools::AssetNAmeToME(TMultiEdit* ME, int id) const
{
    ME->writevstring(AssetNameGet(id));
    // The tag takes id even when no such object was found and the text is empty.
    SetTag(ME, id);
}

bool TORVOS_Tools::Use_KA(int id_m) const
{
    int lk = 0;
    // count(*) yields a row even when nothing matches, so the answer rests on lk and not on the
    // result of ToolsRead.
    ToolsRead(
        u"select count(*) as lk from MASZYNA_TYP_KA  K   where K.id_t  = ( select M.id_t from Maszyny M "
        u"where M.id = :idm)"_s,
        {id_m}, [&](fb::Query& q) { lk = q.value(0).toInt(); });
    return lk > 0;
}

void TORVOS_Tools::Zasoby_action_ID(int id) const
{
    QString path;
    bool ofolder = false;
    ToolsRead(u"select path, ofolder from zasoby where id=:id"_s, {id}, [&](fb::Query& q) {
        path = q.value(0).toString();
        ofolder = q.value(1).toInt() == 1;
    });
    // An unknown id or a failed read leaves path empty, and then nothing is opened.
    if (!path.isEmpty()) Zasoby_action(path, ofolder);
}

void TORVOS_Tools::SetHeaderFooter(TfrxReport* fx, const QString& header, const QString& header2) const
{
    const QString footer = u'[' + KVX->CFG->V.ProgramId + u"] "_s + orvo_set->stopka1;
    FR_TOOL.SetStdVariable(fx, header, header2, footer);
    FR_TOOL.VAdd(fx, u"vl_page"_s, u"strona"_s);
}

bool ToolsRead(const QString& sql, const QVariantList& values, const std::function<void(fb::Query&)>& takeRow)
{
    fb::Database* db = KVX->DB->BaseDataBase.get();
    if (!db) return false;
    fb::Transaction tr(db);
    fb::Query q(db, &tr);
    bool found = false;
    // takeRow runs at most once and only with a row at hand, so callers read values without
    // testing eof(). The query is local to this function: they must copy what they need and not
    // keep a reference to it.
    const Result r = RunStatement(q, Access::Read, OnError::RollBack, sql, values, [&] {
        if (q.eof()) return;
        found = true;
        takeRow(q);
    });
    // Nothing was written, so a transaction still open is simply rolled back.
    if (tr.active()) tr.rollback();
    if (!r.ok()) qCWarning(lcTools).noquote() << "read failed:" << r.error->message();
    return r.ok() && found;
}
