/*
 * Shows the change log of one event in a grid, oldest entry first. The constructor lays out the
 * columns and prepares a transaction and a dataset, which GetData reuses to refill the grid for
 * the event it is given.
 */
#include "record/uORVOS_EVVLog.h"

#include "FbDataSet.h"
#include "FbTransaction.h"
#include "core/uKVX_CORE.h"
#include "database/uKVXL_FIB.h"
#include "database/uKVX_CORE_DB.h"
#include "look/AlignLayout.h"
#include "look/grid/StringGrid.h"
#include "look/text/MiniHtml.h"
#include "util/uKVXL_time.h"

#include <QHeaderView>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr TColor kBand = 0xFDF7F4;

} // namespace

TORVOS_EVVLog::TORVOS_EVVLog(StringGrid* sg) : m_sg(sg)
{
    fb::Database* db = KVX->DB->BaseDataBase.get();
    m_tra = std::make_unique<fb::Transaction>(db);
    m_ds = std::make_unique<fb::DataSet>(db, m_tra.get());
    m_sg->SetColCount(5);
    const int widths[] = {130, 50, 440, 160};
    for (int col = 1; col <= 4; ++col)
        m_sg->SetColWidth(col, widths[col - 1]);
    if (QWidget* parent = m_sg->parentWidget())
        if (AlignLayout* layout = AlignLayout::of(parent)) layout->setAlign(m_sg, alClient);
    m_sg->SetBanding(true, kBand);
    m_sg->SetShowSelection(false);
    m_sg->SetRowCount(2);
}

// Defined here, where the types held by the unique pointers are complete, as deleting them
// requires.
TORVOS_EVVLog::~TORVOS_EVVLog() = default;

// Escaping comes first; done after the replacement it would turn the added breaks into visible
// text.
QString TORVOS_EVVLog::CellText(const QString& stored)
{
    // The stored text breaks its parts with a lone carriage return.
    return MiniHtml::Escape(stored).replace(u'\r', u"<br>"_s);
}

void TORVOS_EVVLog::GetData(int idd)
{
    // For id 0 the grid keeps what it showed before.
    if (idd == 0) return;
    m_sg->BeginUpdate();
    m_sg->ClearAll();
    m_sg->SetRowCount(2);
    const QStringList header{slang(21), u"OP"_s, slang(491), slang(492)};
    for (int col = 1; col <= 4; ++col)
        m_sg->SetMarkupCell(col, 0, MiniHtml::Fill(u"<b>%1</b>"_s, header[col - 1]));
    m_ds->close();
    // The left join keeps entries whose user is not in kp_users, such as those logged with id 0.
    if (myFib->SelectSQL(*m_ds,
                         u"select  L.*, u1.nazwisko ||' '||  u1.imie as dodal, u1.id as dodal_id   from "
                         u"EV_Log L\nleft join kp_users U1 on u1.id = L.id_user\nwhere L.id_ev  =:id_ev \n"
                         u"order by L.czas ASC"_s,
                         {idd})) {
        // One row for the header plus one per entry, but at least two: 3 entries make 4 rows, and
        // an empty log keeps one blank row.
        m_sg->SetRowCount(qMax(2, m_ds->rowCount() + 1));
        for (int row = 0; row < m_ds->rowCount(); ++row) {
            m_ds->setRecNo(row);
            const TDateTime czas = TDateTime::fromQDateTime(m_ds->field(u"czas"_s).asDateTime());
            m_sg->SetCell(1, row + 1, DateTimeText(czas));
            m_sg->SetCell(2, row + 1, m_ds->field(u"prx"_s).asString());
            m_sg->SetMarkupCell(3, row + 1, CellText(m_ds->field(u"name"_s).asString()));
            m_sg->SetCell(4, row + 1, m_ds->field(u"dodal"_s).asString());
        }
        m_ds->close();
    }
    // Reached after a failed query too, so the BeginUpdate above is matched either way.
    m_sg->EndUpdate();
    m_sg->resizeRowsToContents();
}
