#pragma once

#include "lists/uKVXC_dataobject.h"
#include "util/DateTimeValue.h"

#include <QDialog>
#include <QList>
#include <array>
#include <memory>

class HtmlLabel;
class Panel;
class QCheckBox;
class QComboBox;
class QLabel;
class QSpinBox;
class StringGrid;
class TKVXC_DataViewSimple;
class TMultiEdit;
class TORVO_EV_AR;
class TXiButton;

// What a sequence of planned dates is built from: the first date, how many
// dates, the days between them, the weekday each later date is moved forward
// to (1 Sunday .. 7 Saturday, anything else none) and whether a Saturday or a
// Sunday goes to the Monday after it.
struct SeriesRule {
    TDateTime first;
    int repetitions = 2;
    int step = 30;
    int weekday = 0;
    bool skipWeekend = false;
};

// The dates of the rule in order. A weekend skip moves only the stored date:
// the next one is counted from the date before the skip.
QList<TDateTime> SeriesDates(const SeriesRule& rule);

// The serial clone of a planned order: builds up to 100 dates from a first
// date, a step, a weekday and the weekend skip, lets the user move single
// dates (the later ones with them) and closes with tag 10 for the list to
// clone the order to every date. Beside it the object's open orders.
class TEV_Harmonogram_Seria2 : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int Tag MEMBER Tag)
public:
    static constexpr int kEntries = 101; // 1..100 carry the sequence, 0 is never used
    static constexpr int kAskAbove = 20; // more repetitions than this need a yes

    struct Entry {
        TDateTime date;
        bool used = false;
    };

    explicit TEV_Harmonogram_Seria2(QWidget* parent = nullptr);
    ~TEV_Harmonogram_Seria2() override;

    // The order's texts from EVR.
    void Build();
    // The sequence from the controls into thm, then Wpisz.
    void SetN();
    // The grid from thm.
    void Wpisz();
    // The dates of the used entries, in entry order.
    QList<TDateTime> Dates() const;
    // Entry r takes `date`; with "Po zmianie przesuń kolejne daty" checked the
    // later entries move by the same whole days.
    void ChangeEntry(int r, TDateTime date);

    int Tag = 0;
    bool first = true;
    int d_count = 0;
    std::array<Entry, kEntries> thm;
    const TORVO_EV_AR* EVR = nullptr; // the order to clone; not owned

    HtmlLabel* HTMLabel1;
    QLabel* Label_db;
    QLabel* Label_first;
    TMultiEdit* MultiEdit1;
    QSpinBox* SpinEdit_razy;
    QSpinBox* SpinEdit_d;
    TXiButton* XiButton_stepW;
    TXiButton* XiButton_stepM;
    TXiButton* XiButton_stepQ;
    TXiButton* XiButton_dateW;
    TXiButton* XiButton_dateM;
    TXiButton* XiButton_dateQ;
    QComboBox* ComboBox_dt;
    QCheckBox* CheckBox1;
    TXiButton* XiButton_gen;
    StringGrid* sg1;
    QLabel* Label9;
    QCheckBox* CheckBox2;
    Panel* Panel_har_dv;
    TXiButton* XiButton_ok;
    TXiButton* XiButton_cancel;

    TKVXC_DataObject hrDO;
    std::unique_ptr<TKVXC_DataViewSimple> hrDV;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void generate();
    void editRow(int r);
    void save();
    void anchorClick(const QString& anchor);
};
