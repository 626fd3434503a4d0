#pragma once

#include "registers/uORVOS_RegisterForm.h"

#include <QPointer>

class HtmlLabel;
class QPlainTextEdit;
class QTabWidget;
class TKVXC_DataViewPhoto;

// The condition-monitoring examinations (table EV_PDM): vibration and thermal
// measurements, laboratory tests and the like, with their result, the
// examiner's own rating, the object, index or group they concern, a linked
// file and two photos. Opened on one object (mid, mname) it lists that
// object's examinations until the user clears the object filter.
class TEV_PdM : public TORVOS_RegisterForm {
    Q_OBJECT
    Q_PROPERTY(int mid MEMBER mid)
    Q_PROPERTY(QString mname MEMBER mname)
public:
    // The filter items.
    enum FilterItem { ItemPeriod = 1, ItemGroup = 2, ItemObject = 3, ItemIndex = 4 };

    explicit TEV_PdM(QWidget* parent = nullptr);
    ~TEV_PdM() override;

    // The examinations with the texts of their object, index, group and
    // linked file; the caller adds the conditions.
    static QString SelectSql();
    // The subject of an examination: its object, else its index marked as
    // such, else nothing.
    static QString Subject(int idm, const QString& object, int idi, const QString& index);

    int mid = 0; // the object the list opens on; 0 for all
    QString mname;

    QTabWidget* AdvPageControl1; // under the list: the description, the photos and the file
    QPlainTextEdit* AdvMemo1;
    QPointer<TKVXC_DataViewPhoto> Foto1;
    QPointer<TKVXC_DataViewPhoto> Foto2;
    HtmlLabel* HTMLabel_file;

protected:
    void setListSql(fb::DataSet& ds) override;
    void applyRights() override;
    void editRow(int nr) override;
    void deleteRow() override;
    QString idSearchTable() const override;
    void filtr_action(int nr, bool xev) override;
    void ds1_record_update() override;
    void firstActivation() override;

private:
    void addFilters(TKVXC_Filtry& f);
    void buildPhotoPage(QWidget* page);
    void setRatingColours();
    void fileClick();
};
