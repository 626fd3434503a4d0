/*
 * Gives windows short calls for reading, writing and deleting single values, built from table and
 * column names. Reads go through ReadFirst or RunStatement and mostly answer a failure with a
 * fallback value. Most writes end in write, which checks the names, runs the statement and keeps
 * its error in m_writeFailure; the Show methods later turn that error into a message. Each new
 * write replaces the kept error, so a message must be shown before the next write on the same
 * object.
 */
#include "database/uKVXL_FIB.h"

#include "FbDataSet.h"
#include "FbDatabase.h"
#include "FbQuery.h"
#include "FbTransaction.h"
#include "WallClock.h"
#include "core/uKVX_CORE.h"
#include "core/uKVX_FotoID.h"
#include "database/SaveFailure.h"
#include "database/uKVXL_FIB_rule.h"
#include "dialogs/MessagePresenter.h"
#include "look/text/MiniHtml.h"
#include "util/uKVXL.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <cmath>
#include <optional>

using namespace Qt::Literals::StringLiterals;
using namespace TransactionRule;

std::unique_ptr<TmyFibDataBase> myFib;

// Makes the shared helper on the first call and keeps it on later ones, so pointers taken from it
// stay good. Before the first call myFib is empty.
void CreateQueryHelpers()
{
    if (!myFib) myFib = std::make_unique<TmyFibDataBase>();
}

namespace {

constexpr int kForeignKeyPhrase = 126;

int AsInteger(const QVariant& v)
{
    // A floating value is rounded, with halves going away from zero: 2.5 gives 3 and -2.5 gives
    // -3.
    if (v.typeId() == QMetaType::Double) return int(std::lround(v.toDouble()));
    return v.toInt();
}

TDateTime AsDateTime(const QVariant& v)
{
    return TDateTime::fromQDateTime(WallClock(v));
}

// Column 2 of "select id, <field> ... where id = :id ".
std::optional<QVariant> ReadColumnById(fb::Query& q, int id, const QString& table, const QString& field)
{
    // Refused names give the same empty answer as a missing row, so the callers need only one
    // fallback. The last argument of ReadFirst counts columns from 0, so 1 is the wanted field
    // behind the id.
    if (!PlainNames({table, field})) return std::nullopt;
    return ReadFirst(q, u"select id, %1 from %2 where id = :id "_s.arg(field, table), {id}, 1);
}

bool RowFound(fb::Query& q, const QString& sql, const QVariantList& values)
{
    // Only the presence of an answer matters; what the first column holds is not looked at.
    return ReadFirst(q, sql, values, 0).has_value();
}

// Bytes are stored as they are, a text in the connection's character set.
QString BlobUpdateSql(const QString& table, const QString& field)
{
    return u"UPDATE %1 set %2= :blo\nWhere id= :id"_s.arg(table, field);
}

void ReportSelectError(const QString& sql, const fb::DbError& error)
{
    // The message is shown as mini-HTML and must be escaped, while EXCPT keeps the database's
    // wording untouched. Both globals change only for a reported error, so with Hide_error set
    // they still describe an earlier one.
    ShowMessage(MessageKind::Stop, MiniHtml::Escape(error.message()));
    ESQL = sql;
    EXCPT = error.message();
}

} // namespace

int TmyFibDataBase::GetInteger(fb::Query& IBQ, int idd, const QString& tabela, const QString& fieldstr)
{
    const auto v = ReadColumnById(IBQ, idd, tabela, fieldstr);
    // A stored -1 cannot be told from a failed read, so this suits only columns where -1 is no
    // real value.
    return v ? AsInteger(*v) : -1;
}

QString TmyFibDataBase::GetString(fb::Query& IBQ, int id, const QString& tabela, const QString& fieldstr)
{
    const auto v = ReadColumnById(IBQ, id, tabela, fieldstr);
    return v ? ValueText(*v) : QString();
}

