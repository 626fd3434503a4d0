#pragma once

#include "FbError.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QLoggingCategory>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <optional>

namespace fb {
class Query;
}

Q_DECLARE_LOGGING_CATEGORY(lcMes)

// One row of a MES table by its upper-case column names; a column the row
// lacks, or a NULL, reads as 0, 0.0, empty or no date.
class MesRecord {
public:
    explicit MesRecord(const fb::Query& q);
    MesRecord() = default;

    int i(const QString& column) const;
    double f(const QString& column) const;
    QString s(const QString& column) const;
    QByteArray bytes(const QString& column) const;
    // Days since 1899-12-30, as the link's tables keep date-times.
    double dt(const QString& column) const;

private:
    QHash<QString, QVariant> m_values;
};

// The rows of a select (at most maxRows of them, all when it is negative),
// read in a transaction of its own on q, which ends with the read. Nothing
// after an error (rolled back, told in the log and given in *failure when
// asked), so that a caller leaves its table as it was.
std::optional<QList<MesRecord>> MesReadRows(fb::Query& q, const QString& sql, const QVariantList& values,
                                            qsizetype maxRows = -1,
                                            std::optional<fb::DbError>* failure = nullptr);
