/*
 * Fills the one shared ID list from a data set, taking each row or just those whose flag field is
 * non-zero.
 */
#include "database/uKVX_CORE_DB.h"

TKVX_DBIdList KVX_DBIdList;

void TKVX_DBIdList::GetIdFromDS(fb::DataSet& DS, const QString& L_field)
{
    count = 0;
    const int idColumn = DS.fieldIndex(QStringLiteral("ID"));
    const int flagColumn = L_field.isEmpty() ? -1 : DS.fieldIndex(L_field);
    // A missing column would read as 0 in every row: take nothing instead.
    if (idColumn >= 0 && (L_field.isEmpty() || flagColumn >= 0)) {
        // Rows beyond kMaxIds are left out, and the data set's cursor stays where the loop
        // stopped.
        for (DS.first(); !DS.eof() && count < kMaxIds; DS.next()) {
            if (flagColumn < 0 || DS.field(flagColumn).asInteger() != 0)
                idarray[size_t(count++)] = int(DS.field(idColumn).asInteger());
        }
    }
    use = count > 0;
}

void TKVX_DBIdList::reset()
{
    idarray.fill(0);
    count = 0;
}
