#pragma once

#include "record/uORVOS_EVR.h"
#include "registers/uORVOS_RegisterForm.h"

#include <QList>
#include <array>

class QPlainTextEdit;
class QTabWidget;

// The list of one origin of requests (failure or operation requests): the
// active ones by default, or those of the last 30 or 300 days with the events
// made from them. A request is cancelled (deleted) one by one or all shown at
// once, or converted on its own row into an event of one of three kinds. The
// two windows differ only by what RequestListKind says.
class TEV_RequestList : public TORVOS_RegisterForm {
    Q_OBJECT
public:
    // What tells the failure-request list from the operation-request list.
    struct RequestListKind {
        QString iniKey;
        int title;  // phrase of the title bar
        int origin; // EX of the requests listed
        bool operation;
        // The conversion buttons: caption and the kind they convert into.
        std::array<std::pair<QString, int>, 3> conversions;
    };

    TEV_RequestList(const RequestListKind& kind, QWidget* parent);
    ~TEV_RequestList() override;

    // The ids of the active requests of the last load, in list order (every
    // row, not only the first screen).
    QList<int> ActiveIds();

    // Cancel all: after the question every active request the last load
    // showed is deleted in one transaction; a request the database refuses to
    // delete stays and is named to the user with the reason, the others go.
    void CancelAll();

    QTabWidget* PGC1;         // the details under the list
    QPlainTextEdit* AdvMemo1; // the request's description
    TXiButton* XiButton1;     // cancel one
    TXiButton* XiButton2;     // cancel all
    std::array<TXiButton*, 3> conversionButtons{};
    TORVO_EV_AR EVR;

protected:
    void setListSql(fb::DataSet& ds) override;
    void applyRights() override;
    void printMenu() override;
    void filtr_action(int nr, bool xev) override;
    void ds1_record_update() override;
    void sideGridLink(const QString& anchor) override;

private:
    bool failureList() const { return !m_kind.operation; }
    // The period combo's item number.
    int periodItem() const { return failureList() ? 5 : 4; }
    void addFilters(TKVXC_Filtry& f);
    void fillSideGrid();
    void cancelOne();
    void convert(int newKind);
    // After a cancel or a conversion: the list shows what is stored now.
    void changed();

    RequestListKind m_kind;
};

// Failure requests (EX 1).
class TEV_ZA_Form : public TEV_RequestList {
    Q_OBJECT
public:
    explicit TEV_ZA_Form(QWidget* parent = nullptr);
};

// Operation requests (EX 2).
class TEV_ZAE_Form : public TEV_RequestList {
    Q_OBJECT
public:
    explicit TEV_ZAE_Form(QWidget* parent = nullptr);
};
