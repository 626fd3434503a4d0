/*
 * Moves values between the client library's message buffers and Qt types, in both directions. For
 * reading, DescribeMessage turns metadata into one descriptor per field, and DecodeValue follows a
 * descriptor's offsets to the null flag and the data, then converts by SQL type. For writing,
 * InputMessage::build converts the parameters first, has the library lay out a message for them,
 * and then fills its buffer. A descriptor fits only buffers laid out by the metadata it was read
 * from. A message holds just the id of a blob, so blob content travels separately and needs the
 * attachment and a transaction.
 */
#include "FbMessage.h"

#include "FbClient.h"
#include "WallClock.h"
#include "Win1250.h"

#include <cmath>
#include <cstring>
#include <ibase.h>
#include <memory>

using namespace Firebird;

namespace fb::detail {

namespace {

// Character set ids as the server numbers them; they are compared with what getCharSet reports and
// handed back through setCharSet, so their values must not change.
constexpr unsigned kCharsetNone = 0;
constexpr unsigned kCharsetOctets = 1;
constexpr unsigned kCharsetFss = 3;
constexpr unsigned kCharsetUtf8 = 4;
constexpr unsigned kCharsetWin1250 = 51;
// Bounds one blob transfer: the size of the read buffer on the stack and the longest piece given
// to putSegment.
constexpr unsigned kBlobSegment = 32768;
// The most bytes a VARCHAR holds (its two-byte length comes on top).
constexpr qsizetype kMaxVaryingBytes = 32765;

// Day zero of the server's date count. An ISC_DATE is a signed number of days from here, so 51544
// is 1 January 2000 and a negative number is an earlier date.
const QDate kIscDayZero(1858, 11, 17);

// Copies the bytes out instead of casting the pointer, so that neither alignment nor aliasing
// rules matter for a value inside a byte buffer. T must have exactly the width of the stored
// field, because nothing here checks it against the field's length.
template <typename T> T readAt(const unsigned char* msg, unsigned offset)
{
    T v;
    std::memcpy(&v, msg + offset, sizeof v);
    return v;
}

// The counterpart of readAt. T is given explicitly at the calls, since the width written must be
// the field's and not that of whatever expression is passed.
template <typename T> void writeAt(unsigned char* msg, unsigned offset, T v)
{
    std::memcpy(msg + offset, &v, sizeof v);
}

// Expects the SQL type with its nullable bit already cleared. The server stores exact decimals as
// integers with a negative scale, so a SQL_LONG of scale -2 is Numeric while one of scale 0 is
// Integer. Text in the octets character set counts as bytes, and a blob is text only with subtype
// 1.
FieldType fieldTypeOf(unsigned sqlType, int subType, int scale, unsigned charSet)
{
    switch (sqlType) {
    case SQL_SHORT:
        return scale < 0 ? FieldType::Numeric : FieldType::SmallInt;
    case SQL_LONG:
        return scale < 0 ? FieldType::Numeric : FieldType::Integer;
    case SQL_INT64:
        return scale < 0 ? FieldType::Numeric : FieldType::BigInt;
    case SQL_FLOAT:
        return FieldType::Float;
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return FieldType::Double;
    case SQL_TEXT:
    case SQL_VARYING:
        return charSet == kCharsetOctets ? FieldType::Bytes : FieldType::String;
    case SQL_TYPE_DATE:
        return FieldType::Date;
    case SQL_TYPE_TIME:
        return FieldType::Time;
    case SQL_TIMESTAMP:
        return FieldType::Timestamp;
    case SQL_BOOLEAN:
        return FieldType::Boolean;
    case SQL_BLOB:
        return subType == 1 ? FieldType::TextBlob : FieldType::BinaryBlob;
    default:
        return FieldType::String;
    }
}

// Lets a unique_ptr hold a client library object: these are reference counted, so giving one up
// means release, not delete.
struct Releaser {
    void operator()(IReferenceCounted* object) const { object->release(); }
};

// A text or byte parameter goes as a VARCHAR, whose length cannot pass the
// limit: a longer value is refused rather than cut.
QByteArray varyingBytes(QByteArray bytes, unsigned index)
{
    // Checking here also keeps the later cast of the size to a two-byte length exact. The message
    // counts parameters from one, so index 0 is reported as number 1.
    if (bytes.size() > kMaxVaryingBytes)
        throw DbError(ErrorKind::Other, QStringLiteral("Wartość parametru numer %1 jest za długa (%2 bajtów)")
                                            .arg(index + 1)
                                            .arg(bytes.size()));
    // The parameter is already this function's own copy, so returning it moves the bytes.
    return bytes;
}

// The widest character of the set, in bytes. The library gives text lengths in bytes, and
// DescribeMessage divides by this to get characters.
unsigned bytesPerChar(unsigned charSet)
{
    return charSet == kCharsetUtf8 ? 4 : (charSet == kCharsetFss ? 3 : 1);
}

} // namespace

// Reads the layout once, so that decoding a row needs no further calls on the metadata. The
// descriptors come in field order, and callers match them to columns by position.
std::vector<MessageField> DescribeMessage(IMessageMetadata* meta)
{
    Status status;
    return guarded([&] {
        std::vector<MessageField> fields;
        const unsigned count = meta->getCount(&status);
        fields.reserve(count);
        for (unsigned i = 0; i < count; ++i) {
            MessageField f;
            // The lowest bit of a SQL type only says that the field may be null. It is cleared so
            // that the type compares equal to the SQL_ constants: 449 becomes 448, which is
            // SQL_VARYING.
            f.sqlType = meta->getType(&status, i) & ~1u;
            f.subType = meta->getSubType(&status, i);
            f.scale = meta->getScale(&status, i);
            f.length = meta->getLength(&status, i);
            f.charSet = meta->getCharSet(&status, i);
            f.offset = meta->getOffset(&status, i);
            f.nullOffset = meta->getNullOffset(&status, i);
            f.def.name = QString::fromUtf8(meta->getAlias(&status, i));
            f.def.relation = QString::fromUtf8(meta->getRelation(&status, i));
            f.def.nullable = meta->isNullable(&status, i);
            f.def.type = fieldTypeOf(f.sqlType, f.subType, f.scale, f.charSet);
            // The library's scale is a power of ten, negative for decimals; the definition holds
            // the number of decimal places, so -2 becomes 2.
            f.def.scale = -f.scale;
            const bool text = f.sqlType == SQL_TEXT || f.sqlType == SQL_VARYING;
            // Characters for text, bytes for the rest: a UTF8 VARCHAR(20) has length 80, and 80 /
            // 4 gives 20.
            f.def.size = text ? int(f.length / bytesPerChar(f.charSet)) : int(f.length);
            fields.push_back(f);
        }
        return fields;
    });
}

// The null flag is a two-byte integer stored apart from the value. Test it before decoding, as the
// data bytes of a null field mean nothing.
bool IsNull(const unsigned char* msg, const MessageField& f)
{
    return readAt<short>(msg, f.nullOffset) != 0;
}

QDate DecodeDate(ISC_DATE d)
{
    return kIscDayZero.addDays(d);
}

// An ISC_TIME counts tenths of a millisecond since midnight, and QTime holds whole milliseconds,
// so the last digit is dropped: 123456 becomes 12345 ms, or 00:00:12.345.
QTime DecodeTime(ISC_TIME t)
{
    return QTime::fromMSecsSinceStartOfDay(int(t / 10));
}

QDateTime DecodeTimestamp(const ISC_TIMESTAMP& ts)
{
    return WallClock(DecodeDate(ts.timestamp_date), DecodeTime(ts.timestamp_time));
}

ISC_DATE EncodeDate(const QDate& d)
{
    return ISC_DATE(kIscDayZero.daysTo(d));
}

// The latest time of day, 86399999 ms, gives 863999990, which fits the 32 bits of an ISC_TIME.
ISC_TIME EncodeTime(const QTime& t)
{
    return ISC_TIME(t.msecsSinceStartOfDay()) * 10;
}

// The scale comes in negative and is turned round for the power: 1050 with scale -2 is 1050 / 100,
// or 10.5.
double ScaledValue(qint64 unscaled, int scale)
{
    return double(unscaled) / std::pow(10.0, -scale);
}

// The view points into msg, so it is good only until the buffer is refilled or freed; DecodeValue
// copies it at once. A VARCHAR starts with a two-byte length that says how much of the field is in
// use, whereas a CHAR fills its whole length.
QByteArrayView TextBytes(const unsigned char* msg, const MessageField& f)
{
    const auto* text = reinterpret_cast<const char*>(msg + f.offset);
    if (f.sqlType == SQL_VARYING) return QByteArrayView(text + 2, readAt<unsigned short>(msg, f.offset));
    qsizetype end = f.length;
    // The server pads a CHAR with spaces, so trailing ones are dropped: "AB" in a CHAR(5) ends at
    // 2, and a field of spaces alone becomes empty. Octets keep theirs, because there a byte equal
    // to a space may be data.
    if (f.charSet != kCharsetOctets)
        while (end > 0 && text[end - 1] == ' ')
            --end;
    return QByteArrayView(text, end);
}

// A field that names UTF8, FSS or WIN1250 is decoded as such whatever the connection uses. With
// NONE or another set, the connection's own encoding decides.
QString DecodeText(const QByteArray& bytes, unsigned charSet, bool utf8Connection)
{
    switch (charSet) {
    case kCharsetUtf8:
    case kCharsetFss:
        return QString::fromUtf8(bytes);
    case kCharsetWin1250:
        return FromWin1250(bytes);
    case kCharsetNone:
        return utf8Connection ? QString::fromUtf8(bytes) : FromWin1250(bytes);
    default:
        return utf8Connection ? QString::fromUtf8(bytes) : FromWin1250(bytes);
    }
}

QByteArray EncodeText(const QString& text, bool utf8Connection)
{
    if (utf8Connection) return text.toUtf8();
    if (auto bytes = ToWin1250Exactly(text)) return *bytes;
    // A stand-in character would store a different text than the caller's.
    QString lacking;
    // Looks for the first character that fails by itself, to name it in the error. Going by code
    // points keeps a character outside the basic plane whole, where UTF-16 units would show half a
    // surrogate pair.
    for (const char32_t c : text.toUcs4())
        if (const QString ch = QString::fromUcs4(&c, 1); !ToWin1250Exactly(ch)) {
            lacking = ch;
            break;
        }
    throw DbError(ErrorKind::Other,
                  QStringLiteral("Znaku „%1” nie ma w stronie kodowej WIN1250 połączenia").arg(lacking));
}

// The buffer is reused for the next piece, so take must use or copy the data before it returns.
// Pieces follow buffer and segment limits, not characters, so one may end in the middle of a UTF-8
// sequence. Only RESULT_NO_DATA ends the loop; a segment longer than the buffer simply arrives
// over several calls.
void ReadBlobSegments(IAttachment* att, ITransaction* tra, const ISC_QUAD& id,
                      const std::function<void(const char* data, unsigned size)>& take)
{
    Status status;
    guarded([&] {
        // openBlob wants a pointer to a mutable id, hence the copy of the caller's const one.
        ISC_QUAD blobId = id;
        IBlob* blob = att->openBlob(&status, tra, &blobId, 0, nullptr);
        char segment[kBlobSegment];
        for (;;) {
            unsigned got = 0;
            const int result = blob->getSegment(&status, sizeof segment, segment, &got);
            if (result == IStatus::RESULT_NO_DATA) break;
            take(segment, got);
        }
        blob->close(&status);
        return 0;
    });
}

QByteArray ReadBlob(IAttachment* att, ITransaction* tra, const ISC_QUAD& id)
{
    QByteArray data;
    ReadBlobSegments(att, tra, id, [&data](const char* bytes, unsigned size) { data.append(bytes, size); });
    return data;
}

// Creates a blob in tra and returns its id, to be placed in a message used in the same
// transaction. The data goes out in pieces: 70000 bytes are sent as 32768, 32768 and 4464. Empty
// data sends none and still yields a blob, which is empty rather than null.
ISC_QUAD WriteBlob(IAttachment* att, ITransaction* tra, const QByteArray& data)
{
    Status status;
    return guarded([&] {
        ISC_QUAD id{};
        IBlob* blob = att->createBlob(&status, tra, &id, 0, nullptr);
        for (qsizetype at = 0; at < data.size(); at += kBlobSegment) {
            const auto len = unsigned(std::min<qsizetype>(kBlobSegment, data.size() - at));
            blob->putSegment(&status, len, data.constData() + at);
        }
        blob->close(&status);
        return id;
    });
}

// The attachment and transaction are used just for blobs, whose content is fetched here, so
// decoding such a field costs calls to the server. The C++ type read in each case must match the
// width the SQL type has in the message.
QVariant DecodeValue(const unsigned char* msg, const MessageField& f, IAttachment* att, ITransaction* tra,
                     bool utf8Connection)
{
    if (IsNull(msg, f)) return QVariant();
    switch (f.sqlType) {
    case SQL_SHORT:
        return f.scale < 0 ? QVariant(ScaledValue(readAt<qint16>(msg, f.offset), f.scale))
                           : QVariant(int(readAt<qint16>(msg, f.offset)));
    case SQL_LONG:
        return f.scale < 0 ? QVariant(ScaledValue(readAt<qint32>(msg, f.offset), f.scale))
                           : QVariant(readAt<qint32>(msg, f.offset));
    case SQL_INT64:
        return f.scale < 0 ? QVariant(ScaledValue(readAt<qint64>(msg, f.offset), f.scale))
                           : QVariant(qlonglong(readAt<qint64>(msg, f.offset)));
    case SQL_FLOAT:
        return QVariant(double(readAt<float>(msg, f.offset)));
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return QVariant(readAt<double>(msg, f.offset));
    case SQL_TEXT:
    case SQL_VARYING: {
        const QByteArray bytes = TextBytes(msg, f).toByteArray();
        return f.charSet == kCharsetOctets ? QVariant(bytes)
                                           : QVariant(DecodeText(bytes, f.charSet, utf8Connection));
    }
    case SQL_TYPE_DATE:
        return QVariant(DecodeDate(readAt<ISC_DATE>(msg, f.offset)));
    case SQL_TYPE_TIME:
        return QVariant(DecodeTime(readAt<ISC_TIME>(msg, f.offset)));
    case SQL_TIMESTAMP:
        return QVariant(DecodeTimestamp(readAt<ISC_TIMESTAMP>(msg, f.offset)));
    case SQL_BOOLEAN:
        return QVariant(readAt<FB_BOOLEAN>(msg, f.offset) != 0);
    case SQL_BLOB: {
        // The blob is joined before it is decoded, so characters split between segments come out
        // whole.
        const QByteArray data = ReadBlob(att, tra, readAt<ISC_QUAD>(msg, f.offset));
        return f.subType == 1 ? QVariant(DecodeText(data, f.charSet, utf8Connection)) : QVariant(data);
    }
    default:
        return QVariant();
    }
}

InputMessage::~InputMessage()
{
    if (m_meta) m_meta->release();
}

// Works in two passes, because the offsets are unknown until the builder has seen the type and
// length of every parameter. The first pass converts each value, keeps it in prepared and
// describes it to the builder; the second writes the kept values at the offsets of the finished
// metadata. Blobs are created during the first pass, so tra must be the transaction in which the
// statement will run.
void InputMessage::build(IMessageMetadata* statementInput, const std::vector<QVariant>& values,
                         IAttachment* att, ITransaction* tra, bool utf8Connection)
{
    Status status;
    guarded([&] {
        const unsigned count = statementInput->getCount(&status);
        const std::unique_ptr<IMetadataBuilder, Releaser> builder(statementInput->getBuilder(&status));
        // A converted value waiting for its offset. The type tells which member holds it: integer
        // also carries booleans, dates, times and packed timestamps.
        struct Prepared {
            unsigned type = 0;
            QByteArray bytes;
            qint64 integer = 0;
            double real = 0;
            ISC_QUAD blob{};
            bool null = true;
        };
        std::vector<Prepared> prepared(count);
        const unsigned textCharset = utf8Connection ? kCharsetUtf8 : kCharsetWin1250;
        for (unsigned i = 0; i < count; ++i) {
            // A marker with no value given is sent as null, and values beyond the last marker are
            // ignored.
            const QVariant v = i < values.size() ? values[i] : QVariant();
            const unsigned wanted = statementInput->getType(&status, i) & ~1u;
            Prepared& p = prepared[i];
            // Only an invalid QVariant or a nullptr counts as null. A null QString is still a
            // valid variant and goes as empty text.
            p.null = !v.isValid() || v.typeId() == QMetaType::Nullptr;
            if (p.null) {
                // Keep the statement's own type; only the null flag matters.
                builder->setType(&status, i, wanted | 1);
                continue;
            }
            // The statement's type decides here, before the value's own: a blob parameter takes an
            // id, never inline bytes. A QByteArray is stored as it is, and other values are stored
            // as encoded text.
            if (wanted == SQL_BLOB) {
                const QByteArray data = v.typeId() == QMetaType::QByteArray
                                            ? v.toByteArray()
                                            : EncodeText(ValueText(v), utf8Connection);
                p.blob = WriteBlob(att, tra, data);
                p.type = SQL_BLOB;
                builder->setType(&status, i, SQL_BLOB | 1);
                continue;
            }
            switch (v.typeId()) {
            case QMetaType::Bool:
                p.type = SQL_BOOLEAN;
                p.integer = v.toBool() ? 1 : 0;
                builder->setType(&status, i, SQL_BOOLEAN | 1);
                builder->setLength(&status, i, 1);
                break;
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
            case QMetaType::Short:
            case QMetaType::UShort:
            case QMetaType::Long:
            case QMetaType::ULong:
                p.type = SQL_INT64;
                p.integer = v.toLongLong();
                builder->setType(&status, i, SQL_INT64 | 1);
                builder->setLength(&status, i, 8);
                // The builder starts from the statement's description, so a scale left there would
                // apply to this value: for a NUMERIC(9,2) parameter, 5 would be read as 0.05.
                builder->setScale(&status, i, 0);
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                p.type = SQL_DOUBLE;
                p.real = v.toDouble();
                builder->setType(&status, i, SQL_DOUBLE | 1);
                builder->setLength(&status, i, 8);
                builder->setScale(&status, i, 0);
                break;
            case QMetaType::QDate:
                p.type = SQL_TYPE_DATE;
                p.integer = EncodeDate(v.toDate());
                builder->setType(&status, i, SQL_TYPE_DATE | 1);
                builder->setLength(&status, i, 4);
                break;
            case QMetaType::QTime:
                p.type = SQL_TYPE_TIME;
                p.integer = EncodeTime(v.toTime());
                builder->setType(&status, i, SQL_TYPE_TIME | 1);
                builder->setLength(&status, i, 4);
                break;
            case QMetaType::QDateTime: {
                p.type = SQL_TIMESTAMP;
                const QDateTime dt = v.toDateTime();
                // Packs both halves into one integer, date above and time below. ISC_TIME is
                // unsigned, so widening it leaves the date's bits alone. One second past midnight
                // on 1 January 2000 is 51544 in the upper half and 10000 in the lower.
                p.integer = (qint64(EncodeDate(dt.date())) << 32) | EncodeTime(dt.time());
                builder->setType(&status, i, SQL_TIMESTAMP | 1);
                builder->setLength(&status, i, 8);
                break;
            }
            case QMetaType::QByteArray:
                p.type = SQL_VARYING;
                p.bytes = varyingBytes(v.toByteArray(), i);
                builder->setType(&status, i, SQL_VARYING | 1);
                // Marks the bytes as raw, so that the server does not convert them between
                // character sets.
                builder->setCharSet(&status, i, kCharsetOctets);
                builder->setLength(&status, i, unsigned(p.bytes.size()));
                break;
            default:
                p.type = SQL_VARYING;
                p.bytes = varyingBytes(EncodeText(v.toString(), utf8Connection), i);
                builder->setType(&status, i, SQL_VARYING | 1);
                // Must name the encoding EncodeText used for the same connection, or the server
                // would misread the bytes.
                builder->setCharSet(&status, i, textCharset);
                // The value's own length replaces the one the statement declares, so the message
                // has room for a longer text and the server judges whether it fits.
                builder->setLength(&status, i, unsigned(p.bytes.size()));
                break;
            }
        }
        // The layout is fixed from here on. The metadata is held until the destructor, since the
        // statement needs it together with the buffer.
        m_meta = builder->getMetadata(&status);

        m_buffer.assign(m_meta->getMessageLength(&status), 0);
        unsigned char* msg = m_buffer.data();
        for (unsigned i = 0; i < count; ++i) {
            const Prepared& p = prepared[i];
            const unsigned offset = m_meta->getOffset(&status, i);
            // The flag is set for each parameter, as -1 for null and 0 for a value; for a null,
            // the zeroed data bytes stay untouched.
            writeAt<short>(msg, m_meta->getNullOffset(&status, i), p.null ? -1 : 0);
            if (p.null) continue;
            switch (p.type) {
            case SQL_BOOLEAN:
                writeAt<FB_BOOLEAN>(msg, offset, FB_BOOLEAN(p.integer));
                break;
            case SQL_INT64:
                writeAt<qint64>(msg, offset, p.integer);
                break;
            case SQL_DOUBLE:
                writeAt<double>(msg, offset, p.real);
                break;
            case SQL_TYPE_DATE:
                writeAt<ISC_DATE>(msg, offset, ISC_DATE(p.integer));
                break;
            case SQL_TYPE_TIME:
                writeAt<ISC_TIME>(msg, offset, ISC_TIME(p.integer));
                break;
            case SQL_TIMESTAMP: {
                ISC_TIMESTAMP ts;
                // Shifting a negative number keeps its sign, so dates before day zero unpack
                // correctly.
                ts.timestamp_date = ISC_DATE(p.integer >> 32);
                ts.timestamp_time = ISC_TIME(p.integer & 0xFFFFFFFF);
                writeAt<ISC_TIMESTAMP>(msg, offset, ts);
                break;
            }
            case SQL_BLOB:
                writeAt<ISC_QUAD>(msg, offset, p.blob);
                break;
            case SQL_VARYING:
                // A VARCHAR is a two-byte length followed by that many bytes, with no terminator.
                writeAt<unsigned short>(msg, offset, (unsigned short)p.bytes.size());
                std::memcpy(msg + offset + 2, p.bytes.constData(), size_t(p.bytes.size()));
                break;
            default:
                break;
            }
        }
        return 0;
    });
}

} // namespace fb::detail
