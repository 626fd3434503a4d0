#pragma once

#include "database/LoadedRowCheck.h"
#include "database/uKVXL_FIB_rule.h"
#include "util/DateTimeValue.h"

#include <QPointer>
#include <QString>
#include <functional>

class HtmlLabel;
class QWidget;
class TMultiEdit;
class TXiButton;

namespace fb {
class DataSet;
class Query;
} // namespace fb

// One row of EV with the texts looked up for it.
struct TORVO_EVFHRec {
    int ID = 0;
    int mode = 0;
    QString mode_str;
    bool ok = false;
    bool bazaWiedzy = false;
    bool mb = false;
    QString statusHTML;
    TDateTime timeA;
    QString timeAstr, timeAstrD;
    TDateTime timeB;
    QString timeBstr, timeBstrD;
    TDateTime timeE;
    QString timeEstr, timeEstrD;
    int rok = 0, mc = 0, dz = 0;
    int maszyna_id = 0;
    QString maszyna_str;
    QString maszyna_symbol;
    int maszyna_abc = 0;
    QString maszyna_abcStr;
    QString maszyna_nr_ewid;
    QString maszyna_nr_fab;
    QString maszyna_wydzial;
    double maszyna_count = 0;
    int pr_dodal_id = 0;
    QString pr_dodal_str;
    int pr_odpow_id = 0;
    QString pr_odpow_str;
    int id_tools = 0;
    QString tools_str;
    int id_opomiarowanie = 0;
    QString opomiarowanie_str;
    int id_f1 = 0, id_f2 = 0;
    int gorder = 0;
    int file_id = 0;
    QString file_str;
    QString nazwa, txt1, txt2, txt3, uwagiw;
    double hwait = 0, hwork = 0, hdown = 0, hsusp = 0, htotal = 0, koszt = 0;
    double count = 0;
    int count_mode = 0;
    int kategoria = 0;
    QString kategoria_str;
    int state = 0;
    QString state_str;
    bool a_usterka = false;
    int a_typ = 0;
    QString a_typStr;
    int e_typ = 0;
    QString e_typStr;
    int a_kod = 0;
    QString a_kodStr;
    int a_waga = 0;
    QString a_wgaStr, a_wgaHTML;
    int p_podmiot = 0, p_status = 0;
    bool p_cm = false;
    int p_count = 0;
    int p_idi = 0;
    QString p_index_str;
    int p_idw = 0;
    QString p_wydzial_str;
    int p_prior = 0;
    bool p_wz = false;
    QString p_sza;
    bool FZ = false;
    int FZ_ID = 0;
    QString fz_name;
    int EX = 0;
    TDateTime EX_Time;
    int EX_IDP = 0;
    QString ex_dodal_str, EX_NAME, ex_pp;
    bool ex_dravo = false;
    int ex_pw = 0;
    QString ex_pw_str;
    int ex_pr = 0;
    QString ex_pr_str;
    bool FP = false;
    TDateTime FP_Time;
    int FP_IDP = 0;
    QString FP_potwierdzajacy, FP_Name;
    bool PP = false;
    TDateTime PP_Time;
    int PP_IDP = 0;
    QString PP_potwierdzajacy, PP_Name;
    int foto1_id = 0, foto2_id = 0;
};

class HtmlLabel;
class QWidget;

// Whether row idd is still a request: another workstation may have converted
// or cancelled it since this one listed it. Says why not when it is not.
bool StillARequest(int idd);

// The one way a whole event row is loaded and written. `f` is the row being
// worked on, `f2` the values it had when loaded, which the change log
// compares it with. Each window that needs one owns its own.
class TORVO_EV_AR {
public:
    TORVO_EVFHRec f;
    TORVO_EVFHRec f2;
    int id = 0;           // the event the information header names; set by the caller
    int id_out = 0;       // the row of the last save that succeeded
    bool from_za = false; // the next save converts a request (its log line says so)

    // Empties f for a new event. The texts only a load fills keep theirs.
    void reset();
    // Loads row idd with its looked-up texts into f; a row that is not there
    // loads zeros and empty texts. False when the database could not be read
    // (the user has been told).
    bool SelectToFO(fb::DataSet& FDS, int idd);
    // Fills f from the current row of a dataset with the columns of EV and
    // the alias EX_dodal; the other looked-up texts are read where the dataset
    // has them. Throws fb::DbError naming a required column the dataset lacks.
    // A dataset that read the row's version (LoadedRowCheck::VersionColumn)
    // lets the next save of that row refuse to write over a later one.
    void DataSetToFO(const fb::DataSet& DS);
    // Keeps what the change log compares: name, times, responsible user,
    // state, closed flag and planned status.
    void ToF2();
    // Writes f: mode 0 new, 1 edit of row idd, 2 clone (a new row as well).
    // A new row gets its code, and every write its change-log line of kind
    // log_mode (-1 none; old_mode the kind before the editor changed it, -1
    // when it did not), in the same transaction. On a refused write nothing of
    // this happens, id_out keeps its value and the result carries the reason.
    // An edit is written only over row idd as it was loaded with its version
    // (SelectToFO, or a dataset that read LoadedRowCheck::VersionColumn):
    // refused when the row is gone, was saved by another workstation since,
    // or was never loaded so.
    TransactionRule::Result InsertUpdateFO(fb::Query& IBQ, int idd, int mode, int log_mode, int old_mode);

