#pragma once

#include "registers/RowWindow.h"
#include "util/DateTimeValue.h"

#include <QVariant>
#include <memory>

class Panel;
class QLabel;
class QPlainTextEdit;
class TKVX_SDBEditForm;
class TMultiEdit;
class TORVO_EV_AR;
class TXiButton;

// The editor of one calibration or check task of an instrument card (an event
// of kind 10): its name, planned and completion dates, status, the one who
// answers for it, the result and a description. Mode 0 adds a task to card
// meter_id, 1 edits task idd. A task done without a completion date ends on
// its planned date. While the task is done, the two date buttons write its
// completion date into the card's last or next calibration date at once,
// whatever becomes of the task afterwards. After a save idd_out is the task
// and the window closes with tag 10; a write the database refuses is told with
// its reason and the window stays open.
class TASSET_METER_Har_Edit : public RowWindow {
    Q_OBJECT
    Q_PROPERTY(int meter_id MEMBER meter_id)
    Q_PROPERTY(QString meter MEMBER meter)
public:
    // The date buttons, by their tags: the card's columns they write.
    enum CardDate { LastCalibration = 0, NextCalibration = 1 };

    explicit TASSET_METER_Har_Edit(QWidget* parent = nullptr);
    ~TASSET_METER_Har_Edit() override;

    QString meter; // the card's name and symbol as shown
    int meter_id = 0;
    std::unique_ptr<TKVX_SDBEditForm> EDB;
    std::unique_ptr<TORVO_EV_AR> EVE;

    Panel* Panel_head;
    TMultiEdit* MultiEdit_nazwa;
    TMultiEdit* MultiEdit_meter;
    TMultiEdit* MultiEdit_timeA;
    TMultiEdit* MultiEdit_timeE;
    TMultiEdit* MultiEdit_status;
    TMultiEdit* MultiEdit_odp; // the responsible user; the id in the tag
    TMultiEdit* MultiEdit_wynik;
    QPlainTextEdit* AdvMemo1;
    QLabel* Label_dates;
    QLabel* Label_d;
    TXiButton* XiButton_data_ok;
    TXiButton* XiButton_data_nk;
    TXiButton* XiButton_ok;
    TXiButton* XiButton_cancel;

    // The completion date the task is saved with: the given one, or the
    // planned one for a task done without it; none for a planned task.
    TDateTime CompletionDate() const;
    // Writes the completion date into the card's column of `which`, committed
    // at once, unless another workstation changed that date since the dates
    // line showed it (then it is told); the dates line shows the card anew.
    void WriteCardDate(CardDate which);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void activate();
    void statusChanged();
    void showCardDates();
    void save();

    QVariant m_lastShown, m_nextShown; // the card's dates as the dates line shows them
};
