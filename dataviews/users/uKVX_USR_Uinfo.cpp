/*
 * Builds a read-only card for one user id, entirely in the constructor. GetUserData() supplies the
 * texts and the list of rights, while the photo is fetched separately by ShowUserPhoto(). The
 * caller only has to run the dialog.
 */
#include "users/uKVX_USR_Uinfo.h"

#include "core/uKVX_CORE.h"
#include "core/uKVX_USR.h"
#include "look/text/HtmlLabel.h"
#include "look/text/MiniHtml.h"
#include "users/uKVX_USR_parts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

TKVX_USR_Uinfo::TKVX_USR_Uinfo(int id, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(u"Informacje o użytkowniku"_s);
    setModal(true);
    resize(520, 560);
    TKVX_USER user;
    KVX->USR->GetUserData(id, user);

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    photo = new QLabel(this);
    photo->setObjectName(u"photo"_s);
    // The same size as the photo frame in the user editor. Being fixed, it keeps the layout steady
    // whether or not there is a picture.
    photo->setFixedSize(157, 185);
    top->addWidget(photo);
    // What users typed is shown as typed: a "<b>" in a name is no markup.
    const auto line = [](const QString& label, const QString& value) {
        return label + u"<ind=\"80\">"_s + MiniHtml::Escape(value) + u"<br>"_s;
    };
    text = new HtmlLabel(u"<font size=\"14\">"_s + MiniHtml::Escape(user.user2) + u"</font><br><br>"_s +
                             line(u"funkcja: "_s, user.funkcja) + line(u"profil: "_s, user.profil_str) +
                             line(u"wydział: "_s, user.wydzial) + line(u"kontakt1 : "_s, user.kontakt1) +
                             line(u"kontakt2 : "_s, user.kontakt2),
                         this);
    text->setObjectName(u"text"_s);
    top->addWidget(text, 1, Qt::AlignTop);
    layout->addLayout(top);
    layout->addWidget(new QLabel(u"uprawnienia"_s, this));
    auto* scroll = new QScrollArea(this);
    // Handed over as finished markup, so it does not go through Escape() like the fields above.
    // The label is created without a parent because setWidget() makes the scroll area its owner.
    rights_text = new HtmlLabel(user.uprawnienia_html);
    rights_text->setObjectName(u"rights_text"_s);
    scroll->setWidget(rights_text);
    scroll->setWidgetResizable(true);
    layout->addWidget(scroll, 1);
    b_ok = UserWindowButton(this, u"OK"_s, "b_ok", csNeoGrass);
    layout->addWidget(b_ok, 0, Qt::AlignRight);
    connect(b_ok, &QPushButton::clicked, this, &QDialog::accept);

    // Comes last because it draws into the label created above.
    ShowUserPhoto(id, photo);
}
