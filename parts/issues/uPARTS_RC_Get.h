#pragma once

#include "launchers/uORVOS_Window.h"
#include "rack/uPart_kardex.h"
#include "registers/uORVOS_RegisterForm.h"

#include <QList>
#include <QString>

class HtmlLabel;
class StringGrid;

// Picks parts with their quantities from the parts list (a double click or
// "Dodaj") or from the parts repository, then on OK either issues them (to an
// event, a schedule entry or a project: the issue row, the stock lowered and
// the event's log line, one transaction per line) or, in repository mode,
// sets them aside in the repository. A line the database refuses is named
// with its reason and stays, with the lines after it, for another OK; the
// lines before it are written and leave the grid.
class TPARTS_RC_Get : public TORVOS_RegisterForm {
    Q_OBJECT
    Q_PROPERTY(bool repo_mode MEMBER repo_mode)
    Q_PROPERTY(int id_m MEMBER id_m)
    Q_PROPERTY(int id_ev MEMBER id_ev)
    Q_PROPERTY(int id_p MEMBER id_p)
    Q_PROPERTY(int typ MEMBER typ)
    Q_PROPERTY(QString mstr MEMBER mstr)
    Q_PROPERTY(QString evstr MEMBER evstr)
    Q_PROPERTY(QString rpodmiot MEMBER rpodmiot)
    Q_PROPERTY(int last_id MEMBER last_id)
public:
    // Filter items.
    enum FilterItem { ItemObject = 1, ItemKeyword = 2, ItemCategory = 3 };
    // Grid columns; 0 stays empty.
    enum Column { ColId = 1, ColName, ColSymbol, ColQuantity, ColCalc, ColPrice, ColRemove, ColCount };

    explicit TPARTS_RC_Get(QWidget* parent = nullptr);
    ~TPARTS_RC_Get() override;

    Q_INVOKABLE void FormBuild();

    bool repo_mode = false;
    int id_m = 0;
    int id_ev = 0;
    int id_p = 0;
    int typ = 0;
    QString mstr;
    QString evstr;
    QString rpodmiot;
    int last_id = 0; // the last issue row written

    // The lines, as the repository hands its rows over (repo_id: the row a
    // line was taken from, deleted with its issue; 0 from the list).
    const QList<TRVC>& lines() const { return m_lines; }
    // The list's current part as a new line, unless it is a line already.
    void addLine();
    // A row taken out of the repository as a new line.
    void addFromRepository();
    // The bar-code search ("Szukaj [F4]").
    void search();
    // Writes the lines in order; closes with Tag 10 when all were written.
    void Save();
    // The line's calculator.
    void enterQuantity(int index);
    void removeLine(int index);

    Tkardex kardex;
    HtmlLabel* HTMLabel_head;
    Panel* Panel_dv;
    Panel* Panel_tools;
    TXiButton* XiButton_add;
    TXiButton* XiButton_repo;
    TXiButton* XiButton_search;
    TXiButton* XiButton_rack;
    StringGrid* sg1;

protected:
    void setListSql(fb::DataSet& ds) override;
    void applyRights() override;
    void dv_action(int nr) override;
    void filtr_action(int nr, bool xev) override;
    void ds1_scroll() override;
    QString idSearchTable() const override;
    void firstActivation() override;

private:
    void showLines();
    // One line written; empty when it was, else why not.
    QString saveLine(const TRVC& line);
    QString issueLine(const TRVC& line);
    QString repositoryLine(const TRVC& line);

    QList<TRVC> m_lines;
};
