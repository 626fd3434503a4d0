/*
 * Edits one czesci_zp row through a table of fields: the constructor makes a control for each
 * entry, sets its kind and binds it to its column.
 */
#include "purchase/uPARTS_Purchase_ZP_Edit.h"

#include "core/uKVX_CORE.h"
#include "editors/uKVXC_DBInsertEdit.h"
#include "look/controls/UMultiEdit.h"

#include <QLabel>

using namespace Qt::Literals::StringLiterals;

TPARTS_Purchase_ZP_Edit::TPARTS_Purchase_ZP_Edit(QWidget* parent) : FieldRowsEditor(parent, u"czesci_zp"_s)
{
    setObjectName(u"TPARTS_Purchase_ZP_Edit"_s);
    setWindowTitle(slang(151));
    // The entries hold the addresses of the member pointers, because the controls exist only once
    // the loop has made them. The order here is the order on screen, and a new field needs just an
    // entry and a member.
    const struct {
        TMultiEdit** me;
        const char16_t* name;
        const char16_t* column;
        const char16_t* caption;
        TMultiEditTyp kind;
    } fields[] = {{&ME_nazwa, u"ME_nazwa", u"nazwa", u"Nazwa^L210", meString},
                  {&ME_symbol, u"ME_symbol", u"symbol", u"Symbol^L262", meString},
                  {&ME_kod, u"ME_kod", u"kod", u"Kod zamówienia^L957", meString},
                  {&ME_ile, u"ME_ile", u"ile", u"Ilość^L388", meInteger},
                  {&ME_cena, u"ME_cena", u"cena", u"Cena^L389", meFloat},
                  {&ME_uwagi, u"ME_uwagi", u"uwagi", u"Uwagi^L352", meString}};
    int row = 0;
    for (const auto& f : fields) {
        TMultiEdit* me = field(row++);
        me->setObjectName(QString::fromUtf16(f.name));
        me->changemode(f.kind);
        DIE->AddME(me, QString::fromUtf16(f.column), QString::fromUtf16(f.caption), QString());
        *f.me = me;
    }
    ME_nazwa->write_dbi_notnull(true);
    // By now row equals the number of fields made, six with this table.
    finishLayout(row);
}

void TPARTS_Purchase_ZP_Edit::prepare()
{
    Label_operacja->setText(slang(151));
}