double TmyFibDataBase::GetFloat(fb::Query& IBQ, int id, const QString& tabela, const QString& fieldFloat)
{
    const auto v = ReadColumnById(IBQ, id, tabela, fieldFloat);
    // The fallback looks the same as a stored zero.
    return v ? v->toDouble() : 0.0;
}

TDateTime TmyFibDataBase::GetDateTime(fb::Query& IBQ, int id, const QString& tabela, const QString& fieldDT)
{
    const auto v = ReadColumnById(IBQ, id, tabela, fieldDT);
    return v ? AsDateTime(*v) : TDateTime();
}

QString TmyFibDataBase::GetStrOnID(fb::Query& IBQ, int id, const QString& field, const QString& tabela)
{
    // Unlike GetString, this one throws on a refused name or a failed read, so the caller must be
    // ready to catch fb::DbError. The field also comes before the table in the argument list here,
    // and both are strings, so a swap would compile.
    RequirePlainNames({field, tabela});
    const auto v =
        ReadFirst(IBQ, u"select %1 from %2 where id=:id"_s.arg(field, tabela), {id}, 0, OnError::Raise);
    return v ? ValueText(*v) : QString();
}

QString TmyFibDataBase::GetStrOnIDEx(fb::Query& IBQ, int id, const QString& tabela, const QString& field,
                                     const QString& fieldid)
{
    // Throws like GetStrOnID, but takes the table first and lets the caller name the key column.
    RequirePlainNames({tabela, field, fieldid});
    const auto v = ReadFirst(IBQ, u"select %1 from %2 where %3=:id"_s.arg(field, tabela, fieldid), {id}, 0,
                             OnError::Raise);
    return v ? ValueText(*v) : QString();
}

int TmyFibDataBase::FindID(fb::Query& IBQ, const QString& find_str, const QString& tabela,
                           const QString& fieldstr)
{
    if (!PlainNames({tabela, fieldstr})) return -1;
    // Three outcomes: the id of a match, 0 when the read worked and found nothing, and -1 for a
    // refused name or a failed read. With several matches the first row delivered wins, and the
    // select sets no order.
    int id = 0;
    const Result r =
        RunStatement(IBQ, Access::Read, OnError::RollBack,
                     u"select id  from %1 where %2 =  :st "_s.arg(tabela, fieldstr), {find_str}, [&] {
                         if (!IBQ.eof()) id = AsInteger(IBQ.value(0));
                     });
    return r.ok() ? id : -1;
}

int TmyFibDataBase::GetMaxId(fb::Query& IBQ, const QString& tabela)
{
    RequirePlainNames({tabela});
    const auto v = ReadFirst(IBQ, u"select max(id) from "_s + tabela, {}, 0, OnError::Raise);
    return v ? AsInteger(*v) : 0; // max of no rows is NULL
}

int TmyFibDataBase::GetGenerator(fb::Query& IBQ, const QString& generator, int ic)
{
    if (!PlainNames({generator})) return -1;
    // gen_id moves the generator as it reads: at 41 a step of 1 gives 42, and a step of 0 gives 41
    // and moves nothing. Firebird does not take a step back on rollback, so numbers may have gaps.
    const auto v = ReadFirst(
        IBQ, u"select gen_id( %1,%2 ) from rdb$database "_s.arg(generator, QString::number(ic)), {}, 0);
    return v ? AsInteger(*v) : -1;
}

int TmyFibDataBase::AllRecordInTable(fb::Query& IBQ, const QString& tabela)
{
    if (!PlainNames({tabela})) return -1;
    // An empty table counts as 0, so -1 is left to mean that no count was obtained.
    const auto v = ReadFirst(IBQ, u"select  count(*) from "_s + tabela, {}, 0);
    return v ? AsInteger(*v) : -1;
}

bool TmyFibDataBase::IsIDinTable(fb::Query& IBQ, int id, const QString& tabela)
{
    // The name check stands first, so a refused name answers false without a statement being run.
    return PlainNames({tabela}) && RowFound(IBQ, u"select id from %1 where id = :id "_s.arg(tabela), {id});
}

