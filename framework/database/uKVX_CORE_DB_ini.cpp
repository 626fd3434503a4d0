#include "Win1250.h"
#include "database/uKVXL_FIB.h"
#include "database/uKVX_CORE_DB.h"

#include <QDialog>
#include <QListWidget>
#include <QStringDecoder>
#include <QVBoxLayout>

namespace {

const QByteArray kUtf8Bom("\xEF\xBB\xBF");

QStringList linesOf(const IniFile& ini)
{
    QStringList lines = ini.text().split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

} // namespace

void TKVX_DBIniFile::LoadFromBlob(fb::Query& ibq, int id, const QString& table, const QString& field)
{
    QByteArray blob;
    if (!myFib->GetBlob(ibq, id, table, field, blob)) blob.clear();
    LoadFromStream(blob);
    asStrings = linesOf(*this);
}

void TKVX_DBIniFile::LoadFromStream(const QByteArray& Stream)
{
    if (useUTF8) {
        setText(QString::fromUtf8(Stream.startsWith(kUtf8Bom) ? Stream.mid(kUtf8Bom.size()) : Stream));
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
    const QStringList lines = linesOf(*this);
    const QString crlf =
        lines.isEmpty() ? QString() : lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    return useUTF8 ? kUtf8Bom + crlf.toUtf8() : ToWin1250(crlf);
}

bool TKVX_DBIniFile::test_and_add(fb::Query& ibq, int id, const QString& table, const QString& field)
{
    return myFib->IsIDinTable(ibq, id, table) ||
           myFib->InsertStringAndInteger(ibq, id, QString(), table, field, QStringLiteral("id"));
}

bool TKVX_DBIniFile::SaveToBlob(fb::Query& ibq, int id, const QString& table, const QString& field)
{
    return test_and_add(ibq, id, table, field) && myFib->UpdateBlob(ibq, id, table, field, SaveToStream());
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
