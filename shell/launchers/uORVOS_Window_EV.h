#pragma once

#include <QString>
#include <QtGlobal>

class TWindowRegistry;

// A part issue an event editor asked for on saving: the saved event and its
// object, for the part-issue window that opens once the editor has closed.
struct TORVOS_Window_EV_RCRET {
    bool use = false;
    qint32 id_ev = 0;
    QString name_ev; // the event's name as typed in its editor
    qint32 id_m = 0;
    QString name_m; // the object as its editor showed it
};

// What a request window opened for a given object hands back.
struct TRequestOutcome {
    bool saved = false; // closed with tag 10: the request row is written
    int id = 0;         // the new request, 0 when not saved
    QString title;      // the title as typed, also when cancelled
};

// The launchers of the maintenance-event windows: the editors by kind, the
// request entry windows, the lists and the viewers.
class TORVOS_Window_EV {
public:
    explicit TORVOS_Window_EV(const TWindowRegistry& windows) : windows(windows) {}

    TORVOS_Window_EV_RCRET AfterRC;

    // Editors: the saved id, 0 when nothing was saved. za_mode: 0 a plain
    // event, 1 the conversion of a failure request, 2 of an operation request.
    int EVEVEdit(quint8 ev_mode, quint8 za_mode, int mode, int idd);
    int OST_Edit(int mode, int idd);
    int HR_Z_Edit(int mode, int idd);
    int HR_CFP_Edit(int mode, int idd);
    int ZgloszenieAwarii();
    int ZgloszenieEksploatacji();
    // A failure request (failure true) or an operation request for object
    // idm, shown as mname (its register name when empty): the object is
    // preset and cannot be changed. For the TPM panel and the shop-floor terminal.
    TRequestOutcome RequestForObject(bool failure, int idm, const QString& mname);
    bool RequestAvailable(bool failure) const;

    // Lists and viewers.
    void Historia();
    void Harmonogram();
    void ZgloszeniaA();
    void ZgloszeniaAE();
    void inspekcje();
    void PlanPostojow();
    void grafik();
    void logOP();
    void Legenda();
    void PdM(int idm, const QString& mname);
    void info(int idd);

    // An event of a kind chosen from a pop-up; the new id, 0 when cancelled.
    int MultiAdd();
    // The editor of event idd of kind mode after the right check; the saved
    // id, 0 when nothing was saved.
    int MultiEdit(int idd, int mode);
    // The part-issue window for the event just saved, when its editor asked
    // for one; typ 1 after a reactive event, 2 after a PM order.
    void AfterAddRC(int typ);
    // Whether an editor MultiAdd offers is there to open.
    bool AddAvailable() const;

private:
    int edit(const char* window, int mode, int idd, bool idOnlyOnSave);
    void open(const char* window, bool formBuild);

    const TWindowRegistry& windows;
};