bool TmyFibDataBase::IsIntInTable(fb::Query& IBQ, int id, const QString& tabela, const QString& idfield)
{
    // The key column is selected as well as compared, so the table needs no column called ID.
    return PlainNames({tabela, idfield}) &&
           RowFound(IBQ, u"select %1 from %2 where %1 = :id "_s.arg(idfield, tabela), {id});
}

bool TmyFibDataBase::IsTxtInTable(fb::Query& IBQ, const QString& tabela, const QString& sx,
                                  const QString& fieldsx)
{
    return PlainNames({tabela, fieldsx}) &&
           RowFound(IBQ, u"select id from %1 where %2 = :sx"_s.arg(tabela, fieldsx), {sx});
}

bool TmyFibDataBase::IsIdAndIdInTable(fb::Query& IBQ, int id1, int id2, const QString& tabela,
                                      const QString& fieldid1, const QString& fieldid2)
{
    // Values bind in the order of the markers: id1 goes to :id and id2 to :id2. The table must
    // have an ID column, since that is what is selected.
    return PlainNames({tabela, fieldid1, fieldid2}) &&
           RowFound(IBQ, u"select id from %1 where %2 = :id and %3 = :id2"_s.arg(tabela, fieldid1, fieldid2),
                    {id1, id2});
}

// The common path of the writes that take names. The caller has already put the names into sql,
// but nothing has run yet, so checking them here is early enough. A refused name is kept as a
// failure like one from the database, and a success clears the failure of the write before. The
// answer reflects errors alone: an UPDATE that matches no row is still true.
bool TmyFibDataBase::write(fb::Query& IBQ, const QStringList& names, const QString& sql,
                           const QVariantList& values)
{
    try {
        RequirePlainNames(names);
    } catch (const fb::DbError& e) {
        m_writeFailure = e;
        return false;
    }
    m_writeFailure = RunStatement(IBQ, Access::Write, OnError::RollBack, sql, values).error;
    return !m_writeFailure;
}

// Deletes report their failure at once, whereas the other writes leave it to the caller to call
// ShowSaveFailure.
bool TmyFibDataBase::deleteRows(fb::Query& IBQ, const QStringList& names, const QString& sql,
                                const QVariantList& values)
{
    if (write(IBQ, names, sql, values)) return true;
    ShowDeleteFailure();
    return false;
}

void TmyFibDataBase::ShowSaveFailure() const
{
    // Silent when the last write succeeded, so it may be called without a test.
    if (m_writeFailure) ShowMessage(MessageKind::Warning, SaveFailureText(*m_writeFailure));
}

void TmyFibDataBase::ShowDeleteFailure() const
{
    if (!m_writeFailure) return;
    // On a delete a foreign key error means that other rows still refer to this one. The sentence
    // SaveFailureReason has for that kind speaks of a missing record and would mislead here, so a
    // phrase of its own is shown.
    if (m_writeFailure->kind() == fb::ErrorKind::ForeignKey)
        ShowMessage(MessageKind::Stop, slang(kForeignKeyPhrase));
    else
        ShowMessage(MessageKind::Warning, DeleteFailureText(*m_writeFailure));
}

bool TmyFibDataBase::UpdateInt(fb::Query& IBQ, int idd, const QString& tabela, const QString& fieldstr, int x)
{
    // The values stand in the order of the markers, new value first and id last; the other updates
    // by id keep the same order.
    return write(IBQ, {tabela, fieldstr}, u"UPDATE %1 set %2= :ss \nWHERE id = :id"_s.arg(tabela, fieldstr),
                 {x, idd});
}

bool TmyFibDataBase::UpdateTime(fb::Query& IBQ, int idd, const QString& tabela, const QString& fieldstr,
                                TDateTime x)
{
    return write(IBQ, {tabela, fieldstr}, u"UPDATE %1 set %2= :ss \nWHERE id = :id"_s.arg(tabela, fieldstr),
                 {x.toQDateTime(), idd});
}

