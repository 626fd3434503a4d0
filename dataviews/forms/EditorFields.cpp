/*
 * Builds the widgets of an editor window's field rows, and its memos. The clear button and the
 * mark take their parent and position from an existing field, once, so the field needs its final
 * geometry first; moving it later leaves them behind.
 */
#include "forms/EditorFields.h"

#include "core/uKVX_CORE.h"
#include "look/WidgetTag.h"
#include "look/controls/UMultiEdit.h"
#include "look/controls/XiButton.h"
#include "look/uKVX_VCL.h"

#include <QLabel>
#include <QPlainTextEdit>

using namespace Qt::Literals::StringLiterals;

namespace forms {

namespace {
// The framework gives a memo of this tag its full editing look.
constexpr int kEditableMemoTag = 111;
} // namespace

TMultiEdit* Field(QWidget* parent, const char* name, int x, int y, int width)
{
    auto* me = new TMultiEdit(parent);
    me->setObjectName(QLatin1String(name));
    me->setGeometry(x, y, width, TMultiEdit::FieldHeight);
    return me;
}

TXiButton* ClearButton(TMultiEdit* me, const QString& name)
{
    TXiButton* b = KVX->VCL->CreateXIButton(me->parentWidget(), csNeoSilver, ClearButtonWidth, -1, 0, 0,
                                            alNone, QStringLiteral("X"));
    b->setObjectName(name);
    // A field at x 10, 200 wide, gets its button at x 214, so the pair spans 230 pixels.
    b->setGeometry(me->x() + me->width() + 4, me->y(), ClearButtonWidth, TMultiEdit::FieldHeight);
    b->setToolTip(QStringLiteral("Wyczyść"));
    return b;
}

QLabel* FirmMark(TMultiEdit* me, const QString& name, int x)
{
    auto* l = new QLabel(u"BF"_s, me->parentWidget());
    l->setObjectName(name);
    QFont bold = l->font();
    bold.setBold(true);
    l->setFont(bold);
    l->setStyleSheet(u"color: #0000C0"_s);
    l->adjustSize();
    l->move(x, me->y() + 3);
    // An explicit hide keeps the mark hidden when its parent window is shown.
    l->hide();
    return l;
}

void ShowLinked(TMultiEdit* me, const QString& text, int id)
{
    me->writevstring(text);
    SetTag(me, id);
}

QPlainTextEdit* Memo(bool editable, const char* name)
{
    // Created without a parent: the caller must place it in a layout or otherwise own it.
    auto* memo = new QPlainTextEdit;
    memo->setObjectName(QLatin1String(name));
    SetTag(memo, editable ? kEditableMemoTag : 0);
    return memo;
}

} // namespace forms
