#pragma once

#include "lists/uKVXC_Index.h"
#include "registers/uORVOS_RegisterForm.h"

#include <QString>

class QPlainTextEdit;
class QTabWidget;

// The register of outside firms (table firmy): producers, suppliers and
// service firms with their addresses, groups, keywords and the black list.
// It opens on the active firms; as a picker it hands back the chosen firm
// with its address lines and tax number.
class TFIRMY_Form : public TORVOS_RegisterForm {
    Q_OBJECT
    Q_PROPERTY(QString return_adr1 MEMBER return_adr1)
    Q_PROPERTY(QString return_adr2 MEMBER return_adr2)
    Q_PROPERTY(QString return_adr3 MEMBER return_adr3)
    Q_PROPERTY(QString return_nip MEMBER return_nip)
public:
    // The lower pages, in their order.
    enum Page { PageKeywords, PageDescription, PageContacts };

    explicit TFIRMY_Form(QWidget* parent = nullptr);
    ~TFIRMY_Form() override;

    // The contact line of a firm: the telephone, fax and mail it has, each
    // with its label.
    static QString ContactLine(const QString& tel, const QString& fax, const QString& mail);

    // What a choice hands back besides the id and the name.
    QString return_adr1; // street
    QString return_adr2; // postcode and city
    QString return_adr3; // the contact line
    QString return_nip;

    TKVX_index_controller IndexC;
    QTabWidget* AdvPageControl1;
    Panel* Panel_index;
    QPlainTextEdit* AdvMemo1;   // opis
    QPlainTextEdit* AdvMemo_k1; // the three contact groups
    QPlainTextEdit* AdvMemo_k2;
    QPlainTextEdit* AdvMemo_k3;

protected:
    void setListSql(fb::DataSet& ds) override;
    void applyRights() override;
    void printMenu() override;
    void ds1_scroll() override;
    void ds1_record_update() override;
    QString choiceName() const override;
    void sideGridLink(const QString& anchor) override;
    void done(int r) override;

private:
    void addFilters(TKVXC_Filtry& f);
    void fillSideGrid();
};