bool TmyFibDataBase::UpdateFloat(fb::Query& IBQ, int idd, double x, const QString& tabela,
                                 const QString& fieldnum)
{
    // The value comes before the table name in this argument list, unlike in UpdateInt.
    return write(IBQ, {tabela, fieldnum}, u"UPDATE %1 set %2= :prz\nWHERE id = :id"_s.arg(tabela, fieldnum),
                 {x, idd});
}

bool TmyFibDataBase::UpdateString(fb::Query& IBQ, int idd, const QString& txt, const QString& tabela,
                                  const QString& pole)
{
    return write(IBQ, {tabela, pole}, u"UPDATE %1 set %2= :ss \nWHERE id = :id"_s.arg(tabela, pole),
                 {txt, idd});
}

bool TmyFibDataBase::UpdateStringOnId(fb::Query& IBQ, int idd, const QString& txt, const QString& tabela,
                                      const QString& pole, const QString& poleid)
{
    // The key column need not be unique: every row that matches poleid receives the text.
    return write(IBQ, {tabela, pole, poleid},
                 u"UPDATE %1 set %2= :ss \nWHERE %3 = :id"_s.arg(tabela, pole, poleid), {txt, idd});
}

bool TmyFibDataBase::UpdateNumWithData(fb::Query& IBQ, int idd, int x, const QString& tabela,
                                       const QString& fieldnum, const QString& fielddata)
{
    // The date is taken from this workstation's clock, not from the database server.
    return write(IBQ, {tabela, fieldnum, fielddata},
                 u"UPDATE %1 set %2= :prz, %3= :pr\nWHERE id = :id"_s.arg(tabela, fieldnum, fielddata),
                 {x, QDate::currentDate(), idd});
}

bool TmyFibDataBase::InsertStringAndInteger(fb::Query& IBQ, int idd, const QString& txt,
                                            const QString& tabela, const QString& fieldstr,
                                            const QString& fieldid)
{
    // The text is bound first to follow the column list, although idd comes first among the
    // arguments.
    return write(IBQ, {tabela, fieldstr, fieldid},
                 u"Insert into %1 (%2, %3) Values ( :str, :num)"_s.arg(tabela, fieldstr, fieldid),
                 {txt, idd});
}

bool TmyFibDataBase::InsertIntegerAndInteger(fb::Query& IBQ, int id1, int id2, const QString& tabela,
                                             const QString& fieldid1, const QString& fieldid2)
{
    return write(IBQ, {tabela, fieldid1, fieldid2},
                 u"Insert into %1 (%2, %3) Values ( :id1, :id2)"_s.arg(tabela, fieldid1, fieldid2),
                 {id1, id2});
}

int TmyFibDataBase::InsertReturningID(fb::Query& IBQ, const QString& insertSql, const QVariantList& values)
{
    QVariant id;
    // RETURNING ID is added to the end of the text, so insertSql must be a complete INSERT without
    // a semicolon or a RETURNING of its own. The id is copied inside the callback, while the
    // result is still at hand. A failure or a missing id gives -1, and ShowSaveFailure can then
    // tell the reason.
    m_writeFailure =
        RunStatement(IBQ, Access::Write, OnError::RollBack, insertSql + u" RETURNING ID"_s, values, [&] {
            id = IBQ.value(0);
        }).error;
    return !m_writeFailure && id.isValid() ? AsInteger(id) : -1;
}

bool TmyFibDataBase::DeleteRecords(fb::Query& IBQ, int idd, const QString& tabela)
{
    return deleteRows(IBQ, {tabela}, u"delete from %1 where id = :id"_s.arg(tabela), {idd});
}

bool TmyFibDataBase::DeleteRecordsEx(fb::Query& IBQ, int idd, const QString& tabela, const QString& id_field)
{
    // Deletes every row whose id_field matches, which may be more than one when that column is not
    // unique.
    return deleteRows(IBQ, {tabela, id_field}, u"delete from %1 where %2 = :id"_s.arg(tabela, id_field),
                      {idd});
}

