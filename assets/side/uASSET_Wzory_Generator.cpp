/*
 * Turns the pattern in the pattern window's editor into a document that can be edited and printed.
 * Convert writes the pattern out as RTF bytes, has values() collect the replacements from the
 * database, the settings and the pattern window's fields, puts them into the bytes and reads the
 * result into this dialog's own editor. Print hands that editor, with whatever the user changed in
 * it, to the report laid out in the constructor. The dialog keeps a reference to the pattern
 * window, so that window must outlive it.
 */
#include "side/uASSET_Wzory_Generator.h"

#include "FbQuery.h"
#include "FbTransaction.h"
#include "core/uKVX_CORE.h"
#include "database/uKVXL_FIB_rule.h"
#include "database/uKVX_CORE_DB.h"
#include "forms/PanelButtons.h"
#include "forms/PlainPanels.h"
#include "forms/RefusedWrite.h"
#include "look/AlignLayout.h"
#include "look/WidgetTag.h"
#include "look/controls/Panel.h"
#include "look/controls/UMultiEdit.h"
#include "look/controls/XiButton.h"
#include "look/uKVX_VCL.h"
#include "richtext/RtfReader.h"
#include "richtext/RtfWriter.h"
#include "settings/uORVOS_Setup.h"
#include "side/uASSET_Wzory.h"
#include "util/FormatSettings.h"

#include <QDate>
#include <QHash>
#include <QTextEdit>

using namespace Qt::Literals::StringLiterals;
using namespace TransactionRule;

namespace {

// FillPlaceholders looks up exactly this many bytes, so a key of another length would not be
// found.
constexpr int kPlaceholderLength = 6;
const QString kRichName = u"Rich1"_s;

// The object placeholders and the columns of maszyny they stand for.
constexpr std::pair<const char*, const char*> kObjectColumns[] = {
    {"$$$M_N", "NAZWA"}, {"$$$M_S", "SYMBOL2"},   {"$$$M_Z", "SYMBOL"},
    {"$$$M_O", "OPIS"},  {"$$$M_E", "N_EWID"},    {"$$$M_F", "N_FAB"},
    {"$$$M_R", "ROK"},   {"$$$M_P", "PRODUCENT"}, {"$$$M_D", "DOSTAWCA"},
};

} // namespace

// Copies the source byte by byte and tries a lookup at each dollar sign. On a miss just one byte
// is copied, so a placeholder after a stray dollar is still found: in "$$$$DAT" the lookup of
// "$$$$DA" fails, one "$" goes out, and "$$$DAT" matches at the next position.
QByteArray FillPlaceholders(const QByteArray& rtf, const PlaceholderValues& values)
{
    QHash<QByteArray, QByteArray> escaped;
    for (const auto& [placeholder, value] : values)
        escaped.insert(placeholder.toLatin1(), RtfEscaped(value));
    QByteArray out;
    out.reserve(rtf.size());
    for (qsizetype i = 0; i < rtf.size();) {
        if (rtf[i] == '$') {
            // Near the end mid() returns fewer than six bytes, which match no six-byte key, so the
            // tail is copied as it is.
            const auto found = escaped.constFind(rtf.mid(i, kPlaceholderLength));
            if (found != escaped.cend()) {
                out += *found;
                i += kPlaceholderLength;
                continue;
            }
        }
        out += rtf[i++];
    }
    return out;
}

