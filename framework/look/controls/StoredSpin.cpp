/*
 * Keeps the stored value and the text shown for it as two dynamic properties on the spin box
 * itself.
 */
#include "look/controls/StoredSpin.h"

#include <QDoubleSpinBox>
#include <QSpinBox>
#include <QVariant>

namespace {

constexpr char kStored[] = "storedValue";
constexpr char kShown[] = "storedText";

void remember(QAbstractSpinBox* box, const QVariant& value)
{
    box->setProperty(kStored, value);
    // Read after setValue, so this is the text after rounding: with two decimals, 1.234 is
    // remembered together with "1.23".
    box->setProperty(kShown, box->text());
}

} // namespace

void ShowStored(QSpinBox* box, int value)
{
    box->setValue(value);
    remember(box, value);
}

void ShowStored(QDoubleSpinBox* box, double value)
{
    box->setValue(value);
    remember(box, value);
}

bool ShowsStored(const QAbstractSpinBox* box)
{
    // Without ShowStored the property is invalid, and value() counts.
    return box->property(kStored).isValid() && box->text() == box->property(kShown).toString();
}

int StoredValue(const QSpinBox* box)
{
    return ShowsStored(box) ? box->property(kStored).toInt() : box->value();
}

double StoredValue(const QDoubleSpinBox* box)
{
    return ShowsStored(box) ? box->property(kStored).toDouble() : box->value();
}
