#pragma once

#include "lists/uKVXC_dataView.h"
#include "lists/uKVXC_dataobject.h"
#include "registers/uORVOS_RegisterForm.h"

class QLabel;
class QHBoxLayout;

// What the two card registers share: the list of cards with their group
// (dictionary 45) under the filters, the machines that use the current card
// below it with their count, a delete that refuses a card in use (checked
// again in the delete itself, since another workstation may have assigned
// the card after the list was read), and the entry layer's picker fields
// beside the launchers' ones.
class TTPM_CardRegister : public TORVOS_RegisterForm {
    Q_OBJECT
    Q_PROPERTY(bool mode_select READ modeSelect WRITE setModeSelect)
    Q_PROPERTY(int Out_card_id READ outCardId)
    Q_PROPERTY(QString out_card_name READ outCardName)
public:
    ~TTPM_CardRegister() override;

    bool modeSelect() const { return select_mode; }
    void setModeSelect(bool on) { select_mode = on; }
    int outCardId() const { return return_id; }
    QString outCardName() const { return return_name; }

    // Machines using the current card.
    int m_used = 0;

    TKVXC_DataObject MDO;
    TKVXC_DataViewSimple MView;
    QLabel* Label_count;
    Panel* Panel_machines;
    Panel* Panel_buttons; // the register's preview and print buttons
    QHBoxLayout* buttonRow;

protected:
    // table: the cards' table; usage: the condition on maszyny M that a
    // machine uses card :kid.
    TTPM_CardRegister(const QString& iniKey, const QString& title, const QString& table, const QString& usage,
                      QWidget* parent);

    // The list under the buttons and the filters: the group, then moreFilters.
    void finishBuild(const std::function<void(TKVXC_Filtry&)>& moreFilters = {});
    // The columns after the id the base gives every card list.
    void addGroupColumn();
    void addNameColumns(const QString& nameCaption);
    // The list's statement: the cards with their group, narrowed by the group
    // filter and by `more` (a condition with its parameter) when given.
    void setCardSql(fb::DataSet& ds, const QString& more = {}, const QString& param = {},
                    const QVariant& value = {});
    TXiButton* addButton(const QString& caption, const char* name, const std::function<void()>& clicked);

    void applyRights() override;
    void deleteRow() override;
    void ds1_scroll() override;

    static constexpr int ItemGroup = 1;
    static constexpr int ItemPeriod = 2;

private:
    void loadUsage();

    QString m_table;
    QString m_usage;
};
