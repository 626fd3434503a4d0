#pragma once

#include "machines/uTPM_MaszynyDB.h"

#include <QDialog>
#include <QPointer>
#include <QVariant>

class HtmlLabel;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class TKVXC_DataViewPhoto;
class TTPM_Card;

// What a control card asks for, read only: its task list with the pictures,
// who and the descriptions, its two graphics and its extra description, for
// the card of MD's period. A record without a machine (the card register's)
// shows a note in place of the machine's data.
class TTPM_PM_View : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int Tag MEMBER Tag)
    Q_PROPERTY(QVariant MD READ mdValue WRITE setMdValue)
public:
    explicit TTPM_PM_View(QWidget* parent = nullptr);

    QVariant mdValue() const { return QVariant::fromValue(MD); }
    void setMdValue(const QVariant& v) { MD = v.value<TTPM_MaszynyDB_Mdata>(); }

    // The card of the record's period.
    static int CardId(const TTPM_MaszynyDB_Mdata& md);
    // The header's mini-HTML.
    static QString Header(const TTPM_MaszynyDB_Mdata& md);

    int Tag = 0;
    TTPM_MaszynyDB_Mdata MD;
    QString jscfg;
    TTPM_Card* card;
    QPointer<TKVXC_DataViewPhoto> Foto1, Foto2;
    HtmlLabel* HTMLabel_head;
    QLabel* Label_cykl;
    QTabWidget* PageControl1;
    QTableWidget* sgp;
    QLabel* Label_uwagi;
    QPlainTextEdit* AdvMemo_uwagi;
    QPushButton* XiButton_ok;
    QPushButton* XiButton_legend;
    QPushButton* XiButton_height;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool m_shown = false;
};