    // In the caller's transaction: setSql ("UPDATE EV SET ...", no WHERE)
    // over row idd as it was loaded with its version, after bindValues bound
    // its own values; throws fb::DbError with the reason, as an edit's save is
    // refused, when the row was not loaded so, is gone or was saved since.
    void UpdateLoadedRow(fb::Query& q, int idd, const QString& setSql,
                         const std::function<void()>& bindValues) const;

    // One change-log line of event idd, written in the transaction IBQ's
    // caller runs, so that the line lands with the change it tells of or not
    // at all; throws fb::DbError.
    static void ToLog(fb::Query& IBQ, int idd, int typ, const QString& aName, const QString& prx);
    // What the prefixes and abbreviations of the change log mean: of the
    // schedule with ash, of the reactive events without.
    static void log_legenda(bool ash);

    // --- The time editor of the reactive events (uORVOS_EVR_time.cpp) and the
    // conversion of requests (uORVOS_EVR_za.cpp) ---
    // The controls of the window FindME bound; the window owns them.
    QPointer<TMultiEdit> me_timea, me_timeb, me_timee, me_hsusp, me_koszt;
    QPointer<TXiButton> me_button_koszt, me_button_ta, me_button_tb, me_button_sp;
    QPointer<HtmlLabel> me_htmlabel_hh;  // the durations
    QPointer<HtmlLabel> me_htmlabel_err; // what does not fit together
    int me_state = 0;                    // 0 reported, 1 in service, 2 finished: what may be edited
    // Working hours between ME_Load and ME_Save; each stays as it was while
    // one of its moments is unset.
    double hwork = 0, htserw = 0, hdown = 0, hwait = 0, hsusp = 0;
    double stawkag = 0; // hourly rate of the cost button; 0 leaves the cost alone

    // Binds the time controls of window f by their names, labels them and
    // gives the four buttons ME_Action with their tags.
    void FindME(QWidget* f);
    // The stage of status `status` of an event of kind `kind`; -1 for a
    // status the kind does not have.
    static int ME_StageOf(int kind, int status);
    // Enables the controls the stage allows.
    void ME_Estate();
    // 1 TB from a span after TA, 2 TE from a span after TB, 13 the
    // suspension, 15 the cost from the rate; then ME_Recalc2.
    void ME_Action(int nr);
    void ME_Recalc2();
    // The lines that stop a save, each ending in "<br>"; empty when none. The
    // durations are those of the last ME_Recalc2.
    QString ME_Validate() const;
    void ME_Load();
    void ME_Reset();
    void ME_Save();
    // The summary of the durations (mini-HTML).
    QString me_hasstring() const;
    // The markers of what does not fit together (mini-HTML), empty when all does.
    QString me_errstring() const;
    // The legend of the moments and durations (mini-HTML).
    static QString ME_Legend();

    // Turns request idd into an event of kind new_mode on the same row, once
    // the user agrees: the editor of that kind opens on it; a request for an
    // operation (zE) is named so in the question. False when the user says
    // no; nothing is written then. The dataset and query are not used.
    bool ZAChange(fb::DataSet* DS, fb::Query* IBQ, bool zE, int new_mode, int idd);
    // --- end of the time editor and the conversion of requests ---

    // The change-log line the save of the current f would write, as (text, prefix).
    std::pair<QString, QString> LogLine(int mode, int log_mode, int old_mode);

    // Information texts of the current record f (mini-HTML) for the side
    // panels and the information window; what users typed shows as typed.
    // Links: "OB" the object, "PO" the responsible user, "PD" the adding
    // user, "PEX" the reporting user, "FILE" the linked file, "FZ" the firm.
    QString html_info_header() const; // kind, state, id and name
    QString html_info_data() const;   // what the kind has
    QString html_info_data2() const;  // the object, the request, the confirmations
    QString html_info_fp() const;     // the formal confirmation
    QString html_info_pp() const;     // the confirmation by production
    // Opens what a link of those texts names (any letter case); a link to no
    // file or no firm opens nothing.
    void OpenInfoLink(const QString& anchor) const;
    // Kinds that take confirmations (not warnings, formal-legal activities or checks).
    bool FP_btn_enable() const;
    // The time summary into htl; htl and img are shown only for the kinds
    // with service times (failures, operations, defects, modernisations).
    void graph_time_info(HtmlLabel& htl, QWidget& img, TDateTime now = TDateTime::now()) const;

private:
    QString changeList() const;
    // The suspension is longer than the service: the work time is negative.
    bool suspensionExceedsService() const;

    // The version of the row last loaded or saved (m_loadedId, -1 for none):
    // an edit of that row is written only over what was loaded.
    LoadedRowCheck m_loaded{QStringLiteral("EV")};
    int m_loadedId = -1;
};
