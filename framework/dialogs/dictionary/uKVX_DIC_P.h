#pragma once

// The dictionary windows: the picker of one list, the two-level picker and the
// entry window in which one entry is typed. The dictionary service creates the
// pickers, shows them modally and reads their result from DicData.

#include <QDialog>
#include <QString>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class Panel;
class TKXDBGrid;
class TXiButton;

namespace fb {
class DataSet;
class Query;
class Transaction;
} // namespace fb

// The one record through which the service and its windows talk.
struct TDicSGData {
    // Captions of the dictionary shown (for a caller-SQL pick: the code field
    // and the remarks caption).
    QString nfraza, nkod, nuwagi;
    // What the entry window confirmed.
    QString ed_kod, ed_fraza, ed_uwagi;
    int ret_id = 0; // 0: nothing chosen
    int ret_sid = 0;
    QString ret_kod, ret_fraza, ret_uwagi;

    void clearReturn();
};

extern TDicSGData DicData;

// The datasets and the statement query of a dictionary window, each with its
// own transaction on the main database.
struct DictDbObjects {
    DictDbObjects();
    ~DictDbObjects();

    std::unique_ptr<fb::Transaction> TDS, TDS2, TQ;
    std::unique_ptr<fb::DataSet> DS, DS2;
    std::unique_ptr<fb::Query> Q;
};

// A dictionary window: its tag says 10 when it closed with a result, 0 when
// it was cancelled.
class DictDialog : public QDialog {
    Q_OBJECT
public:
    using QDialog::QDialog;
    void reject() override;

protected:
    void closeWithResult();
};

// One entry's code, text and remarks. The window closes confirmed only when
// the owner's save succeeded; otherwise it stays open with what was typed.
class TKVX_DIC_FORM_EDIT : public DictDialog {
    Q_OBJECT
public:
    explicit TKVX_DIC_FORM_EDIT(QWidget* parent = nullptr);

    // Captions from DicData; without a code caption the code field goes and
    // the text moves into its place, without a remarks caption the remarks go
    // and the window shrinks.
    void Build();

    // Runs on a complete confirmation, after DicData's ed_ fields are set.
    std::function<bool()> save;

    QLabel* Label1; // code
    QLabel* Label2; // text
    QLabel* Label3; // remarks
    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QLineEdit* Edit3;
    TXiButton* XiButton1; // cancel
    TXiButton* XiButton2; // confirm

protected:
    bool event(QEvent* e) override;

private:
    void confirm();
};

// The picker of one dictionary (mode 0) or of the caller's SQL (mode 1), with
// a code and a text filter and, for those who may, buttons that add, edit and
// delete entries.
class TKVX_DIC_FORM1 : public DictDialog {
    Q_OBJECT
public:
    explicit TKVX_DIC_FORM1(QWidget* parent = nullptr);
    ~TKVX_DIC_FORM1() override;

    // Sets the window up for nrsl, mode and the captions in DicData and loads
    // the list.
    void Build();
    void LoadList();

    std::unique_ptr<DictDbObjects> dbe;
    int nrsl = 0;
    QString sql_command;
    QString filtr_field_kod;
    QString filtr_field_fraza;
    quint8 mode = 0;

    Panel* Panel1;    // add, edit, delete
    Panel* Panel2;    // filters
    QLineEdit* Edit1; // code filter
    QLineEdit* Edit2; // text filter
    TKXDBGrid* XDBGrid1;
    QLabel* Label2; // its hint is the list's SQL
    QLabel* Label3; // dictionary number, then the current row's id

private:
    void choose();
    void clearFilters();
    // The list's SQL and its values; filter conditions only when the filters
    // are left to the database.
    QString listSql(QVariantList& values) const;
    // Narrows the loaded list to what the filter boxes hold, the first row
    // shown current, and colours the boxes by whether anything matched.
    void filterList();
    void filterChanged();
    void showCurrentId(int row);

    // A filter field of the caller's SQL that names no column of its list
    // leaves filtering to the database, one query a key.
    bool m_filtersInSql = false;
};

// An upper list and the entries owned by its current row.
class TKVX_DIC_FORM_DD : public DictDialog {
    Q_OBJECT
public:
    explicit TKVX_DIC_FORM_DD(QWidget* parent = nullptr);
    ~TKVX_DIC_FORM_DD() override;

    void Build();
    void LoadUpper();
    void LoadLower();

    std::unique_ptr<DictDbObjects> dbe;
    int nrsl1 = 0;
    int nrsl2 = 0;

    Panel* Panel2; // upper buttons
    Panel* Panel4; // lower buttons
    TKXDBGrid* XDBGrid1;
    TKXDBGrid* XDBGrid2;
    QLabel* Label2;
    QLabel* Label3;

private:
    void choose();
};
