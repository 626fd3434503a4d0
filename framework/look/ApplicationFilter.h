#pragma once

#include <QCoreApplication>
#include <QPointer>
#include <utility>

// Puts an event filter of type Filter on the whole application, once per run;
// the application owns it. Nothing happens before the application exists.
template <typename Filter, typename... Args> void InstallApplicationFilter(Args&&... args)
{
    static QPointer<Filter> installed;
    QCoreApplication* app = QCoreApplication::instance();
    if (installed || !app) return;
    installed = new Filter(std::forward<Args>(args)..., app);
    app->installEventFilter(installed);
}
