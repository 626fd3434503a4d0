#pragma once

#include <QCollator>
#include <QStringView>
#include <vector>

struct UCollator;

namespace fb {

// Collation keys: byte strings whose plain byte order (the shorter first when
// one begins the other) is the order the given collator's compare() puts
// non-empty texts in. A sort computes each text's key once instead of
// collating both texts at every comparison.
class CollationKeys {
public:
    explicit CollationKeys(const QCollator& collator);
    ~CollationKeys();
    CollationKeys(const CollationKeys&) = delete;
    CollationKeys& operator=(const CollationKeys&) = delete;

    // Appends the key of text to out.
    void append(QStringView text, std::vector<unsigned char>& out) const;

private:
    // None: the collator compares UTF-16 code units (the C locale, letter case
    // counting).
    UCollator* m_icu = nullptr;
};

} // namespace fb
