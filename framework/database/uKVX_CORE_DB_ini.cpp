#include "Win1250.h"
#include "database/uKVXL_FIB.h"
#include "database/uKVXL_FIB_rule.h"
#include "database/uKVX_CORE_DB.h"

#include <QDialog>
#include <QListWidget>
#include <QStringDecoder>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using namespace TransactionRule;

namespace {

const QByteArray kUtf8Bom("\xEF\xBB\xBF");
const QChar kTextMark(0xFEFF); // the byte-order mark as a character

QStringList linesOf(const IniFile& ini)
{
    QStringList lines = ini.text().split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

QString crlfText(const IniFile& ini)
{
    const QStringList lines = linesOf(ini);
    return lines.isEmpty() ? QString() : lines.join(u"\r\n"_s) + u"\r\n"_s;
}

QByteArray utf8WithMark(const IniFile& ini)
{
    return kUtf8Bom + crlfText(ini).toUtf8();
}

// The bytes as stored. The text column of an older database would pass them
// through the connection's character set, which may lack what the text holds
// (a WIN1250 connection has no byte-order mark): as octets they pass as they
// are, up to the 32765 bytes a VARCHAR holds. A longer text of such a column
// comes as the connection gives it, and goes on as UTF-8 with its mark.
std::optional<QByteArray> storedBytes(fb::Query& q, int id, const QString& table, const QString& field)
{
    if (!PlainNames({table, field})) return std::nullopt;
    const QString octets = u"select cast(%1 as varchar(32765) character set octets) from %2 where id = :id"_s;
    if (const auto bytes = ReadFirst(q, octets.arg(field, table), {id}, 0)) return bytes->toByteArray();
    const auto value = ReadFirst(q, u"select %1 from %2 where id = :id"_s.arg(field, table), {id}, 0);
    if (!value) return std::nullopt;
    if (value->typeId() != QMetaType::QString) return value->toByteArray();
    const QString text = value->toString();
    return (text.startsWith(kTextMark) ? text : kTextMark + text).toUtf8();
}

} // namespace

void TKVX_DBIniFile::LoadFromBlob(fb::Query& ibq, int id, const QString& table, const QString& field)
{
    LoadFromStream(storedBytes(ibq, id, table, field).value_or(QByteArray()));
    asStrings = linesOf(*this);
}

void TKVX_DBIniFile::LoadFromStream(const QByteArray& Stream)
{
    if (useUTF8) {
        // Lines that older code-page saves left are not valid UTF-8.
        setText(IniTextFromBytes(Stream));
        return;
    }
    if (const auto encoding = QStringConverter::encodingForData(Stream)) {
        // The decoder drops the byte-order mark itself.
        QStringDecoder decode(*encoding);
        setText(decode(Stream));
        return;
    }
    setText(FromWin1250(Stream));
}

QByteArray TKVX_DBIniFile::SaveToStream() const
{
    return useUTF8 ? utf8WithMark(*this) : ToWin1250(crlfText(*this));
}

bool TKVX_DBIniFile::test_and_add(fb::Query& ibq, int id, const QString& table, const QString& field)
{
    return myFib->IsIDinTable(ibq, id, table) ||
           myFib->InsertStringAndInteger(ibq, id, QString(), table, field, QStringLiteral("id"));
}

bool TKVX_DBIniFile::SaveToBlob(fb::Query& ibq, int id, const QString& table, const QString& field)
{
    // Always UTF-8 with its mark, whatever useUTF8 and the connection say, and
    // as bytes: a text parameter would pass through the connection's
    // character set (the column of an older database is text).
    const QString update = u"update %1 set %2 = cast(:blo as blob sub_type binary) where id = :id"_s;
    return PlainNames({table, field}) && test_and_add(ibq, id, table, field) &&
           RunStatement(ibq, Access::Write, OnError::RollBack, update.arg(table, field),
                        {utf8WithMark(*this), id})
               .ok();
}

void TKVX_DBIniFile::view() const
{
    QDialog window;
    window.setWindowTitle(QString::number(text().size()));
    auto* layout = new QVBoxLayout(&window);
    auto* list = new QListWidget(&window);
    list->addItems(linesOf(*this));
    layout->addWidget(list);
    window.resize(500, 400);
    window.exec();
}
