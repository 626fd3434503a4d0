#pragma once

#include "uMES_BASE.h"

#include <QString>
#include <memory>

class TKVXC_DSA;

// Names of the MES configuration's coded values, one-line texts of a station's
// log events, a production order's parameters as mini-HTML and as rows of the
// side grid. A code outside its list names nothing (an empty text); a station
// or model number outside its table gives the texts that need no row.
class TMES_Config_Info {
public:
    // The next TaskParams indents its values by 250 pixels instead of 130.
    bool big_ind = false;

    QString inspekcja_lista(int nr) const;
    QString inspekcja_reset(int nr) const;
    QString inspekcja_warunek(int nr) const;
    QString asystent_typ(int nr) const;
    QString asystent_typ_as(int nras) const;
    QString model_mode_name(int nr, bool num) const;
    QString sv_kategoria(int nr) const;
    QString sv_kategoria_html(int nr) const;
    QString preformance_name(int nr) const;
    QString performance_name_sv(int nrsv) const;
    QString RangeName(int nr) const;

    // Style 0 and 1 put the add-on's two call prefixes before the name, 2 none.
    QString Andon_namev(int nr, int nrsv, int styl) const;
    QString Andon_name_state(int nrsv, int state, int styl) const;
    QString Andon_name_sv(int nrsv, int styl) const;

    QString MiniconfigInfo(int nrsv) const;
    QString GetModeName(int mode, int nrsv, int old_s, int new_s, int p1, int p2, float firstValue,
                        float secondValue, bool break_line) const;
    QString kr_info(int nrsv, const TMesTaskRec& p) const;
    QString occ_info(int nrsv, const TMesTaskRec& p) const;

    // The order's lines, each a name, an indent (or "</td><td>" with use_ws)
    // and a value; names are placeholders resolved by TaskParNames, values
    // are the order's own texts, escaped and never resolved.
    QString TaskParams(const TMesTaskRec& p, int nrsv, bool use_ws);
    QString TaskParNames(const QString& s) const;

    // The configuration viewer of station nrsv, modal.
    void ViewConfig(int nrsv) const;

    // Rows of the side grid (vgridt) from the current row of DSA's slot 1.
    void VTaskName(int m, const TKVXC_DSA& DSA, bool mz) const;
    void VTaskParams(int m, const TKVXC_DSA& DSA) const;
};

extern std::unique_ptr<TMES_Config_Info> MES_info;