bool TmyFibDataBase::DeleteRecordsIdId(fb::Query& IBQ, int id1, int id2, const QString& tabela,
                                       const QString& id_field1, const QString& id_field2)
{
    // Both columns must match, so a link between two records can be removed without touching other
    // links of either.
    return deleteRows(IBQ, {tabela, id_field1, id_field2},
                      u"delete from %1 where %2 = :id1 and %3 = :id2"_s.arg(tabela, id_field1, id_field2),
                      {id1, id2});
}

bool TmyFibDataBase::CommandSQL(fb::Query& IBQ, const QString& txt)
{
    // The list of names is empty, so write has none to check: txt runs as handed in, and the
    // caller answers for the names in it.
    return write(IBQ, {}, txt, {});
}

bool TmyFibDataBase::CommandSQL_ID(fb::Query& IBQ, const QString& txt, int idd)
{
    // Binds by position, so txt needs exactly one parameter, whatever its name.
    return write(IBQ, {}, txt, {idd});
}

bool TmyFibDataBase::CommandSQL_ID_ID(fb::Query& IBQ, const QString& txt, int id1, int id2)
{
    return write(IBQ, {}, txt, {id1, id2});
}

bool TmyFibDataBase::GetBlob(fb::Query& IBQ, int id, const QString& tabela, const QString& fieldblob,
                             QByteArray& s)
{
    if (!PlainNames({tabela, fieldblob})) return false;
    // Read as binary: a text blob comes byte for byte in the connection's
    // character set, even bytes that are no character of it.
    const auto v = ReadFirst(
        IBQ, u"select id, cast(%1 as blob sub_type binary) from %2\nWhere id= :id"_s.arg(fieldblob, tabela),
        {id}, 1);
    // On failure s keeps what it held before, so a caller that reuses a buffer must look at the
    // answer first.
    if (!v) return false;
    s = v->toByteArray();
    return true;
}

bool TmyFibDataBase::UpdateBlob(fb::Query& IBQ, int id, const QString& tabela, const QString& fieldblob,
                                const QByteArray& s)
{
    // The bytes are bound as a QByteArray; UpdateBlobRTF uses the same statement but binds a text.
    return write(IBQ, {tabela, fieldblob}, BlobUpdateSql(tabela, fieldblob), {s, id});
}

bool TmyFibDataBase::InverseValue(fb::Query& IBQ, int idd, const QString& tabela, const QString& fieldstr)
{
    const auto v = ReadColumnById(IBQ, idd, tabela, fieldstr);
    // Anything but 0 becomes 0, so 5 turns into 0 and the next call gives 1, not 5. Without a
    // value to read nothing is written and the answer is false.
    return v && UpdateInt(IBQ, idd, tabela, fieldstr, AsInteger(*v) == 0 ? 1 : 0);
}

bool TmyFibDataBase::SelectSQL(fb::Query& IBQ, const QString& txt)
{
    const Result r = RunStatement(IBQ, Access::Read, OnError::RollBack, txt, {});
    // Hide_error silences the message only; the caller still gets false.
    if (r.error && !Hide_error) ReportSelectError(txt, *r.error);
    return r.ok();
}

bool TmyFibDataBase::SelectSQL(fb::Query& IBQ, const QString& txt, const QVariantHash& named)
{
    const Result r = Run(*IBQ.transaction(), Access::Read, OnError::RollBack, [&] {
        IBQ.setSql(txt);
        // The names are known only once the statement is set. They are looked up in lower case, so
        // the keys of named must be lower case: ":IdKlienta" is found under "idklienta". A name
        // without a key is bound to an invalid QVariant.
        for (const QString& name : IBQ.paramNames())
            IBQ.setParam(name, named.value(name.toLower()));
        IBQ.execute();
    });
    if (r.error && !Hide_error) ReportSelectError(txt, *r.error);
    return r.ok();
}

bool TmyFibDataBase::SelectSQL(fb::DataSet& IBds, const QString& txt)
{
    return SelectSQL(IBds, txt, {});
}

