#pragma once

#include <QString>
#include <array>

namespace fb {
class DataSet;
}

// One export column: the dataset's field, its caption and its kind
// (0 text, 1 integer, 2 decimal "0.00", 3 date-time or empty when zero,
// 4 a duration in seconds, 5 date and time, 6 date).
struct TExport_set_field {
    QString field;
    QString flabel;
    quint8 mode = 0;
};

// The rows of a dataset exported as a table: the caller names the columns,
// the window lets the user choose among them and writes the file or the
// clipboard.
class TKVX_Exporter {
public:
    static constexpr int MaxColumns = 141;

    const fb::DataSet* DS = nullptr;
    QString w_name;
    QString w_iiKey; // settings section of the column choice; empty: not kept
    std::array<TExport_set_field, MaxColumns> f{};
    bool show_time_selector = false;
    int idx = 0; // columns added

    // Captions go through the phrase table; AddField takes its caption as it is.
    void AddStr(const QString& aField, const QString& aLabel);
    void AddInt(const QString& aField, const QString& aLabel);
    void AddFloat(const QString& aField, const QString& aLabel);
    void AddDateTime(const QString& aField, const QString& aLabel);
    void AddDate(const QString& aField, const QString& aLabel);
    void AddField(int mode, const QString& aField, const QString& aLabel);

    // Shows the export window over DS, modally.
    void Fire();
};
