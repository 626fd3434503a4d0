#pragma once

#include "uKVXC_export.h"

#include <QDialog>
#include <array>

// The export window: the rows of a dataset as a table, the choice of columns,
// and the file and clipboard outputs.
class TKVXC_Export_Form : public QDialog {
    Q_OBJECT
public:
    explicit TKVXC_Export_Form(QWidget* parent = nullptr);
    ~TKVXC_Export_Form() override;

    const fb::DataSet* DS = nullptr;
    QString w_name;
    QString ini_key;
    int c_fields = 0;
    bool show_time_selector = false;
    std::array<TExport_set_field, TKVX_Exporter::MaxColumns> f{};
};
