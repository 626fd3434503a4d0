#pragma once

// Private to the access layer: reading values out of and putting them into the
// client library's message buffers.

#include "FbFields.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QVariant>
#include <firebird/Interface.h>
#include <functional>
#include <vector>

namespace fb {
class Database;
}

namespace fb::detail {

// One field of a message as the client library lays it out.
struct MessageField {
    unsigned sqlType = 0;
    int subType = 0;
    int scale = 0;
    unsigned length = 0;
    unsigned charSet = 0;
    unsigned offset = 0;
    unsigned nullOffset = 0;
    FieldDef def;
};

std::vector<MessageField> DescribeMessage(Firebird::IMessageMetadata* meta);

bool IsNull(const unsigned char* msg, const MessageField& f);

// Dates and times in the server's encoding. A timestamp is a wall-clock
// reading with no zone (WallClock.h).
QDate DecodeDate(ISC_DATE d);
QTime DecodeTime(ISC_TIME t);
QDateTime DecodeTimestamp(const ISC_TIMESTAMP& ts);
ISC_DATE EncodeDate(const QDate& d);
ISC_TIME EncodeTime(const QTime& t);

// An exact numeric (an integer and a negative scale) as a double. Dividing by
// the power of ten gives the double nearest the decimal; multiplying by 0.01
// would leave 1234567.89 as 1234567.8900000001.
double ScaledValue(qint64 unscaled, int scale);

// The bytes of a text field (CHAR without its padding), within the message:
// a row read appends them to its column without a copy of its own.
QByteArrayView TextBytes(const unsigned char* msg, const MessageField& f);
// Text bytes as a string, by the field's character set or else the connection's.
QString DecodeText(const QByteArray& bytes, unsigned charSet, bool utf8Connection);
// Text in the connection's character set, for statement texts and values
// alike; a character WIN1250 lacks is refused with a DbError naming it.
QByteArray EncodeText(const QString& text, bool utf8Connection);

// The content of a blob, segment by segment (a dataset's column takes each
// row's straight into its arena).
void ReadBlobSegments(Firebird::IAttachment* att, Firebird::ITransaction* tra, const ISC_QUAD& id,
                      const std::function<void(const char* data, unsigned size)>& take);
// The whole content of a blob.
QByteArray ReadBlob(Firebird::IAttachment* att, Firebird::ITransaction* tra, const ISC_QUAD& id);
ISC_QUAD WriteBlob(Firebird::IAttachment* att, Firebird::ITransaction* tra, const QByteArray& data);

// The value of a field as a QVariant (null: an invalid QVariant); blobs are
// read whole.
QVariant DecodeValue(const unsigned char* msg, const MessageField& f, Firebird::IAttachment* att,
                     Firebird::ITransaction* tra, bool utf8Connection);

// Input parameters: a message laid out for the given values, so that the server
// converts each to the type the statement wants (and refuses what does not fit).
class InputMessage {
public:
    void build(Firebird::IMessageMetadata* statementInput, const std::vector<QVariant>& values,
               Firebird::IAttachment* att, Firebird::ITransaction* tra, bool utf8Connection);
    ~InputMessage();

    Firebird::IMessageMetadata* metadata() const { return m_meta; }
    unsigned char* buffer() { return m_buffer.empty() ? nullptr : m_buffer.data(); }

private:
    Firebird::IMessageMetadata* m_meta = nullptr;
    std::vector<unsigned char> m_buffer;
};

} // namespace fb::detail