TASSET_Wzory_Generator::TASSET_Wzory_Generator(const TASSET_Wzory& patterns, QWidget* parent)
    : QDialog(parent), m_patterns(patterns)
{
    setObjectName(u"TASSET_Wzory_Generator"_s);
    setModal(true);
    setWindowTitle(slangf(u"wygenerowany dokument^L1194"_s));
    resize(900, 700);

    Panel_top = forms::PlainPanel(this, u"Panel_top"_s, alTop);
    Panel_top->setFixedHeight(34);
    XiButton_print = forms::PanelButton(Panel_top, u"Drukuj^L100"_s, 0, alLeft, csNeoSun);
    XiButton_print->setObjectName(u"XiButton_print"_s);
    KVX->VCL->SetMargin(XiButton_print, 4, 5, 4, 5);
    connect(XiButton_print, &QPushButton::clicked, this, &TASSET_Wzory_Generator::Print);
    Panel_rtf = forms::PlainPanel(this, u"Panel_rtf"_s, alClient);
    RTFE.base_panel = Panel_rtf;
    RTFE.makeEditor();

    // A4 with the text over the pages and the page number at the right below.
    frxReport1.SetLayout(u"[#"_s + kRichName + u"]"_s);
    frxReport1.PageLayout.setPageSize(QPageSize(QPageSize::A4));
    frxReport1.PageLayout.setOrientation(QPageLayout::Portrait);
    frxReport1.PageLayout.setUnits(QPageLayout::Millimeter);
    frxReport1.PageLayout.setRightMargin(10);
    frxReport1.PageLayout.setBottomMargin(10);
    frxReport1.FooterRight = u"[Page]"_s;
}

TASSET_Wzory_Generator::~TASSET_Wzory_Generator() = default;

void TASSET_Wzory_Generator::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A dialog can be shown more than once; focus and activation belong to the first showing.
    if (std::exchange(m_activated, true)) return;
    RTFE.Editor->setFocus();
    RTFE.Activate();
}

PlaceholderValues TASSET_Wzory_Generator::values() const
{
    PlaceholderValues v;
    // Without an object (or when it is gone) its placeholders come out empty.
    QHash<QString, QString> object;
    if (const int idm = GetTag(m_patterns.MultiEdit1); idm != 0) {
        fb::Database* db = KVX->DB->BaseDataBase.get();
        fb::Transaction tr(db);
        fb::Query q(db, &tr);
        const Result r = RunStatement(q, Access::Read, OnError::RollBack,
                                      u"select * from maszyny where id=:idm"_s, {idm}, [&] {
                                          if (q.eof()) return;
                                          for (const auto& [placeholder, column] : kObjectColumns)
                                              object.insert(QString::fromLatin1(placeholder),
                                                            q.value(QString::fromLatin1(column)).toString());
                                      });
        if (tr.active()) tr.rollback(); // a read: nothing to keep
        if (r.error) forms::ShowRefusedWrite(u"Nie udało się odczytać obiektu:"_s, *r.error);
    }
    // Runs over the whole table even when the read failed or found no row: value() then gives an
    // empty string, so the placeholder is erased rather than left standing.
    for (const auto& [placeholder, column] : kObjectColumns) {
        const QString name = QString::fromLatin1(placeholder);
        v.append({name, object.value(name)});
    }
    v.append({u"$$$DAT"_s, QDate::currentDate().toString(FormatSettings.ShortDateFormat)});
    v.append({u"$$$T_1"_s, m_patterns.MultiEdit3->vString()});
    v.append({u"$$$T_2"_s, m_patterns.MultiEdit4->vString()});
    v.append({u"$$$F_1"_s, orvo_set->snazwa_firmy1});
    v.append({u"$$$F_2"_s, orvo_set->snazwa_firmy2});
    v.append({u"$$$F_3"_s, orvo_set->snazwa_firmy3});
    // Without an employee the employee placeholders stay for a later hand.
    if (const int idu = GetTag(m_patterns.MultiEdit2); idu != 0) {
        TKVX_USER user;
        KVX->USR->GetUserData(idu, user);
        v.append({u"$$$P_N"_s, user.user2});
        v.append({u"$$$P_F"_s, user.funkcja});
        v.append({u"$$$P_W"_s, user.wydzial});
    }
    return v;
}

// Starts from the pattern editor's document, not from the stored row, so changes not saved yet go
// into the result.
void TASSET_Wzory_Generator::Convert()
{
    source = WriteRtf(m_patterns.RTFE.Editor->document());
    source = FillPlaceholders(source, values());
    ReadRtf(source, RTFE.Editor->document());
}

void TASSET_Wzory_Generator::Print()
{
    // The name has to be the one in the constructor's layout string, [#Rich1], for the text to
    // find its place on the page.
    FR_TOOL.UpdateRich(&frxReport1, RTFE.Editor, kRichName);
    // Calling an empty std::function would throw, so with Show cleared the report is prepared but
    // not shown.
    if (Show) Show(frxReport1);
}
