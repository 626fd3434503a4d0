#pragma once

#include <QString>
#include <memory>

namespace fb {
class DataSet;
}

// A small table held in memory that a report window fills row by row with
// computed values and hands to a print or an export as their dataset: it is an
// fb::DataSet without a database, read like any other.
//
// Use: declare the fields, CreateDS, then for each row VDS->append() (or
// VDS->edit()), the setters and formatters, VDS->post().
class TKVX_VDSSimple {
public:
    TKVX_VDSSimple();
    ~TKVX_VDSSimple();
    TKVX_VDSSimple(const TKVX_VDSSimple&) = delete;
    TKVX_VDSSimple& operator=(const TKVX_VDSSimple&) = delete;

    std::unique_ptr<fb::DataSet> VDS;

    // Field declarations, before CreateDS; aSize is the text's width in characters.
    void AddInt(const QString& aField);
    void AddFloat(const QString& aField);
    void AddStr(const QString& aField, int aSize);
    // The table, open and empty.
    void CreateDS();
    // Empties the table before it is filled again; the fields stay.
    void ResetDS();

    // Fields of the row being appended or edited.
    void SInt(const QString& aField, int aValue);
    void Sfloat(const QString& aField, double aValue);
    void SStr(const QString& aField, const QString& aValue);

    // Texts written into a text field that stay empty for a zero value.
    // "# ### ##0.##" grouping; any number pattern; a duration from 30 seconds
    // on ("1D 01:01:01" above a day).
    void VDfIntNz(const QString& aField, qint64 aValue);
    void VDfFloatNz(const QString& aField, double aValue, const QString& aFormat);
    void VDfTimeNz(const QString& aField, qint64 aTime);

private:
    void set(const QString& aField, const QVariant& value);
};
