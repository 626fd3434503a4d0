#pragma once

#include <QDialog>
#include <QHash>
#include <QLoggingCategory>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <initializer_list>
#include <utility>

Q_DECLARE_LOGGING_CATEGORY(lcLaunch)

// The contract a module window is registered with. Its fields are Qt
// properties of the window under the names below.
enum class WindowContract {
    // A record editor: mode (0 new, 1 edit, 2 clone) and idd in; after a save
    // it keeps the saved id in idd_out and closes with tag 10.
    Editor,
    // A list used as a chooser: select_mode, select_label and find_id in;
    // after a choice return_id and return_name, and tag 10.
    Picker,
    // Any other window: the inputs its launchers name.
    Window,
};

// The build operation a launcher calls before the showing; a window without
// one builds itself when it is first shown.
enum class BuildStep { None, FormBuild, BuildForm, AsSelect };

// A launcher's inputs by the window's field names, set in this order.
using LaunchInputs = std::initializer_list<std::pair<const char*, QVariant>>;

// What a launched window left behind when it closed.
struct LaunchResult {
    bool opened = false;
    int tag = 0;
    QVariantHash fields; // the result fields the launcher asked for

    bool closedWith10() const { return opened && tag == 10; }
    int number(const char* field) const { return fields.value(QLatin1String(field)).toInt(); }
    QString text(const char* field) const { return fields.value(QLatin1String(field)).toString(); }
};

// The module windows by class name, registered by their modules at start-up
// (the shell links no module), and the launch pattern every launcher follows.
class TWindowRegistry {
public:
    using Factory = std::function<QDialog*(QWidget* parent)>;

    // Window (a QDialog made from its parent) is opened as name, one of the
    // ModuleWindow names. Refused, with the reason in the log, when the name
    // is taken or the window lacks a field of its contract.
    template <class Window> bool Register(const char* name, WindowContract contract)
    {
        return add(QLatin1String(name), Window::staticMetaObject, contract,
                   [](QWidget* parent) -> QDialog* { return new Window(parent); });
    }
    bool Registered(const QString& window) const { return m_windows.contains(window); }
    QStringList Names() const { return m_windows.keys(); }
    // The window as Launch makes it (under Owner, named as registered), not yet
    // given its inputs or built; null for a name not registered.
    QDialog* Create(const QString& window) const;

    // Creates the window under Owner (named as registered), sets the inputs, calls the build
    // operation, shows it modally, reads the tag and the result fields and
    // frees it. Opens nothing when the window is not registered, or lacks an
    // input, a result field or the build operation (said in the log).
    LaunchResult Launch(const char* window, BuildStep build, LaunchInputs inputs,
                        std::initializer_list<const char*> results = {}) const;

    QWidget* Owner = nullptr; // the main window, once it exists

private:
    struct Entry {
        const QMetaObject* meta;
        Factory make;
    };
    bool add(const QString& name, const QMetaObject& meta, WindowContract contract, Factory make);

    QHash<QString, Entry> m_windows;
};
