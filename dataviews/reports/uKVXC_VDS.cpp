/*
 * Fills a dataset held in memory through typed calls, with formatters that leave a zero blank.
 * Fields are declared, the dataset is created from them, and the setters then write into the
 * current row through set(), where a refused value is noticed and logged. The formatters write
 * through SStr, so they need a text field.
 */
#include "reports/uKVXC_VDS.h"

#include "FbDataSet.h"
#include "util/uKVXL.h"
#include "util/uKVXL_str.h"
#include "util/uKVXL_time.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcVds, "orvo.vds")

TKVX_VDSSimple::TKVX_VDSSimple() : VDS(std::make_unique<fb::DataSet>(nullptr, nullptr)) {}

TKVX_VDSSimple::~TKVX_VDSSimple() = default;

void TKVX_VDSSimple::AddInt(const QString& aField)
{
    VDS->addFieldDef(aField, fb::FieldType::Integer);
}

void TKVX_VDSSimple::AddFloat(const QString& aField)
{
    VDS->addFieldDef(aField, fb::FieldType::Double);
}

void TKVX_VDSSimple::AddStr(const QString& aField, int aSize)
{
    VDS->addFieldDef(aField, fb::FieldType::String, aSize);
}

void TKVX_VDSSimple::CreateDS()
{
    VDS->createDataSet();
}

void TKVX_VDSSimple::ResetDS()
{
    VDS->close();
    VDS->createDataSet();
}

// A report that names a field it did not declare, or fills no row, loses the
// value: the log says which.
void TKVX_VDSSimple::set(const QString& aField, const QVariant& value)
{
    if (!VDS->setFieldValue(aField, value))
        qCWarning(lcVds).noquote() << "field" << aField << "not set to" << value.toString();
}

void TKVX_VDSSimple::SInt(const QString& aField, int aValue)
{
    set(aField, aValue);
}

void TKVX_VDSSimple::Sfloat(const QString& aField, double aValue)
{
    set(aField, aValue);
}

void TKVX_VDSSimple::SStr(const QString& aField, const QString& aValue)
{
    set(aField, aValue);
}

// The count passes through double, which holds whole numbers exactly up to 2^53.
void TKVX_VDSSimple::VDfIntNz(const QString& aField, qint64 aValue)
{
    SStr(aField,
         aValue == 0 ? QString() : myStr->MyFormatFloat(QStringLiteral("# ### ##0.##"), double(aValue)));
}

// Exactly 0 gives the blank; a tiny value such as 0.001 still goes through the pattern.
void TKVX_VDSSimple::VDfFloatNz(const QString& aField, double aValue, const QString& aFormat)
{
    SStr(aField, aValue == 0 ? QString() : myStr->MyFormatFloat(aFormat, aValue));
}

// A time of 29 stays blank, as does a negative one; 30 is written out.
void TKVX_VDSSimple::VDfTimeNz(const QString& aField, qint64 aTime)
{
    SStr(aField, aTime < 30 ? QString() : myTime->SecTcDGM(aTime));
}
