#pragma once

#include <QString>

namespace fb {

// The kinds of values a column holds, as the program sees them.
enum class FieldType {
    SmallInt,
    Integer,
    BigInt,
    Numeric, // exact decimal: an integer with a scale
    Float,
    Double,
    String,
    Bytes, // a text column of the OCTETS character set
    Date,
    Time,
    Timestamp,
    Boolean,
    TextBlob,
    BinaryBlob,
    Calculated, // computed by the program from the other fields of the row
};

// One column of a result.
struct FieldDef {
    QString name;     // the column's name in the result (its alias)
    QString relation; // the table it comes from, when it comes from one
    FieldType type = FieldType::String;
    int size = 0;  // characters of a text column, bytes otherwise
    int scale = 0; // decimal places of a numeric column
    bool nullable = true;
    QString displayFormat; // empty: the dataset's default for the type
};

bool IsIntegerType(FieldType t);
bool IsNumericType(FieldType t); // integers, numerics and floating point
bool IsTextType(FieldType t);

} // namespace fb
