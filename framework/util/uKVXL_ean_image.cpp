#include "util/uKVXL_ean.h"

#include <QPainter>
#include <memory>
#include <zint.h>

namespace {

constexpr int kQuietModules = 9;

struct ZintDeleter {
    void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};

} // namespace

// The symbol comes from libzint, the one encoder of bar codes in the program;
// a code with a wrong check digit is refused before it gets there.
QString Ean13Modules(const QString& code)
{
    TCode_Ean ean;
    if (!ean.EAN13Validator(code)) return {};
    std::unique_ptr<zint_symbol, ZintDeleter> symbol(ZBarcode_Create());
    if (!symbol) return {};
    symbol->symbology = BARCODE_EANX_CHK;
    const QByteArray digits = code.toLatin1();
    if (ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(digits.constData()),
                        int(digits.size())) >= ZINT_ERROR)
        return {};
    // Row 0 holds the modules, eight to a byte, the lowest bit first.
    QString bits;
    bits.reserve(symbol->width);
    for (int x = 0; x < symbol->width; ++x)
        bits += (symbol->encoded_data[0][x >> 3] >> (x & 7)) & 1 ? u'1' : u'0';
    return bits;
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
