#pragma once

#include "launchers/EmbeddedIssueList.h"
#include "launchers/WindowRegistry.h"
#include "launchers/uORVOS_Window_EV.h"

#include <QString>
#include <functional>

class TMultiEdit;
class TMultiFiltr;
class TORVOS_MFactory;
class TXiButton;

// What the parts repository hands back in take-out mode. The row stays in
// the repository until the issue of its line is written (repo_id names it).
struct TRVC {
    qint32 cid = 0;
    QString cname;
    QString csymbol;
    qint32 ile = 0;
    double cena = 0;
    qint32 repo_id = 0;
};

// The launchers of the asset register and its side registers.
class TORVOS_Window_asset {
public:
    TORVOS_Window_asset(const TWindowRegistry& windows, TORVOS_MFactory& factory)
        : windows(windows), factory(factory)
    {
    }

    void Asset();
    // The asset picker on object fid; true after a choice, then in RV.
    bool Asset_get(int fid);
    // A chosen object shown in the one-value field ME, its id in ME's tag.
    bool AssetGetToMultiEdit(TMultiEdit* ME);
    // A chosen object as the filter's value.
    bool AssetGetToMultiFiltr(TMultiFiltr* MF);
    void AnalizaTechniczna(int id);
    void Asset_harmonogram();
    void Dokumenty();
    void Opomiarowanie();
    void QInfo(int mid);
    bool QInfoAvailable() const;
    void set_counters();
    void set_counters_history();
    void Tools();
    void Typ(int fid);
    // The type register as a picker; it writes RV itself.
    bool Typ_Get(int fid);
    void Wzory();
    void zasoby();
    bool zasoby_get(int fid);

private:
    bool pick(const char* window, const QString& label, int fid);

    const TWindowRegistry& windows;
    TORVOS_MFactory& factory;
};

// The launchers of the safety registers.
class TORVOS_Window_Safety {
public:
    explicit TORVOS_Window_Safety(const TWindowRegistry& windows) : windows(windows) {}

    void FEMA();
    void wypadki();

private:
    const TWindowRegistry& windows;
};

// The launchers of the spare-parts windows.
class TORVOS_Window_parts {
public:
    explicit TORVOS_Window_parts(const TWindowRegistry& windows) : windows(windows) {}

    TRVC ret; // filled by the repository window before it closes with tag 10

    void Parts(int fid);
    void Zamowienia(int fid);
    void ARC(int idc, const QString& cname);
    void GetRCtoRepo();
    void RaportRC();
    void RaportRC2();
    // True after a take-out, then in ret.
    bool Repo_Get();
    void Repo_View();
    void SumaStanu();
    void ViewLog(int cid, const QString& cname);

private:
    const TWindowRegistry& windows;
};

// The launchers of the forum and the mini-mail.
class TORVOS_Window_MM {
public:
    TORVOS_Window_MM(const TWindowRegistry& windows, TORVOS_MFactory& factory)
        : windows(windows), factory(factory)
    {
    }

    bool MForumAdd();
    bool MForumAddCmt(int idd);
    // A topic tied to event id of kind mode; a saved one asks for a desktop refresh.
    void MForumAddEv(int mode, int id, const QString& ev_name);
    void MiniMail(int id);
    void MiniMailAddEV(int mode, int id, const QString& ev_name);

private:
    bool forum(int mode, int idd);

    const TWindowRegistry& windows;
    TORVOS_MFactory& factory;
};

// The one way every module window is opened: a launcher creates the window,
// passes it its inputs, shows it modally, reads its result and frees it.
// The modules register their windows in `windows` at start-up; a launcher of
// a window not registered opens nothing, and what leads to it is disabled.
class TORVOS_Window {
public:
    explicit TORVOS_Window(TORVOS_MFactory& factory);
    TORVOS_Window(const TORVOS_Window&) = delete;
    TORVOS_Window& operator=(const TORVOS_Window&) = delete;

    TWindowRegistry windows;
    TORVOS_Window_asset Asset;
    TORVOS_Window_parts Parts;
    TORVOS_Window_EV EV;
    TORVOS_Window_Safety Safety;
    TORVOS_Window_MM MM;
    // The issue list of the spare-parts store, set when the store registers
    // its windows; until then the hosts show no list.
    IssueListMaker MakeIssueList;

    // The issue list of mode on panel, or nullptr without the store.
    std::unique_ptr<TEmbeddedIssueList> IssueList(int mode, QWidget* panel) const
    {
        return MakeIssueList ? MakeIssueList(mode, panel) : nullptr;
    }

    void Firmy(int fid);
    // The firm register as a picker; it fills all of RV itself.
    bool Firmy_get(int fid);
    void Projekty();
    void Statystyki();
    void Personel_umiejetnosci();
    void pilne();

    // The module of a tile or menu action number; other numbers do nothing.
    void WAction(int nr);
    // Whether WAction nr opens something now.
    bool ActionAvailable(int nr) const;
    // The main window's module menu.
    void WMenu();
    // The main window's TPM menu; the TPM module sets it, and the main
    // window's "TPM" button is enabled once it is set.
    std::function<void()> TpmMenu;
    // xi becomes the procedures button of procedure nr.
    void BindProcedura(TXiButton* xi, int nr);
    void procedura(int nr, bool edit);

private:
    TORVOS_MFactory& factory;
};
