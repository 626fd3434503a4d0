/*
 * Gives hand-written edit windows their database objects, field labels and validation. The
 * constructor pairs each dataset and query with a transaction of its own; the window then loads
 * fields from DS and limits their texts to the columns' sizes. Before saving it calls
 * ValidationReset, ValidationAdd for each problem and ValidationTest, where true means do not
 * save.
 */
#include "FbDataSet.h"
#include "FbQuery.h"
#include "FbTransaction.h"
#include "core/uKVX_CORE.h"
#include "database/ColumnLimits.h"
#include "look/WidgetTag.h"
#include "look/controls/UMultiEdit.h"
#include "windows/uKVXC_SForm.h"

#include <QLabel>
#include <QLineEdit>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kLabelGap = 4;
constexpr int kLabelDrop = 7;

QLabel* labelBeside(const QWidget* control, const QString& text)
{
    auto* l = new QLabel(text, control->parentWidget());
    l->adjustSize();
    // A child added to a parent that is already visible stays hidden until it is shown.
    l->show();
    return l;
}

} // namespace

void LabelsBeside(QWidget* control, const QString& c, const QString& c2)
{
    QLabel* caption = labelBeside(control, KVX->LANG->frazaL(c));
    // A message about the field names it as the user reads it.
    control->setAccessibleName(caption->text());
    // The caption ends 4 pixels before the control: with the control at 100 and a caption 60 wide
    // it starts at 36.
    caption->move(control->x() - kLabelGap - caption->width(), control->y() + kLabelDrop);
    if (c2.isEmpty()) return;
    auto* second = labelBeside(control, c2);
    QFont font = caption->font();
    font.setPointSizeF(font.pointSizeF() - 1);
    second->setFont(font);
    // Measured again, because labelBeside sized it for the larger font.
    second->adjustSize();
    second->move(control->x() + control->width() + kLabelGap, caption->y());
}

TKVX_SDBEditForm::TKVX_SDBEditForm(QWidget* aForm, const QString& /*inikey: not used*/)
    : validation_msg(u"Oznaczone pola nie mogą być puste"_s), m_form(aForm)
{
    fb::Database& db = *KVX->DB->BaseDataBase;
    KVX->DBTool->createDST(db, TRDS, DS);
    KVX->DBTool->createDST(db, TRDS2, DS2);
    KVX->DBTool->createQT(db, TRQ, Q);
    KVX->DBTool->createQT(db, TRQ2, Q2);
    TsForm::ADV_PG_Memo(aForm);
}

// The datasets and queries go before the transactions they run on.
TKVX_SDBEditForm::~TKVX_SDBEditForm()
{
    DS.reset();
    DS2.reset();
    Q.reset();
    Q2.reset();
}

int TKVX_SDBEditForm::GetMaxId(const QString& tabela)
{
    return GetMaxIdEx(tabela, QString());
}

int TKVX_SDBEditForm::GetMaxIdEx(const QString& tabela, const QString& key)
{
    fb::Transaction& tr = *Q->transaction();
    // A fresh transaction sees rows committed since the last call. Whatever was pending on Q's
    // transaction is lost, so unsaved work must not be left there.
    if (tr.active()) tr.rollback();
    tr.start();
    QString sql = u"select max(id) from "_s + tabela;
    if (!key.isEmpty()) sql += u" where "_s + key;
    Q->setSql(sql);
    Q->execute();
    // max over no rows gives one row holding null, which toInt turns into 0.
    return Q->value(0).toInt();
}

void TKVX_SDBEditForm::LabelForME(TMultiEdit* me, const QString& c, const QString& c2) const
{
    LabelsBeside(me, c, KVX->LANG->frazaL(c2));
}

void TKVX_SDBEditForm::ToMEasString(TMultiEdit* me, const QString& field) const
{
    me->writevstring(DS->field(field).asString());
}

void TKVX_SDBEditForm::LimitTexts(const QString& table,
                                  std::initializer_list<std::pair<TMultiEdit*, QString>> fields) const
{
    // The limits are read once for the whole table and serve all the fields.
    const ColumnLimits limits = ReadColumnLimits(*KVX->DB->BaseDataBase, table);
    for (const auto& [me, field] : fields)
        me->limitText(limits.text(field));
}

void TKVX_SDBEditForm::ToMEasStrID(TMultiEdit* me, const QString& field, const QString& field_id) const
{
    ToMEasString(me, field);
    SetTag(me, int(DS->field(field_id).asInteger()));
}

void TKVX_SDBEditForm::ValidationReset()
{
    validation_str.clear();
}

void TKVX_SDBEditForm::ValidationAdd(const QString& s)
{
    validation_str += KVX->LANG->frazaL(s) + u"<br>"_s;
}

bool TKVX_SDBEditForm::ValidationTest()
{
    // A field showing what it does not hold would save its old value.
    if (!FieldsHoldWhatTheyShow(*m_form)) return true;
    // The messages are not cleared here; without ValidationReset before the next round the old
    // ones would be shown again.
    if (validation_str.isEmpty()) return false;
    KVX->D->OK_Warning(validation_str);
    return true;
}
