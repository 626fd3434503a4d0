/*
 * Groups field types into families: integers also count as numeric, while Bytes and BinaryBlob are
 * neither numeric nor text.
 */
#include "FbFields.h"

namespace fb {

bool IsIntegerType(FieldType t)
{
    return t == FieldType::SmallInt || t == FieldType::Integer || t == FieldType::BigInt;
}

bool IsNumericType(FieldType t)
{
    return IsIntegerType(t) || t == FieldType::Numeric || t == FieldType::Float || t == FieldType::Double;
}

bool IsTextType(FieldType t)
{
    return t == FieldType::String || t == FieldType::TextBlob;
}

} // namespace fb
