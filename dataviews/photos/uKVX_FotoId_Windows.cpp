/*
 * Gives the photo store three callbacks, each of which builds a window on the stack over the
 * active one, runs it modally and destroys it on return. KVX and its FotoID must exist before the
 * registration, since the callbacks are written into them.
 */
#include "photos/uKVX_FotoId_Windows.h"

#include "core/uKVX_CORE.h"
#include "look/WidgetTag.h"
#include "photos/uKVX_FotoId_FR.h"
#include "photos/uKVX_FotoId_LoadForm.h"
#include "photos/uKVX_FotoId_View.h"
#include "photos/uKVX_FotoId_parts.h"

#include <QApplication>

void RegisterFotoIdWindows()
{
    TKVX_FotoID_Windows& w = KVX->FotoID->windows;
    // idd goes both ways: it seeds the form and takes back what the form left there, however it
    // was closed.
    w.loadForm = [](int& idd) {
        TKVX_FotoId_LoadForm form(QApplication::activeWindow());
        form.idd = idd;
        form.exec();
        idd = form.idd;
        return GetTag(&form);
    };
    w.viewer = [](const QImage& picture, const QByteArray& jpeg, const QString& caption) {
        TKVX_FotoId_View view(QApplication::activeWindow());
        view.setWindowTitle(caption);
        view.setPicture(picture, jpeg);
        view.exec();
    };
    w.repository = [](int mode) {
        TKVX_FotoId_FR repository(QApplication::activeWindow());
        repository.mode = mode;
        repository.exec();
    };
}

TXiButton* FotoIdWindows::Button(QWidget* parent, TColorScheme scheme, int width, TAlign align,
                                 const QString& caption, const char* name)
{
    TXiButton* b = KVX->VCL->CreateXIButton(parent, scheme, width, -1, 0, 2, align, slangf(caption));
    b->setObjectName(QLatin1String(name));
    return b;
}
