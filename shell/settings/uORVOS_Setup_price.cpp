// The second price of parts: its rule and its factor.
#include "core/uKVX_CORE.h"
#include "database/SaveFailure.h"
#include "database/SharedSettingsText.h"
#include "dialogs/MessagePresenter.h"
#include "settings/uORVOS_Setup.h"
#include "util/uKVXL.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Shared by przelicz_info, which puts it into the link, and PriceLinkClicked, which recognises it.
const QString kFactorLink = u"CPED"_s;

} // namespace

// With a factor of 4, a value of 10 becomes 40 when the operator is not 0, and 2.5 when it is 0. A
// factor of 0 leaves the value as it is only when dividing; multiplying gives 0.
double TORVO_SetupClass::przelicz(double value) const
{
    if (cena_przelicznik_op != 0) return value * cena_przelicznik;
    // No factor means no conversion: a division by 0 would give no price at all.
    if (cena_przelicznik == 0) return value;
    return value / cena_przelicznik;
}

// Returns the description of the current price rule and, with dialog set, also shows it. The link
// around the factor is left out in the dialog; an unknown mode gives an empty text.
QString TORVO_SetupClass::przelicz_info(bool dialog, bool link) const
{
    const QString op = cena_przelicznik_op != 0 ? u"X"_s : u"/"_s;
    // For display only: przelicz calculates with the factor itself, not with this formatted text.
    QString factor = myStr->MyFormatFloat(u"# ##0.00"_s, cena_przelicznik);
    if (link && !dialog) factor = u"<a href=\""_s + kFactorLink + u"\"> "_s + factor + u" </a>"_s;
    QString name = slang(1172);
    if (!cena2_nazwa.isEmpty()) name += u" ["_s + cena2_nazwa + u"]"_s;

    QString info;
    switch (cena2_mode) {
    case 0:
        info = slangf(u"Druga cena ukryta^L1173"_s);
        break;
    case 1:
        info = name + KVX->LANG->fraza3Param(1176, op, QString(), factor);
        break;
    case 2:
        info = name + u" "_s + slangf(u"edytowalna^L1174"_s);
        break;
    case 3:
        info = name + u" "_s + slangf(u"edytowalna, \"0\" przeliczane w/g przelicznika^L1175"_s) + u" ( "_s +
               op + factor + u" )"_s;
        break;
    default:
        break;
    }
    if (dialog) ShowMessage(MessageKind::Info, info);
    return info;
}

void TORVO_SetupClass::zmien_przelicznik()
{
    const double factor = KVX->D->MiniCalc(QString(), cena_przelicznik);
    // The calculator starts from the current factor, so getting the same number back means there
    // is nothing to save.
    if (factor == cena_przelicznik) return;
    fb::Database* db = KVX->DB->BaseDataBase.get();
    if (!db) return;
    const SettingsChange change =
        ChangeDatabaseSettings(*db, [factor](IniFile& ini) { ini.writeFloat(u"cp"_s, u"prz"_s, factor); });
    if (change.badLine > 0) {
        ShowMessage(MessageKind::Warning,
                    MalformedSettingsText(change.badLine, u"Przelicznik nie został zmieniony."_s));
        return;
    }
    if (change.error) {
        ShowMessage(MessageKind::Warning, SaveFailureText(*change.error));
        return;
    }
    // Changed only after the save succeeded, so a failed one leaves the old factor in use.
    cena_przelicznik = factor;
}

void TORVO_SetupClass::PriceLinkClicked(const QString& target)
{
    if (target.compare(kFactorLink, Qt::CaseInsensitive) == 0) zmien_przelicznik();
}
