#pragma once

#include "lists/uKVXC_Index.h"
#include "look/ImageList.h"
#include "register/uASSET_IndexController.h"
#include "registers/uORVOS_RegisterForm.h"

class HtmlLabel;
class QTabWidget;

// The register of file resources (table zasoby): files and folders kept in
// the shared resources folder, each stored by its path relative to that
// folder so that the folder can move. Resources carry keywords of
// dictionary 19 and links to objects; the lower tabs show both for the
// current resource, and its description with the link that opens it. As a
// picker it hands back the chosen resource's id and name.
class TASSET_Zasoby : public TORVOS_RegisterForm {
    Q_OBJECT
public:
    // The pages of PGC.
    enum Tab { TabIndex, TabFolder };
    // The filter items.
    enum FilterItem { ItemObject = 1, ItemKeyword = 2 };

    explicit TASSET_Zasoby(QWidget* parent = nullptr);
    ~TASSET_Zasoby() override;

    // The current resource's keywords and objects, and whether its file is
    // there; after the delayed row event and on a tab change.
    void ds1_detail_update();

    ImageList extImages; // the `ico` column's pictures, by picture number
    TKVX_index_controller IndexC;
    TAssetIndexController asset_index;

    Panel* Panel_dv;
    QTabWidget* PGC;
    Panel* Panel_index;   // keywords
    Panel* Panel_objects; // linked objects
    HtmlLabel* HTMLabel1; // the description
    HtmlLabel* HTMLabel2; // the action link
    TXiButton* XiButton_explore;

protected:
    void setListSql(fb::DataSet& ds) override;
    void applyRights() override;
    void editRow(int nr) override;
    void deleteRow() override;
    void ds1_record_update() override;

private:
    int currentId() const;
    void buildIndexTab(QWidget* page);
    void buildFolderTab(QWidget* page);
    void linkClick(const QString& anchor);

    QString m_description; // the first label's text without the missing-file line
    bool m_mayEdit = false;
};
