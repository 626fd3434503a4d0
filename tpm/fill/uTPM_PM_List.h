#pragma once

#include "machines/uTPM_MaszynyDB.h"

#include <QDialog>
#include <QVariant>
#include <memory>

class HtmlLabel;
class Panel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class StringGrid;
class TKVX_TitleBar;
class TKVXC_DataObject;
class TKVXC_DataViewSimple;
class TTPMtoolSG;
class TTPM_CMTView;
struct TTPM_Card_SetPar;
namespace fb {
class DataSet;
}

// The filled cards of one machine in one month beside its month grid, with
// the comments of the current card. A list row moves the grid's cell and a
// grid double click moves the list; "Edytuj" opens the card to acknowledge,
// "Karta" shows it, "Usuń" deletes it (its comments stay). Tag 10 after a
// change, so that the opener reloads.
class TTPM_PM_List : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int Tag MEMBER Tag)
    Q_PROPERTY(QVariant MD READ mdValue WRITE setMdValue)
public:
    explicit TTPM_PM_List(QWidget* parent = nullptr);
    ~TTPM_PM_List() override;

    QVariant mdValue() const { return QVariant::fromValue(MD); }
    void setMdValue(const QVariant& v) { MD = v.value<TTPM_MaszynyDB_Mdata>(); }

    Q_INVOKABLE void FormBuild();
    // Reloads the month's filled cards; the row count.
    int GetData();
    fb::DataSet& dataset() const;

    // The texts of the calculated columns for a row's slot and state.
    static QString ModeText(int zr);
    static QString SlotText(int zr);
    static QString DayText(int dz);
    static QString StatusText(int state);
    // The slot of the current row as the filling window takes it; false
    // without a current row.
    bool CurrentSlot(TTPM_Card_SetPar& cdi) const;

    void edit();
    void view();
    void remove();
    // A double click on the month grid: the list goes to that slot's row.
    void gridClicked(int mode, int acol, int arow);

    int Tag = 0;
    TTPM_MaszynyDB_Mdata MD;
    std::unique_ptr<TKVX_TitleBar> title_bar;
    std::unique_ptr<TTPMtoolSG> sgbox1;
    std::unique_ptr<TTPM_CMTView> cmtview;
    std::unique_ptr<TKVXC_DataObject> TDO;
    std::unique_ptr<TKVXC_DataViewSimple> DVS;
    Panel* Panel_titlebar;
    HtmlLabel* HTMLabel_legend;
    StringGrid* sg;
    StringGrid* sg2;
    QTabWidget* PageControl1;
    Panel* Panel_cmt;
    QPlainTextEdit* AdvMemo1;
    QPushButton* XiButton_edit;
    QPushButton* XiButton_view;
    QPushButton* XiButton_delete;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int r) override;

private:
    void scrolled();
    void reload(int id);
    QVariant calcfields(const fb::DataSet& ds, int physicalRow, const QString& field) const;
};
