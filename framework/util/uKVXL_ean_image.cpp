#include "util/uKVXL_ean.h"

#include <QPainter>
#include <algorithm>

namespace {

// Set A of each digit; set C is its complement, set B set C read backwards.
constexpr const char* kSetA[10] = {"0001101", "0011001", "0010011", "0111101", "0100011",
                                   "0110001", "0101111", "0111011", "0110111", "0001011"};
// The first digit is carried by which left digits use set B.
constexpr const char* kParity[10] = {"AAAAAA", "AABABB", "AABBAB", "AABBBA", "ABAABB",
                                     "ABBAAB", "ABBBAA", "ABABAB", "ABABBA", "ABBABA"};

QString complement(const QString& bits)
{
    QString out = bits;
    for (QChar& c : out)
        c = c == u'1' ? u'0' : u'1';
    return out;
}

QString reversed(QString bits)
{
    std::reverse(bits.begin(), bits.end());
    return bits;
}

constexpr int kQuietModules = 9;

} // namespace

QString Ean13Modules(const QString& code)
{
    TCode_Ean ean;
    if (!ean.EAN13Validator(code)) return {};
    const auto& d = ean.EAN13;
    QString bits = QStringLiteral("101");
    for (int i = 1; i <= 6; ++i) {
        const QString a = QString::fromLatin1(kSetA[d[size_t(i)]]);
        bits += kParity[d[0]][i - 1] == 'A' ? a : reversed(complement(a));
    }
    bits += QStringLiteral("01010");
    for (int i = 7; i <= 12; ++i)
        bits += complement(QString::fromLatin1(kSetA[d[size_t(i)]]));
    return bits + QStringLiteral("101");
}

QImage Ean13Image(const QString& code, int moduleWidth, int height)
{
    const QString bits = Ean13Modules(code);
    if (bits.isEmpty() || moduleWidth < 1 || height < 1) return {};
    QImage image((int(bits.size()) + 2 * kQuietModules) * moduleWidth, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    for (int i = 0; i < bits.size(); ++i)
        if (bits[i] == u'1')
            painter.fillRect((kQuietModules + i) * moduleWidth, 0, moduleWidth, height, Qt::black);
    return image;
}
