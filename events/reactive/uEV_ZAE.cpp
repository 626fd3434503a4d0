/*
 * Adds the priority combo box to the common request window and stores its index as the priority of
 * the new row.
 */
#include "reactive/uEV_ZAE.h"

#include "core/uKVX_CORE.h"
#include "record/EventCodes.h"
#include "record/uORVOS_EVR.h"

#include <QComboBox>
#include <QLabel>

using namespace Qt::Literals::StringLiterals;

TEV_ZAE::TEV_ZAE(QWidget* parent) : TEV_RequestEntry(parent, EventOrigin::OperationRequest, 579)
{
    setObjectName(u"TEV_ZAE"_s);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(u"ComboBox1"_s);
    ComboBox1->addItems({slang(567), slang(568), slang(570)});
    ComboBox1->setCurrentIndex(0);
    ComboBox1->setGeometry(150, fieldsBottom + 4, 220, 24);
    auto* label = new QLabel(slangf(u"priorytye^L561"_s), this);
    label->setObjectName(u"Label_priorytet"_s);
    // The label is sized before it is moved because its width sets its left edge: it ends at x =
    // 146, 4 pixels before the box.
    label->adjustSize();
    label->move(146 - label->width(), fieldsBottom + 8);
    finishLayout(ComboBox1->geometry().bottom());
}

void TEV_ZAE::fillRecord()
{
    TORVO_EVFHRec& f = EVE->f;
    f.a_kod = 0;
    f.ex_pr = ComboBox1->currentIndex();
    f.ex_pw = 0;
}
