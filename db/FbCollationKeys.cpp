#include "FbCollationKeys.h"

#include <unicode/ucol.h>

namespace fb {

// The ICU collator QCollator opens for the same locale and settings, so that
// the keys order texts exactly as its compare() does.
CollationKeys::CollationKeys(const QCollator& collator)
{
    const QLocale locale = collator.locale();
    // QCollator compares the C locale's texts by code units.
    if (locale.language() == QLocale::C) return;
    const QByteArray name = locale.bcp47Name().replace('-', '_').toLatin1();
    UErrorCode status = U_ZERO_ERROR;
    m_icu = ucol_open(name.constData(), &status);
    if (U_FAILURE(status)) {
        m_icu = nullptr;
        return;
    }
    const auto set = [this](UColAttribute attribute, UColAttributeValue value) {
        UErrorCode ignored = U_ZERO_ERROR;
        ucol_setAttribute(m_icu, attribute, value, &ignored);
    };
    set(UCOL_NORMALIZATION_MODE, UCOL_ON);
    set(UCOL_STRENGTH,
        collator.caseSensitivity() == Qt::CaseSensitive ? UCOL_DEFAULT_STRENGTH : UCOL_SECONDARY);
    set(UCOL_NUMERIC_COLLATION, collator.numericMode() ? UCOL_ON : UCOL_OFF);
    set(UCOL_ALTERNATE_HANDLING, collator.ignorePunctuation() ? UCOL_SHIFTED : UCOL_NON_IGNORABLE);
}

CollationKeys::~CollationKeys()
{
    if (m_icu) ucol_close(m_icu);
}

void CollationKeys::append(QStringView text, std::vector<unsigned char>& out) const
{
    const size_t start = out.size();
    if (!m_icu) {
        // Big-endian code units keep the code units' order.
        out.resize(start + size_t(text.size()) * 2);
        unsigned char* p = out.data() + start;
        for (const QChar c : text) {
            *p++ = uchar(c.unicode() >> 8);
            *p++ = uchar(c.unicode());
        }
        return;
    }
    const auto source = reinterpret_cast<const UChar*>(text.utf16());
    const auto length = int32_t(text.size());
    // Most keys take about two bytes a character; a longer one is made again.
    out.resize(start + size_t(length) * 3 + 16);
    int32_t size = ucol_getSortKey(m_icu, source, length, out.data() + start, int32_t(out.size() - start));
    if (size_t(size) > out.size() - start) {
        out.resize(start + size_t(size));
        size = ucol_getSortKey(m_icu, source, length, out.data() + start, size);
    }
    // Without the closing zero byte: the shorter key still sorts first.
    out.resize(start + size_t(size > 0 ? size - 1 : 0));
}

} // namespace fb