bool TmyFibDataBase::SelectSQL(fb::DataSet& IBds, const QString& txt, const QVariantList& values)
{
    // Hidden errors leave the transaction to the next operation on it.
    const Result r =
        Run(*IBds.transaction(), Access::Read, Hide_error ? OnError::KeepOpen : OnError::RollBack, [&] {
            // The dataset is closed before it gets a new select, and the values are bound by
            // position before it opens.
            IBds.close();
            IBds.setSelectSql(txt);
            for (qsizetype i = 0; i < values.size(); ++i)
                IBds.setParam(int(i), values[i]);
            IBds.open();
        });
    if (r.error && !Hide_error) ReportSelectError(txt, *r.error);
    return r.ok();
}

void TmyFibDataBase::GetBlobAsImg(fb::Query& IBQ, int id, const QString& tabela, const QString& fieldblob,
                                  QLabel* img)
{
    QByteArray bytes;
    // The answer is not tested: a failed read leaves bytes empty, and the empty data takes the
    // same path as a picture that cannot be decoded.
    GetBlob(IBQ, id, tabela, fieldblob, bytes);
    // An undecodable or refused picture clears the label too: it must not go on
    // showing the previous record's picture.
    const QImage image = TKVX_FotoID::ReadPicture(bytes, nullptr).image;
    if (image.isNull()) {
        img->clear();
        return;
    }
    img->setPixmap(QPixmap::fromImage(image));
}

bool TmyFibDataBase::UpdateBlobRTF(fb::Query& IBQ, int id, const QString& tabela, const QString& fieldblob,
                                   const QStringList& aLines)
{
    QString text;
    // The last line gets a line end too: "a" and "b" are stored as "a\nb\n", and an empty list
    // stores an empty text.
    for (const QString& line : aLines)
        text += line + u'\n';
    // As text: the connection's character set refuses a character it lacks
    // instead of storing a stand-in for it.
    return write(IBQ, {tabela, fieldblob}, BlobUpdateSql(tabela, fieldblob), {text, id});
}

bool TmyFibDataBase::LocateTable(fb::DataSet& IBds, int idd)
{
    return IBds.locate(u"ID"_s, idd);
}

void TmyFibDataBase::DefaultsDataSet(fb::DataSet& IBds)
{
    IBds.setDisplayFormats(
        fb::DisplayFormats{u"yyyy-MM-dd  hh:mm:ss"_s, u"yyyy-MM-dd"_s, u"hh:mm:ss"_s, u"#,##0.00"_s});
}

bool TmyFibDataBase::fieldExists(const fb::DataSet& ds, const QString& fname) const
{
    return ds.fieldIndex(fname) >= 0;
}

bool TmyFibDataBase::SQLBool(int B)
{
    // The two overloads are opposite directions, chosen by the argument's type: a stored number
    // becomes a flag here, with any value but 0 true, and a flag becomes 1 or 0 below.
    return B != 0;
}

int TmyFibDataBase::SQLBool(bool B)
{
    return B ? 1 : 0;
}

QString TmyFibDataBase::SQL_SR(const QString& s, int v, const QString& pr) const
{
    // QString::replace with an empty search text would insert the number between all characters.
    if (pr.isEmpty()) return s; // nothing to replace
    // Replaces every occurrence as plain text, in any letter case, so pr must not begin another
    // marker. With pr ":id" and v 7, "a = :id and b = :id2" becomes "a = 7 and b = 72".
    return QString(s).replace(pr, QString::number(v), Qt::CaseInsensitive);
}

void TmyFibDataBase::FiltrEditColor(int rcount, QLineEdit* ed) const
{
    QColor color = Qt::white;
    // An empty filter stays white whatever rcount is; otherwise green tells that rows were found
    // and red that none were.
    if (!ed->text().isEmpty()) color = rcount != 0 ? QColor(0xA4, 0xFF, 0xA4) : QColor(0xFF, 0xA4, 0xA4);
    QPalette palette = ed->palette();
    palette.setColor(QPalette::Base, color);
    ed->setPalette(palette);
}
