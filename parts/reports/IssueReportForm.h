#pragma once

#include "lists/uKVXC_DSA.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QVariantHash>
#include <memory>

class Panel;
class QLabel;
class ReportPreviewPane;
class TKVXC_Filtry;
class TKVX_Exporter;
class TKVX_TitleBar;
class TXiButton;
class TfrxPreview;
class TfrxReport;

// What the two issue reports share: the filters on the left (period, object,
// the issuing user where the report has it, department, object index and
// issue kind), the report in a preview beside them, built at the first
// showing and after every filter change, and the export of the rows it
// printed. A select the database refuses is told in place of the preview.
class TPARTS_IssueReportForm : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int Tag MEMBER Tag)
public:
    // The issue kind combo's entries, in order.
    enum KindEntry {
        KindAll,
        KindEventsAndSchedule,
        KindEvents,
        KindSchedule,
        KindInternal,
        KindStocktaking,
        KindProject
    };

    ~TPARTS_IssueReportForm() override;

    // Reads the issues of the filters and shows the report; false (and the
    // reason in the window) when the select was refused.
    bool BuildReport();
    // Its two steps: the select of the filters (false, and the reason in the
    // window, when refused), and the report laid out from its rows.
    bool ReadIssues();
    void ShowReport();
    // The export window over the report's rows.
    void Export();

    // The filter items; the issuing user only where the report has it (0 else).
    int ItemPeriod() const { return 1; }
    int ItemObject() const { return 2; }
    int ItemUser() const { return m_withUser ? 3 : 0; }
    int ItemDepartment() const { return m_withUser ? 4 : 3; }
    int ItemIndex() const { return m_withUser ? 5 : 4; }
    int ItemKind() const { return m_withUser ? 6 : 5; }

    int Tag = 0;
    QString ini_key;

    std::unique_ptr<TKVX_TitleBar> title_bar;
    TKVXC_DSA dsa; // slot 1 the report's rows; slot 2 stays empty
    std::unique_ptr<TfrxReport> frxReport1;
    std::unique_ptr<ReportPreviewPane> pane;
    TKVXC_Filtry* fc = nullptr;
    Panel* Panel_titlebar;
    Panel* PanelF;
    Panel* Panel_pv; // the preview's buttons
    TXiButton* XiButton_export;
    TfrxPreview* frxPreview1;
    QLabel* Label_failure; // why there is no report, in place of the preview

protected:
    // A column of the report's table: its header label, the field it prints
    // and, for a number, the pattern it is printed with (right-aligned) and
    // whether the last line sums it up.
    struct Column {
        QString label;
        QString field;
        QString pattern;
        bool summed = false;
    };
    static Column Text(const QString& label, const QString& field)
    {
        return {label, field, QString(), false};
    }
    static Column Figure(const QString& label, const QString& field, const QString& pattern, bool summed)
    {
        return {label, field, pattern, summed};
    }

    // ini key and title phrase; withUser adds the issuing-user filter.
    TPARTS_IssueReportForm(const QString& iniKey, int titlePhrase, bool withUser, QWidget* parent);

    // The select up to its where (the issues aliased R) and what follows the
    // conditions (grouping, order).
    virtual QString selectHead() const = 0;
    virtual QString selectTail() const = 0;
    // The report's table, left to right.
    virtual const QList<Column>& columns() const = 0;
    virtual void exportFields(TKVX_Exporter& e) const = 0;

    void showEvent(QShowEvent* event) override;
    void done(int r) override;

private:
    void filterAction(int nr, bool xev);
    // The filters' conditions after "where r.id >0", with their parameters.
    QString conditions(QVariantHash& params) const;
    void showFailure(const QString& reason);
    // The title, then the table of the rows with the sums below.
    QString pageHtml(const TfrxReport& r) const;
    // The phrase labels the page prints.
    QString labels() const;

    int m_titlePhrase;
    bool m_withUser;
};
